// SPDX-License-Identifier: GPL-3.0-or-later
// A terminating signal ends the program in every state: the real program is
// played into the state by signal_probe, the signal comes from outside, and
// the program must end normally and soon, with the music's file gone, the
// settings still whole, and a game in play kept in the history as left.

#include "support/ProcessSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace quendo::test;

class TestSignals : public QObject {
    Q_OBJECT
private slots:
    // Each row names the state the probe plays into (passed as its only argument), the "key=value"
    // settings written beforehand, the signal sent, whether a music file must exist first, and the
    // results expected in the histories.
    void endsInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("musicPlays");
        // The results in the players' histories afterwards, in any order.
        QTest::addColumn<QStringList>("results");
        const QStringList onePlayer{"numPlayers=1", "numSize=0", "wTime=0"};
        const QStringList twoPlayers{"numPlayers=2", "numSize=0", "wTime=0"};
        QTest::newRow("the splash") << "splash" << QStringList{} << SIGTERM << false << QStringList{};
        QTest::newRow("error window over the splash (theme)")
            << "error" << QStringList{"GameIndex=20"} << SIGTERM << false << QStringList{};
        QTest::newRow("error window over the splash (size)")
            << "error" << QStringList{"numSize=17"} << SIGINT << false << QStringList{};
        QTest::newRow("error window over the load")
            << "error" << QStringList{"numPlayers=abc"} << SIGTERM << false << QStringList{};
        QTest::newRow("error window, hang-up")
            << "error" << QStringList{"numPlayers=abc"} << SIGHUP << false << QStringList{};
        QTest::newRow("idle board") << "idle" << QStringList{} << SIGTERM << true << QStringList{};
        QTest::newRow("idle board, Ctrl+C") << "idle" << QStringList{} << SIGINT << true << QStringList{};
        QTest::newRow("idle board, hang-up") << "idle" << QStringList{} << SIGHUP << true << QStringList{};
        QTest::newRow("a miss on display")
            << "miss" << QStringList{"wTime=30"} << SIGTERM << true << QStringList{"left", "left", "left", "left"};
        QTest::newRow("the name prompt") << "prompt" << onePlayer << SIGTERM << true << QStringList{"alone"};
        QTest::newRow("the highscore window") << "highscore" << onePlayer << SIGHUP << true << QStringList{"alone"};
        // "lost" comes before "won" because the kept results are sorted before the comparison, so
        // each row must list its results alphabetically.
        QTest::newRow("play again?") << "again" << twoPlayers << SIGINT << true << QStringList{"lost", "won"};
    }
    void endsInEveryState()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, settings);
        QFETCH(int, signal);
        QFETCH(bool, musicPlays);
        QFETCH(QStringList, results);

        // A fresh temporary home per row keeps one row's histories, settings and music files from
        // reaching the next.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(makeUserFolders(home.path()));
        QVERIFY(QDir(home.path()).mkpath("config/Quendo"));
        const QString ini = home.filePath("config/Quendo/Quendo.ini");
        {
            // Scoped in its own block so the settings are written to the file when this object is
            // destroyed, before the probe reads them.
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup("Optionen");
            s.setValue("PlayMusic", "2"); // endless, so a piece's file exists
            s.setValue("Spieler1", "Erste");
            // Split at the first '=' only: section('=', 1) runs to the last field, so
            // "numPlayers=abc" stores "abc" under numPlayers and a value holding '=' stays whole.
            for (const QString& kv : settings)
                s.setValue(kv.section('=', 0, 0), kv.section('=', 1));
        }

        // A desktop's screen: on one narrower than 1024 pixels a large board size is corrected away.
        QFile screen(home.filePath("screen.json"));
        QVERIFY(screen.open(QIODevice::WriteOnly));
        screen.write(R"({"screens":[{"name":"desk","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,)"
                     R"("logicalBaseDpi":96,"dpr":1}]})");
        screen.close();
        QProcess probe;
        // The offscreen platform reads the screen description from the configfile given here, so
        // the probe sees a 1280-pixel-wide desktop.
        probe.setProcessEnvironment(userEnvironment(home.path(), "offscreen:configfile=" + screen.fileName()));
        probe.start(QUENDO_SIGNAL_PROBE, {state});
        QVERIFY(probe.waitForStarted());
        const QByteArray out = readOutputUntil(probe, "ready", 60000);
        // Without "ready" the probe is killed so it does not outlive the failing check, which then
        // shows its standard error.
        if (!out.contains("ready"))
            probe.kill();
        QVERIFY2(out.contains("ready"), probe.readAllStandardError().constData());
        const QDir tmp(home.filePath("tmp"));
        const QStringList musicFiles{"~rs*"};
        // Waiting until a "~rs*" file exists makes the later check that none is left prove it was
        // removed, not that it never appeared.
        if (musicPlays)
            QTRY_VERIFY_WITH_TIMEOUT(!tmp.entryList(musicFiles, QDir::Files | QDir::Hidden).isEmpty(), 10000);

        QElapsedTimer took;
        took.start();
        ::kill(probe.processId(), signal);
        QVERIFY2(probe.waitForFinished(15000), "still running after the signal");
        qInfo("%s ended %lld ms after the signal", qPrintable(state), took.elapsed());
        // A normal exit with code 0 shows the program handled the signal itself; death by the
        // signal's default action would report a crash exit.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(tmp.entryList(musicFiles, QDir::Files | QDir::Hidden), QStringList{});

        QStringList kept;
        const QDir history(home.filePath("data/Quendo/History"));
        for (const QString& name : history.entryList({"*.csv"}, QDir::Files)) {
            QFile f(history.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
            for (qsizetype i = 1; i < lines.size(); ++i) // after the header
                kept << QString::fromUtf8(lines[i].split(',').value(14));
        }
        kept.sort();
        QCOMPARE(kept, results);

        // Reopening the file checks that it still parses and that values written before the run
        // survived the shutdown.
        QSettings after(ini, QSettings::IniFormat);
        QCOMPARE(after.status(), QSettings::NoError);
        QCOMPARE(after.value("Optionen/Spieler1").toString(), QString("Erste"));
        QCOMPARE(after.value("Optionen/PlayMusic").toString(), QString("2"));
    }
};

// The test itself needs no window; only the probe process runs on the offscreen platform.
QTEST_GUILESS_MAIN(TestSignals)
#include "test_signals.moc"
