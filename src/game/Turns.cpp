// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Turns.h"

#include "game/Numbers.h"
#include "game/SoundIds.h"

#include <array>

namespace quendo {

namespace {
template <std::size_t N>
int pick(const std::array<int, N>& sounds, int index)
{
    return index >= 0 && index < int(N) ? sounds[std::size_t(index)] : 0;
}
} // namespace

using namespace sound;

// The draw is 1-based, so drawn - 1 picks the table entry: drawn 1 gives DealFirst, drawn 2 gives
// DealSecond, and any other draw gives 0.
int dealSound(int drawn) { return pick(std::array<int, 2>{DealFirst, DealSecond}, drawn - 1); }
int foundPairSound(int drawn)
{
    // Draws from 0 to 20 are passed in, but only 1..6 land inside the six-entry table; 0 and 7..20
    // map to index -1 or 6..19 and play nothing.
    return pick(std::array<int, 6>{PairFoundFirst, PairFoundSecond, PairFoundThird, PairFoundFourth, PairFoundFifth,
                                   PairFoundSixth},
                drawn - 1);
}
int missSound(int drawn) { return pick(std::array<int, 3>{MissFirst, MissSecond, MissThird}, drawn - 1); }
int winnerSound(int drawn) { return pick(std::array<int, 3>{WinnerFirst, WinnerSecond, WinnerThird}, drawn - 1); }

std::int16_t nextPlayer(std::int16_t current, int numPlayers)
{
    // Players wrap around after the last one: with 3 players, 0 goes to 1, 1 to 2 and 2 back to 0;
    // with one player or fewer the result is always 0.
    return current < numPlayers - 1 ? static_cast<std::int16_t>(current + 1) : std::int16_t(0);
}

bool motifOf(const QString& tag, int& motif)
{
    bool ok = false;
    const double value = tag.trimmed().toDouble(&ok);
    // The negated range test also turns away NaN, since every comparison with NaN is false.
    if (!ok || !(value > -32769 && value < 32768))
        return false;
    motif = static_cast<int>(roundHalfEven(value));
    return true;
}

} // namespace quendo
