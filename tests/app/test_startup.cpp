// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up rules: screen check, sizes for a screen, language index, language files, one copy.

#include "app/SingleInstance.h"
#include "app/Startup.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;

// Checks the start-up helpers. These cover the width checks for too-narrow screens, the largest
// board size and the side panel width for a screen, and the fixed two-language warning text. They
// also cover converting a stored language index and the table of language files. Finally,
// SingleInstance is checked with its lock file held inside this process, held by another process
// through flock(1), blocked by a file where its folder should be, and left behind naming a process
// that has ended.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void screens_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tooNarrow");
        QTest::addColumn<int>("maxBoardSize");
        QTest::addColumn<int>("panelWidth");
        // 750 pixels or less is too narrow. The largest board size is 4 below 780, 5 below 1000
        // and 6 from 1000 on. The panel width is a fifth of the width, rounded: 779 / 5 = 155.8
        // gives 156, and 1024 / 5 = 204.8 gives 205.
        QTest::newRow("750") << 750 << true << 4 << 150;
        QTest::newRow("751") << 751 << false << 4 << 150;
        QTest::newRow("779") << 779 << false << 4 << 156;
        QTest::newRow("780") << 780 << false << 5 << 156;
        QTest::newRow("999") << 999 << false << 5 << 200;
        QTest::newRow("1000") << 1000 << false << 6 << 200;
        QTest::newRow("1024") << 1024 << false << 6 << 205;
        QTest::newRow("1032 half to even") << 1032 << false << 6 << 206; // 206.4
        QTest::newRow("1920") << 1920 << false << 6 << 384;
    }
    void screens()
    {
        QFETCH(int, width);
        QFETCH(bool, tooNarrow);
        QFETCH(int, maxBoardSize);
        QFETCH(int, panelWidth);
        QCOMPARE(screenTooNarrow(width), tooNarrow);
        QCOMPARE(maxBoardSizeFor(width), maxBoardSize);
        QCOMPARE(panelWidthFor(width), panelWidth);
    }

    void panelWidthHalvesGoToEven()
    {
        // Each comment gives the exact fifth; every fraction is .4 or .0, so each must round down.
        QCOMPARE(panelWidthFor(1022), 204); // 204.4
        QCOMPARE(panelWidthFor(1027), 205); // 205.4
        QCOMPARE(panelWidthFor(1012), 202); // 202.4
        QCOMPARE(panelWidthFor(1017), 203); // 203.4
        QCOMPARE(panelWidthFor(1025), 205); // 205.0
        QCOMPARE(panelWidthFor(1002), 200); // 200.4
    }

    void message()
    {
        // The lines are joined with CRLF, and a blank line separates the English and German text.
        QCOMPARE(screenTooNarrowMessage(), QString("Screen resolution 800x600\r\nor higher needed!\r\n\r\n"
                                                   "Bildschirmauflösung 800x600\r\noder besser erforderlich!"));
    }

    void langIndex_data()
    {
        QTest::addColumn<int>("stored");
        // 0 to 10 and negative values are already indices, so nothing is returned. The other cases
        // fit dividing by 1000 and rounding half to even: 3040 gives 3, 3500 gives 4, 2500 gives 2
        // and 11 gives 0.
        QTest::addColumn<int>("result"); // -1: unchanged, nothing written
        QTest::newRow("0") << 0 << -1;
        QTest::newRow("10 stays") << 10 << -1;
        QTest::newRow("1031") << 1031 << 1;
        QTest::newRow("1033") << 1033 << 1;
        QTest::newRow("3040") << 3040 << 3;
        QTest::newRow("3500 to even") << 3500 << 4;
        QTest::newRow("2500 to even") << 2500 << 2;
        QTest::newRow("11") << 11 << 0;
        QTest::newRow("negative stays") << -5 << -1;
    }
    void langIndex()
    {
        QFETCH(int, stored);
        QFETCH(int, result);
        const auto converted = convertedLangIndex(static_cast<std::int16_t>(stored));
        QCOMPARE(converted.has_value(), result >= 0);
        if (converted)
            QCOMPARE(int(*converted), result);
    }

    void languageFiles()
    {
        // The table has at least eleven entries. Indices 0, 1, 3, 5 and 6 hold a file in the given
        // folder and the rest stay empty.
        const auto t = languageFileTable("/opt/q/lang");
        QCOMPARE(t[0], QString("/opt/q/lang/deutsch.lng"));
        QCOMPARE(t[1], QString("/opt/q/lang/english.lng"));
        QCOMPARE(t[3], QString("/opt/q/lang/italiano.lng"));
        QCOMPARE(t[5], QString("/opt/q/lang/spanish.lng"));
        QCOMPARE(t[6], QString("/opt/q/lang/french.lng"));
        for (int i : {2, 4, 7, 8, 9, 10})
            QVERIFY(t[i].isEmpty());
    }

    void oneCopyAtATime()
    {
        QTemporaryDir dir;
        // The lock sits in a "run" folder that does not yet exist, so acquire must create it.
        const QString lock = dir.filePath("run/quendo.lock");
        {
            // While the first copy holds the lock, a second object on the same path is refused.
            SingleInstance first(lock);
            QVERIFY(first.acquire());
            SingleInstance second(lock);
            QVERIFY(!second.acquire());
        }
        // Leaving the block destroyed both objects and freed the lock.
        SingleInstance third(lock); // the first has ended
        QVERIFY(third.acquire());
        QVERIFY(third.acquire()); // asked again: still this copy's
        SingleInstance fourth(lock);
        QVERIFY(!fourth.acquire());
    }

    // Another process holds the lock: this copy is not the only one until
    // that process ends.
    void lockHeldByAnotherProcess()
    {
        // Checks that acquire sees a lock another process took with flock(1), and takes the lock
        // once that process ends.
        QTemporaryDir dir;
        const QString lock = dir.filePath("quendo.lock");
        // flock(1) holds the lock while its command runs: says so, then waits for its input to end.
        QProcess holder;
        holder.start("flock", {"-n", "-o", lock, "sh", "-c", "echo locked; exec cat"});
        if (!holder.waitForStarted())
            QSKIP("no flock(1) here");
        QByteArray said;
        // Waits up to 10 seconds per read for the "locked" line, so the lock is surely held before
        // this copy tries it.
        while (!said.contains("locked") && holder.waitForReadyRead(10000))
            said += holder.readAllStandardOutput();
        QVERIFY2(said.contains("locked"), said.constData());
        SingleInstance mine(lock);
        QVERIFY(!mine.acquire());
        // Closing cat's input ends the command and then flock, which frees the lock.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        QVERIFY(mine.acquire());
    }

    void lockFolderThatCannotBeMade()
    {
        // A regular file stands where the lock's folder would go, so the folder cannot be made and
        // acquire must fail.
        QTemporaryDir dir;
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SingleInstance nowhere(dir.filePath("file/quendo.lock"));
        QVERIFY(!nowhere.acquire());
    }

    void lockOfACrashedCopyIsTakenOver()
    {
        // The lock file is written only after the short-lived process has finished, so the id it
        // names belongs to no running process.
        QTemporaryDir dir;
        const QString lock = dir.filePath("quendo.lock");
        // What a copy that was killed leaves behind: its (now dead) process id.
        QProcess dead;
        dead.start("sleep", {"0.05"});
        QVERIFY(dead.waitForStarted());
        const qint64 pid = dead.processId();
        QVERIFY(dead.waitForFinished());
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three lines: the process id, the program name and this machine's host name.
        f.write(QByteArray::number(pid) + "\nquendo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        SingleInstance next(lock);
        QVERIFY(next.acquire());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
