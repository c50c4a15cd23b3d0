// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded word made fit to keep: silence cut at both ends above the room's
// noise, at most five seconds, clipping noticed, the meter's scale, and the
// WAV it is stored as read back.

#include "audio/VoiceTrim.h"
#include "audio/WaveFile.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace quendo;

namespace {

// Builds 16 kHz test recordings of tone and noise with recording() and checks that trimVoice keeps
// the voiced stretch with its margins, caps it at five seconds, reports clipping and returns an
// exact slice of the input bytes. Other tests cover odd byte counts and rates, the peakLevel and
// meterLevel scale, and a round trip through monoWave and readWave. The fixed seed in recording()
// makes every run identical.
constexpr int Rate = 16000;

// A recording made of pieces: a tone (or silence at amplitude 0) with the
// room's noise under all of it.
struct Piece {
    double seconds;
    double amplitude; // 0..1 of full scale
};

// Returns 16-bit samples in host byte order, two bytes each. Each piece lasts int(seconds * Rate)
// samples, so 0.02 s gives 320.
QByteArray recording(const QList<Piece>& pieces, double noise = 0, bool clip = false)
{
    QByteArray out;
    QRandomGenerator random(7);
    qint64 n = 0;
    for (const Piece& p : pieces)
        for (int i = 0; i < int(p.seconds * Rate); ++i, ++n) {
            // n runs across all pieces, so the 330 Hz sine keeps its phase from piece to piece,
            // and a silent piece only sets the amplitude to zero.
            double v = p.amplitude * std::sin(2 * M_PI * 330 * double(n) / Rate);
            if (clip)
                v = std::clamp(v * 3, -1.0, 1.0);
            // Noise is added after clipping and spreads evenly over ±noise. The clamp below keeps
            // the sum inside the 16-bit range.
            v += noise * (random.generateDouble() * 2 - 1);
            const qint16 s = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
            out.append(reinterpret_cast<const char*>(&s), 2);
        }
    return out;
}

} // namespace

class TestVoiceTrim : public QObject {
    Q_OBJECT
private slots:
    void trims_data()
    {
        QTest::addColumn<QByteArray>("samples");
        QTest::addColumn<double>("seconds"); // of the voice kept; 0 for none
        QTest::addColumn<double>("startsAt"); // where the kept part began, s
        QTest::addColumn<bool>("clipped");

        // The margins kept: 30 ms before, 90 ms after the voice.
        QTest::newRow("nothing") << QByteArray() << 0.0 << 0.0 << false;
        QTest::newRow("digital silence") << recording({{2, 0}}) << 0.0 << 0.0 << false;
        QTest::newRow("only the room's noise") << recording({{2, 0}}, 0.01) << 0.0 << 0.0 << false;
        QTest::newRow("a click is no word") << recording({{1, 0}, {0.02, 0.5}, {1, 0}}) << 0.0 << 0.0 << false;
        // The voice runs from 0.5 s to 1.5 s. The 30 ms margin before it gives a start of 0.47 s,
        // and 1.0 + 0.03 + 0.09 = 1.12 s is kept.
        QTest::newRow("word between silences") << recording({{0.5, 0}, {1, 0.3}, {0.7, 0}}) << 1.12 << 0.47 << false;
        QTest::newRow("word over the room's noise")
            << recording({{0.5, 0}, {1, 0.3}, {0.7, 0}}, 0.01) << 1.12 << 0.47 << false;
        QTest::newRow("a quiet word in a quiet room")
            << recording({{0.5, 0}, {0.8, 0.02}, {0.5, 0}}, 0.001) << 0.92 << 0.47 << false;
        // No silence comes before this word, so there is no leading margin: 1.0 + 0.09 = 1.09 s
        // from sample 0. The next row mirrors it with 0.03 + 1.0 = 1.03 s.
        QTest::newRow("word from the first sample") << recording({{1, 0.3}, {0.5, 0}}) << 1.09 << 0.0 << false;
        QTest::newRow("word to the last sample") << recording({{0.5, 0}, {1, 0.3}}) << 1.03 << 0.47 << false;
        // The 0.3 s pause between the words stays inside the kept part: 0.4 + 0.3 + 0.4 + 0.12 =
        // 1.22 s, starting at 0.3 − 0.03 = 0.27 s.
        QTest::newRow("two words, the pause kept")
            << recording({{0.3, 0}, {0.4, 0.3}, {0.3, 0}, {0.4, 0.3}, {0.3, 0}}) << 1.22 << 0.27 << false;
        QTest::newRow("too loud") << recording({{0.3, 0}, {1, 0.9}, {0.3, 0}}, 0, true) << 1.12 << 0.27 << true;
        QTest::newRow("loud but whole") << recording({{0.3, 0}, {1, 0.9}, {0.3, 0}}) << 1.12 << 0.27 << false;
        // Seven seconds of voice are cut to the five-second ceiling, and the kept part still
        // starts 30 ms before the voice.
        QTest::newRow("beyond five seconds") << recording({{0.5, 0}, {7, 0.3}, {0.5, 0}}) << 5.0 << 0.47 << false;
        QTest::newRow("a word filling nearly all") << recording({{0.2, 0}, {7, 0.3}, {0.2, 0}}) << 5.0 << 0.17 << false;
        QTest::newRow("a word filling all") << recording({{3, 0.3}}, 0.01) << 3.0 << 0.0 << false;
        QTest::newRow("a loud room") << recording({{0.5, 0}, {1, 0.5}, {0.5, 0}}, 0.05) << 1.12 << 0.47 << false;
    }
    void trims()
    {
        QFETCH(QByteArray, samples);
        QFETCH(double, seconds);
        QFETCH(double, startsAt);
        QFETCH(bool, clipped);
        const TrimmedVoice voice = trimVoice(samples, Rate);
        if (seconds == 0) {
            QVERIFY(voice.samples.isEmpty());
            return;
        }
        // The kept bytes must be whole samples, seconds must equal their count over the rate, and
        // they must match the input unchanged from byte voice.first * 2 on.
        QCOMPARE(voice.samples.size() % 2, 0);
        QVERIFY2(std::abs(voice.seconds - seconds) < 0.02, qPrintable(QString::number(voice.seconds)));
        QCOMPARE(voice.seconds, double(voice.samples.size() / 2) / Rate);
        QVERIFY2(std::abs(double(voice.first) / Rate - startsAt) < 0.02, qPrintable(QString::number(voice.first)));
        QCOMPARE(voice.samples, samples.mid(voice.first * 2, voice.samples.size()));
        QCOMPARE(voice.clipped, clipped);
    }

    void oddRatesAndBytes()
    {
        // A dangling byte and a rate of nothing never read beyond the samples.
        QByteArray odd = recording({{0.2, 0}, {0.5, 0.3}, {0.2, 0}});
        odd.append('\x7f');
        // The extra byte makes the size odd, yet the word is still found. A rate of zero or below
        // gives nothing.
        QVERIFY(!trimVoice(odd, Rate).samples.isEmpty());
        QVERIFY(trimVoice(odd, 0).samples.isEmpty());
        QVERIFY(trimVoice(odd, -5).samples.isEmpty());
        QVERIFY(!trimVoice(recording({{0.2, 0}, {0.5, 0.3}}), 1).samples.isEmpty());
    }

    void meter_data()
    {
        QTest::addColumn<QByteArray>("samples");
        QTest::addColumn<double>("peak");
        QTest::addColumn<double>("meter");
        QTest::newRow("silence") << recording({{0.1, 0}}) << 0.0 << 0.0;
        QTest::newRow("full scale") << recording({{0.1, 1}}) << 1.0 << 1.0;
        // The expected meter values lie on a straight line in decibels: 0 dB gives 1, −20 dB gives
        // 2/3, −40 dB gives 1/3, and the −66 dB row below gives 0.
        QTest::newRow("-20 dB") << recording({{0.1, 0.1}}) << 0.1 << 2.0 / 3;
        QTest::newRow("-40 dB") << recording({{0.1, 0.01}}) << 0.01 << 1.0 / 3;
        QTest::newRow("below the meter") << recording({{0.1, 0.0005}}) << 0.0005 << 0.0;
    }
    void meter()
    {
        QFETCH(QByteArray, samples);
        QFETCH(double, peak);
        QFETCH(double, meter);
        const double p = peakLevel(samples);
        // The peak may be off by 2 % of its value. The extra 0.0001 lets the silent row pass,
        // since its allowed error would otherwise be zero.
        QVERIFY2(std::abs(p - peak) < peak * 0.02 + 0.0001, qPrintable(QString::number(p)));
        QVERIFY2(std::abs(meterLevel(p) - meter) < 0.01, qPrintable(QString::number(meterLevel(p))));
    }

    void storedAsWaveAndReadBack()
    {
        const TrimmedVoice voice = trimVoice(recording({{0.3, 0}, {0.6, 0.3}, {0.3, 0}}), Rate);
        QString why;
        // monoWave writes the kept samples as a WAV and readWave parses them back, filling why
        // when it fails.
        const auto wave = readWave(monoWave(voice.samples, Rate), &why);
        QVERIFY2(wave.has_value(), qPrintable(why));
        QCOMPARE(wave->channels, 1);
        QCOMPARE(wave->sampleRate, Rate);
        QCOMPARE(wave->bitsPerSample, 16);
        QCOMPARE(wave->samples, voice.samples);
    }
};

QTEST_APPLESS_MAIN(TestVoiceTrim)
#include "test_voice_trim.moc"
