// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/VoiceTrim.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace quendo {

namespace {

constexpr int kWindowMs = 10;
// Below a quiet voice near the microphone, above a room's hum: -42 dB.
constexpr double kQuietest = 0.008;
// A voice rises at least 12 dB above the room.
constexpr double kAboveFloor = 4.0;
// Less than this above the floor is a click or a breath, not a word.
constexpr int kShortestVoiceMs = 40;
// Kept before the first and after the last loud window: a word starts and fades softly.
constexpr int kLeadMs = 30;
constexpr int kTailMs = 90;
constexpr int kFullScale = 32767;

const qint16* sampleData(const QByteArray& samples) { return reinterpret_cast<const qint16*>(samples.constData()); }

} // namespace

double peakLevel(const QByteArray& samples)
{
    const qint16* s = sampleData(samples);
    int peak = 0;
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return std::min(1.0, double(peak) / kFullScale);
}

double meterLevel(double peak)
{
    if (peak <= 0.001)
        return 0;
    return std::clamp(1.0 + 20.0 * std::log10(peak) / 60.0, 0.0, 1.0);
}

TrimmedVoice trimVoice(const QByteArray& samples, int rate)
{
    TrimmedVoice out;
    const qsizetype count = samples.size() / 2;
    if (rate <= 0 || count == 0)
        return out;
    const qint16* s = sampleData(samples);
    const qsizetype window = std::max<qsizetype>(1, qsizetype(rate) * kWindowMs / 1000);
    const qsizetype windows = (count + window - 1) / window;

    // Each window's loudness as its root mean square, 0..1.
    std::vector<double> rms(std::size_t(windows), 0.0);
    for (qsizetype w = 0; w < windows; ++w) {
        const qsizetype from = w * window, to = std::min(count, from + window);
        double sum = 0;
        for (qsizetype i = from; i < to; ++i)
            sum += double(s[i]) * s[i];
        rms[std::size_t(w)] = std::sqrt(sum / double(to - from)) / kFullScale;
    }
    // The room: the loudness that a tenth of the windows stay under; where
    // the word fills nearly all of it, the word's own level says what is quiet.
    std::vector<double> sorted = rms;
    const auto tenth = sorted.begin() + std::ptrdiff_t(sorted.size() / 10);
    std::nth_element(sorted.begin(), tenth, sorted.end());
    const double loudest = *std::max_element(rms.begin(), rms.end());
    const double threshold = std::max(kQuietest, std::min(*tenth * kAboveFloor, loudest / kAboveFloor));

    qsizetype firstLoud = -1, lastLoud = -1, loud = 0;
    for (qsizetype w = 0; w < windows; ++w)
        if (rms[std::size_t(w)] > threshold) {
            if (firstLoud < 0)
                firstLoud = w;
            lastLoud = w;
            ++loud;
        }
    if (firstLoud < 0 || loud * kWindowMs < kShortestVoiceMs)
        return out;

    const qsizetype lead = qsizetype(rate) * kLeadMs / 1000, tail = qsizetype(rate) * kTailMs / 1000;
    const qsizetype first = std::max<qsizetype>(0, firstLoud * window - lead);
    qsizetype end = std::min(count, (lastLoud + 1) * window + tail);
    end = std::min(end, first + qsizetype(rate) * kMaxVoiceMs / 1000);
    out.first = first;
    out.samples = samples.mid(first * 2, (end - first) * 2);
    out.seconds = double(end - first) / rate;
    // A few samples at full scale are a loud word; a run of them is a clipped one.
    int atTop = 0;
    for (qsizetype i = first; i < end; ++i)
        if (std::abs(int(s[i])) >= kFullScale - 1 && ++atTop > rate / 1000)
            break;
    out.clipped = atTop > rate / 1000;
    return out;
}

QByteArray monoWave(const QByteArray& samples, int rate)
{
    const quint32 data = quint32(samples.size() & ~qsizetype(1));
    QByteArray wav(44, '\0');
    char* h = wav.data();
    auto put32 = [](char* at, quint32 v) { qToLittleEndian(v, at); };
    auto put16 = [](char* at, quint16 v) { qToLittleEndian(v, at); };
    std::copy_n("RIFF", 4, h);
    put32(h + 4, 36 + data);
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, 1);
    put32(h + 24, quint32(rate));
    put32(h + 28, quint32(rate) * 2);
    put16(h + 32, 2);
    put16(h + 34, 16);
    std::copy_n("data", 4, h + 36);
    put32(h + 40, data);
    wav.append(samples.constData(), data);
    return wav;
}

} // namespace quendo
