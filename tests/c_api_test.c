/* SPDX-License-Identifier: MIT */

/* The C interface as a C program uses it: the maps, their rows, two maps on
 * two threads, and every bad argument named, with nothing written past the
 * buffer. Prints each failed check; exits 1 after any. */
#include <gridora/gridora.h>

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int failures = 0;

#define CHECK(condition) check((condition), #condition, __LINE__)

static void check(int holds, const char* what, int line)
{
    if (!holds) {
        fprintf(stderr, "c_api_test.c:%d: failed: %s\n", line, what);
        ++failures;
    }
}

static int contains(const char* text, const char* part)
{
    return text != NULL && strstr(text, part) != NULL;
}

/* A map of the C interface, described as gridora-matrix's options do. */
struct described {
    int32_t width, length, tiles;
    uint32_t seed, regions, smooth;
    uint64_t skip;
    const uint32_t* weights;
    size_t weight_count;
};

static gridora_map* made(const struct described* d)
{
    gridora_map* map = NULL;
    if (gridora_new(&map, d->width, d->length, d->tiles) != GRIDORA_OK) {
        return NULL;
    }
    CHECK(gridora_set_seed(map, d->seed) == GRIDORA_OK);
    CHECK(gridora_set_skip(map, d->skip) == GRIDORA_OK);
    CHECK(gridora_set_regions(map, d->regions == 0 ? 1 : d->regions) == GRIDORA_OK);
    CHECK(gridora_set_smooth(map, d->smooth) == GRIDORA_OK);
    CHECK(gridora_set_weights(map, d->weights, d->weight_count) == GRIDORA_OK);
    return map;
}

static int32_t* whole_map(const struct described* d)
{
    const size_t count = (size_t)d->width * (size_t)d->length;
    int32_t* cells = malloc(count * sizeof *cells + 1);
    gridora_map* map = made(d);
    CHECK(cells != NULL && map != NULL);
    CHECK(gridora_fill_int32(map, cells, count) == GRIDORA_OK);
    gridora_free(map);
    return cells;
}

static const uint32_t kWeights[] = {60, 25, 15};
static const struct described kMaps[] = {
    {3, 4, 10, 0, 1, 0, 0, NULL, 0},
    {7, 5000, 256, 9, 1, 0, 0, NULL, 0},
    {6, 7, 300, 4, 1, 0, 12345678901ULL, NULL, 0},
    {5, 6, -20, 1, 1, 0, 0, NULL, 0},
    {40, 50, 3, 3, 8, 2, 0, kWeights, 3},
};
enum { kMapCount = sizeof kMaps / sizeof kMaps[0] };

/* Whether the file at path holds text exactly. */
static int holds_text(const char* path, const char* text)
{
    char read[256] = {0};
    FILE* file = fopen(path, "rb");
    if (file == NULL) {
        return 0;
    }
    const size_t size = fread(read, 1, sizeof read - 1, file);
    fclose(file);
    return size == strlen(text) && memcmp(read, text, size) == 0;
}

static void first_click(void)
{
    uint8_t cells[12];
    gridora_map* map = NULL;
    CHECK(gridora_new(&map, 3, 4, 10) == GRIDORA_OK);
    CHECK(gridora_fill_uint8(map, cells, sizeof cells) == GRIDORA_OK);
    CHECK(strcmp(gridora_message(map), "") == 0);
    const uint8_t expected[12] = {5, 5, 7, 8, 6, 8, 5, 8, 4, 6, 6, 3};
    CHECK(memcmp(cells, expected, sizeof cells) == 0);

    /* Written to a file, as gridora-matrix writes it. */
    CHECK(gridora_write(map, "matrix.txt", NULL, 1) == GRIDORA_OK);
    CHECK(holds_text("matrix.txt", "5578\r\n6858\r\n4663\r\n"));
    gridora_free(map);
}

/* The window's clicks: each map of a sequence goes on from the one before,
 * as a map skipped past their draws; a refused file takes no draw. */
static void window_clicks(void)
{
    CHECK(gridora_sequence_new(NULL, 0) == GRIDORA_ARGUMENT);
    CHECK(gridora_sequence_write_text(NULL, "matrix.txt", 1, 1, 1) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_sequence_message(NULL), "sequence is NULL"));
    gridora_sequence_free(NULL);

    gridora_sequence* clicks = NULL;
    CHECK(gridora_sequence_new(&clicks, 0) == GRIDORA_OK);
    CHECK(mkdir("folder.txt", 0755) == 0);
    CHECK(gridora_sequence_write_text(clicks, "folder.txt", 3, 4, 10) == GRIDORA_FAILURE);
    CHECK(strcmp(gridora_sequence_message(clicks), "Access denied") == 0);
    CHECK(gridora_sequence_write_text(clicks, NULL, 3, 4, 10) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_sequence_message(clicks), "path is NULL"));
    CHECK(gridora_sequence_write_text(clicks, "matrix.txt", 3, 4, 10) == GRIDORA_OK);
    CHECK(strcmp(gridora_sequence_message(clicks), "") == 0);
    CHECK(holds_text("matrix.txt", "5578\r\n6858\r\n4663\r\n"));

    CHECK(gridora_sequence_write_text(clicks, "matrix.txt", 2, 5, 4) == GRIDORA_OK);
    gridora_map* second = NULL;
    uint8_t cells[10];
    CHECK(gridora_new(&second, 2, 5, 4) == GRIDORA_OK);
    CHECK(gridora_set_skip(second, 12) == GRIDORA_OK);
    CHECK(gridora_fill_uint8(second, cells, sizeof cells) == GRIDORA_OK);
    char text[16];
    for (int i = 0; i < 10; ++i) {
        text[i + i / 5 * 2] = (char)('0' + cells[i]);
    }
    memcpy(text + 5, "\r\n", 2);
    memcpy(text + 12, "\r\n", 3);
    CHECK(holds_text("matrix.txt", text));
    gridora_free(second);
    gridora_sequence_free(clicks);
    CHECK(rmdir("folder.txt") == 0);
}

/* Whole, a row at a time, in every type that holds it: the same numbers. */
static void rows_and_types(void)
{
    for (int i = 0; i < kMapCount; ++i) {
        const struct described* d = &kMaps[i];
        const size_t length = (size_t)d->length;
        const size_t count = (size_t)d->width * length;
        int32_t* whole = whole_map(d);

        gridora_map* map = made(d);
        int32_t* row = malloc(length * sizeof *row);
        int same = 1;
        CHECK(gridora_rows_left(map) == d->width);
        for (int32_t y = 0; y < d->width; ++y) {
            int32_t rows = -1;
            CHECK(gridora_fill_rows_int32(map, row, length, &rows) == GRIDORA_OK);
            CHECK(rows == 1);
            same = same && memcmp(row, whole + (size_t)y * length, length * sizeof *row) == 0;
        }
        CHECK(same);
        CHECK(gridora_rows_left(map) == 0);
        gridora_free(map);
        free(row);

        const gridora_cell_type type = gridora_cell_type_of(d->tiles);
        if (type != GRIDORA_INT32) {
            uint16_t* words = malloc(count * sizeof *words);
            map = made(d);
            CHECK(gridora_fill_uint16(map, words, count) == GRIDORA_OK);
            for (size_t c = 0; c < count; ++c) {
                same = same && words[c] == whole[c];
            }
            CHECK(same);
            gridora_free(map);
            free(words);
        }
        if (type == GRIDORA_UINT8) {
            uint8_t* bytes = malloc(count);
            map = made(d);
            CHECK(gridora_fill_uint8(map, bytes, count) == GRIDORA_OK);
            for (size_t c = 0; c < count; ++c) {
                same = same && bytes[c] == whole[c];
            }
            CHECK(same);
            gridora_free(map);
            free(bytes);
        } else {
            /* Too narrow for the kinds: refused, the buffer untouched. */
            uint8_t bytes[4] = {77, 77, 77, 77};
            map = made(d);
            CHECK(gridora_fill_rows_uint8(map, bytes, sizeof bytes, NULL) == GRIDORA_ARGUMENT);
            CHECK(contains(gridora_message(map), "cells of uint8 cannot hold"));
            CHECK(bytes[0] == 77 && bytes[3] == 77);
            gridora_free(map);
        }
        free(whole);
    }
}

struct thread_map {
    const struct described* d;
    int32_t* cells;
};

static void* make_on_thread(void* argument)
{
    struct thread_map* job = argument;
    job->cells = whole_map(job->d);
    return NULL;
}

static void two_threads(void)
{
    const struct described* a = &kMaps[1];
    const struct described* b = &kMaps[4];
    int32_t* alone_a = whole_map(a);
    int32_t* alone_b = whole_map(b);
    struct thread_map jobs[2] = {{a, NULL}, {b, NULL}};
    pthread_t threads[2];
    for (int i = 0; i < 2; ++i) {
        CHECK(pthread_create(&threads[i], NULL, make_on_thread, &jobs[i]) == 0);
    }
    for (int i = 0; i < 2; ++i) {
        pthread_join(threads[i], NULL);
    }
    CHECK(memcmp(jobs[0].cells, alone_a, (size_t)a->width * a->length * sizeof(int32_t)) == 0);
    CHECK(memcmp(jobs[1].cells, alone_b, (size_t)b->width * b->length * sizeof(int32_t)) == 0);
    free(jobs[0].cells);
    free(jobs[1].cells);
    free(alone_a);
    free(alone_b);
}

/* Each bad argument gets its status and a message naming it; the cell
 * after the count given stays as it was. */
static void bad_input(void)
{
    CHECK(gridora_new(NULL, 1, 1, 1) == GRIDORA_ARGUMENT);
    CHECK(gridora_fill_int32(NULL, NULL, 0) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(NULL), "map is NULL"));
    CHECK(gridora_rows_left(NULL) == 0);
    gridora_free(NULL);

    struct bad {
        int32_t width, length, tiles;
        size_t count; /* cells given */
        size_t weight_count;
        gridora_status status;
        const char* message;
    } cases[] = {
        {3, 4, 10, 11, 0, GRIDORA_ARGUMENT,
         "cells: a buffer of 11 cells is too small for the map's 12"},
        {-3, 4, 10, 16, 0, GRIDORA_ARGUMENT, "width is -3"},
        {3, -4, 10, 16, 0, GRIDORA_ARGUMENT, "length is -4"},
        {2147483647, 2147483647, 10, 16, 0, GRIDORA_ARGUMENT,
         "too small for the map's 4611686014132420609"},
        {2, 2, 3, 16, 2, GRIDORA_ARGUMENT, "--weights gives 2 weights for 3 tile kinds"},
        {2, 2, 0, 16, 1, GRIDORA_ARGUMENT, "--weights needs TILES of 1 or more, not 0"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        gridora_map* map = NULL;
        CHECK(gridora_new(&map, cases[i].width, cases[i].length, cases[i].tiles) == GRIDORA_OK);
        CHECK(gridora_set_weights(map, kWeights, cases[i].weight_count) == GRIDORA_OK);
        int32_t cells[17];
        for (int c = 0; c < 17; ++c) {
            cells[c] = -77;
        }
        const gridora_status status = gridora_fill_int32(map, cells, cases[i].count);
        CHECK(status == cases[i].status);
        if (!contains(gridora_message(map), cases[i].message)) {
            fprintf(stderr, "case %zu: the message is '%s'\n", i, gridora_message(map));
            ++failures;
        }
        for (int c = 0; c < 17; ++c) {
            CHECK(cells[c] == -77);
        }
        gridora_free(map);
    }

    gridora_map* map = NULL;
    CHECK(gridora_new(&map, 3, 4, 10) == GRIDORA_OK);
    CHECK(gridora_fill_int32(map, NULL, 12) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "cells is NULL"));
    CHECK(gridora_set_weights(map, NULL, 3) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "weights is NULL"));
    int32_t row[4];
    CHECK(gridora_fill_rows_int32(map, row, 3, NULL) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "too small for one row of 4"));
    CHECK(gridora_set_regions(map, 3) == GRIDORA_OK); /* checked at the first row */
    CHECK(gridora_fill_rows_int32(map, row, 4, NULL) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "invalid regions 3"));
    CHECK(gridora_set_regions(map, 2) == GRIDORA_OK);
    CHECK(gridora_fill_rows_int32(map, row, 4, NULL) == GRIDORA_OK);
    CHECK(gridora_set_seed(map, 5) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "the map's rows have begun"));

    CHECK(gridora_write(map, NULL, NULL, 1) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "path is NULL"));
    CHECK(gridora_write(map, "nodir/x.txt", NULL, 1) == GRIDORA_FAILURE);
    CHECK(contains(gridora_message(map), "nodir/x.txt: Invalid filename"));
    CHECK(gridora_write(map, "x.csv", "csv", 2) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "--scale is for the png format only, not csv"));
    CHECK(gridora_write(map, "x.bmp", "bmp", 1) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "invalid format 'bmp'"));
    CHECK(access("x.csv", F_OK) != 0 && access("x.bmp", F_OK) != 0);
    gridora_free(map);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: c_api_test VERSION\n");
        return 2;
    }
    CHECK(strcmp(gridora_version(), argv[1]) == 0);
    char folder[] = "/tmp/gridora-c-api-XXXXXX";
    if (mkdtemp(folder) == NULL || chdir(folder) != 0) {
        perror("c_api_test: a scratch folder");
        return 1;
    }
    first_click();
    window_clicks();
    rows_and_types();
    two_threads();
    bad_input();
    unlink("matrix.txt");
    if (chdir("/") != 0 || rmdir(folder) != 0) {
        perror("c_api_test: removing the scratch folder");
        ++failures;
    }
    if (failures > 0) {
        fprintf(stderr, "c_api_test: %d checks failed\n", failures);
        return 1;
    }
    printf("c_api_test: every check held\n");
    return 0;
}
