// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded word made fit to keep: the level the meter shows, the silence cut
// from both ends (whatever the room's noise), at most kMaxVoiceMs of it, and
// whether it was too loud. Mono signed 16-bit samples in, samples out.

#include <QByteArray>

namespace quendo {

inline constexpr int kMaxVoiceMs = 5000;

// The loudest sample of mono 16-bit samples, 0..1 of full scale.
double peakLevel(const QByteArray& samples);
// What the meter shows for a peak: 0..1 over 60 dB, so a quiet voice moves it too.
double meterLevel(double peak);

struct TrimmedVoice {
    QByteArray samples; // mono 16-bit; empty when nothing but silence was heard
    qsizetype first = 0; // the first sample kept, of those given
    double seconds = 0;
    bool clipped = false; // the voice hit full scale: it was too loud for the microphone
};

// The voice in a recording: the noise floor found from its quietest stretches,
// what rises clearly above it kept with a short margin, cut to kMaxVoiceMs.
TrimmedVoice trimVoice(const QByteArray& samples, int rate);

// Mono 16-bit samples as a WAV file.
QByteArray monoWave(const QByteArray& samples, int rate);

} // namespace quendo
