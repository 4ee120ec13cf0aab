/* SPDX-License-Identifier: MIT */

/* Gridora's C interface: tile maps, the same as gridora-matrix's, into the
 * caller's buffers or into any of its formats. Every name begins gridora_.
 *
 * A gridora_map is one map's description and the place its rows have come
 * to. Make one with gridora_new(), describe it with the gridora_set_*()
 * calls before its first row, fill buffers, and end it with gridora_free().
 * Each call returns a gridora_status; gridora_message() says what went
 * wrong, naming the argument. A map holds no state shared with another:
 * two maps may be used on two threads at once, one map on one at a time.
 *
 *     gridora_map* map;
 *     uint8_t cells[48 * 64];
 *     if (gridora_new(&map, 48, 64, 12) != GRIDORA_OK) return 1;   (no memory)
 *     gridora_set_seed(map, 2024);
 *     if (gridora_fill_uint8(map, cells, sizeof cells) != GRIDORA_OK)
 *         fprintf(stderr, "%s\n", gridora_message(map));
 *     gridora_free(map);
 */
#ifndef GRIDORA_GRIDORA_H
#define GRIDORA_GRIDORA_H

#include "gridora/export.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum gridora_status {
    GRIDORA_OK = 0,
    GRIDORA_ARGUMENT = 1, /* an argument the call does not take; nothing done */
    GRIDORA_FAILURE = 2,  /* the work failed: a file that cannot be written, ... */
    GRIDORA_NO_MEMORY = 3
} gridora_status;

/* The narrowest cell type that holds a bound's tile numbers. */
typedef enum gridora_cell_type {
    GRIDORA_UINT8 = 0,  /* tiles from 0 to 256 */
    GRIDORA_UINT16 = 1, /* up to 65536 */
    GRIDORA_INT32 = 2   /* more, or a negative bound */
} gridora_cell_type;

typedef struct gridora_map gridora_map;

/* "0.6.3": the library's version, as gridora-matrix --version gives it. */
GRIDORA_API const char* gridora_version(void);

GRIDORA_API gridora_cell_type gridora_cell_type_of(int32_t tiles);

/* A map of width lines of length cells, tile numbers drawn below tiles (0 to
 * tiles - 1; 0 and 1 give 0; a negative n gives n + 1 to 0), from seed 0.
 * *map is NULL only with GRIDORA_NO_MEMORY, or GRIDORA_ARGUMENT for a NULL
 * map. The sizes are checked at the first row: 0 or more for a buffer. */
GRIDORA_API gridora_status gridora_new(gridora_map** map, int32_t width, int32_t length,
                                       int32_t tiles);
/* Ends map; NULL does nothing. */
GRIDORA_API void gridora_free(gridora_map* map);

/* What the last call on map that failed said; "" after a success. For a
 * NULL map, the message of a NULL map. Valid until the next call on map. */
GRIDORA_API const char* gridora_message(const gridora_map* map);

/* The description, as gridora-matrix's options, only before the first row.
 * Each call checks its value at once, with gridora-matrix's message where it
 * has one, naming the argument ("--floor 5: not a tile number of TILES 2 (0
 * to 1)..."): GRIDORA_ARGUMENT, and the map is as it was. A value that does
 * not go with one set before it (a world with a level's steps, rooms with
 * --regions, a ring too wide for the rooms) is refused by the later call,
 * whichever it is; only --start-exit's need of --connect or --rooms waits
 * for the first row, so that they may come in any order.
 *
 * -s, --skip, --weights (one per kind, count of them), --regions, --smooth: */
GRIDORA_API gridora_status gridora_set_seed(gridora_map* map, uint32_t seed);
GRIDORA_API gridora_status gridora_set_skip(gridora_map* map, uint64_t skip);
GRIDORA_API gridora_status gridora_set_weights(gridora_map* map, const uint32_t* weights,
                                               size_t count);
GRIDORA_API gridora_status gridora_set_regions(gridora_map* map, uint32_t regions);
GRIDORA_API gridora_status gridora_set_smooth(gridora_map* map, uint32_t smooth);

/* A level: --floor K (the floor's tile, 1 by default, a tile of TILES),
 * --border K,N (a ring of tile K, N cells wide, N from 1), --fill N,
 * --connect (0 or 1), --rooms MIN,MAX (1 <= MIN <= MAX <= 1024; 0,0 for
 * none), --start-exit (0 or 1; with --connect or --rooms). */
GRIDORA_API gridora_status gridora_set_floor(gridora_map* map, int32_t tile);
GRIDORA_API gridora_status gridora_set_border(gridora_map* map, int32_t tile, uint32_t width);
GRIDORA_API gridora_status gridora_set_fill(gridora_map* map, uint64_t below);
GRIDORA_API gridora_status gridora_set_connect(gridora_map* map, int connect);
GRIDORA_API gridora_status gridora_set_rooms(gridora_map* map, uint32_t min, uint32_t max);
GRIDORA_API gridora_status gridora_set_start_exit(gridora_map* map, int start_exit);

/* A window of the seed's world, rule "world-1": --world --at X,Y, the map's
 * first cell at the world's column x, row y (x + length - 1 and
 * y + width - 1 within 64 bits; no skip, no level's steps). Then, for a
 * world only: --terrain, --island (0 or 1), --threads N (1 to 16; 0, the
 * default, for one per core; the cells never depend on it). A window of a
 * chunk's size starts no thread, and the rule of the last world made is
 * kept for the next window of it: a game may make a map per chunk. */
GRIDORA_API gridora_status gridora_set_world(gridora_map* map, int64_t x, int64_t y);
GRIDORA_API gridora_status gridora_set_terrain(gridora_map* map, int terrain);
GRIDORA_API gridora_status gridora_set_island(gridora_map* map, int island);
GRIDORA_API gridora_status gridora_set_threads(gridora_map* map, uint32_t threads);

/* A cell of the map: its line (row, from 0 at the top) and its place in the
 * line (column, from 0 at the left). */
typedef struct gridora_point {
    int32_t row;
    int32_t column;
} gridora_point;

/* The start and the exit of a map with --start-exit, the cells that
 * gridora-matrix writes to NAME-start-exit.json. The level is made here if
 * no row has been made yet (and kept for the rows): GRIDORA_ARGUMENT for a
 * map without --start-exit or a NULL point, GRIDORA_FAILURE for a level
 * with no floor or no cells. */
GRIDORA_API gridora_status gridora_start_exit(gridora_map* map, gridora_point* start,
                                              gridora_point* exit);

/* The whole map, row after row, into cells, which holds count cells: at
 * least width x length, else GRIDORA_ARGUMENT with nothing written. The
 * narrower types take the bounds their gridora_cell_type_of() allows. */
GRIDORA_API gridora_status gridora_fill_int32(gridora_map* map, int32_t* cells, size_t count);
GRIDORA_API gridora_status gridora_fill_uint16(gridora_map* map, uint16_t* cells, size_t count);
GRIDORA_API gridora_status gridora_fill_uint8(gridora_map* map, uint8_t* cells, size_t count);

/* The next whole rows into cells (count cells, at least one row's), as
 * many as fit and are left; *rows (if not NULL) gets how many. A map of any
 * size goes through a buffer of one row. */
GRIDORA_API gridora_status gridora_fill_rows_int32(gridora_map* map, int32_t* cells, size_t count,
                                                   int32_t* rows);
GRIDORA_API gridora_status gridora_fill_rows_uint16(gridora_map* map, uint16_t* cells, size_t count,
                                                    int32_t* rows);
GRIDORA_API gridora_status gridora_fill_rows_uint8(gridora_map* map, uint8_t* cells, size_t count,
                                                   int32_t* rows);
/* The rows not yet filled; 0 for a NULL map. */
GRIDORA_API int32_t gridora_rows_left(const gridora_map* map);

/* The whole map to path as gridora-matrix -o path writes it: format "text",
 * "csv", "tmx", "tmj" or "png", or NULL for the one path's extension picks;
 * scale is png's pixels per cell (1 elsewhere). */
GRIDORA_API gridora_status gridora_write(gridora_map* map, const char* path, const char* format,
                                         uint32_t scale);

/* The window's maps (gridora/sequence.h): one draw that goes on from map to
 * map, as the window's clicks do, from seed (0 is the window's). Each map
 * starts where the one before stopped; a new sequence starts over. Two
 * sequences may be used on two threads at once, one on one at a time.
 *
 *     gridora_sequence* clicks;
 *     if (gridora_sequence_new(&clicks, 0) != GRIDORA_OK) return 1;   (no memory)
 *     if (gridora_sequence_write_text(clicks, "matrix.txt", 3, 4, 10) != GRIDORA_OK)
 *         fprintf(stderr, "%s\n", gridora_sequence_message(clicks));
 *     gridora_sequence_free(clicks);
 */
typedef struct gridora_sequence gridora_sequence;

/* *sequence is NULL only with GRIDORA_NO_MEMORY, or GRIDORA_ARGUMENT for a
 * NULL sequence. */
GRIDORA_API gridora_status gridora_sequence_new(gridora_sequence** sequence, uint32_t seed);
/* Ends sequence; NULL does nothing. */
GRIDORA_API void gridora_sequence_free(gridora_sequence* sequence);
/* What the last call on sequence that failed said; "" after a success. */
GRIDORA_API const char* gridora_sequence_message(const gridora_sequence* sequence);

/* The next map, width lines of length cells below tiles, to path as the
 * window writes matrix.txt: in place, held exclusively while it is written,
 * in writes of 256 bytes. GRIDORA_FAILURE with the window's message, which
 * names no file: "Access denied" (the file left as it was, no draw taken),
 * "Disk Full" (the whole blocks written so far kept). */
GRIDORA_API gridora_status gridora_sequence_write_text(gridora_sequence* sequence, const char* path,
                                                       int32_t width, int32_t length,
                                                       int32_t tiles);

#ifdef __cplusplus
}
#endif

#endif
