// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's number rules: 16-bit integers whose overflow is an error, and
// rounding to the nearest integer with halves going to the even neighbour.

#include <cmath>
#include <cstdint>

namespace quendo {

// Nearest integer, a half to the even neighbour (2.5 → 2, 3.5 → 4).
inline double roundHalfEven(double v) { return std::nearbyint(v); }

// The value as a 16-bit integer; throws an overflow error outside −32768..32767.
std::int16_t toInt16(double v);
std::int16_t toInt16(long long v);

// Rounds half to even, then checks the 16-bit range.
inline std::int16_t roundToInt16(double v) { return toInt16(roundHalfEven(v)); }

} // namespace quendo
