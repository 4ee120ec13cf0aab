/* SPDX-License-Identifier: MIT */

/* gridora-matrix -s 2024 --regions 4 --smooth 1 -f csv -o - 6 7 5, from C. */
#include <gridora/gridora.h>

#include <stdio.h>

/* Draws the 6 x 7 map of that command with a single fill and prints it as CSV, a comma after each
   cell except where i % 7 is 6, the end of a row, which takes \r\n. */
int main(void)
{
    gridora_map* map = NULL;
    int32_t cells[6 * 7];
    if (gridora_new(&map, 6, 7, 5) != GRIDORA_OK) {
        return 1;
    }
    gridora_set_seed(map, 2024);
    gridora_set_regions(map, 4);
    gridora_set_smooth(map, 1);
    if (gridora_fill_int32(map, cells, 6 * 7) != GRIDORA_OK) {
        fprintf(stderr, "consumer: %s\n", gridora_message(map));
        gridora_free(map);
        return 1;
    }
    gridora_free(map);
    for (int i = 0; i < 6 * 7; ++i) {
        printf("%d%s", cells[i], i % 7 == 6 ? "\r\n" : ",");
    }
    return 0;
}
