// SPDX-License-Identifier: GPL-3.0-or-later
// The effects player on a machine without a sound device (as in CI): every
// sound is decoded at start, playing is silent and returns at once.

#include "audio/AudioWavePlayer.h"
#include "game/Sound.h"
#include "game/SoundIds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace quendo;

namespace {
// The names of this process's threads, as the system shows them.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}
} // namespace

class TestWavePlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No sound server, whatever the machine has: the player must find no device.
        qputenv("PULSE_SERVER", "unix:/nonexistent");
    }

    void decodesEverySoundIntoOneFormat()
    {
        AudioWavePlayer player;
        const int rate = player.format().sampleRate();
        QCOMPARE(player.format().channelCount(), 2);
        QCOMPARE(player.format().sampleFormat(), QAudioFormat::Int16);
        const QMap<int, double> seconds{{sound::FirstPieceUp, 0.07},
                                        {sound::DealSecond, 0.15},
                                        {sound::WinnerFirst, 1.10},
                                        {sound::PieceCovered, 0.04},
                                        {sound::MissThird, 0.66}};
        for (int id = sound::First; id <= sound::Last; ++id) {
            QVERIFY2(!player.pcm(id).isEmpty(), qPrintable(QString::number(id)));
            if (seconds.contains(id))
                QVERIFY(std::abs(player.pcm(id).size() / 4.0 / rate - seconds[id]) < 0.002);
        }
        QVERIFY(player.pcm(sound::First - 1).isEmpty());
    }

    // Without a device no worker thread runs, and playing (an unknown sound
    // too) neither starts one nor uses up a decoded sound.
    void playsSilentlyWithoutADevice()
    {
        AudioWavePlayer player;
        QVERIFY(!player.hasDevice());
        QMap<int, QByteArray> decoded;
        for (int id = sound::First; id <= sound::Last; ++id)
            decoded.insert(id, player.pcm(id));
        setWavePlayer(&player);
        for (int k = 0; k < 200; ++k)
            PlayWave(sound::First + k % (sound::Last - sound::First + 1));
        PlayWave(999); // no such sound
        QCoreApplication::processEvents();
        setWavePlayer(nullptr);
        QVERIFY2(!threadNames().contains(QStringLiteral("quendo-effects")), qPrintable(threadNames().join(u',')));
        for (int id = sound::First; id <= sound::Last; ++id)
            QVERIFY2(player.pcm(id) == decoded[id] && !decoded[id].isEmpty(), qPrintable(QString::number(id)));
    }
};

QTEST_GUILESS_MAIN(TestWavePlayer)
#include "test_wave_player.moc"
