// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every random choice of the game goes through RandomNumber.

#include <cstdint>
#include <functional>

namespace quendo {

// A whole number from low to high inclusive (when low <= high). The span
// high − low + 1 is a 16-bit value; leaving that range is an overflow error.
std::int16_t RandomNumber(std::int16_t low, std::int16_t high);

// Seeds the generator from the clock (the main window's load step).
void seedRandomFromClock();
// Fixed seed, for tests and reproducible runs.
void seedRandom(std::uint32_t seed);
// Replaces the source of uniform values in [0, 1); an empty function restores the generator.
void setRandomSource(std::function<float()> source);

} // namespace quendo
