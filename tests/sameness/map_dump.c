/* SPDX-License-Identifier: MIT */

/* map_dump_c WIDTH LENGTH TILES SEED SKIP REGIONS SMOOTH [WEIGHT...]: the map
 * through the C interface, a row at a time, printed as gridora-matrix's csv. */
#include <gridora/gridora.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc < 8) {
        fprintf(stderr,
                "usage: map_dump_c WIDTH LENGTH TILES SEED SKIP REGIONS SMOOTH [WEIGHT...]\n");
        return 2;
    }
    gridora_map* map = NULL;
    const int32_t length = (int32_t)atol(argv[2]);
    if (gridora_new(&map, (int32_t)atol(argv[1]), length, (int32_t)atol(argv[3])) != GRIDORA_OK) {
        return 1;
    }
    uint32_t weights[64];
    const size_t count = (size_t)(argc - 8) < 64 ? (size_t)(argc - 8) : 64;
    for (size_t i = 0; i < count; ++i) {
        weights[i] = (uint32_t)strtoul(argv[8 + i], NULL, 10);
    }
    int32_t* row = malloc(((size_t)length + 1) * sizeof *row);
    if (row == NULL || gridora_set_seed(map, (uint32_t)strtoul(argv[4], NULL, 10)) != GRIDORA_OK ||
        gridora_set_skip(map, strtoull(argv[5], NULL, 10)) != GRIDORA_OK ||
        gridora_set_regions(map, (uint32_t)strtoul(argv[6], NULL, 10)) != GRIDORA_OK ||
        gridora_set_smooth(map, (uint32_t)strtoul(argv[7], NULL, 10)) != GRIDORA_OK ||
        gridora_set_weights(map, weights, count) != GRIDORA_OK) {
        return 1;
    }
    while (gridora_rows_left(map) > 0) {
        if (gridora_fill_rows_int32(map, row, (size_t)length, NULL) != GRIDORA_OK) {
            fprintf(stderr, "map_dump_c: %s\n", gridora_message(map));
            return 1;
        }
        for (int32_t i = 0; i < length; ++i) {
            printf("%ld%s", (long)row[i], i + 1 == length ? "\r\n" : ",");
        }
    }
    free(row);
    gridora_free(map);
    return 0;
}
