// SPDX-License-Identifier: GPL-3.0-or-later
// Where the cards go on this screen: the theme's own grid when its cards are
// as large as any other grid's, else the grid of the largest cards. Every
// card stays inside the board's area; a board too large for a small screen
// scrolls along its long side only, its cards at least MIN_CARD wide.

export const MIN_CARD = 40;
const GAP = 4;

// Columns and rows of the desktop's boards for a theme and a number of places.
const LAYOUTS = {
  standard: [[4, 3], [5, 4], [6, 5], [7, 6], [8, 7], [9, 8]],
  house: [[4, 3], [5, 4], [6, 5], [7, 6], [8, 7], [10, 7]],
  tall: [[3, 4], [4, 5], [5, 6], [6, 7], [7, 8], [8, 9]],
  long: [[3, 4], [4, 5], [5, 6], [5, 8], [6, 9], [7, 10]],
};
const THEME_LAYOUT = { 2: 'house', 3: 'tall', 5: 'tall', 10: 'long', 16: 'long' };
// The cells of each theme's strip (10 x 4 of them), width over height.
const STRIPS = { 3: [1000, 300], 5: [1000, 280], 10: [1500, 200], 12: [640, 320], 16: [1000, 200] };

export function cellAspect(theme) {
  const [w, h] = STRIPS[theme] ?? [1000, 400];
  return (w / 10) / (h / 4);
}

export function themeGrid(theme, pieces) {
  const grid = LAYOUTS[THEME_LAYOUT[theme] ?? 'standard'].find(([c, r]) => c * r === pieces);
  if (grid) return { cols: grid[0], rows: grid[1] };
  const cols = Math.ceil(Math.sqrt(pieces));
  return { cols, rows: Math.ceil(pieces / cols) };
}

// The card's picture inside a cell of w x h.
function fit(w, h, aspect) {
  return w / h > aspect ? { w: h * aspect, h } : { w, h: w / aspect };
}

// {cols, rows, cellW, cellH, scroll: 'none'|'x'|'y'} for an area of width x height.
export function boardLayout(theme, pieces, width, height) {
  const aspect = cellAspect(theme);
  const own = themeGrid(theme, pieces);
  const options = [];
  for (let cols = 1; cols <= pieces; cols++) {
    const rows = Math.ceil(pieces / cols);
    if ((cols - 1) * rows >= pieces) continue; // a column left empty
    const cellW = (width - GAP * (cols - 1)) / cols;
    const cellH = (height - GAP * (rows - 1)) / rows;
    if (cellW <= 0 || cellH <= 0) continue;
    const card = fit(cellW, cellH, aspect);
    options.push({ cols, rows, cellW, cellH, area: card.w * card.h, fits: Math.min(cellW, cellH) >= MIN_CARD });
  }
  const fitting = options.filter((o) => o.fits);
  if (fitting.length > 0) {
    const best = fitting.reduce((a, b) => (b.area > a.area ? b : a));
    // The theme's own grid, or turned a quarter, when nearly as good.
    const near = fitting.find((o) => (o.cols === own.cols && o.rows === own.rows) || (o.cols === own.rows && o.rows === own.cols));
    const chosen = near && near.area >= best.area * 0.85 ? near : best;
    return { cols: chosen.cols, rows: chosen.rows, cellW: chosen.cellW, cellH: chosen.cellH, scroll: 'none' };
  }
  // Too many places for this screen: scroll along its longer side.
  if (height >= width) {
    const cols = Math.max(1, Math.min(pieces, Math.floor((width + GAP) / (MIN_CARD + GAP))));
    const cellW = (width - GAP * (cols - 1)) / cols;
    const cellH = Math.max(MIN_CARD, cellW / aspect);
    return { cols, rows: Math.ceil(pieces / cols), cellW, cellH, scroll: 'y' };
  }
  const rows = Math.max(1, Math.min(pieces, Math.floor((height + GAP) / (MIN_CARD + GAP))));
  const cellH = (height - GAP * (rows - 1)) / rows;
  const cellW = Math.max(MIN_CARD, cellH * aspect);
  return { cols: Math.ceil(pieces / rows), rows, cellW, cellH, scroll: 'x' };
}

export const BOARD_GAP = GAP;
