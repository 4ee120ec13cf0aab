/* SPDX-License-Identifier: MIT */

/* library_fill WIDTH LENGTH TILES whole|rows: a map through the C interface,
 * whole into one buffer of the narrowest cells, or a row at a time through a
 * buffer of one row; prints the seconds the fill took, for library_bench.py
 * to set against gridora-matrix. The buffer is touched first, as a caller's
 * buffer in use is: a fresh one's page faults are the system's time, not the
 * library's (a second here on a machine with costly faults). */
#include <gridora/gridora.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: library_fill WIDTH LENGTH TILES whole|rows\n");
        return 2;
    }
    const int32_t width = (int32_t)atol(argv[1]);
    const int32_t length = (int32_t)atol(argv[2]);
    const int whole = strcmp(argv[4], "whole") == 0;
    const size_t count = whole ? (size_t)width * (size_t)length : (size_t)length;
    uint8_t* cells = malloc(count);
    gridora_map* map = NULL;
    if (cells == NULL || gridora_new(&map, width, length, (int32_t)atol(argv[3])) != GRIDORA_OK) {
        return 1;
    }
    memset(cells, 0, count);
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    gridora_status status = GRIDORA_OK;
    unsigned long seen = 0;
    if (whole) {
        status = gridora_fill_uint8(map, cells, count);
        seen = cells[count - 1];
    } else {
        while (status == GRIDORA_OK && gridora_rows_left(map) > 0) {
            status = gridora_fill_rows_uint8(map, cells, count, NULL);
            seen += cells[0];
        }
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (status != GRIDORA_OK) {
        fprintf(stderr, "library_fill: %s\n", gridora_message(map));
        return 1;
    }
    printf("%.6f\n",
           (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) * 1e-9);
    gridora_free(map);
    free(cells);
    /* The cells are used, so that none of the work can be left out. */
    return seen == (unsigned long)-1 ? 3 : 0;
}
