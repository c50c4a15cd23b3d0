// SPDX-License-Identifier: GPL-3.0-or-later
// The effects and the music through a real sound server: a PulseAudio daemon
// of the test's own with a null sink, whose monitor is recorded and measured
// with sox and against the decoded sounds. Prints the time from PlayWave to
// the first sample reaching the sink. Skips where the daemon cannot start.
// QUENDO_SOUND_RECORDINGS=<folder> keeps the recordings there as .wav files.

#include "PulseServer.h"
#include "audio/AudioWavePlayer.h"
#include "audio/EspeakSpeaker.h"
#include "audio/FluidSequencer.h"
#include "audio/MusicPlayer.h"
#include "game/Sound.h"
#include "game/SoundIds.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

constexpr int Rate = PulseServer::Rate;
// 1 % of full scale: below it the null sink's monitor is taken as silent.
constexpr int Quiet = 328;
// What the monitor may miss of a sound's start (see effectIsHeardInFull), in s.
constexpr double MonitorLoss = 0.03;

double seconds(int frames) { return double(frames) / Rate; }

// The first and last sample of mono 16-bit samples above `level`.
qsizetype firstAbove16(const QByteArray& mono, int level)
{
    const auto* s = reinterpret_cast<const qint16*>(mono.constData());
    for (qsizetype i = 0; i < mono.size() / 2; ++i)
        if (std::abs(int(s[i])) > level)
            return i;
    return 0;
}
qsizetype lastAbove16(const QByteArray& mono, int level)
{
    const auto* s = reinterpret_cast<const qint16*>(mono.constData());
    for (qsizetype i = mono.size() / 2 - 1; i >= 0; --i)
        if (std::abs(int(s[i])) > level)
            return i;
    return 0;
}

// What sox says about a recording, optionally after a chain of effects.
struct SoxStat {
    double length = -1;
    double maximum = -1;
    double rms = -1;
};

SoxStat soxStat(const QString& wav, const QStringList& effects = {})
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), QStringList{wav, QStringLiteral("-n")} + effects + QStringList{QStringLiteral("stat")});
    sox.waitForFinished(30000);
    const QString out = QString::fromLocal8Bit(sox.readAllStandardError());
    auto value = [&out](const char* name) {
        const auto m = QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s*(\\S+)")).match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    return {value("Length \\(seconds\\)"), value("Maximum amplitude"), value("RMS\\s+amplitude")};
}

// sox's silence effect, forwards and backwards: what is left is the sounding span.
const QStringList TrimSilence{QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.0005"),
                              QStringLiteral("1%"),      QStringLiteral("reverse"), QStringLiteral("silence"),
                              QStringLiteral("1"),       QStringLiteral("0.0005"),  QStringLiteral("1%"),
                              QStringLiteral("reverse")};

// The sum of the squared samples: a sound's energy, which gaps of silence
// from a busy server leave alone.
double energy(const QByteArray& pcm)
{
    const auto* p = reinterpret_cast<const qint16*>(pcm.constData());
    double sum = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        sum += double(p[i]) * p[i];
    return sum;
}

int peak(const QByteArray& pcm)
{
    const auto* p = reinterpret_cast<const qint16*>(pcm.constData());
    int m = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        m = std::max(m, std::abs(int(p[i])));
    return m;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v[v.size() / 2];
}

} // namespace

class TestRealSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void effectIsHeardInFull_data();
    void effectIsHeardInFull();
    void nextEffectCutsOffThePrevious();
    void timeFromPlayWaveToSound();
    void musicPlaysAndStops();
    void spokenWordIsHeard();

private:
    bool record(MonitorRecorder& rec) { return rec.start(m_server.server()); }
    QString saveWav(const QByteArray& pcm, const QString& name);

    QTemporaryDir m_dir;
    PulseServer m_server;
    QElapsedTimer m_clock;
    std::unique_ptr<AudioWavePlayer> m_effects;
    std::unique_ptr<FluidSequencer> m_music;
};

void TestRealSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString why;
    if (!m_server.start(m_dir.filePath(QStringLiteral("pulse")), &why))
        QSKIP(qPrintable(QStringLiteral("no sound server of our own here, so nothing is played: ") + why));
    qInfo("PulseAudio daemon of the test runs as process %lld", m_server.pid());
    for (const char* tool : {"parec", "sox"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing; scripts/deps installs it").arg(QString::fromLatin1(tool))));
    m_clock.start();
    // Made after the daemon is up: Qt Multimedia looks for the server once.
    m_effects = std::make_unique<AudioWavePlayer>();
    QVERIFY2(m_effects->hasDevice(), "the effects found no sound device on a running server");
    QCOMPARE(m_effects->format().sampleRate(), Rate);
    setWavePlayer(m_effects.get());
    m_music = std::make_unique<FluidSequencer>(FluidSequencer::Output::Automatic);
    QVERIFY2(m_music->hasSoundFont(), "the soundfont is missing; scripts/deps installs it");
}

void TestRealSound::cleanupTestCase()
{
    setWavePlayer(nullptr);
    m_effects.reset();
    m_music.reset();
    m_server.stop();
}

QString TestRealSound::saveWav(const QByteArray& pcm, const QString& name)
{
    const QString raw = m_dir.filePath(name + QStringLiteral(".raw"));
    const QString wav = m_dir.filePath(name + QStringLiteral(".wav"));
    QFile f(raw);
    if (!f.open(QIODevice::WriteOnly) || f.write(pcm) != pcm.size())
        return {};
    f.close();
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"),
                                      QString::number(Rate), QStringLiteral("-e"), QStringLiteral("signed-integer"),
                                      QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-c"),
                                      QStringLiteral("2"), QStringLiteral("-L"), raw, wav});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return {};
    // For a listen afterwards.
    const QString keep = qEnvironmentVariable("QUENDO_SOUND_RECORDINGS");
    if (!keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".wav"));
        QFile::copy(wav, keep + QLatin1Char('/') + name + QStringLiteral(".wav"));
    }
    return wav;
}

void TestRealSound::effectIsHeardInFull_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("113, 1.10 s, 8000 Hz") << sound::WinnerFirst;
    QTest::newRow("108, 0.15 s, stereo") << sound::DealSecond;
    QTest::newRow("106, 0.71 s, 11025 Hz") << sound::MissSecond;
    QTest::newRow("101, first piece") << sound::FirstPieceUp;
}

void TestRealSound::effectIsHeardInFull()
{
    QFETCH(int, id);
    const QByteArray pcm = m_effects->pcm(id);
    MonitorRecorder rec(m_clock);
    QVERIFY(record(rec));
    PlayWave(id);
    QTest::qWait(int(seconds(int(pcm.size() / 4)) * 1000) + 500);
    rec.stop();

    const QString wav = saveWav(rec.pcm(), QStringLiteral("effect_%1").arg(id));
    QVERIFY(!wav.isEmpty());
    const SoxStat all = soxStat(wav);
    QVERIFY2(all.maximum > 0.05, qPrintable(QStringLiteral("silent: peak %1").arg(all.maximum)));
    // All of it, once. Two things of the server, not of the game, bend the
    // recording: a stream that starts while the sink has already mixed ahead
    // is mixed in at once, but the monitor has sent those few ms already and
    // loses them; and on a loaded machine the server's buffer may run dry for
    // a moment, which stretches the sound by a gap of silence.
    const SoxStat span = soxStat(wav, TrimSilence);
    const double sounding = seconds(lastAbove(pcm, Quiet) - firstAbove(pcm, Quiet) + 1);
    QVERIFY2(span.length > sounding - MonitorLoss && span.length < sounding + 0.35,
             qPrintable(QStringLiteral("heard %1 s of a sound of %2 s").arg(span.length).arg(sounding)));
    // At its own level: the decoded sound's peak and energy came out.
    const QByteArray sure = pcm.mid(qsizetype(MonitorLoss * Rate) * 4);
    QVERIFY2(peak(rec.pcm()) >= peak(sure) * 0.95 && peak(rec.pcm()) <= peak(pcm) * 1.05,
             qPrintable(QStringLiteral("peak %1 of %2").arg(peak(rec.pcm())).arg(peak(pcm))));
    const double heard = energy(rec.pcm());
    QVERIFY2(heard > 0.9 * energy(sure) && heard < 1.1 * energy(pcm),
             qPrintable(QStringLiteral("%1 of the sound's energy").arg(heard / energy(pcm))));
}

void TestRealSound::nextEffectCutsOffThePrevious()
{
    const QByteArray first = m_effects->pcm(sound::WinnerFirst);
    const QByteArray second = m_effects->pcm(sound::FirstPieceUp);
    MonitorRecorder rec(m_clock);
    QVERIFY(record(rec));
    PlayWave(sound::WinnerFirst);
    PlayWave(sound::FirstPieceUp);
    QTest::qWait(int(seconds(int(first.size() / 4)) * 1000) + 500);
    rec.stop();

    const QString wav = saveWav(rec.pcm(), QStringLiteral("cut_off"));
    QVERIFY(!wav.isEmpty());
    const SoxStat span = soxStat(wav, TrimSilence);
    const double firstLength = seconds(int(first.size() / 4));
    qInfo("sound 113 (%.2f s) cut off by 101 (%.2f s): %.3f s heard", firstLength, seconds(int(second.size() / 4)),
          span.length);
    QVERIFY2(span.length > 0, "nothing was heard");
    QVERIFY2(span.length < firstLength / 2,
             qPrintable(QStringLiteral("%1 s heard: the first sound went on").arg(span.length)));

    // The second came out whole.
    QVERIFY2(span.length > seconds(lastAbove(second, Quiet) - firstAbove(second, Quiet)) - MonitorLoss,
             "the second sound was cut");
    QVERIFY2(energy(rec.pcm()) > 0.9 * energy(second.mid(qsizetype(MonitorLoss * Rate) * 4)),
             "the second sound was not heard in full");
}

void TestRealSound::timeFromPlayWaveToSound()
{
    const QByteArray pcm = m_effects->pcm(sound::FirstPieceUp);
    MonitorRecorder rec(m_clock);
    QVERIFY(record(rec));
    // After a rest the stream has run dry; shortly after a sound it still runs.
    struct Call {
        bool afterRest;
        double atMs;
    };
    QList<Call> calls;
    for (int k = 0; k < 10; ++k) {
        const bool afterRest = k % 2 == 0;
        QTest::qWait(afterRest ? 1200 : 250);
        calls.append({afterRest, m_clock.nsecsElapsed() / 1e6});
        PlayWave(sound::FirstPieceUp);
    }
    QTest::qWait(500);
    rec.stop();

    QList<double> rested, running;
    int from = 0;
    for (const Call& c : calls) {
        from = std::max(from, rec.firstFrameArrivedFrom(c.atMs));
        const int onset = firstAbove(rec.pcm(), Quiet, from);
        QVERIFY2(onset >= 0, "a sound was not heard");
        (c.afterRest ? rested : running) << rec.arrivalMs(onset) - c.atMs;
        from = onset + int(pcm.size() / 4);
    }
    auto figure = [](const QList<double>& v) {
        return QStringLiteral("median %1 ms (min %2, max %3, %4 calls)")
            .arg(median(v), 0, 'f', 1)
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1)
            .arg(v.size());
    };
    // A figure, not a verdict: it depends on the machine and its load.
    qInfo("PlayWave(101) until its first audible sample reached the recorder (pieces of %.1f ms):", rec.meanPieceMs());
    qInfo("  after a rest: %s", qPrintable(figure(rested)));
    qInfo("  0.25 s after the previous sound: %s", qPrintable(figure(running)));
}

void TestRealSound::musicPlaysAndStops()
{
    MusicPlayer player(m_music.get());
    MonitorRecorder rec(m_clock);
    QVERIFY(record(rec));
    player.mnuMusic_Click(1);
    QTest::qWait(4000);
    QVERIFY(m_music->position().value_or(0) > 2000);
    player.mnuMusic_Click(0);
    const int stoppedAt = rec.frames();
    QTest::qWait(1500);
    rec.stop();

    const QByteArray playing = rec.pcm().left(qsizetype(stoppedAt) * 4);
    const QByteArray after = rec.pcm().mid(qsizetype(stoppedAt + Rate / 2) * 4);
    const QString wav = saveWav(rec.pcm(), QStringLiteral("music"));
    QVERIFY(!wav.isEmpty());
    const SoxStat all = soxStat(wav);
    qInfo("music: peak %.3f, RMS %.4f of full scale over %.1f s", all.maximum, all.rms, all.length);
    QVERIFY2(all.maximum > 0.05 && all.rms > 0.005, "the music was not heard");

    // It plays on, not a blip: every half second from 0.5 s on sounds.
    const int start = firstAbove(playing, Quiet);
    QVERIFY2(start >= 0, "no music before it was switched off");
    for (int f = start + Rate / 2; f + Rate / 2 <= stoppedAt; f += Rate / 2) {
        int peak = 0;
        for (int g = f; g < f + Rate / 2; ++g)
            peak = std::max(peak, rec.level(g));
        QVERIFY2(peak > Quiet, qPrintable(QStringLiteral("silent at %1 s").arg(seconds(f - start))));
    }
    // Switched off, it falls silent within the half second.
    QCOMPARE(firstAbove(after, Quiet), -1);
}

// A spoken word goes the effects' way to the server: a voice, as long as the
// synthesised word and far from silent.
void TestRealSound::spokenWordIsHeard()
{
    EspeakSpeaker speaker;
    if (!speaker.canSpeak(1))
        QSKIP("no speech synthesizer with an English voice here (espeak-ng and its data)");
    const QByteArray word = speaker.samples(QStringLiteral("crocodile"), 1);
    QVERIFY(!word.isEmpty());
    MonitorRecorder rec(m_clock);
    QVERIFY(record(rec));
    speaker.say(QStringLiteral("crocodile"), 1);
    QTest::qWait(int(1000.0 * double(word.size() / 2) / speaker.sampleRate()) + 600);
    rec.stop();
    const QString wav = saveWav(rec.pcm(), QStringLiteral("spoken_word"));
    QVERIFY(!wav.isEmpty());
    const SoxStat all = soxStat(wav);
    QVERIFY2(all.maximum > 0.05, qPrintable(QStringLiteral("silent: peak %1").arg(all.maximum)));
    const SoxStat span = soxStat(wav, TrimSilence);
    QVERIFY2(span.length >= 0.3, qPrintable(QStringLiteral("heard %1 s").arg(span.length)));

    // The click of the next card, 0.1 s into the word, is mixed in: the word is heard whole.
    const double wordSeconds = double(lastAbove16(word, Quiet) - firstAbove16(word, Quiet)) / speaker.sampleRate();
    MonitorRecorder rec2(m_clock);
    QVERIFY(record(rec2));
    speaker.say(QStringLiteral("crocodile"), 1);
    QTest::qWait(100);
    PlayWave(sound::FirstPieceUp);
    QTest::qWait(int(1000.0 * double(word.size() / 2) / speaker.sampleRate()) + 600);
    rec2.stop();
    const QString both = saveWav(rec2.pcm(), QStringLiteral("spoken_word_and_click"));
    QVERIFY(!both.isEmpty());
    const SoxStat bothSpan = soxStat(both, TrimSilence);
    QVERIFY2(bothSpan.length > wordSeconds - 0.1,
             qPrintable(QStringLiteral("heard %1 s of a word of %2 s").arg(bothSpan.length).arg(wordSeconds)));
}

QTEST_GUILESS_MAIN(TestRealSound)
#include "test_real_sound.moc"
