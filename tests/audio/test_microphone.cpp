// SPDX-License-Identifier: GPL-3.0-or-later
// The microphone through Qt Multimedia and a PulseAudio daemon of the test's
// own, whose default source hears what is played to its null sink: a known
// tone played while recording comes back in the recording, its length kept
// once the silence around it is trimmed, and the meter saw it. Skips where
// the daemon cannot start (it says why).

#include "PulseServer.h"
#include "audio/QtMicrophone.h"
#include "audio/VoiceTrim.h"
#include "audio/WaveFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace quendo;
using namespace quendo::test;

namespace {

constexpr int Rate = 48000;
constexpr double ToneSeconds = 1.0;
constexpr double ToneAmplitude = 0.3;

// Silence, the tone, silence.
QByteArray knownSound()
{
    QByteArray samples;
    const int silence = Rate / 4, tone = int(ToneSeconds * Rate);
    for (int i = 0; i < silence + tone + silence; ++i) {
        const bool sounding = i >= silence && i < silence + tone;
        const auto s = qint16(sounding ? std::lround(ToneAmplitude * 32767 * std::sin(2 * M_PI * 440 * i / Rate)) : 0);
        samples.append(reinterpret_cast<const char*>(&s), 2);
    }
    return monoWave(samples, Rate);
}

// A WAV file's samples, its channels mixed to one.
QByteArray monoSamples(const WaveFile& wave)
{
    QByteArray out;
    const auto* s = reinterpret_cast<const qint16*>(wave.samples.constData());
    for (qint64 f = 0; f < wave.frames(); ++f) {
        int sum = 0;
        for (int c = 0; c < wave.channels; ++c)
            sum += s[f * wave.channels + c];
        const auto m = qint16(sum / wave.channels);
        out.append(reinterpret_cast<const char*>(&m), 2);
    }
    return out;
}

} // namespace

class TestMicrophone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString why;
        if (!m_pulse.start(m_dir.filePath(QStringLiteral("pulse")), &why))
            QSKIP(qPrintable(QStringLiteral("no PulseAudio of our own: ") + why));
        QVERIFY2(m_pulse.addMicrophone(&why), qPrintable(why));
    }

    // Recorded again with the same microphone, as the editor does for a card: each time the tone comes back.
    void recordsWhatIsPlayed()
    {
        const QString sound = m_dir.filePath(QStringLiteral("known.wav"));
        QFile f(sound);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(knownSound()) > 0);
        f.close();

        QtMicrophone microphone;
        QVERIFY(microphone.available());
        for (int take = 1; take <= 3; ++take) {
            bool finished = false;
            QByteArray wav;
            QString problem;
            microphone.finished = [&](const QByteArray& w, const QString& p) {
                finished = true;
                wav = w;
                problem = p;
            };
            QVERIFY(microphone.start());
            QVERIFY(microphone.recording());
            // The tone is played once the recorder hears the microphone.
            QTRY_VERIFY_WITH_TIMEOUT(microphone.recordedMs() > 0 || finished, 20000);
            QVERIFY2(!finished, qPrintable(problem));
            QVERIFY(m_pulse.play(sound));
            const double heard = microphone.takePeak();
            QTest::qWait(200);
            microphone.stop();
            QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY(!microphone.recording());

            QString why;
            const auto wave = readWave(wav, &why);
            QVERIFY2(wave.has_value(), qPrintable(why));
            QCOMPARE(wave->bitsPerSample, 16);
            const TrimmedVoice voice = trimVoice(monoSamples(*wave), wave->sampleRate);
            qInfo("take %d: recorded %.2f s at %d Hz, %d channel(s), %lld bytes; the tone trimmed to %.3f s; meter "
                  "peak %.2f",
                  take, wave->seconds(), wave->sampleRate, wave->channels, qint64(wav.size()), voice.seconds, heard);
            QVERIFY2(!voice.samples.isEmpty(), "the recording is silent");
            QVERIFY2(std::abs(voice.seconds - ToneSeconds) < 0.2, qPrintable(QString::number(voice.seconds)));
            const double peak = peakLevel(voice.samples);
            QVERIFY2(peak > ToneAmplitude * 0.7 && peak < ToneAmplitude * 1.3, qPrintable(QString::number(peak)));
            QVERIFY(!voice.clipped);
            QVERIFY2(heard > ToneAmplitude * 0.5, qPrintable(QString::number(heard)));
        }
    }

    // Stopped before it delivered anything: it ends all the same, and can record after.
    void stoppedAtOnce()
    {
        QtMicrophone microphone;
        bool finished = false;
        microphone.finished = [&](const QByteArray&, const QString&) { finished = true; };
        QVERIFY(microphone.start());
        microphone.stop();
        QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
        QVERIFY(!microphone.recording());
        finished = false;
        QVERIFY(microphone.start());
        QTRY_VERIFY_WITH_TIMEOUT(microphone.recordedMs() > 0 || finished, 20000);
        microphone.stop();
        QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    }

private:
    QTemporaryDir m_dir;
    PulseServer m_pulse;
};

QTEST_MAIN(TestMicrophone)
#include "test_microphone.moc"
