// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as plain values: the board's geometry, the board area of
// a theme and size, the scatter of the pieces and the deal, the counters'
// texts and the winner of a game of several players. No widgets here.

#include "game/Themes.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quendo {

inline constexpr int kPieceImages = 76;     // imgPiece(0..75)
inline constexpr int kMaxPlayers = 4;

// Where the board lies in the window and how big a piece is: set when the
// card set is prepared for the window's size, used by the deal and by the
// re-placing of the pieces after a resize.
struct BoardGeometry {
    std::int16_t AreaLeft = 0;
    std::int16_t AreaTop = 0;
    std::int16_t AreaWidth = 0;
    std::int16_t AreaHeight = 0;
    std::int16_t PieceWidth = 0;       // cell size of the prepared card set
    std::int16_t PieceHeight = 0;
};

// Grid and board area for a theme, a BoardSize and the window's inner size.
struct BoardArea {
    std::int16_t cols = 0;
    std::int16_t rows = 0;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

// Nothing for a theme without a layout row. A BoardSize outside 0..5 would need
// more piece images than exist: a subscript error.
std::optional<BoardArea> boardArea(int themeNo, int boardSize, int innerWidth, int innerHeight);

// How far a piece may stray from the middle of its cell.
struct Scatter {
    std::int16_t jx = 0;
    std::int16_t jy = 0;
};
Scatter scatterRange(int themeNo, const BoardGeometry& b, int cols, int rows);

// The whole deal of Init for a geometry: motif texts and positions of the places
// 0..U-1, drawn with RandomNumber in the game's order (motifs first, then per
// place: dx, dy, the motif).
struct DealtPiece {
    QPoint pos;
    QString tag;
    int dx = 0; // the scatter drawn for the place
    int dy = 0;
    int copy = 0; // which of its motif's groupSize pieces it is (0, 1): gives its side
};
struct Deal {
    std::vector<DealtPiece> pieces;
    std::int16_t pickPos = 0;
};
// Motifs are drawn from 1..motifs (a card set of photos may have fewer than 38).
Deal dealBoard(int themeNo, const BoardGeometry& b, int cols, int rows, int groupSize, int motifs = kMotifCount);

// How many of the first maxBoardSize sizes a card set of so many motifs
// fills (those needing more pairs are not offered); at least one of a screen
// that offers any.
int boardSizesOffered(int themeNo, int maxBoardSize, int motifs);

// The size of one place of the grid (the area divided, rounded).
QSize cellSize(const BoardGeometry& b, int cols, int rows);

// The cell of a strip shown at this size: a tenth of the width and a quarter
// of the height, rounded half to even (700 x 210 gives 70 x 52).
QSize cellSizeFor(QSize shownStrip);

// Big cards: up to this window width the classic card sizes hold; above it a
// card takes of its place what it takes at 1024 x 768, at least kMinCardFill.
inline constexpr int kClassicScreenWidth = 1024;
inline constexpr int kClassicScreenHeight = 768;
inline constexpr double kMinCardFill = 0.7;
// A card that strays keeps a tenth of its place for it.
inline constexpr double kMaxStrayingCardFill = 0.9;

// How much of its place a card takes: the larger of its width's and its
// height's share (a square card: its side over the place's smaller side).
double cardFill(QSizeF card, QSizeF place);

// The card's size on a window of this inner size with big cards on. Up to
// kClassicScreenWidth it is `classicCell`. Above, the card keeps the aspect
// of the strip's cells (`sourceAspect`, width over height; 0 for the theme's
// own) and takes the fill the theme's classic card has at 1024 x 768 (the
// user's theme: theme 1's), so a large or photo card set is shown as big as
// a built-in one. Nothing for a theme without a layout.
QSize bigCardSize(int themeNo, int boardSize, QSize inner, QSize classicCell, double sourceAspect);

// A card larger than its place on a window of this inner size shrinks, in
// its own shape, to the place (a straying theme's to kMaxStrayingCardFill of
// it), so a small window holds the largest board; any other card is kept.
QSize cardFittingPlace(int themeNo, int boardSize, QSize inner, QSize card);

// The left and top of place i for an offset (dx, dy), never left of AreaLeft or above AreaTop.
QPoint placeOf(int i, const BoardGeometry& b, int cols, int cw, int ch, int dx, int dy);

// One-player counters: a blank where a sign would stand (" 7").
QString counterText(long value);
// The one-player result: tries and seconds, each at least five digits.
QString scoreText(long tries, long seconds);

// The highest count among the first numPlayers; the lowest index wins equal
// counts, and a tie is any other player with the same count.
struct Outcome {
    int winner = 0;
    bool tie = false;
};
Outcome findWinner(const std::array<long, kMaxPlayers>& counts, int numPlayers);

} // namespace quendo
