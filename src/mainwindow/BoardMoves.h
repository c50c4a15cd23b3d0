// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the arrow keys take the keyboard's piece, as plain values: the pieces'
// centres, which of them take keys, and the grid the board was dealt on. A
// piece strays inside its cell, so the cell's row and column are its bands.

#include <QPointF>
#include <QSizeF>
#include <vector>

namespace quendo {

enum class BoardMove { Left, Right, Up, Down, First, Last };

struct BoardSpot {
    QPointF centre;
    bool open = false; // takes keys: on the board and not yet found
};

struct BoardGrid {
    QPointF origin; // top left of the board area
    QSizeF cell;    // one place of the grid
};

// The piece a move goes to from `from`, or -1 when no piece is open. Right
// takes the nearest open piece to the right in the same row band, else the
// first of the next row with one, else the first of the top row; Left, Up and
// Down likewise (Up and Down go through the columns). First and Last are the
// first and last open piece in reading order. A `from` that is not open
// starts from its place all the same.
int pieceAfterMove(const std::vector<BoardSpot>& spots, const BoardGrid& grid, int from, BoardMove move);

// The open piece nearest to `from`'s centre (the lowest index among equals),
// `from` itself while it is open, -1 when none is.
int nearestOpenPiece(const std::vector<BoardSpot>& spots, int from);

} // namespace quendo
