// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ogg recordings made by the tests themselves: Vorbis through libvorbisenc,
// Opus through libopus, each in Ogg pages through libogg.

#include <QByteArray>

namespace quendo::test {

// A tone of `seconds` at `amplitude` (0..1), the same on every channel.
QByteArray vorbisTone(int rate, int channels, double seconds, double amplitude);
QByteArray opusTone(int channels, double seconds, double amplitude);

} // namespace quendo::test
