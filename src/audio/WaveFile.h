// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a RIFF WAVE file of uncompressed PCM and converts its samples to the
// output format, so that playing a sound is only copying bytes.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quendo {

struct WaveFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed)
    QByteArray samples;    // the data chunk, interleaved
    qint64 frames() const { return channels && bitsPerSample ? samples.size() / (channels * bitsPerSample / 8) : 0; }
    double seconds() const { return sampleRate ? static_cast<double>(frames()) / sampleRate : 0; }
};

// Nothing, with the reason in *error, for anything but 8- or 16-bit PCM with one or two channels.
std::optional<WaveFile> readWave(const QByteArray& bytes, QString* error = nullptr);

// The sound as interleaved signed 16-bit stereo at `rate` (mono goes to both sides).
QByteArray toStereo16(const WaveFile& wave, int rate);

} // namespace quendo
