// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/RandomNumber.h"

#include "game/Numbers.h"

#include <chrono>
#include <cmath>
#include <random>

namespace quendo {

namespace {
// Seeded with 5489, the standard mt19937 default, until seedRandomFromClock or seedRandom reseeds
// it.
std::mt19937 g_engine{5489u};
// When set, it replaces the engine completely, and the engine is not advanced meanwhile.
std::function<float()> g_source;

float uniform01()
{
    if (g_source)
        return g_source();
    // Single precision, as the game has always drawn; 24 random bits keep it below 1.
    return static_cast<float>(g_engine() >> 8) * (1.0f / 16777216.0f);
}
} // namespace

std::int16_t RandomNumber(std::int16_t low, std::int16_t high)
{
    // For low 1 and high 6 the span is 6; a span beyond 32767, as with low -32768 and high 0,
    // throws.
    const std::int16_t span = toInt16(static_cast<long long>(high) - low + 1);
    const float r = uniform01();
    // Scales r to the span and floors: r = 0.5, span 6, low 1 gives floor(4.0) = 4; because r
    // stays below 1 the result never passes high.
    return toInt16(static_cast<long long>(std::floor(static_cast<double>(span) * r + low)));
}

void seedRandomFromClock()
{
    // Mixes the steady and wall clocks with XOR and keeps the low 32 bits as the seed.
    g_engine.seed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()
                                             ^ std::chrono::system_clock::now().time_since_epoch().count()));
}

void seedRandom(std::uint32_t seed) { g_engine.seed(seed); }

void setRandomSource(std::function<float()> source) { g_source = std::move(source); }

} // namespace quendo
