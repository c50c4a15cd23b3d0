// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the main window's frame: screen check, language index, the
// load step's error reports, the language switch, one running copy.

#include "app/SettingsStore.h"
#include "game/GameState.h"
#include "game/SoundIds.h"
#include "mainwindow/Main.h"
#include "mainwindow/frmQuendo.h"
#include "support/Fakes.h"

#include "support/ProcessSupport.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace quendo;
using namespace quendo::test;

// Each test uses an in-memory settings store, emptied and installed in init and removed in
// cleanup. The temporary folder holds a language file written by one test.
class TestMain : public QObject {
    Q_OBJECT
    MemorySettingsStore store;
    QTemporaryDir dir;

private slots:
    void initTestCase() { QApplication::setApplicationName("Quendo"); }
    // The state is reset and the stored values are cleared, so no setting carries over from the
    // previous test.
    void init()
    {
        resetProgramState();
        store.values.clear();
        setSettingsStore(&store);
    }
    void cleanup() { setSettingsStore(nullptr); }

    void screenCheck_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("passes");
        // The boundary: 750 is refused and 751 passes.
        QTest::newRow("750 refused") << 750 << false;
        QTest::newRow("751 passes") << 751 << true;
    }
    void screenCheck()
    {
        QFETCH(int, width);
        QFETCH(bool, passes);
        // The scripted dialogs record messages. Exactly one Ok-only message is expected on refusal
        // and none when the check passes.
        ScriptedDialogs dlg;
        QCOMPARE(passesScreenCheck(width), passes);
        QCOMPARE(dlg.messages.size(), passes ? 0 : 1);
        if (!passes) {
            QCOMPARE(dlg.messages[0].title, QString("Quendo"));
            QVERIFY(dlg.messages[0].text.startsWith("Screen resolution 800x600\r\nor higher needed!"));
            QCOMPARE(dlg.messages[0].buttons, MsgButtons::Ok);
            QCOMPARE(dlg.messages[0].icon, MsgIcon::None);
        }
    }

    void languageIndex_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("after"); // the stored text afterwards
        QTest::addColumn<int>("reports");
        QTest::newRow("fresh user") << QString() << 0 << QString() << 0;
        // Four-digit stored values are rewritten as one digit. 10 and 2 are kept. A word is
        // reported once from "Main", left as it is, and gives index 0.
        QTest::newRow("1033 becomes 1") << "1033" << 1 << "1" << 0;
        QTest::newRow("3040 becomes 3") << "3040" << 3 << "3" << 0;
        QTest::newRow("10 stays") << "10" << 10 << "10" << 0;
        QTest::newRow("2 stays") << "2" << 2 << "2" << 0;
        QTest::newRow("word is reported") << "abc" << 0 << "abc" << 1;
    }
    void languageIndex()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(QString, after);
        QFETCH(int, reports);
        // A null stored value means the key is absent, as for a fresh user. This is not the same
        // as an empty value.
        if (!stored.isNull())
            store.values["Sprache"] = stored;
        ScriptedReporter reporter;
        prepareLanguage("/x/lang");
        QCOMPARE(program().LangIndex, index);
        QCOMPARE(store.values.value("Sprache"), after);
        // The folder need not exist: entry 6 is still folder + "/french.lng", so the table is
        // built from names and not from the disk.
        QCOMPARE(program().LangFiles[6], QString("/x/lang/french.lng"));
        QCOMPARE(reporter.reports.size(), reports);
        if (reports)
            QCOMPARE(reporter.reports[0].procedure, QString("Main"));
    }

    void loadStepReportsADamagedSetting()
    {
        store.values["numPlayers"] = "abc";
        // The reporter answers Ignore, so loading goes on after the single report. The later
        // reads, such as PlaySound, still take effect.
        ScriptedReporter reporter({Ignore});
        frmQuendo w(1024);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports[0].module, QString("frmQuendo"));
        QCOMPARE(reporter.reports[0].procedure, QString("Form_Load"));
        QCOMPARE(program().MaxBoardSize, 6);
        QCOMPARE(w.panelWidth(), 205);
        QVERIFY(program().SoundOn); // the reads went on to "PlaySound"
        QCOMPARE(store.values.value("PlaySound"), QString("0"));
    }

    void soundMenuIndexesOtherThanZeroLeaveSoundOff()
    {
        store.values["PlaySound"] = "7";
        // With width 800 the largest board is 5, against 6 at width 1024. A PlaySound index other
        // than 0 leaves sound off and is not rewritten.
        frmQuendo w(800);
        QVERIFY(!program().SoundOn);
        QCOMPARE(store.values.value("PlaySound"), QString("7"));
        QCOMPARE(program().MaxBoardSize, 5);
    }

    void flagClickSwitchesTheLanguage()
    {
        QFile en(dir.filePath("english.lng"));
        QVERIFY(en.open(QIODevice::WriteOnly));
        // The file holds only two keys. Captions whose keys are missing, such as lblTime, come out
        // empty.
        en.write("[Lang]\n0121=Tries:\n0115=&On\n");
        en.close();
        program().LangFiles[1] = en.fileName();
        frmQuendo w(1024);
        // The recorder is created after the window, so only sounds from the clicks are recorded.
        RecordingWavePlayer sounds;
        w.imgLang_Click(1);
        QCOMPARE(sounds.played, QList<int>{sound::ButtonClick});
        QCOMPARE(store.values.value("Sprache"), QString("1"));
        QCOMPARE(w.findChild<QLabel*>("lblTries")->text(), QString("Tries:"));
        QCOMPARE(w.findChild<QAction*>("mnuSound_0")->text(), QString("&On"));
        QCOMPARE(w.findChild<QLabel*>("lblTime")->text(), QString()); // missing text empties the caption

        // The same flag again still sounds, stores and applies.
        w.imgLang_Click(1);
        QCOMPARE(sounds.played, (QList<int>{sound::ButtonClick, sound::ButtonClick}));
    }

    void secondCopyEndsAtOnceAndASignalClosesTheFirst()
    {
        QTemporaryDir home;
        QVERIFY(makeUserFolders(home.path()));
        const QProcessEnvironment env = userEnvironment(home.path(), "offscreen");

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QUENDO_EXECUTABLE, {});
        QVERIFY(first.waitForStarted());
        // The second copy is started only once the first has created its lock file. Without this
        // wait, both could start as first copies.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath("runtime/quendo.lock")), 20000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QUENDO_EXECUTABLE, {});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running); // left alone

        // A signal ends the program; it exits normally (every state: test_signals).
        const auto catchesTerm = [&first] {
            QFile status(QString("/proc/%1/status").arg(first.processId()));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("SigCgt:"))
                    return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
            return false;
        };
        // Terminating before the handler is installed would end the process by the default action.
        // The exit would then be a crash, not a normal exit with code 0.
        QTRY_VERIFY_WITH_TIMEOUT(catchesTerm(), 20000);
        first.terminate();
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }
};

QTEST_MAIN(TestMain)
#include "test_main.moc"
