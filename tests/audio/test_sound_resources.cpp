// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in sounds and pieces against their tables, read back by the
// program's own readers (not by the generators that wrote them), and the
// readers' refusal of damaged files.

#include "audio/SmfReader.h"
#include "audio/WaveFile.h"

#include <QFile>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace quendo;

namespace {
// Returns the whole file at a path or Qt resource, or an empty array when it cannot be opened, so
// a missing resource later shows as a reader's refusal.
QByteArray resource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A minimal valid SMF: format 1, the given tracks' bodies (without headers).
QByteArray smf(int format, int division, const QList<QByteArray>& bodies)
{
    // Chunk id and a header length of 6, then format, track count and division as 16-bit
    // big-endian values; the high bytes of format and count are always 0, so at most 255 tracks
    // fit. Division 96 becomes 0x00 0x60, while 0xE728 becomes 0xE7 0x28, whose set top bit is
    // SMPTE timing in SMF.
    QByteArray b("MThd\0\0\0\x06", 8);
    b += char(0);
    b += char(format);
    b += char(0);
    b += char(bodies.size());
    b += char(division >> 8);
    b += char(division & 0xFF);
    for (const QByteArray& body : bodies) {
        b += "MTrk";
        // Each track chunk gets its body's length as a 32-bit big-endian count.
        const quint32 n = static_cast<quint32>(body.size());
        b += char(n >> 24);
        b += char((n >> 16) & 0xFF);
        b += char((n >> 8) & 0xFF);
        b += char(n & 0xFF);
        b += body;
    }
    return b;
}
// Delta time 0, then the end-of-track meta event FF 2F with no data.
const QByteArray EndOfTrack("\x00\xFF\x2F\x00", 4);
} // namespace

class TestSoundResources : public QObject {
    Q_OBJECT
private slots:
    void waves_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("seconds");
        const struct {
            int id, channels, rate;
            double seconds;
        } table[] = {{101, 1, 11025, 0.07}, {102, 1, 11025, 0.06}, {103, 1, 22050, 0.04}, {104, 1, 22050, 0.27},
                     {105, 1, 22050, 0.26}, {106, 1, 11025, 0.71}, {107, 1, 14000, 0.13}, {108, 2, 22050, 0.15},
                     {109, 1, 11025, 0.45}, {110, 1, 11025, 0.38}, {111, 1, 11025, 0.16}, {112, 1, 11025, 0.46},
                     {113, 1, 8000, 1.10},  {114, 1, 8000, 0.88},  {115, 1, 8000, 0.83},  {116, 1, 11025, 0.04},
                     {117, 1, 7500, 0.66},  {118, 1, 7500, 0.51},  {119, 1, 22050, 0.24}, {120, 1, 22050, 0.21},
                     {121, 1, 22050, 0.20}, {122, 1, 22050, 0.33}, {123, 1, 22050, 0.035}};
        for (const auto& r : table)
            QTest::newRow(qPrintable(QString::number(r.id))) << r.id << r.channels << r.rate << r.seconds;
    }
    void waves()
    {
        QFETCH(int, id);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(double, seconds);
        const QByteArray bytes = resource(QStringLiteral(":/sounds/%1.wav").arg(id));
        QString why;
        const auto w = readWave(bytes, &why);
        QVERIFY2(w, qPrintable(why));
        QCOMPARE(w->channels, channels);
        QCOMPARE(w->sampleRate, rate);
        QCOMPARE(w->bitsPerSample, 8);
        // Within 10 ms of the table's length.
        QVERIFY2(std::abs(w->seconds() - seconds) <= 0.010, qPrintable(QString::number(w->seconds())));

        // Audible, never clipped, and silent at both ends so that it starts and stops without a click.
        const auto* s = reinterpret_cast<const unsigned char*>(w->samples.constData());
        const qsizetype n = w->samples.size();
        double sum = 0;
        int peak = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const int v = s[i] - 128;
            sum += double(v) * v;
            peak = std::max(peak, std::abs(v));
            QVERIFY2(s[i] != 0 && s[i] != 255, "clipped sample");
        }
        // RMS in dB against 128: above -24 dB means an RMS above about 8 of 128.
        const double rmsDb = 20 * std::log10(std::sqrt(sum / n) / 128.0);
        QVERIFY2(rmsDb > -24, qPrintable(QString::number(rmsDb)));
        QVERIFY(peak > 50);
        // The first frame must lie within 2 of silence and the last frame, at index n - channels +
        // c, within 1.
        for (int c = 0; c < channels; ++c) {
            QVERIFY(std::abs(s[c] - 128) <= 2);
            QVERIFY(std::abs(s[n - channels + c] - 128) <= 1);
        }
    }

    void pieces_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<int>("division");
        QTest::addColumn<double>("seconds");
        QTest::newRow("101") << 101 << 6 << 384 << 148.0;
        QTest::newRow("102") << 102 << 9 << 384 << 50.0;
        QTest::newRow("103") << 103 << 4 << 192 << 77.0;
    }
    void pieces()
    {
        QFETCH(int, id);
        QFETCH(int, tracks);
        QFETCH(int, division);
        QFETCH(double, seconds);
        QString why;
        const auto info = readSmf(resource(QStringLiteral(":/music/%1.mid").arg(id)), &why);
        QVERIFY2(info, qPrintable(why));
        QCOMPARE(info->format, 1);
        QCOMPARE(info->tracks.size(), tracks);
        QCOMPARE(info->division, division);
        // A 5 % tolerance, so 148 s allows 140.6 to 155.4 s.
        QVERIFY2(std::abs(info->lengthMs / 1000.0 - seconds) <= seconds * 0.05, qPrintable(QString::number(info->lengthMs)));
        // A tempo map with more than one tempo, drums on channel 10, melody and bass with their own sounds.
        QVERIFY(info->tempos.size() >= 2);
        bool drums = false;
        int programs = 0, notes = 0;
        QSet<int> channels;
        for (const SmfTrack& t : info->tracks) {
            // Channels are counted from 0 here, so 9 is the drum channel 10.
            drums = drums || t.channels.contains(9);
            programs += int(t.programs.size());
            notes += t.noteOns;
            for (int c : t.channels)
                channels.insert(c);
        }
        QVERIFY(drums);
        // One track may go without a program change.
        QVERIFY(programs >= tracks - 1);
        QVERIFY(channels.size() >= 3);
        QVERIFY(notes > 300);
    }

    void smfReaderRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Note-on of key 0x3C, then after a delta of 0x60 (96 ticks, one quarter at division 96)
        // its note-off: the one track that makes `good` readable.
        const QByteArray note("\x00\x90\x3C\x40\x60\x80\x3C\x00", 8);
        const QByteArray good = smf(1, 96, {note + EndOfTrack});
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not MIDI") << QByteArray("RIFF....WAVEfmt ");
        // 10 bytes end inside the 14-byte header chunk.
        QTest::newRow("cut in the header") << good.left(10);
        // The track chunk still declares 3 bytes more than remain.
        QTest::newRow("cut in a track") << good.left(good.size() - 3);
        QTest::newRow("format 2") << smf(2, 96, {note + EndOfTrack});
        QTest::newRow("SMPTE timing") << smf(1, 0xE728, {note + EndOfTrack});
        QTest::newRow("no end of track") << smf(1, 96, {note});
        // A data byte with no earlier status byte to run on.
        QTest::newRow("running status first") << smf(1, 96, {QByteArray("\x00\x3C\x40", 3) + EndOfTrack});
        QTest::newRow("data byte above 127") << smf(1, 96, {QByteArray("\x00\x90\x3C\xC0", 4) + EndOfTrack});
        // The header announces one track but no track chunk follows.
        QTest::newRow("header only") << good.left(14);
        QByteArray twoTracks = good;
        // Byte 11 is the low byte of the track count, so the file now declares two tracks while
        // holding one.
        twoTracks[11] = 2;
        QTest::newRow("second track missing") << twoTracks;
    }
    void smfReaderRefuses()
    {
        QFETCH(QByteArray, bytes);
        QString why;
        QVERIFY(!readSmf(bytes, &why));
        // Every refusal must also give its reason.
        QVERIFY(!why.isEmpty());
    }

    void smfLengthFollowsTheTempoMap()
    {
        // 96 ticks a quarter; 2 quarters at 120 (1 s), then 4 quarters at 60 (4 s).
        QByteArray conductor("\x00\xFF\x51\x03\x07\xA1\x20", 7); // 500000 us
        // 0x81 0x40 is a variable-length delta: 1 * 128 + 0x40 = 192 ticks.
        conductor += QByteArray("\x81\x40\xFF\x51\x03\x0F\x42\x40", 8); // after 192 ticks: 1000000 us
        conductor += QByteArray("\x83\x00\xFF\x2F\x00", 5);             // 384 ticks later
        // Note-on on channel 9; 96 ticks later a running-status note-on of velocity 0 acts as
        // note-off and is not counted as a second note-on.
        const QByteArray notes = QByteArray("\x00\x99\x24\x50\x60\x24\x00", 7) + EndOfTrack; // running status note-off
        // The length is the conductor's 192 + 384 = 576 ticks, as the notes track ends at 96: 192
        // ticks at 500000 us make 1 s and 384 ticks at 1000000 us make 4 s, 5000 ms in all.
        const auto info = readSmf(smf(1, 96, {conductor, notes}));
        QVERIFY(info);
        QCOMPARE(info->lengthTicks, 576);
        QCOMPARE(info->lengthMs, 5000);
        QCOMPARE(info->tracks[1].channels, QList<int>{9});
        QCOMPARE(info->tracks[1].noteOns, 1);
    }

    // Slowest tempo, one tick a quarter, and a tick count no piece reaches:
    // the length saturates instead of wrapping round to a negative time.
    void smfLengthBeyondAnyClock()
    {
        SmfInfo info;
        info.division = 1;
        // One tempo from tick 0 at 0xFFFFFF us a quarter, the largest a 24-bit tempo takes.
        info.tempos = {{0, 0xFFFFFF}};
        // 2^62 ticks times 16777215 us is far beyond qint64, so the result must stop at its
        // maximum.
        QCOMPARE(ticksToMs(info, qint64(1) << 62), std::numeric_limits<qint64>::max());
        // 1000 ticks times 16777215 us is 16777215 ms.
        QCOMPARE(ticksToMs(info, 1000), 16777215);
    }

    void waveReaderRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The offsets below assume the usual 44-byte layout: RIFF header, 16-byte fmt chunk at 12,
        // data chunk header at 36.
        QByteArray good = resource(QStringLiteral(":/sounds/116.wav"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("MThd") + good.mid(4);
        QByteArray compressed = good;
        // Byte 20 is the fmt chunk's audio format, where 1 is PCM.
        compressed[20] = 2; // ADPCM
        QTest::newRow("compressed") << compressed;
        QByteArray longer = good;
        longer[40] = char(0x7F); // data chunk longer than the file
        QTest::newRow("data beyond the end") << longer;
        // Only RIFF header and fmt chunk remain.
        QTest::newRow("no data chunk") << good.left(36);
        QByteArray surround = good;
        // Byte 22 is the channel count.
        surround[22] = 6;
        QTest::newRow("six channels") << surround;
    }
    void waveReaderRefuses()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readWave(bytes));
    }

    void conversionKeepsLengthAndLevel()
    {
        // A full-scale 8-bit square wave at 11025 Hz becomes 44100 Hz stereo of the same length and level.
        WaveFile w;
        w.channels = 1;
        w.sampleRate = 11025;
        w.bitsPerSample = 8;
        // A square wave of period 100 samples: 50 at 228 (+100 from silence), then 50 at 28
        // (-100).
        for (int i = 0; i < 11025; ++i)
            w.samples += char((i / 50) % 2 ? 28 : 228);
        const QByteArray out = toStereo16(w, 44100);
        // One second in, one second out: 44100 frames, give or take 4 from resampling.
        QVERIFY(std::abs(out.size() / 4 - 44100) <= 4);
        const auto* s = reinterpret_cast<const qint16*>(out.constData());
        QCOMPARE(s[2 * 100], s[2 * 100 + 1]); // mono reaches both sides
        // Output frame 100 maps to input sample 25, in the high half, so +100 scaled by 256 to 16
        // bits, 25600; frame 300 maps to sample 75, in the low half, so -25600.
        QVERIFY(std::abs(s[2 * 100] - 100 * 256) < 300);
        QVERIFY(std::abs(s[2 * 300] + 100 * 256) < 300);
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSoundResources)
#include "test_sound_resources.moc"
