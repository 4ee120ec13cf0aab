// SPDX-License-Identifier: MIT
// rot.js's levels at the size of gridora-matrix's: a cave of Cellular with
// five passes of its 4-5 rule and connect(), or a Digger dungeon, with its
// default time limit of a second or, as digger-whole, without one. Prints
// the seconds the map took and its floor cells.
//   node rot_levels.js cave|digger|digger-whole SIZE
const ROT = require("rot-js");

const [kind, sizeText] = process.argv.slice(2);
const size = Number(sizeText);
ROT.RNG.setSeed(7);
const started = process.hrtime.bigint();
let floor = 0;
if (kind === "cave") {
  const map = new ROT.Map.Cellular(size, size);
  map.randomize(0.5);
  for (let pass = 0; pass < 5; ++pass) {
    map.create();
  }
  map.connect((x, y, value) => {
    floor += value === 0 ? 1 : 0;
  }, 0);
} else {
  // The default time limit stops it long before a fifth of a large map is
  // dug; without one it digs what it is asked.
  const options = kind === "digger-whole" ? { timeLimit: 1e9 } : {};
  const map = new ROT.Map.Digger(size, size, options);
  map.create((x, y, value) => {
    floor += value === 0 ? 1 : 0;
  });
}
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
console.log(`${seconds.toFixed(3)} ${floor}`);
