// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Numbers.h"

#include "errors/QuendoError.h"



namespace quendo {

std::int16_t toInt16(double v)
{
    if (!(v >= -32768.0 && v <= 32767.0)) // also catches NaN
        throw QuendoError(ErrOverflow);
    // Inside the range the cast truncates toward zero, so -2.7 becomes -2; roundToInt16 rounds
    // before it gets here.
    return static_cast<std::int16_t>(v);
}

std::int16_t toInt16(long long v)
{
    // The integer overload compares the whole value directly, with no pass through double.
    if (v < -32768 || v > 32767)
        throw QuendoError(ErrOverflow);
    return static_cast<std::int16_t>(v);
}

} // namespace quendo
