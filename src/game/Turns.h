// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a try and of the turn as plain values: which sound a random
// draw plays, who is next, what a tag says.

#include <QString>
#include <cstdint>

namespace quendo {

// Sound ids for a draw of RandomNumber; 0 means silence.
int dealSound(int drawn);       // RandomNumber(1, 2): 107 or 108
int foundPairSound(int drawn);  // RandomNumber(0, 20): 1..6 play 110, 118..122
int missSound(int drawn);       // RandomNumber(0, 12): 1..3 play 105, 106, 117
int winnerSound(int drawn);     // RandomNumber(1, 3): 113..115

// The player after `current`; after the last one the first again.
std::int16_t nextPlayer(std::int16_t current, int numPlayers);

// The motif number of a tag, or nothing when the tag holds no number.
bool motifOf(const QString& tag, int& motif);

} // namespace quendo
