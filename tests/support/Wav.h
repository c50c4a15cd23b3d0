// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PCM WAV file in memory, as the sound reader and a set's recordings take it.

#include <QByteArray>
#include <QtGlobal>

namespace quendo::test {

// n mono 16-bit samples of one value at `rate` Hz.
inline QByteArray monoWav(int n, qint16 value = 0, quint32 rate = 16000)
{
    QByteArray data;
    data.reserve(n * 2);
    for (int i = 0; i < n; ++i)
        data.append(reinterpret_cast<const char*>(&value), 2);
    QByteArray out("RIFF");
    auto u32 = [&out](quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](quint16 v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + quint32(data.size()));
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(quint32(data.size()));
    return out + data;
}

} // namespace quendo::test
