// SPDX-License-Identifier: GPL-3.0-or-later
// The music modes against a fake sequencer that keeps the device's rules:
// one piece at a time, open fails while one is open, a piece at its end stays
// there, close is harmless.

#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "audio/MusicPlayer.h"
#include "audio/Sequencer.h"
#include "audio/SmfReader.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

namespace {

// Keeps the device's rules in memory and logs each call as a word, so tests can compare the order
// of calls.
class FakeSequencer : public Sequencer {
public:
    bool open(const QString& path) override
    {
        // Logged before the checks, so refused opens still show in the log.
        log << QStringLiteral("open");
        // A second open while a piece is open is refused and leaves the open piece untouched.
        if (isOpen)
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const auto info = readSmf(f.readAll());
        if (!info)
            return false;
        isOpen = true;
        file = path;
        pos = 0;
        len = info->lengthMs;
        // Tells the three pieces apart by track count: 6 tracks gives 101, 9 gives 102, any other
        // count gives 103.
        piece = info->tracks.size() == 6 ? 101 : info->tracks.size() == 9 ? 102 : 103;
        pieces << piece;
        return true;
    }
    // play only logs: the position moves only through finish().
    void play() override { log << QStringLiteral("play"); }
    void close() override
    {
        log << QStringLiteral("close");
        // The throw comes before isOpen is cleared, so after a failed close the piece stays open.
        if (failClose)
            throw QuendoError(ErrDevice, QStringLiteral("close"));
        isOpen = false;
    }
    std::optional<qint64> length() const override
    {
        // Only length can be made to throw; position never does.
        if (failStatus)
            throw QuendoError(ErrDevice, QStringLiteral("status"));
        return isOpen ? std::optional<qint64>(len) : std::nullopt;
    }
    std::optional<qint64> position() const override { return isOpen ? std::optional<qint64>(pos) : std::nullopt; }

    void finish() { pos = len; }
    // Returns the log and empties it, so each check sees only the calls made since the previous
    // take.
    QStringList takeLog() { return std::exchange(log, {}); }

    bool isOpen = false;
    bool failClose = false;
    bool failStatus = false;
    QString file;
    qint64 len = 0, pos = 0;
    int piece = 0;
    QList<int> pieces;
    QStringList log;
};

} // namespace

class TestMusicPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        // Settings go to the in-memory store, where modes reads back the "PlayMusic" value.
        setSettingsStore(&m_store);
        // A fixed seed gives the same order of pieces on every run.
        seedRandom(4);
    }

    void init()
    {
        // Runs before each test: fresh program state, settings, device and player.
        resetProgramState();
        m_store.values.clear();
        m_seq = std::make_unique<FakeSequencer>();
        m_player = std::make_unique<MusicPlayer>(m_seq.get());
        m_marks = {false, false, false};
        m_markCalls = 0;
        // The handler keeps the last state of each of the three menu marks.
        m_player->setCheckMarkHandler([this](int i, bool on) {
            m_marks[static_cast<std::size_t>(i)] = on;
            ++m_markCalls;
        });
        m_pumps = 0;
        // modes expects exactly one pump whenever music starts and none otherwise.
        m_player->setEventPump([this] { ++m_pumps; });
    }

    void cleanup()
    {
        // Shuts down before destroying, then checks that no "~rs" file is left in the folder.
        m_player->shutdown();
        m_player.reset();
        QCOMPARE(tempFiles(), QStringList()); // shutdown leaves nothing behind
    }

    void modes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("musicOn");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("timer");
        QTest::newRow("off, already off") << 0 << false << false << QStringList() << false;
        QTest::newRow("once") << 1 << true << false << QStringList{"open", "play"} << false;
        QTest::newRow("endless") << 2 << true << true << QStringList{"open", "play"} << true;
    }
    void modes()
    {
        QFETCH(int, index);
        QFETCH(bool, musicOn);
        QFETCH(bool, repeat);
        QFETCH(QStringList, sent);
        QFETCH(bool, timer);
        m_player->mnuMusic_Click(index);
        QCOMPARE(program().MusicOn, musicOn);
        QCOMPARE(program().MusicRepeat, repeat);
        QCOMPARE(m_seq->takeLog(), sent);
        // Only the endless mode keeps Timer2 running.
        QCOMPARE(m_player->Timer2->isActive(), timer);
        QCOMPARE(m_marks, (std::array<bool, 3>{index == 0, index == 1, index == 2}));
        // The chosen index is stored as a string under "PlayMusic".
        QCOMPARE(m_store.values.value(QStringLiteral("PlayMusic")), QString::number(index));
        QCOMPARE(m_pumps, sent.isEmpty() ? 0 : 1);
        // Each started piece has exactly one temporary file.
        QCOMPARE(tempFiles().size(), sent.isEmpty() ? 0 : 1);
    }

    void offClosesAndDeletesThePiece()
    {
        m_player->mnuMusic_Click(2);
        const QString file = m_seq->file;
        QVERIFY(QFile::exists(file));
        m_seq->takeLog();
        m_player->mnuMusic_Click(0);
        // Turning music off sends only close, with no open or play.
        QCOMPARE(m_seq->takeLog(), QStringList{"close"});
        QVERIFY(!m_seq->isOpen);
        QVERIFY(!m_player->Timer2->isActive());
        QVERIFY(!program().MusicOn && !program().MusicRepeat);
        QVERIFY(!QFile::exists(file));
    }

    void onceAfterTheEndPlaysNothing()
    {
        m_player->mnuMusic_Click(1);
        m_seq->finish();
        QVERIFY(!m_player->IsMusicPlaying());
        m_seq->takeLog();
        const int piece = m_seq->piece;
        // The player still sends open and play; the fake refuses the open because the ended piece
        // is still open.
        m_player->mnuMusic_Click(1);
        // The open device refuses the new piece; the old one stays at its end.
        QCOMPARE(m_seq->takeLog(), (QStringList{"open", "play"}));
        QCOMPARE(m_seq->piece, piece);
        QVERIFY(!m_player->IsMusicPlaying());
        // Exactly one "~rs" file remains, the one of the piece still open.
        QCOMPARE(tempFiles(), QStringList{QFileInfo(m_seq->file).fileName()}); // the refused file did not stay
    }

    void endlessAfterOnceStartsANewPieceAtTheNextTick()
    {
        m_player->mnuMusic_Click(1);
        m_seq->finish();
        // Switching to endless after the end starts nothing at once; the next Timer2 tick does.
        m_player->mnuMusic_Click(2);
        QVERIFY(m_player->Timer2->isActive());
        const int before = m_seq->piece;
        m_seq->takeLog();
        m_player->Timer2_Timer();
        // At the tick the ended piece is closed, a new one opened and played.
        QCOMPARE(m_seq->takeLog(), (QStringList{"close", "open", "play"}));
        QVERIFY(m_seq->piece != before);
        QVERIFY(m_player->IsMusicPlaying());
        QVERIFY(m_player->Timer2->isActive());
        QCOMPARE(tempFiles().size(), 1);
    }

    void onceDuringEndlessLetsThePieceFinishThenStops()
    {
        m_player->mnuMusic_Click(2);
        const int piece = m_seq->piece;
        m_seq->takeLog();
        m_player->mnuMusic_Click(1);
        QCOMPARE(m_seq->piece, piece);
        QVERIFY(m_player->Timer2->isActive());
        m_seq->takeLog();
        m_player->Timer2_Timer(); // still playing: nothing happens
        QCOMPARE(m_seq->takeLog(), QStringList());
        m_seq->finish();
        m_player->Timer2_Timer();
        // In once mode the tick after the end only closes: the timer stops while MusicOn stays
        // true.
        QCOMPARE(m_seq->takeLog(), QStringList{"close"});
        QVERIFY(!m_player->Timer2->isActive());
        QVERIFY(!m_seq->isOpen);
        QVERIFY(program().MusicOn);
    }

    void endlessGoesOnPieceAfterPiece()
    {
        m_player->mnuMusic_Click(2);
        // 30 ends, each followed by a tick, give 1 + 30 = 31 opened pieces, with at most one
        // temporary file at any time.
        for (int k = 0; k < 30; ++k) {
            m_seq->finish();
            m_player->Timer2_Timer();
            QVERIFY(m_seq->isOpen);
            QVERIFY(tempFiles().size() <= 1);
        }
        QCOMPARE(m_seq->pieces.size(), 31);
    }

    void neverTheSamePieceTwice()
    {
        QMap<int, int> seen;
        int last = 0;
        // 300 starts with the fixed seed: never the same piece twice in a row, and each of the
        // three comes up.
        for (int k = 0; k < 300; ++k) {
            m_player->StartMidi();
            QVERIFY(m_seq->piece != last);
            last = m_seq->piece;
            ++seen[last];
            m_player->closeMidi();
        }
        QCOMPARE(seen.keys(), (QList<int>{101, 102, 103}));
        QVERIFY(tempFiles().isEmpty()); // every closed piece took its file with it
    }

    void endlessRetriesWhenNoPieceOpens()
    {
        // A device that refuses everything: Timer2 keeps trying every second.
        class Refusing : public FakeSequencer {
        public:
            // Only open is overridden, so every attempt fails while the rest of the fake still
            // keeps its rules.
            bool open(const QString&) override { return false; }
        } refusing;
        MusicPlayer player(&refusing);
        player.mnuMusic_Click(2);
        for (int k = 0; k < 5; ++k)
            player.Timer2_Timer();
        // After five failed ticks the timer is still running, and the temporary files do not pile
        // up.
        QVERIFY(player.Timer2->isActive());
        QVERIFY(tempFiles().size() <= 1);
        // This player is not m_player, so cleanup will not shut it down; it is done here.
        player.shutdown();
    }

    void errorsAreReportedUnderTheWindowsNames_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("number");
        // There are three modes, 0 to 2, so index 3 is out of range.
        QTest::newRow("menu index out of range") << "menu 3" << "mnuMusic_Click" << int(ErrSubscript);
        QTest::newRow("status fails") << "status" << "IsMusicPlaying" << int(ErrDevice);
        QTest::newRow("close fails at the tick") << "tick close" << "Timer2_Timer" << int(ErrDevice);
        QTest::newRow("close fails in the menu") << "menu close" << "mnuMusic_Click" << int(ErrDevice);
    }
    void errorsAreReportedUnderTheWindowsNames()
    {
        QFETCH(QString, what);
        QFETCH(QString, procedure);
        QFETCH(int, number);
        // Each failure must produce exactly one report, answered by the one scripted Leave.
        ScriptedReporter reporter({Leave});
        if (what == QLatin1String("menu 3")) {
            m_player->mnuMusic_Click(3);
        } else if (what == QLatin1String("status")) {
            m_player->mnuMusic_Click(1);
            m_seq->failStatus = true;
            // When the status query throws, IsMusicPlaying reports false.
            QVERIFY(!m_player->IsMusicPlaying());
            m_seq->failStatus = false;
        } else if (what == QLatin1String("tick close")) {
            m_player->mnuMusic_Click(2);
            m_seq->finish();
            m_seq->failClose = true;
            m_player->Timer2_Timer();
            m_seq->failClose = false;
        } else {
            m_player->mnuMusic_Click(1);
            m_seq->failClose = true;
            m_player->mnuMusic_Click(0);
            m_seq->failClose = false;
        }
        QCOMPARE(reporter.reports.size(), 1);
        // Every case is reported under the module name "frmQuendo".
        QCOMPARE(reporter.reports[0].module, QStringLiteral("frmQuendo"));
        QCOMPARE(reporter.reports[0].procedure, procedure);
        QCOMPARE(reporter.reports[0].number, number);
    }

    void shutdownClosesTheMusic()
    {
        m_player->mnuMusic_Click(2);
        // MidiTempFile holds the open piece's path; shutdown must delete that file.
        const QString file = program().MidiTempFile;
        m_seq->takeLog();
        m_player->shutdown();
        QCOMPARE(m_seq->takeLog(), QStringList{"close"});
        QVERIFY(!m_player->Timer2->isActive());
        QVERIFY(!QFile::exists(file));
    }

private:
    QStringList tempFiles() const
    {
        // Only files with the "~rs" prefix count, so other files in the folder are ignored.
        return QDir(m_tmp.path()).entryList({QStringLiteral("~rs*")}, QDir::Files);
    }

    QTemporaryDir m_tmp;
    MemorySettingsStore m_store;
    std::unique_ptr<FakeSequencer> m_seq;
    std::unique_ptr<MusicPlayer> m_player;
    std::array<bool, 3> m_marks{};
    int m_markCalls = 0;
    int m_pumps = 0;
};

QTEST_GUILESS_MAIN(TestMusicPlayer)
#include "test_music_player.moc"
