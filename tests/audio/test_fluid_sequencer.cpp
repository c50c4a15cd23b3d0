// SPDX-License-Identifier: GPL-3.0-or-later
// The music device over real FluidSynth, rendered offline into a buffer (no
// sound device): the device's rules, the sound it makes, and its end.

#include "audio/FluidSequencer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace quendo;

namespace {
// Reads the bytes as signed 16-bit samples, counting both channels alike, and returns their
// root-mean-square level in dB of full scale: mean square over 32768², then 10·log10. A full-scale
// square wave gives 0 dB. All zeros give 10·log10(1e-20) = -200 dB thanks to the tiny added term,
// and an empty buffer returns -200 directly, so silence compares the same either way.
double rmsDb(const QByteArray& pcm)
{
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    // A trailing odd byte is dropped by the integer division and never read.
    const qsizetype n = pcm.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? 10 * std::log10(sum / n / (32768.0 * 32768.0) + 1e-20) : -200;
}
// Largest sample magnitude, worked in int so that -32768 becomes 32768 without overflow; 0 for an
// empty buffer.
int peakOf(const QByteArray& pcm)
{
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    int peak = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}
} // namespace

class TestFluidSequencer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // open takes a file path, so the three built-in pieces are copied from the resources to
        // real files in the private folder.
        for (int id : {101, 102, 103})
            QVERIFY(QFile::copy(QStringLiteral(":/music/%1.mid").arg(id), piece(id)));
        QFile junk(m_dir.filePath(QStringLiteral("junk.mid")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The bytes start like a MIDI file's header tag but nothing valid follows. The QFile
        // flushes and closes at the end of this function, before any test reads it.
        junk.write("MThd this is no music at all");
    }

    // With no piece open, play and a doubled close must pass quietly, and length and position stay
    // empty.
    void nothingOpen()
    {
        FluidSequencer seq(FluidSequencer::Output::Offline);
        seq.play();
        seq.close();
        seq.close();
        QVERIFY(!seq.length());
        QVERIFY(!seq.position());
    }

    void openRules_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("firstOpens");
        QTest::addColumn<bool>("secondOpens");
        QTest::addColumn<qint64>("lengthAfter"); // ms, 0 = nothing open
        QTest::newRow("a piece") << "101" << "" << true << false << qint64(149098);
        // The second open is refused while 102 is open, so the length stays 102's.
        QTest::newRow("a second piece while one is open") << "102" << "103" << true << false << qint64(50645);
        QTest::newRow("damaged file") << "junk" << "" << false << false << qint64(0);
        QTest::newRow("missing file") << "none" << "" << false << false << qint64(0);
        // A failed open leaves the device free, so 103 opens after it.
        QTest::newRow("after damaged, a piece") << "junk" << "103" << false << true << qint64(77917);
    }
    void openRules()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, firstOpens);
        QFETCH(bool, secondOpens);
        QFETCH(qint64, lengthAfter);
        FluidSequencer seq(FluidSequencer::Output::Offline);
        // "none" maps to none.mid, which initTestCase never made: the missing-file case.
        QCOMPARE(seq.open(file(first)), firstOpens);
        if (!second.isEmpty())
            QCOMPARE(seq.open(file(second)), secondOpens);
        // value_or(0) turns "nothing open" into 0, so one column covers both outcomes.
        QCOMPARE(seq.length().value_or(0), lengthAfter);
        if (lengthAfter)
            QCOMPARE(seq.position().value_or(-1), 0);
    }

    void playsAudiblyWithoutClipping()
    {
        FluidSequencer seq(FluidSequencer::Output::Offline);
        // Only the sound checks need the General MIDI font; the timing tests further down run
        // without it.
        if (!seq.hasSoundFont())
            QSKIP("the General MIDI sound font is not installed");
        QVERIFY(seq.open(piece(101)));
        // Opened but not yet playing: silence, and the position stays.
        QVERIFY(rmsDb(seq.render(22050)) < -90);
        QCOMPARE(*seq.position(), 0);
        seq.play();
        // The argument counts frames at 44100 per second, as the position check below bears out:
        // 441000 frames come to about 10000 ms.
        const QByteArray sound = seq.render(44100 * 10);
        const double level = rmsDb(sound);
        QVERIFY2(level > -35 && level < -8, qPrintable(QString::number(level)));
        // 32000 sits just under the 16-bit limit of 32767, so samples at or near the limit fail
        // here.
        QVERIFY2(peakOf(sound) < 32000, qPrintable(QString::number(peakOf(sound))));
        const qint64 pos = *seq.position();
        // The position follows the rendered audio, not the wall clock: 10 s rendered, within 100
        // ms.
        QVERIFY2(std::abs(pos - 10000) < 100, qPrintable(QString::number(pos)));
        // Playing again goes on where it is.
        seq.play();
        seq.render(4410);
        QVERIFY(*seq.position() > pos);
    }

    // Under a spoken word the music steps back: the same piece rendered beside
    // an undisturbed twin comes out a quarter as loud (12 dB less).
    void duckingLowersTheMusic()
    {
        FluidSequencer seq(FluidSequencer::Output::Offline);
        // The twin is opened, played and rendered exactly like seq, so both reach the same stretch
        // of the piece and differ only by the duck.
        FluidSequencer twin(FluidSequencer::Output::Offline);
        if (!seq.hasSoundFont())
            QSKIP("the General MIDI sound font is not installed");
        for (FluidSequencer* s : {&seq, &twin}) {
            QVERIFY(s->open(piece(101)));
            s->play();
            s->render(44100 * 2);
        }
        seq.duck(60); // far longer than the rendering below takes
        const double ducked = rmsDb(seq.render(44100));
        const double full = rmsDb(twin.render(44100));
        // Without this guard a near-silent stretch would make the dB difference meaningless.
        QVERIFY2(full > -40, qPrintable(QString::number(full)));
        // A quarter of the amplitude is 20·log10(1/4) ≈ -12.04 dB, allowed 1.5 dB either way.
        QVERIFY2(std::abs(full - ducked - 12.0) < 1.5, qPrintable(QStringLiteral("%1 dB under").arg(full - ducked)));
    }

    void endsAtItsLengthAndStaysThere()
    {
        FluidSequencer seq(FluidSequencer::Output::Offline);
        QVERIFY(seq.open(piece(102)));
        seq.play();
        const qint64 length = *seq.length();
        qint64 rendered = 0;
        // Steps of 4410 frames (0.1 s), capped at 60 s of audio so that a position that never
        // reaches the length cannot hang the test.
        while (*seq.position() < *seq.length() && rendered < 60 * 44100) {
            seq.render(4410);
            rendered += 4410;
        }
        // The end is noticed as soon as the position reaches the length, not seconds later.
        QVERIFY2(std::abs(rendered * 1000 / 44100 - length) < 200, qPrintable(QString::number(rendered)));
        QCOMPARE(*seq.position(), length);
        // The last notes die away (the floor is FluidSynth's dither), then the output may rest.
        QVERIFY(!seq.finishedAndQuiet());
        seq.render(44100 * 2);
        QVERIFY(rmsDb(seq.render(4410)) < -90);
        seq.render(44100 * 8);
        // Only after a further 8 s of rendering does the device report that it is finished and
        // quiet.
        QVERIFY(seq.finishedAndQuiet());
        // play at the end does not start the piece over: the output stays silent and the position
        // stays at the length.
        seq.play();
        QVERIFY(rmsDb(seq.render(44100)) < -90);
        QCOMPARE(*seq.position(), length);
        seq.close();
        QVERIFY(!seq.position());
        QVERIFY(seq.open(piece(103)));
        QCOMPARE(*seq.position(), 0);
    }

    void closeSilencesTheMusic()
    {
        FluidSequencer seq(FluidSequencer::Output::Offline);
        QVERIFY(seq.open(piece(103)));
        seq.play();
        // Three seconds in, notes are sounding when close comes.
        seq.render(44100 * 3);
        seq.close();
        // Only the reverberation's short tail is left.
        seq.render(22050);
        QVERIFY(rmsDb(seq.render(4410)) < -90);
    }

    void withoutSoundFontTheMusicIsSilentButKeepsTime()
    {
        // A sound font path that does not exist: nothing sounds, but open still succeeds and the
        // position still advances.
        FluidSequencer seq(FluidSequencer::Output::Offline, m_dir.filePath(QStringLiteral("missing.sf2")));
        QVERIFY(!seq.hasSoundFont());
        QVERIFY(seq.open(piece(102)));
        seq.play();
        QVERIFY(rmsDb(seq.render(44100 * 2)) < -90);
        QVERIFY(std::abs(*seq.position() - 2000) < 100);
    }

    // The program's own soundfont is cut from the whole General MIDI set: each
    // piece must sound the same with it, tenth of a second by tenth of a second.
    void ownSoundFontSoundsLikeTheWholeSet_data()
    {
        QTest::addColumn<int>("id");
        for (int id : {101, 102, 103})
            QTest::addRow("%d", id) << id;
    }
    void ownSoundFontSoundsLikeTheWholeSet()
    {
        QFETCH(int, id);
        const QString own = QStringLiteral(QUENDO_OWN_SOUNDFONT);
        if (!QFileInfo::exists(own))
            QSKIP("built without the General MIDI soundfont, so without a soundfont of its own");
        FluidSequencer whole(FluidSequencer::Output::Offline, FluidSequencer::wholeSoundFont());
        FluidSequencer cut(FluidSequencer::Output::Offline, own);
        QVERIFY(whole.hasSoundFont());
        QVERIFY(cut.hasSoundFont());
        // The cut font must be under half the size of the whole set.
        QVERIFY(QFileInfo(own).size() < QFileInfo(FluidSequencer::wholeSoundFont()).size() / 2);
        for (FluidSequencer* s : {&whole, &cut}) {
            QVERIFY(s->open(piece(id)));
            s->play();
        }
        int audible = 0;
        // 300 blocks of 4410 frames compare 30 s of each piece in steps of 0.1 s.
        for (int block = 0; block < 300; ++block) {
            const double a = rmsDb(whole.render(4410)), b = rmsDb(cut.render(4410));
            // Blocks where both renderings are below -70 dB are skipped, since a dB difference
            // near silence says little.
            if (a < -70 && b < -70)
                continue;
            ++audible;
            QVERIFY2(std::abs(a - b) < 0.5, qPrintable(QStringLiteral("%1 s: %2 dB against %3 dB").arg(block / 10.0).arg(b).arg(a)));
        }
        // More than 250 of the 300 blocks must be compared, so that the test cannot pass on
        // silence alone.
        QVERIFY2(audible > 250, qPrintable(QString::number(audible)));
    }

    void pacedSilentOutputMovesOn()
    {
        // Without a sound card the piece still advances with the clock.
        FluidSequencer seq(FluidSequencer::Output::Silent);
        QVERIFY(seq.open(piece(101)));
        seq.play();
        // QTRY keeps the event loop running and polls for up to 5 s until the position passes 300
        // ms.
        QTRY_VERIFY_WITH_TIMEOUT(seq.position().value_or(0) > 300, 5000);
    }

private:
    QString piece(int id) const { return m_dir.filePath(QStringLiteral("%1.mid").arg(id)); }
    QString file(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".mid")); }
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestFluidSequencer)
#include "test_fluid_sequencer.moc"
