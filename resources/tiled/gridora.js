// SPDX-License-Identifier: MIT
// Gridora's matrix.txt in Tiled: a map format that reads the window's files
// into a map of one tile layer, on the ten-tile tileset beside this script.
//
// A line is a row; a cell is one digit, with a "-" before it in the files of
// negative tile counts. A file without "-" maps v to tile v, one with "-" maps
// v to tile v + 9, so that Tiled's csv export shows v (or v + 9) for every
// file. Only the files of 1 to 10 tile kinds (and -9 to 0) can be read this
// way: with more kinds the numbers run together.

const kTilesetImage = "gridora-tiles.png";
const kTileSize = 16;
const kTileCount = 10;
const kMoreKinds =
  "its numbers run together, as in a map of more than 10 tile kinds, whose cells " +
  "this reader cannot tell apart: for such a map, use gridora-matrix -f tmx instead";

function scriptFolder() {
  // __filename where Tiled gives it; else the extensions folder, where a
  // user's copy of this folder goes.
  if (typeof __filename === "string" && __filename.length > 0) {
    return __filename.substring(0, __filename.lastIndexOf("/"));
  }
  return tiled.extensionsPath + "/gridora";
}

// The cells of one line: their values and whether any was negative.
function cellsOf(line, lineNumber) {
  const cells = [];
  let negative = false;
  for (let i = 0; i < line.length; ++i) {
    let c = line[i];
    let sign = 1;
    if (c === "-") {
      sign = -1;
      negative = true;
      ++i;
      c = i < line.length ? line[i] : "";
    }
    if (c < "0" || c > "9" || c.length !== 1) {
      const what = c === "" ? "a \"-\" with no digit after it" : "\"" + c + "\"";
      throw new Error("line " + lineNumber + ", column " + (i + 1) + ": " + what +
                      " is not a cell: a cell is one digit, with a \"-\" before it or not");
    }
    cells.push(sign * (c.charCodeAt(0) - 48));
  }
  return { cells: cells, negative: negative };
}

function readMatrix(fileName) {
  const file = new TextFile(fileName, TextFile.ReadOnly);
  const text = file.readAll();
  file.close();

  // Lines end in CR LF; the last line's ending may be missing.
  let lines = text.split("\n").map(line => line.endsWith("\r") ? line.slice(0, -1) : line);
  if (lines.length > 0 && lines[lines.length - 1] === "") {
    lines.pop();
  }

  const rows = [];
  let negative = false;
  let width = -1;
  let widthLine = 0;
  lines.forEach((line, index) => {
    const read = cellsOf(line, index + 1);
    negative = negative || read.negative;
    if (width < 0) {
      width = read.cells.length;
      widthLine = index + 1;
    } else if (read.cells.length !== width) {
      throw new Error("line " + (index + 1) + " has " + read.cells.length + " cells and line " +
                      widthLine + " has " + width + ": the lines of a matrix are all as " +
                      "long. Either the file was cut or changed, or " + kMoreKinds);
    }
    rows.push(read.cells);
  });
  if (negative) {
    rows.forEach((cells, index) => {
      const positive = cells.findIndex(value => value > 0);
      if (positive >= 0) {
        throw new Error("line " + (index + 1) + " has the cell " + cells[positive] +
                        " beside negative ones: " + kMoreKinds);
      }
    });
  }
  return { rows: rows, width: Math.max(width, 0), height: rows.length, offset: negative ? 9 : 0 };
}

tiled.registerMapFormat("gridora", {
  name: "Gridora matrix (*.txt)",
  extension: "txt",

  read: function (fileName) {
    const matrix = readMatrix(fileName);

    const tileset = new Tileset("gridora");
    tileset.setTileSize(kTileSize, kTileSize);
    tileset.image = scriptFolder() + "/" + kTilesetImage;
    if (tileset.tileCount !== kTileCount) {
      throw new Error("the tileset " + tileset.image + " did not load as " + kTileCount +
                      " tiles of " + kTileSize + " x " + kTileSize + " pixels");
    }

    const map = new TileMap();
    map.setSize(matrix.width, matrix.height);
    map.setTileSize(kTileSize, kTileSize);
    map.addTileset(tileset);

    const layer = new TileLayer("matrix");
    layer.width = matrix.width;
    layer.height = matrix.height;
    const edit = layer.edit();
    matrix.rows.forEach((cells, y) => {
      cells.forEach((value, x) => edit.setTile(x, y, tileset.tile(value + matrix.offset)));
    });
    edit.apply();
    map.addLayer(layer);
    return map;
  },
});
