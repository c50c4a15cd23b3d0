// SPDX-License-Identifier: GPL-3.0-or-later
// A card's recording in Ogg played as the game plays a WAV: Vorbis and Opus,
// mono and stereo, decoded to mono samples of the tone that went in; damaged
// and hostile streams give nothing (the voice then says the word), and a
// stream that claims more than any word is decoded no further than the ceiling.

#include "OggEncode.h"
#include "cardsets/OggVoice.h"
#include "cardsets/SetPlay.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace quendo;
using namespace quendo::test;

namespace {

// Decodes Ogg tones made by OggEncode through sets::recordingSamples and measures what comes back:
// length, reported rate, peak via peakOf and pitch via frequencyOf. Both helpers read the 16-bit
// mono output in place. Data rows cover clean Vorbis and Opus, the kMaxDecodedSeconds cap, and
// damaged streams. A damaged stream must either fail, leaving empty samples and a zero rate, or
// yield little more than the tone's length. decodingTime only logs a median and checks no limit.
double peakOf(const QByteArray& samples)
{
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    int peak = 0;
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak / 32767.0;
}

// The tone's frequency from its rising zero crossings in a quarter of a second from the first quarter on.
double frequencyOf(const QByteArray& samples, int rate)
{
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    // The window starts a quarter of the way in and is rate/4 samples long. For 1 s at 22050 Hz
    // that is samples 5512 to 11024, where a 440 Hz tone rises through zero about 110 times, and
    // 110 × 4 = 440.
    const qsizetype from = samples.size() / 2 / 4, to = from + rate / 4;
    // A recording too short for the window gives 0, which fails the pitch check in decodes.
    if (to > samples.size() / 2)
        return 0;
    int crossings = 0;
    for (qsizetype i = from + 1; i < to; ++i)
        crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings * 4.0;
}

} // namespace

class TestOggVoice : public QObject {
    Q_OBJECT
private slots:
    // Passes the build-time directory QUENDO_TEST_OGG_DIR to sets::setOggModuleDirs once, before
    // any row decodes.
    void initTestCase() { sets::setOggModuleDirs({QStringLiteral(QUENDO_TEST_OGG_DIR)}); }

    void decodes_data()
    {
        QTest::addColumn<QByteArray>("ogg");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("seconds");
        QTest::newRow("Vorbis mono 22050 Hz") << vorbisTone(22050, 1, 1.0, 0.5) << 22050 << 1.0;
        QTest::newRow("Vorbis stereo 44100 Hz") << vorbisTone(44100, 2, 0.8, 0.5) << 44100 << 0.8;
        QTest::newRow("Vorbis 8000 Hz") << vorbisTone(8000, 1, 1.5, 0.5) << 8000 << 1.5;
        QTest::newRow("Opus mono") << opusTone(1, 1.0, 0.5) << 48000 << 1.0;
        QTest::newRow("Opus stereo") << opusTone(2, 0.6, 0.5) << 48000 << 0.6;
    }
    void decodes()
    {
        QFETCH(QByteArray, ogg);
        QFETCH(int, rate);
        QFETCH(double, seconds);
        QVERIFY(ogg.startsWith("OggS"));
        QByteArray samples;
        int got = 0;
        QVERIFY(sets::recordingSamples(ogg, samples, got));
        // The length check below divides the byte count by two per frame, so stereo input must
        // come out as a single channel.
        QCOMPARE(got, rate);
        QVERIFY2(std::abs(samples.size() / 2.0 / rate - seconds) < 0.03, qPrintable(QString::number(samples.size() / 2)));
        QVERIFY2(std::abs(peakOf(samples) - 0.5) < 0.1, qPrintable(QString::number(peakOf(samples))));
        QVERIFY2(std::abs(frequencyOf(samples, rate) - 440) < 10, qPrintable(QString::number(frequencyOf(samples, rate))));
    }

    void decodedNoFurtherThanTheCeiling()
    {
        QByteArray samples;
        int rate = 0;
        // Input longer than the ceiling still decodes successfully but stops at exactly rate ×
        // kMaxDecodedSeconds samples. This holds for Vorbis at 8000 Hz and for Opus at 48000 Hz.
        QVERIFY(sets::recordingSamples(vorbisTone(8000, 1, sets::kMaxDecodedSeconds + 3, 0.5), samples, rate));
        QCOMPARE(samples.size() / 2, qsizetype(8000) * sets::kMaxDecodedSeconds);
        QVERIFY(sets::recordingSamples(opusTone(1, sets::kMaxDecodedSeconds + 1, 0.5), samples, rate));
        QCOMPARE(samples.size() / 2, qsizetype(48000) * sets::kMaxDecodedSeconds);
    }

    void damagedGivesNothingOrLess_data()
    {
        QTest::addColumn<QByteArray>("ogg");
        QTest::addColumn<bool>("some"); // a part of the tone may still come out
        const QByteArray vorbis = vorbisTone(22050, 1, 1.0, 0.5), opus = opusTone(1, 1.0, 0.5);
        QTest::newRow("nothing") << QByteArray() << false;
        QTest::newRow("the capture pattern only") << QByteArray("OggS") << false;
        QTest::newRow("pages of nothing") << QByteArray("OggS").append(QByteArray(4000, '\0')) << false;
        QTest::newRow("neither codec") << QByteArray("OggS").append(QByteArray(200, 'x')) << false;
        QTest::newRow("Vorbis headers only") << vorbis.left(vorbis.size() / 8) << false;
        // The first 60 bytes end before any audio page. The head page alone takes 47 bytes: 27 of
        // page header, one lacing byte and 19 of head.
        QTest::newRow("Opus head only") << opus.left(60) << false;
        QTest::newRow("Vorbis cut in half") << vorbis.left(vorbis.size() / 2) << true;
        QTest::newRow("Opus cut in half") << opus.left(opus.size() / 2) << true;
        QByteArray flipped = vorbis;
        // From a third of the way in, every 97th byte is XORed with 0x5a. The start of the file
        // stays as encoded.
        for (qsizetype i = flipped.size() / 3; i < flipped.size(); i += 97)
            flipped[i] = char(flipped[i] ^ 0x5a);
        QTest::newRow("Vorbis with bits flipped") << flipped << true;
        QByteArray opusFlipped = opus;
        for (qsizetype i = 200; i < opusFlipped.size(); i += 61)
            opusFlipped[i] = char(opusFlipped[i] ^ 0xa5);
        QTest::newRow("Opus with bits flipped") << opusFlipped << true;
        QByteArray codebooks = vorbis;
        // Overwrites bytes from offset 60 up to 3000, or to the end if shorter, with 0xff. The row
        // expects a failure, not partial output.
        for (qsizetype i = 60; i < std::min<qsizetype>(codebooks.size(), 3000); ++i)
            codebooks[i] = char(0xff);
        QTest::newRow("Vorbis codebooks of ones") << codebooks << false;
    }
    void damagedGivesNothingOrLess()
    {
        QFETCH(QByteArray, ogg);
        QFETCH(bool, some);
        QByteArray samples;
        int rate = 0;
        const bool decoded = sets::recordingSamples(ogg, samples, rate);
        if (!decoded) {
            QVERIFY(samples.isEmpty());
            QCOMPARE(rate, 0);
        }
        // Where some output may survive, it is held to 1.1 s of samples for a 1 s tone. A failed
        // decode passes this too, with zero samples.
        if (!some)
            QVERIFY(!decoded);
        else
            QVERIFY(samples.size() / 2 <= qsizetype(rate) * 1.1);
    }

    // How long a five-second word takes to decode when its card is clicked.
    void decodingTime()
    {
        for (const auto& [name, ogg] : {std::pair{"Vorbis 44.1 kHz", vorbisTone(44100, 1, 5, 0.5)},
                                        std::pair{"Opus", opusTone(1, 5, 0.5)}}) {
            QList<qint64> ns;
            for (int k = 0; k < 9; ++k) {
                QByteArray samples;
                int rate = 0;
                QElapsedTimer t;
                t.start();
                QVERIFY(sets::recordingSamples(ogg, samples, rate));
                ns << t.nsecsElapsed();
            }
            // After sorting the nine timings, ns[4] is the median. The test only logs it and never
            // fails on time.
            std::sort(ns.begin(), ns.end());
            qInfo("%s, 5 s (%lld bytes): decoded in %.1f ms (median of 9)", name, qint64(ogg.size()), ns[4] / 1e6);
        }
    }
};

QTEST_APPLESS_MAIN(TestOggVoice)
#include "test_ogg_voice.moc"
