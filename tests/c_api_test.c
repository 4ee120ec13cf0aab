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

/* Runs the gridora C API through CHECK, which counts a failure and lets the run go on, so main
   turns the count into an exit status only at the end. main first moves into a new temporary
   folder, since the tests name their files by relative paths, and removes it last. The described
   maps of kMaps pass through made and whole_map, which rows_and_types and two_threads share.
   Expected cells come from literal numbers, from a second map described the same way, or from one
   large map compared with its pieces. */
static int failures = 0;

/* A macro, because #condition keeps the text of the check and __LINE__ the place of its use;
   inside a function both would be the function's own. The condition is evaluated exactly once and
   is not compiled out by NDEBUG as assert's is, so calls the test depends on may stand inside it. */
#define CHECK(condition) check((condition), #condition, __LINE__)

/* Does not stop the test: the statements after a failed check still run, and one run can report
   several failures. */
static void check(int holds, const char* what, int line)
{
    if (!holds) {
        fprintf(stderr, "c_api_test.c:%d: failed: %s\n", line, what);
        ++failures;
    }
}

/* A NULL text counts as holding nothing, so a missing message fails the check instead of reaching
   strstr. An empty part is found in every other text, which bad_settings relies on for its allowed
   case. */
static int contains(const char* text, const char* part)
{
    return text != NULL && strstr(text, part) != NULL;
}

/* A map of the C interface, described as gridora-matrix's options do. */
struct described {
    /* width counts the rows and length the cells in a row: 3 and 4 make three rows of four. */
    int32_t width, length, tiles;
    uint32_t seed, regions, smooth;
    uint64_t skip;
    /* Borrowed, not owned: kWeights, or NULL with a weight_count of 0 for a map without weights. */
    const uint32_t* weights;
    size_t weight_count;
};

/* The caller owns the map and releases it with gridora_free. NULL comes back only when gridora_new
   fails; a setter that refuses its value is reported by CHECK and the map is returned all the
   same. */
static gridora_map* made(const struct described* d)
{
    gridora_map* map = NULL;
    if (gridora_new(&map, d->width, d->length, d->tiles) != GRIDORA_OK) {
        return NULL;
    }
    CHECK(gridora_set_seed(map, d->seed) == GRIDORA_OK);
    CHECK(gridora_set_skip(map, d->skip) == GRIDORA_OK);
    /* A description with regions left at 0 is read as one region. */
    CHECK(gridora_set_regions(map, d->regions == 0 ? 1 : d->regions) == GRIDORA_OK);
    CHECK(gridora_set_smooth(map, d->smooth) == GRIDORA_OK);
    /* NULL with a count of 0 has to be accepted here, as most rows of kMaps pass it; bad_input
       checks that NULL with a count of 3 is refused. */
    CHECK(gridora_set_weights(map, d->weights, d->weight_count) == GRIDORA_OK);
    return map;
}

/* Draws a described map with a single fill, as the reference for other ways of drawing it. The
   caller frees the cells; the map itself is gone on return. */
static int32_t* whole_map(const struct described* d)
{
    /* Both sides are widened before the multiplication, so the product is not formed in 32 bits. */
    const size_t count = (size_t)d->width * (size_t)d->length;
    /* The spare byte keeps the request above zero: malloc(0) may return NULL, which the check
       below would take for a failure. */
    int32_t* cells = malloc(count * sizeof *cells + 1);
    gridora_map* map = made(d);
    CHECK(cells != NULL && map != NULL);
    CHECK(gridora_fill_int32(map, cells, count) == GRIDORA_OK);
    gridora_free(map);
    return cells;
}

/* One weight for each of the 3 tile kinds of the last map below. bad_input passes only the first
   two, or the first one, to get a count that does not match. */
static const uint32_t kWeights[] = {60, 25, 15};
/* Each row reads width, length, tiles, seed, regions, smooth, skip, weights, weight count. Tile
   numbers start at 0, so 256 kinds are the most a uint8_t can hold and 300 are too many.
   two_threads picks rows 1 and 4 by index, so a row inserted before them changes what it draws. */
static const struct described kMaps[] = {
    {3, 4, 10, 0, 1, 0, 0, NULL, 0},
    {7, 5000, 256, 9, 1, 0, 0, NULL, 0},
    {6, 7, 300, 4, 1, 0, 12345678901ULL, NULL, 0},
    {5, 6, -20, 1, 1, 0, 0, NULL, 0},
    {40, 50, 3, 3, 8, 2, 0, kWeights, 3},
};
/* Follows the table when a row is added. As an enum constant it is an int, like the index of the
   loop that uses it. */
enum { kMapCount = sizeof kMaps / sizeof kMaps[0] };

/* Whether the file at path holds text exactly. */
static int holds_text(const char* path, const char* text)
{
    /* At most 255 bytes are read, well above the longest text compared here: three lines of four
       digits and \r\n, 18 bytes. */
    char read[256] = {0};
    /* Binary mode, because the \r\n pairs are part of what is compared. */
    FILE* file = fopen(path, "rb");
    if (file == NULL) {
        return 0;
    }
    const size_t size = fread(read, 1, sizeof read - 1, file);
    fclose(file);
    /* The sizes must agree first, so a file that only begins with the text does not pass and
       memcmp stays inside both. */
    return size == strlen(text) && memcmp(read, text, size) == 0;
}

/* Fills from a map and then writes the same map to a file. The file must hold the whole map again
   from its first row, although the fill has already produced every row. */
static void first_click(void)
{
    uint8_t cells[12];
    gridora_map* map = NULL;
    CHECK(gridora_new(&map, 3, 4, 10) == GRIDORA_OK);
    CHECK(gridora_fill_uint8(map, cells, sizeof cells) == GRIDORA_OK);
    /* After a call that succeeds the message is an empty string, not NULL. */
    CHECK(strcmp(gridora_message(map), "") == 0);
    /* Row after row: 5578, 6858, 4663, the digits the file below must show. */
    const uint8_t expected[12] = {5, 5, 7, 8, 6, 8, 5, 8, 4, 6, 6, 3};
    CHECK(memcmp(cells, expected, sizeof cells) == 0);

    /* Written to a file, as gridora-matrix writes it. */
    CHECK(gridora_write(map, "matrix.txt", NULL, 1) == GRIDORA_OK);
    /* One-digit cells stand side by side with no separator, and each row ends in \r\n, the last
       one included. */
    CHECK(holds_text("matrix.txt", "5578\r\n6858\r\n4663\r\n"));
    gridora_free(map);
}

/* The window's clicks: each map of a sequence goes on from the one before,
 * as a map skipped past their draws; a refused file takes no draw. */
static void window_clicks(void)
{
    /* NULL is tried as the place to store the sequence, as the sequence itself and as the one to
       free. The message can be read without any sequence at hand. */
    CHECK(gridora_sequence_new(NULL, 0) == GRIDORA_ARGUMENT);
    CHECK(gridora_sequence_write_text(NULL, "matrix.txt", 1, 1, 1) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_sequence_message(NULL), "sequence is NULL"));
    gridora_sequence_free(NULL);

    gridora_sequence* clicks = NULL;
    CHECK(gridora_sequence_new(&clicks, 0) == GRIDORA_OK);
    /* A folder under the output's name cannot be opened for writing as a file, even by a user whom
       permission bits do not stop. */
    CHECK(mkdir("folder.txt", 0755) == 0);
    CHECK(gridora_sequence_write_text(clicks, "folder.txt", 3, 4, 10) == GRIDORA_FAILURE);
    CHECK(strcmp(gridora_sequence_message(clicks), "Access denied") == 0);
    CHECK(gridora_sequence_write_text(clicks, NULL, 3, 4, 10) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_sequence_message(clicks), "path is NULL"));
    CHECK(gridora_sequence_write_text(clicks, "matrix.txt", 3, 4, 10) == GRIDORA_OK);
    CHECK(strcmp(gridora_sequence_message(clicks), "") == 0);
    /* The same numbers as in first_click, so neither of the two refused writes above moved the
       sequence on. */
    CHECK(holds_text("matrix.txt", "5578\r\n6858\r\n4663\r\n"));

    CHECK(gridora_sequence_write_text(clicks, "matrix.txt", 2, 5, 4) == GRIDORA_OK);
    gridora_map* second = NULL;
    uint8_t cells[10];
    CHECK(gridora_new(&second, 2, 5, 4) == GRIDORA_OK);
    /* The first map took one draw for each of its 3 x 4 = 12 cells, so a new map that skips 12
       must give the second click's numbers. */
    CHECK(gridora_set_skip(second, 12) == GRIDORA_OK);
    CHECK(gridora_fill_uint8(second, cells, sizeof cells) == GRIDORA_OK);
    char text[16];
    for (int i = 0; i < 10; ++i) {
        /* Leaves two places free after the first five cells: i / 5 * 2 is 0 for cells 0 to 4 and 2
           for cells 5 to 9, so cell 4 lands at 4 and cell 5 at 7. With 4 tile kinds a cell is
           always a single digit. */
        text[i + i / 5 * 2] = (char)('0' + cells[i]);
    }
    memcpy(text + 5, "\r\n", 2);
    /* Three bytes, the terminating zero among them, since holds_text takes the length with strlen.
       The second row ends at 11, so these fill 12 to 14. */
    memcpy(text + 12, "\r\n", 3);
    CHECK(holds_text("matrix.txt", text));
    gridora_free(second);
    gridora_sequence_free(clicks);
    /* rmdir removes only an empty folder, so this also shows that the refused write left nothing
       inside. */
    CHECK(rmdir("folder.txt") == 0);
}

/* Whole, a row at a time, in every type that holds it: the same numbers. */
static void rows_and_types(void)
{
    for (int i = 0; i < kMapCount; ++i) {
        const struct described* d = &kMaps[i];
        const size_t length = (size_t)d->length;
        const size_t count = (size_t)d->width * length;
        /* The reference for this description. The rows and the narrower types below are each drawn
           from a new map made the same way. */
        int32_t* whole = whole_map(d);

        gridora_map* map = made(d);
        int32_t* row = malloc(length * sizeof *row);
        /* Once 0 it stays 0 for the rest of this description, so a mismatch in the rows also fails
           the checks of the narrower types. */
        int same = 1;
        CHECK(gridora_rows_left(map) == d->width);
        for (int32_t y = 0; y < d->width; ++y) {
            /* Starts at -1 to show that the call stores the count. The buffer has room for exactly
               one row, so the count must be 1. */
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
        /* A map whose type is GRIDORA_UINT8 goes through this block as well as the next: cells
           wider than it needs are accepted. */
        if (type != GRIDORA_INT32) {
            uint16_t* words = malloc(count * sizeof *words);
            map = made(d);
            CHECK(gridora_fill_uint16(map, words, count) == GRIDORA_OK);
            for (size_t c = 0; c < count; ++c) {
                /* Compared by value, so a number cut to 16 bits would show. The flag is checked
                   after the loop, so even the map of 7 x 5000 = 35,000 cells prints one failure
                   and not one for each cell. */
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
            /* The 4 cells are also too few for a row, 7 cells in the map of 300 kinds and 6 in the
               one of -20, yet the message is about the type: the type is judged before the size. */
            CHECK(gridora_fill_rows_uint8(map, bytes, sizeof bytes, NULL) == GRIDORA_ARGUMENT);
            CHECK(contains(gridora_message(map), "cells of uint8 cannot hold"));
            CHECK(bytes[0] == 77 && bytes[3] == 77);
            gridora_free(map);
        }
        free(whole);
    }
}

/* One thread's work: d goes in and cells comes out. The thread allocates the cells, and
   two_threads frees them after the join. */
struct thread_map {
    const struct described* d;
    int32_t* cells;
};

/* Leaves its result in the job and not in the return value. Nothing reads cells before
   pthread_join, which also makes the write visible to the joining thread. */
static void* make_on_thread(void* argument)
{
    struct thread_map* job = argument;
    job->cells = whole_map(job->d);
    return NULL;
}

/* Draws two unlike maps alone first, then both at once, and compares. Drawing state shared between
   maps could mix the numbers of one into the other. */
static void two_threads(void)
{
    const struct described* a = &kMaps[1];
    const struct described* b = &kMaps[4];
    int32_t* alone_a = whole_map(a);
    int32_t* alone_b = whole_map(b);
    /* One element for each thread. The threads hold pointers into this frame, so both must be
       joined before the function returns. */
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
    /* A NULL map has to be answered, not dereferenced: a status from the calls that return one, a
       message that can still be read, no rows left, and a free that does nothing. */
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
        /* A part the message has to contain, not the whole of it. */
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
        /* Creation accepts even a negative width or length; a later call refuses it. In the
           largest case the message must give 2147483647 x 2147483647 = 4611686014132420609, so the
           cells have to be counted in 64 bits. */
        CHECK(gridora_new(&map, cases[i].width, cases[i].length, cases[i].tiles) == GRIDORA_OK);
        /* One cell more than the largest count given, 16, so the last one lies outside the buffer
           in every case. As every case is refused, none of the 17 may change. */
        int32_t cells[17];
        for (int c = 0; c < 17; ++c) {
            cells[c] = -77;
        }
        /* Weights that do not fit are refused by their setter. */
        gridora_status status = gridora_set_weights(map, kWeights, cases[i].weight_count);
        /* The fill runs only where the weights were accepted, so status and message belong to the
           last call made. */
        if (status == GRIDORA_OK) {
            status = gridora_fill_int32(map, cells, cases[i].count);
        }
        CHECK(status == cases[i].status);
        /* Counted by hand instead of through CHECK, to print the case and the message received,
           which the text of a condition would not tell. */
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
    /* One map goes through all the calls below, so they also show that it stays usable after a
       refusal. */
    CHECK(gridora_new(&map, 3, 4, 10) == GRIDORA_OK);
    CHECK(gridora_fill_int32(map, NULL, 12) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "cells is NULL"));
    CHECK(gridora_set_weights(map, NULL, 3) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "weights is NULL"));
    int32_t row[4];
    CHECK(gridora_fill_rows_int32(map, row, 3, NULL) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "too small for one row of 4"));
    CHECK(gridora_set_regions(map, 3) == GRIDORA_ARGUMENT); /* checked at once */
    CHECK(contains(gridora_message(map), "invalid regions 3"));
    /* Accepted because no row has been drawn yet: the short buffer above was refused before any.
       Once the next line has taken a row, a new seed is refused. */
    CHECK(gridora_set_regions(map, 2) == GRIDORA_OK);
    /* The last argument, where the number of rows is stored, may be NULL. */
    CHECK(gridora_fill_rows_int32(map, row, 4, NULL) == GRIDORA_OK);
    CHECK(gridora_set_seed(map, 5) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "the map's rows have begun"));

    CHECK(gridora_write(map, NULL, NULL, 1) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "path is NULL"));
    /* No folder nodir exists here. A fault met in opening the file gives GRIDORA_FAILURE, while a
       bad argument gives GRIDORA_ARGUMENT. */
    CHECK(gridora_write(map, "nodir/x.txt", NULL, 1) == GRIDORA_FAILURE);
    CHECK(contains(gridora_message(map), "nodir/x.txt: Invalid filename"));
    CHECK(gridora_write(map, "x.csv", "csv", 2) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "--scale is for the png format only, not csv"));
    CHECK(gridora_write(map, "x.bmp", "bmp", 1) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "invalid format 'bmp'"));
    /* The format and the scale must be judged before a file is created. A file left behind would
       also keep main from removing the scratch folder. */
    CHECK(access("x.csv", F_OK) != 0 && access("x.bmp", F_OK) != 0);
    gridora_free(map);
}

/* Lets the table in bad_settings hold a setter call as data, which set then makes. */
enum setting { FLOOR, BORDER, FILL, ROOMS, WORLD, THREADS, TERRAIN, SKIP, CONNECT, REGIONS };

/* Makes the call that a setting and its two values describe, cast to the setter's own types. b is
   dropped by the setters that take one value. */
static gridora_status set(gridora_map* map, enum setting setting, int64_t a, int64_t b)
{
    switch (setting) {
    case FLOOR:
        return gridora_set_floor(map, (int32_t)a);
    case BORDER:
        return gridora_set_border(map, (int32_t)a, (uint32_t)b);
    case FILL:
        /* Stays 64 bits wide, so 1 << 40 arrives as 1099511627776; cut to 32 bits it would be 0, a
           different value to refuse. */
        return gridora_set_fill(map, (uint64_t)a);
    case ROOMS:
        return gridora_set_rooms(map, (uint32_t)a, (uint32_t)b);
    case WORLD:
        return gridora_set_world(map, a, b);
    case THREADS:
        return gridora_set_threads(map, (uint32_t)a);
    case TERRAIN:
        return gridora_set_terrain(map, (int)a);
    case SKIP:
        return gridora_set_skip(map, (uint64_t)a);
    case CONNECT:
        return gridora_set_connect(map, (int)a);
    case REGIONS:
        return gridora_set_regions(map, (uint32_t)a);
    }
    /* Reached only by a value without a case. It is neither GRIDORA_OK nor GRIDORA_ARGUMENT, so
       such a step fails the checks. */
    return GRIDORA_FAILURE;
}

/* The level's and the world's setters refuse a bad value at once, naming
 * it in the command's words, and leave the map as it was: after the refused
 * call, the map is the one described before it, and nothing is written
 * past the buffer. */
static void bad_settings(void)
{
    struct step {
        enum setting setting;
        int64_t a, b;
    };
    struct bad {
        struct step before; /* a setting that holds; CONNECT 0 for none */
        struct step refused;
        /* Empty for the one case whose second step is allowed. */
        const char* message;
    } cases[] = {
        {{CONNECT, 1, 0}, {FLOOR, 3, 0}, "--floor 3: not a tile number of TILES 3 (0 to 2)"},
        {{CONNECT, 0, 0}, {FLOOR, -1, 0}, "--floor -1: not a tile number"},
        {{CONNECT, 0, 0}, {BORDER, 0, 6}, "--border 0,6: a ring 6 cells wide leaves no cell"},
        {{CONNECT, 0, 0}, {BORDER, 7, 1}, "--border 7,1: not a tile number of TILES 3"},
        {{CONNECT, 0, 0}, {BORDER, 0, 0}, "invalid border 0,0"},
        {{CONNECT, 0, 0}, {FILL, 1LL << 40, 0}, "invalid fill 1099511627776"},
        {{CONNECT, 0, 0},
         {ROOMS, 11, 12},
         "--rooms 11,12: a room of 11 cells a side and its walls"},
        {{CONNECT, 0, 0}, {ROOMS, 5, 3}, "invalid rooms 5,3"},
        {{REGIONS, 4, 0}, {ROOMS, 2, 3}, "--rooms 2,3 digs a dungeon, not a drawn map"},
        {{ROOMS, 2, 3}, {REGIONS, 4, 0}, "--rooms 2,3 digs a dungeon, not a drawn map"},
        {{ROOMS, 7, 8}, {BORDER, 0, 2}, "do not fit in 8 x 12 cells inside the ring"},
        {{CONNECT, 1, 0}, {WORLD, 0, 0}, "no --border, --fill, --connect"},
        {{WORLD, 0, 0}, {CONNECT, 1, 0}, "no --border, --fill, --connect"},
        {{CONNECT, 0, 0}, {WORLD, INT64_MAX - 14, 0}, "--at: the window's last column, X + LENGTH"},
        {{CONNECT, 0, 0}, {WORLD, 0, INT64_MAX - 10}, "--at: the window's last row, Y + WIDTH"},
        {{WORLD, 5, 5}, {SKIP, 3, 0}, "no skip with a world"},
        {{WORLD, 5, 5}, {THREADS, 17, 0}, "invalid threads 17: 1 to 16"},
        {{CONNECT, 0, 0}, {THREADS, 2, 0}, "--threads is for worlds only"},
        {{CONNECT, 0, 0}, {TERRAIN, 1, 0}, "--terrain is for worlds only"},
        {{WORLD, 5, 5}, {REGIONS, 2, 0}, ""}, /* allowed: the terrain below refuses it */
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        gridora_map* map = NULL;
        /* The messages depend on this size. A ring of 6 uses up all 12 rows, and a ring of 2
           leaves 12 - 4 = 8 by 16 - 4 = 12. The world corners overshoot by one: INT64_MAX - 14 +
           16 - 1 and INT64_MAX - 10 + 12 - 1 are both INT64_MAX + 1. */
        CHECK(gridora_new(&map, 12, 16, 3) == GRIDORA_OK);
        CHECK(gridora_set_seed(map, 7) == GRIDORA_OK);
        CHECK(set(map, cases[i].before.setting, cases[i].before.a, cases[i].before.b) ==
              GRIDORA_OK);
        const gridora_status status =
            set(map, cases[i].refused.setting, cases[i].refused.a, cases[i].refused.b);
        const int refused = cases[i].message[0] != '\0';
        /* The status must be GRIDORA_ARGUMENT exactly when a message is expected. For the allowed
           case contains finds the empty text in any message, so there the status decides. */
        if ((status == GRIDORA_ARGUMENT) != refused ||
            !contains(gridora_message(map), cases[i].message)) {
            fprintf(stderr, "case %zu: status %d, the message is '%s'\n", i, (int)status,
                    gridora_message(map));
            ++failures;
        }
        if (!refused) {
            /* A world and two regions go together, but terrain does not join them, so the refusal
               falls on the setter that comes last. */
            CHECK(gridora_set_terrain(map, 1) == GRIDORA_ARGUMENT);
            CHECK(contains(gridora_message(map), "--regions with --terrain"));
        }
        /* The map as it was before the refused call: the same cells as one
         * made with the first setting alone. */
        gridora_map* alone = NULL;
        CHECK(gridora_new(&alone, 12, 16, 3) == GRIDORA_OK);
        CHECK(gridora_set_seed(alone, 7) == GRIDORA_OK);
        CHECK(set(alone, cases[i].before.setting, cases[i].before.a, cases[i].before.b) ==
              GRIDORA_OK);
        /* In the allowed case the second step took effect, so the map compared with needs it too.
           The refused terrain is left out. */
        if (!refused) {
            CHECK(set(alone, cases[i].refused.setting, cases[i].refused.a, cases[i].refused.b) ==
                  GRIDORA_OK);
        }
        uint8_t cells[12 * 16 + 1];
        uint8_t expected[12 * 16];
        /* A guard just past the 192 cells. The fill is told 12 * 16 and not sizeof cells, so this
           byte lies outside the buffer it may write. */
        cells[12 * 16] = 77;
        CHECK(gridora_fill_uint8(map, cells, 12 * 16) == GRIDORA_OK);
        CHECK(gridora_fill_uint8(alone, expected, sizeof expected) == GRIDORA_OK);
        CHECK(memcmp(cells, expected, sizeof expected) == 0);
        CHECK(cells[12 * 16] == 77);
        gridora_free(alone);
        gridora_free(map);
    }
}

/* A dungeon's start and exit, and a world's chunks: many small windows are
 * the cells of one large one. */
static void levels_and_worlds(void)
{
    gridora_map* map = NULL;
    /* No cell has row or column -1, so the four numbers checked below can only have been stored by
       the call. */
    gridora_point start = {-1, -1};
    gridora_point exit = {-1, -1};
    CHECK(gridora_new(&map, 30, 40, 3) == GRIDORA_OK);
    CHECK(gridora_set_seed(map, 3) == GRIDORA_OK);
    CHECK(gridora_start_exit(map, &start, &exit) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "the map has no start and exit"));
    CHECK(gridora_set_start_exit(map, 1) == GRIDORA_OK); /* before --rooms: it waits */
    int32_t row[40];
    /* The waiting setting is judged when cells are asked for, and nothing connects the floor yet.
       The refusal draws no row, so the setters below are still accepted. */
    CHECK(gridora_fill_rows_int32(map, row, 40, NULL) == GRIDORA_ARGUMENT);
    CHECK(contains(gridora_message(map), "--start-exit needs one connected floor"));
    CHECK(gridora_set_rooms(map, 4, 8) == GRIDORA_OK);
    CHECK(gridora_set_border(map, 0, 1) == GRIDORA_OK);
    CHECK(gridora_start_exit(map, NULL, &exit) == GRIDORA_ARGUMENT);
    CHECK(gridora_start_exit(map, &start, &exit) == GRIDORA_OK);
    /* gridora-matrix -s 3 --rooms 4,8 --border 0 --start-exit 30 40 3 */
    CHECK(start.row == 27 && start.column == 33 && exit.row == 24 && exit.column == 9);
    int32_t* cells = malloc(30 * 40 * sizeof *cells);
    CHECK(gridora_fill_int32(map, cells, 30 * 40) == GRIDORA_OK);
    /* Cells lie row after row, 40 to a row: row 27, column 33 is cell 1113, and row 24, column 9
       is cell 969. */
    CHECK(cells[27 * 40 + 33] == 1 && cells[24 * 40 + 9] == 1); /* both floor */
    free(cells);
    gridora_free(map);

    /* 8 x 8 chunks of 16 x 16 at a far negative corner, against the window
     * of 128 x 128 that holds them all. */
    const int64_t x = -4611686018427387904LL;
    const int64_t y = 987654321;
    uint8_t* whole = malloc(128 * 128);
    CHECK(gridora_new(&map, 128, 128, 6) == GRIDORA_OK);
    CHECK(gridora_set_seed(map, 11) == GRIDORA_OK);
    CHECK(gridora_set_regions(map, 16) == GRIDORA_OK);
    CHECK(gridora_set_smooth(map, 2) == GRIDORA_OK);
    CHECK(gridora_set_world(map, x, y) == GRIDORA_OK);
    /* Set for the large window only. The chunks leave it alone, so their equality also shows that
       the number of threads does not change the cells. */
    CHECK(gridora_set_threads(map, 3) == GRIDORA_OK);
    CHECK(gridora_fill_uint8(map, whole, 128 * 128) == GRIDORA_OK);
    gridora_free(map);
    int same = 1;
    for (int chunk = 0; chunk < 64; ++chunk) {
        /* Chunk 10, for example, starts 10 % 8 * 16 = 32 columns across and 10 / 8 * 16 = 16 rows
           down. */
        const int across = chunk % 8 * 16;
        const int down = chunk / 8 * 16;
        uint8_t part[16 * 16 + 1];
        part[16 * 16] = 77;
        CHECK(gridora_new(&map, 16, 16, 6) == GRIDORA_OK);
        /* Seed, tiles, regions and smoothing must be those of the large window; only the size and
           the corner differ. */
        CHECK(gridora_set_seed(map, 11) == GRIDORA_OK);
        CHECK(gridora_set_regions(map, 16) == GRIDORA_OK);
        CHECK(gridora_set_smooth(map, 2) == GRIDORA_OK);
        /* x counts columns and y counts rows, matching the way across and down index the large
           window below. */
        CHECK(gridora_set_world(map, x + across, y + down) == GRIDORA_OK);
        CHECK(gridora_fill_uint8(map, part, 16 * 16) == GRIDORA_OK);
        CHECK(part[16 * 16] == 77);
        for (int r = 0; r < 16; ++r) {
            /* For chunk 10 the first row is compared with the large window from cell 16 * 128 + 32
               = 2080 on. */
            same = same && memcmp(part + r * 16, whole + (down + r) * 128 + across, 16) == 0;
        }
        gridora_free(map);
    }
    CHECK(same);
    free(whole);
}

/* Takes the version that the library has to report as its one argument. A wrong call exits with 2,
   apart from the 1 of a failed check. */
int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: c_api_test VERSION\n");
        return 2;
    }
    CHECK(strcmp(gridora_version(), argv[1]) == 0);
    /* An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X's
       in place. The rmdir at the end needs that name. */
    char folder[] = "/tmp/gridora-c-api-XXXXXX";
    /* Stops before any test if the folder cannot be made or entered, so no file is written
       anywhere else. */
    if (mkdtemp(folder) == NULL || chdir(folder) != 0) {
        perror("c_api_test: a scratch folder");
        return 1;
    }
    first_click();
    window_clicks();
    rows_and_types();
    two_threads();
    bad_input();
    bad_settings();
    levels_and_worlds();
    /* rmdir needs an empty folder, so the one file the tests leave goes first. Any other leftover
       makes the removal fail and counts as a failure. */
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
