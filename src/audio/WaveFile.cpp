// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/WaveFile.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quendo {

namespace {
std::optional<WaveFile> fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

// Byte by byte: the compiler can see these stay inside the array (a memcpy
// from constData() makes gcc warn under the sanitizers).
quint16 le16(const QByteArray& b, qsizetype at)
{
    // Callers keep at+1 inside the array. readWave checks each chunk header and body against the
    // file size before reading.
    return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}
quint32 le32(const QByteArray& b, qsizetype at) { return le16(b, at) | static_cast<quint32>(le16(b, at + 2)) << 16; }

// One channel's samples as floats in -1..1.
std::vector<float> channel(const WaveFile& w, int ch)
{
    std::vector<float> out(static_cast<std::size_t>(w.frames()));
    const auto* d = reinterpret_cast<const unsigned char*>(w.samples.constData());
    // The channel is clamped, so a mono file gives the same samples for left and right.
    const int c = std::min(ch, w.channels - 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (w.bitsPerSample == 8)
            out[i] = (d[i * w.channels + c] - 128) / 128.0f;
        else
            out[i] = qFromLittleEndian<qint16>(d + 2 * (i * w.channels + c)) / 32768.0f;
    }
    return out;
}

// Band-limited interpolation at position x: a Blackman-windowed sinc whose
// cut-off lies just below the source's Nyquist frequency, so that raising the
// rate adds no mirror images of the sound above it. The kernel is tabulated
// finely once; decoding all sounds at start then takes milliseconds.
class Interpolator {
public:
    // The table samples the kernel at Steps points per source sample from 0 to Taps, plus two
    // entries for the last interpolation. ratio is output rate over source rate. When lowering the
    // rate, the cut-off drops with it; 44100 to 22050 Hz gives 0.23 cycles per source sample.
    explicit Interpolator(double ratio) : m_table(static_cast<std::size_t>(Taps * Steps + 2))
    {
        const double cutoff = 0.46 * std::min(1.0, ratio); // cycles per source sample
        for (std::size_t i = 0; i < m_table.size(); ++i) {
            const double t = static_cast<double>(i) / Steps;
            // Blackman window over 0..Taps, zero beyond.
            const double w = t >= Taps ? 0.0 : 0.42 + 0.5 * std::cos(Pi * t / Taps) + 0.08 * std::cos(2 * Pi * t / Taps);
            const double arg = 2 * cutoff * t;
            // The sinc's limit at 0 is 1.
            const double sinc = arg < 1e-9 ? 1.0 : std::sin(Pi * arg) / (Pi * arg);
            // Scaled by 2·cutoff so that the gain at zero frequency stays near 1.
            m_table[i] = static_cast<float>(2 * cutoff * sinc * w);
        }
    }

    float at(const std::vector<float>& s, double x) const
    {
        const auto n = static_cast<long>(s.size());
        const long centre = static_cast<long>(std::floor(x));
        float sum = 0;
        // Uses the source samples within Taps on either side of x. Samples beyond either end of
        // the array count as silence.
        for (long k = std::max(0L, centre - Taps + 1); k <= std::min(n - 1, centre + Taps); ++k)
            sum += s[static_cast<std::size_t>(k)] * kernel(std::abs(x - k));
        return sum;
    }

private:
    float kernel(double t) const
    {
        const double pos = t * Steps;
        const auto i = static_cast<std::size_t>(pos);
        if (i + 1 >= m_table.size())
            return 0.0f;
        const float f = static_cast<float>(pos - i);
        // Linear interpolation between neighbouring table entries.
        return m_table[i] + f * (m_table[i + 1] - m_table[i]);
    }

    static constexpr long Taps = 16;
    static constexpr long Steps = 512;
    static constexpr double Pi = 3.14159265358979323846;
    std::vector<float> m_table;
};
} // namespace

std::optional<WaveFile> readWave(const QByteArray& b, QString* error)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return fail(error, QStringLiteral("no RIFF WAVE file"));
    WaveFile w;
    bool haveFormat = false, haveData = false;
    qsizetype pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 len = le32(b, pos + 4);
        const qsizetype body = pos + 8;
        // Compared unsigned against the bytes that remain, so a huge length cannot wrap the
        // position.
        if (len > static_cast<quint32>(b.size() - body))
            return fail(error, QStringLiteral("chunk %1 longer than the file").arg(QString::fromLatin1(id)));
        if (id == "fmt ") {
            if (len < 16)
                return fail(error, QStringLiteral("short format chunk"));
            if (le16(b, body) != 1)
                return fail(error, QStringLiteral("not uncompressed PCM"));
            w.channels = le16(b, body + 2);
            w.sampleRate = static_cast<int>(le32(b, body + 4));
            w.bitsPerSample = le16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            w.samples = b.mid(body, len);
            haveData = true;
        }
        // A chunk of odd length is followed by one pad byte.
        pos = body + len + (len & 1);
    }
    if (!haveFormat || !haveData)
        return fail(error, QStringLiteral("format or data chunk missing"));
    if (w.channels < 1 || w.channels > 2 || (w.bitsPerSample != 8 && w.bitsPerSample != 16) || w.sampleRate < 1000
        || w.sampleRate > 192000)
        return fail(error, QStringLiteral("unsupported format"));
    const int frameBytes = w.channels * w.bitsPerSample / 8;
    // A partial frame at the end is dropped.
    w.samples.truncate(w.samples.size() - w.samples.size() % frameBytes);
    if (error)
        error->clear();
    return w;
}

QByteArray toStereo16(const WaveFile& w, int rate)
{
    const std::vector<float> left = channel(w, 0), right = channel(w, 1);
    // Source samples per output frame. For example, 22050 to 44100 Hz gives 0.5.
    const double step = static_cast<double>(w.sampleRate) / rate;
    const Interpolator interpolate(1.0 / step);
    // For example, 22050 source frames at step 0.5 give 44100 output frames.
    const auto frames = static_cast<qsizetype>(std::floor(left.size() / step));
    QByteArray out(frames * 4, Qt::Uninitialized);
    auto* o = reinterpret_cast<qint16*>(out.data());
    for (qsizetype i = 0; i < frames; ++i) {
        const double x = i * step;
        for (int c = 0; c < 2; ++c) {
            const float v = interpolate.at(c == 0 ? left : right, x);
            // Rounded and clamped to the 16-bit range, since interpolation can overshoot 1.
            o[2 * i + c] = static_cast<qint16>(std::clamp(std::lround(v * 32767.0f), -32768L, 32767L));
        }
    }
    return out;
}

} // namespace quendo
