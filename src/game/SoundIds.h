// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound effects by what they accompany; the number is the wave's name
// (":/sounds/<id>.wav"). Draws between several ids are in game/Turns.h.

namespace quendo::sound {

inline constexpr int FirstPieceUp = 101;
inline constexpr int SecondPieceUp = 102;
inline constexpr int ButtonClick = 103;   // a command button or a flag
inline constexpr int Tie = 104;
inline constexpr int MissFirst = 105;     // 105, 106, 117: a miss, drawn
inline constexpr int MissSecond = 106;
inline constexpr int MissThird = 117;
inline constexpr int DealFirst = 107;     // 107, 108: a deal, drawn
inline constexpr int DealSecond = 108;
inline constexpr int NewGame = 109;
inline constexpr int PairFoundFirst = 110; // 110, 118..122: a found pair, drawn
inline constexpr int PairLeaving = 111;   // between the two pieces of a removed pair
inline constexpr int PairGone = 112;      // after the pair has left the board
inline constexpr int WinnerFirst = 113;   // 113..115: the winner, drawn
inline constexpr int WinnerSecond = 114;
inline constexpr int WinnerThird = 115;
inline constexpr int PieceCovered = 116;  // once for each piece of a miss
inline constexpr int PairFoundSecond = 118;
inline constexpr int PairFoundThird = 119;
inline constexpr int PairFoundFourth = 120;
inline constexpr int PairFoundFifth = 121;
inline constexpr int PairFoundSixth = 122;
inline constexpr int ScanStep = 123;      // the switch's frame moves on
inline constexpr int First = 101;         // the range of wave ids
inline constexpr int Last = 123;

} // namespace quendo::sound
