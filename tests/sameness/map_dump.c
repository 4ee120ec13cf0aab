/* SPDX-License-Identifier: MIT */

/* map_dump_c [OPTION...] WIDTH LENGTH TILES: the map through the C
 * interface, a row at a time, printed as gridora-matrix's csv, and with
 * --start-exit a last line "start-exit ROW,COLUMN ROW,COLUMN". The options
 * are gridora-matrix's, each value a separate argument: -s, --skip,
 * --weights, --regions, --smooth, --floor, --border, --fill, --connect,
 * --rooms, --start-exit, --world, --at, --terrain, --island, --threads. */
#include <gridora/gridora.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Up to count numbers of text, separated by commas; how many there were. */
static size_t numbers(const char* text, long long* out, size_t count)
{
    size_t found = 0;
    char* end = NULL;
    while (found < count) {
        /* Text without digits gives 0 and still counts as a number. So for a count above 0 at
           least out[0] is set, and the callers below can read n[0] without looking at the count. */
        out[found++] = strtoll(text, &end, 10);
        /* The end of the text stops the loop as any other character but a comma does: "5,3" gives
           5 and 3 and returns 2. */
        if (*end != ',') {
            break;
        }
        text = end + 1;
    }
    return found;
}

/* The option at argv[*at] (its value after it) on map; 0 where it fails. */
static int describe(gridora_map* map, char** argv, int* at, int argc)
{
    const char* option = argv[*at];
    /* The options without a value come first and return before *at is moved, so that the argument
       after them is read as the next option. */
    if (strcmp(option, "--connect") == 0) {
        return gridora_set_connect(map, 1) == GRIDORA_OK;
    }
    if (strcmp(option, "--start-exit") == 0) {
        return gridora_set_start_exit(map, 1) == GRIDORA_OK;
    }
    if (strcmp(option, "--world") == 0) {
        /* This is the same call as for --at 0,0. */
        return gridora_set_world(map, 0, 0) == GRIDORA_OK;
    }
    if (strcmp(option, "--terrain") == 0) {
        return gridora_set_terrain(map, 1) == GRIDORA_OK;
    }
    if (strcmp(option, "--island") == 0) {
        return gridora_set_island(map, 1) == GRIDORA_OK;
    }
    /* The argc given here is main's less the three sizes, so a last option without its value fails
       instead of taking WIDTH for it. */
    if (*at + 1 >= argc) {
        return 0;
    }
    /* Moving *at onto the value makes the caller's loop go on after it. */
    const char* value = argv[++*at];
    long long n[64];
    const size_t count = numbers(value, n, 64);
    if (strcmp(option, "-s") == 0) {
        return gridora_set_seed(map, (uint32_t)n[0]) == GRIDORA_OK;
    }
    if (strcmp(option, "--skip") == 0) {
        /* The value is read again from its text, as a skip may be as large as 64 unsigned bits
           hold, which is beyond a long long. */
        return gridora_set_skip(map, strtoull(value, NULL, 10)) == GRIDORA_OK;
    }
    if (strcmp(option, "--weights") == 0) {
        /* As long as n, and numbers() stops at 64, so count cannot run past either array. */
        uint32_t weights[64];
        for (size_t i = 0; i < count; ++i) {
            weights[i] = (uint32_t)n[i];
        }
        return gridora_set_weights(map, weights, count) == GRIDORA_OK;
    }
    if (strcmp(option, "--regions") == 0) {
        return gridora_set_regions(map, (uint32_t)n[0]) == GRIDORA_OK;
    }
    if (strcmp(option, "--smooth") == 0) {
        return gridora_set_smooth(map, (uint32_t)n[0]) == GRIDORA_OK;
    }
    if (strcmp(option, "--floor") == 0) {
        return gridora_set_floor(map, (int32_t)n[0]) == GRIDORA_OK;
    }
    if (strcmp(option, "--border") == 0) {
        /* The width may be left out: "3" gives a border of tile 3 and width 1, "3,2" one of width
           2. */
        return gridora_set_border(map, (int32_t)n[0], count > 1 ? (uint32_t)n[1] : 1) == GRIDORA_OK;
    }
    if (strcmp(option, "--fill") == 0) {
        return gridora_set_fill(map, (uint64_t)n[0]) == GRIDORA_OK;
    }
    if (strcmp(option, "--rooms") == 0) {
        /* The count is checked before n[1] is read, since numbers() leaves the places it did not
           reach unset. */
        return count == 2 && gridora_set_rooms(map, (uint32_t)n[0], (uint32_t)n[1]) == GRIDORA_OK;
    }
    if (strcmp(option, "--at") == 0) {
        return count == 2 && gridora_set_world(map, n[0], n[1]) == GRIDORA_OK;
    }
    if (strcmp(option, "--threads") == 0) {
        return gridora_set_threads(map, (uint32_t)n[0]) == GRIDORA_OK;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: map_dump_c [OPTION...] WIDTH LENGTH TILES\n");
        return 2;
    }
    gridora_map* map = NULL;
    /* The sizes are counted from the end, as the number of options varies. The length is kept
       because it is also the size of the row buffer and tells where a printed row ends. */
    const int32_t length = (int32_t)atol(argv[argc - 2]);
    if (gridora_new(&map, (int32_t)atol(argv[argc - 3]), length, (int32_t)atol(argv[argc - 1])) !=
        GRIDORA_OK) {
        return 1;
    }
    int start_exit = 0;
    for (int at = 1; at < argc - 3; ++at) {
        /* This has to look at the argument before describe() moves at onto a value. Once set it
           stays set. */
        start_exit = start_exit || strcmp(argv[at], "--start-exit") == 0;
        if (!describe(map, argv, &at, argc - 3)) {
            fprintf(stderr, "map_dump_c: %s: %s\n", argv[at], gridora_message(map));
            return 1;
        }
    }
    /* One cell more than a row, so that a length of 0 does not ask for 0 bytes: malloc may answer
       that with NULL, which would be taken for a failure here. */
    int32_t* row = malloc(((size_t)length + 1) * sizeof *row);
    if (row == NULL) {
        return 1;
    }
    /* The map itself keeps track of the row it has reached: each pass fills the one buffer with
       the next row and prints it before it is overwritten. */
    while (gridora_rows_left(map) > 0) {
        if (gridora_fill_rows_int32(map, row, (size_t)length, NULL) != GRIDORA_OK) {
            fprintf(stderr, "map_dump_c: %s\n", gridora_message(map));
            return 1;
        }
        for (int32_t i = 0; i < length; ++i) {
            /* The last cell ends the line and the others take a comma, so 4, 0, 2 prints as
               "4,0,2" and a line end. The cast to long fits %ld on platforms where int32_t is
               another type. */
            printf("%ld%s", (long)row[i], i + 1 == length ? "\r\n" : ",");
        }
    }
    if (start_exit) {
        gridora_point start;
        gridora_point exit;
        if (gridora_start_exit(map, &start, &exit) != GRIDORA_OK) {
            fprintf(stderr, "map_dump_c: %s\n", gridora_message(map));
            return 1;
        }
        printf("start-exit %ld,%ld %ld,%ld\r\n", (long)start.row, (long)start.column,
               (long)exit.row, (long)exit.column);
    }
    free(row);
    gridora_free(map);
    return 0;
}
