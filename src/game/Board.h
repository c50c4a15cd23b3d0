// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as plain values: the main window's board state, the board area of
// a theme and size, the scatter of the pieces and the deal, the counters'
// texts and the winner of a game of several players. No widgets here.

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

// The main window's board state; one instance lives with the window.
struct BoardState {
    std::int16_t PieceState = 0;       // 0: no piece of the try is up, 1: the first one is
    std::int16_t GroupsFound = 0;      // pairs found in this game, all players together
    std::int16_t Tries = 0;            // tries made in this game
    std::int16_t FirstIndex = 0;
    std::int16_t SecondIndex = 0;
    std::int16_t PieceCount = 0;       // BoardRows x BoardCols
    std::int16_t GroupCount = 0;       // PieceCount \ GroupSize
    std::int16_t AreaLeft = 0;
    std::int16_t AreaTop = 0;
    std::int16_t AreaWidth = 0;
    std::int16_t AreaHeight = 0;
    std::int16_t PieceWidth = 0;       // cell size of the prepared card set
    std::int16_t PieceHeight = 0;
    double StartTime = 0;              // clock start, in days
    std::int32_t ElapsedSeconds = 0;   // seconds shown on the clock
    std::int16_t CurrentPlayer = 0;    // whose turn it is, 0..3
    std::int16_t PickPos = 0;          // position drawn in the motif pool while dealing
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
Scatter scatterRange(int themeNo, const BoardState& b, int cols, int rows);

// The whole deal of Init for a geometry: motif texts and positions of the places
// 0..U-1, drawn with RandomNumber in the game's order (motifs first, then per
// place: dx, dy, the motif).
struct DealtPiece {
    QPoint pos;
    QString tag;
};
struct Deal {
    std::vector<DealtPiece> pieces;
    std::int16_t pickPos = 0;
};
Deal dealBoard(int themeNo, const BoardState& b, int cols, int rows, int groupSize);

// The left and top of place i for an offset (dx, dy), never left of AreaLeft or above AreaTop.
QPoint placeOf(int i, const BoardState& b, int cols, int cw, int ch, int dx, int dy);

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
