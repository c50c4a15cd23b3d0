// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore window driven like a player: a result entered through the
// name prompt, the list shown, the delete question answered both ways.

#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/SoundIds.h"
#include "highscore/HighscoreEntry.h"
#include "highscore/HighscoreFile.h"
#include "highscore/frmHighscore.h"
#include "language/PrivateProfile.h"
#include "pictures/PictureButton.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::highscore;
using namespace quendo::test;

// The constructor already checks the given result: the name prompt, the sound and the file write
// all happen before show(). That is why the tests inspect dialogs, sounds and the file straight
// after construction. Each test creates its own ScriptedDialogs and RecordingWavePlayer to catch
// prompts, message boxes and sounds. The dir member holds the language file written in init.
class TestFrmHighscore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Returns a placeholder naming the label when no child has that object name. A missing label
    // then fails the comparison with a readable value instead of dereferencing null.
    static QString text(const frmHighscore& w, const QString& name)
    {
        const auto* l = w.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }
    // Name, tries and seconds of place n as shown.
    static QStringList row(const frmHighscore& w, int n)
    {
        // Tries and seconds share the lblHScore label family, with the seconds offset by 10. For
        // place 1 the labels are lblHScore_1 for tries and lblHScore_11 for seconds.
        return {text(w, QString("lblHName_%1").arg(n)), text(w, QString("lblHScore_%1").arg(n)),
                text(w, QString("lblHScore_%1").arg(n + 10))};
    }
    // Returns empty bytes when the file cannot be opened, for example before any list exists.
    // Before-and-after comparisons still work in that case.
    static QByteArray fileBytes()
    {
        QFile f(highscoreFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes the entries as places "1", "2", … of one section. Each value goes through Conv first,
    // the same encoding the window reads back.
    static void storeList(const QString& section, const QStringList& entries)
    {
        QList<QPair<QString, QString>> places;
        for (int i = 0; i < entries.size(); ++i)
            places.append({QString::number(i + 1), Conv(entries[i])});
        HighscoreFile(highscoreFileName(), section).SaveHS(places);
    }
    // Entry i holds i + 10 tries and 100 seconds as two five-digit fields, then the name. For
    // example, i = 1 gives "0001100100Spieler 1", which the window shows as name "Spieler 1",
    // tries 11, seconds 100. The list is already in rank order.
    static QStringList tenResults()
    {
        QStringList out;
        for (int i = 1; i <= 10; ++i)
            out << QStringLiteral("000%1").arg(i + 10) + QStringLiteral("00100Spieler %1").arg(i);
        return out;
    }

private slots:
    // Each test starts from reset program state and no highscore file. A German language file is
    // written as UTF-8, so every label and prompt text can be compared. BoardSize 2 with SwapWrong
    // on makes the window use section m2-1, and the mode label shows that size as 3.
    void init()
    {
        resetProgramState();
        QFile::remove(highscoreFileName());
        QFile de(dir.filePath("deutsch.lng"));
        QVERIFY(de.open(QIODevice::WriteOnly));
        de.write("[Lang]\n0126=Bitte gib deinen Namen ein:\n0128=Neuer Rekord\n0131=Versuche\n"
                 "0135=Liste l\xC3\xB6schen?\n0136=L\xC3\xB6schen\n0137=Zeit\n0144=Name\n0159=L\xC3\xB6schen\n"
                 "0161=Gr\xC3\xB6\xC3\x9F" "e:\n0162=Tauschen:\n0163=ein\n0164=aus\n");
        program().LangFiles[0] = de.fileName();
        program().BoardSize = 2;
        program().SwapWrong = true;
        program().SoundOn = true;
        setRandomSource([] { return 0.5f; }); // 1 + floor(3 * 0.5): the second of three sounds
    }
    // Removes the fixed random source set in init, so it does not leak into the next test.
    void cleanup() { setRandomSource({}); }

    // "0003400125" is 34 tries and 125 seconds. The typed name is stored trimmed, directly after
    // the ten digits. With the fixed random value the second winner sound plays. lstSort holds 11
    // items and stays hidden.
    void resultEntersWithTheTypedName()
    {
        ScriptedDialogs dlg;
        RecordingWavePlayer waves;
        dlg.inputAnswers = {"   Анна Каренина   "};
        // Section m20 is another list. The startsWith check at the end proves its bytes stay
        // untouched and that m2-1 is appended after it.
        storeList("m20", tenResults()); // another list, left alone
        const QByteArray other = fileBytes();

        frmHighscore w(nullptr, QString("0003400125"));
        QCOMPARE(dlg.inputs.size(), 1);
        QCOMPARE(dlg.inputs[0].title, QString("Neuer Rekord"));
        QCOMPARE(dlg.inputs[0].text, QString("Bitte gib deinen Namen ein:"));
        QCOMPARE(waves.played, QList<int>{sound::WinnerSecond});
        QCOMPARE(w.HSSection(), QString("m2-1"));
        QCOMPARE(w.findChild<QListWidget*>("lstSort")->count(), 11);
        QVERIFY(w.findChild<QListWidget*>("lstSort")->isHidden());

        w.show();
        QCOMPARE(text(w, "lblTitle"), QString("Quendo Champions"));
        QCOMPARE(text(w, "lblMode"), QString("Größe: 3        Tauschen: ein"));
        QCOMPARE(text(w, "lblHeader_0") + "|" + text(w, "lblHeader_1") + "|" + text(w, "lblHeader_2"),
                 QString("Name|Versuche|Zeit"));
        QCOMPARE(w.findChild<PictureButton*>("vbeButton_0")->text(), QString("Löschen"));
        QCOMPARE(w.findChild<PictureButton*>("vbeButton_1")->text(), QString("OK"));
        QCOMPARE(text(w, "Label1_10"), QString("10."));
        QCOMPARE(row(w, 1), (QStringList{"Анна Каренина", "34", "125"}));
        for (int n = 2; n <= 10; ++n)
            QCOMPARE(row(w, n), (QStringList{"", "", ""}));

        // Place 10 holds the encoded empty-slot marker, so all ten places are written, not just
        // the filled one.
        HighscoreFile stored(highscoreFileName(), "m2-1");
        QCOMPARE(stored.GetHSVal("1", EmptySlot), QString("0003400125Анна Каренина"));
        const QStringList lines = splitProfileLines(QString::fromLatin1(fileBytes()));
        QCOMPARE(profileValue(lines, "m2-1", "10"), std::optional<QString>(Conv(EmptySlot)));
        QVERIFY(fileBytes().startsWith(other)); // the new section went after the old one
    }

    // The name label uses plain text format, so markup typed as a name is shown literally rather
    // than rendered.
    void namesAreShownAsPlainText()
    {
        ScriptedDialogs dlg;
        dlg.inputAnswers = {"<b>Bob</b>&amp;"};
        frmHighscore w(nullptr, QString("0001000020"));
        auto* name = w.findChild<QLabel*>("lblHName_1");
        QCOMPARE(name->text(), QString("<b>Bob</b>&amp;"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
    }

    // A cancelled prompt still stores the result, with nothing after the ten digits. With SoundOn
    // false, no sound plays.
    void cancelledPromptStoresTheResultWithoutName()
    {
        ScriptedDialogs dlg; // no answer: the prompt is cancelled
        RecordingWavePlayer waves;
        program().SoundOn = false;
        frmHighscore w(nullptr, QString("0002000060"));
        QCOMPARE(dlg.inputs.size(), 1);
        QVERIFY(waves.played.isEmpty());
        QCOMPARE(row(w, 1), (QStringList{"", "20", "60"}));
        QCOMPARE(HighscoreFile(highscoreFileName(), "m2-1").GetHSVal("1", EmptySlot), QString("0002000060"));
    }

    // The tenth place is set to "0002000100" with no name. An equal result then does not enter,
    // nor does a result worse than all ten, nor a window opened without a result. In every row, no
    // prompt, no sound and not one changed byte are expected.
    void noPromptWhenTheResultDoesNotEnter_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("score");
        QTest::newRow("worse than all ten") << true << "0009900999";
        QTest::newRow("equal to an unnamed tenth") << true << "0002000100";
        QTest::newRow("command after a one-player game") << false << "0000100001";
    }
    void noPromptWhenTheResultDoesNotEnter()
    {
        QFETCH(bool, pending);
        QFETCH(QString, score);
        ScriptedDialogs dlg;
        RecordingWavePlayer waves;
        QStringList list = tenResults();
        list.last() = "0002000100";
        storeList("m2-1", list);
        const QByteArray before = fileBytes();

        frmHighscore w(nullptr, pending ? std::optional<QString>(score) : std::nullopt);
        QVERIFY(dlg.inputs.isEmpty());
        QVERIFY(waves.played.isEmpty());
        QCOMPARE(fileBytes(), before);
        QCOMPARE(row(w, 1), (QStringList{"Spieler 1", "11", "100"}));
        QCOMPARE(row(w, 10), (QStringList{"", "20", "100"}));
    }

    // 11 tries and 50 seconds ties Spieler 1 on tries and wins on seconds, so it takes place 1.
    // Every entry moves down one place and Spieler 10 drops out. Place 11 is never written.
    void betterResultPushesTheTenthOut()
    {
        ScriptedDialogs dlg;
        dlg.inputAnswers = {"Neu"};
        storeList("m2-1", tenResults());
        frmHighscore w(nullptr, QString("0001100050"));
        QCOMPARE(row(w, 1), (QStringList{"Neu", "11", "50"}));
        QCOMPARE(row(w, 2), (QStringList{"Spieler 1", "11", "100"}));
        QCOMPARE(row(w, 10), (QStringList{"Spieler 9", "19", "100"}));
        HighscoreFile stored(highscoreFileName(), "m2-1");
        QCOMPARE(stored.GetHSVal("10", EmptySlot), QString("0001900100Spieler 9"));
        QCOMPARE(stored.GetHSVal("11", EmptySlot), EmptySlot);
    }

    // The window is allocated on the heap with WA_DeleteOnClose and watched through a QPointer.
    // After Yes the pointer may be null, so the check accepts a deleted or a hidden window. No
    // must leave the file byte for byte. Yes must remove only the [m2-1] section, keeping m40. A
    // fresh window must then show empty rows.
    void deleteAsksAndNoKeepsTheList()
    {
        ScriptedDialogs dlg;
        storeList("m2-1", tenResults());
        storeList("m40", tenResults());
        const QByteArray before = fileBytes();
        QPointer<frmHighscore> w = new frmHighscore;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();

        dlg.answers = {MsgResult::No};
        QTest::mouseClick(w->findChild<PictureButton*>("vbeButton_0"), Qt::LeftButton);
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(dlg.messages[0].title, QString("Löschen"));
        QCOMPARE(dlg.messages[0].text, QString("Liste löschen?"));
        QCOMPARE(dlg.messages[0].buttons, MsgButtons::YesNo);
        QCOMPARE(dlg.messages[0].icon, MsgIcon::Question);
        QVERIFY(w && w->isVisible());
        QCOMPARE(fileBytes(), before);
        QCOMPARE(row(*w, 1), (QStringList{"Spieler 1", "11", "100"}));

        dlg.answers = {MsgResult::Yes};
        QTest::mouseClick(w->findChild<PictureButton*>("vbeButton_0"), Qt::LeftButton);
        QVERIFY(!w || !w->isVisible());
        QVERIFY(!fileBytes().contains("[m2-1]"));
        QCOMPARE(HighscoreFile(highscoreFileName(), "m40").GetHSVal("3", EmptySlot), tenResults()[2]);

        frmHighscore again;
        QCOMPARE(row(again, 1), (QStringList{"", "", ""}));
    }

    void okClosesTheModalWindow_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter on the focused OK") << "Return";
        QTest::newRow("Space on the focused OK") << "Space";
        QTest::newRow("Escape") << "Escape";
    }
    // showHighscoreWindow is modal and returns only after the window closes, so buttons cannot be
    // pressed after the call. A 10 ms timer polls for the modal frmHighscore and sends exactly one
    // press, guarded by pressed. Escape goes to the window; Return and Space go to the focused OK
    // button.
    void okClosesTheModalWindow()
    {
        QFETCH(QString, press);
        ScriptedDialogs dlg;
        bool pressed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* w = qobject_cast<frmHighscore*>(QApplication::activeModalWidget());
            if (!w || pressed)
                return;
            auto* ok = w->findChild<PictureButton*>("vbeButton_1");
            pressed = true;
            if (press == "click")
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (press == "Escape")
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::keyClick(ok, press == "Space" ? Qt::Key_Space : Qt::Key_Return);
        });
        poll.start(10);
        showHighscoreWindow(nullptr); // returns only when the window closed
        QVERIFY(pressed);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(dlg.messages.isEmpty());
    }

    // The progress button closes the window, and only then is the progress window asked for.
    void progressOpensOnceTheWindowClosed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opened");
        QTest::newRow("progress") << "cmdProgress" << true;
        QTest::newRow("OK") << "vbeButton_1" << false;
    }
    // The third argument of showHighscoreWindow is the callback that opens the progress window.
    // Recording activeModalWidget inside it proves the callback runs only after the modal
    // highscore window is gone. Pressing OK never calls it.
    void progressOpensOnceTheWindowClosed()
    {
        QFETCH(QString, button);
        QFETCH(bool, opened);
        ScriptedDialogs dlg;
        bool pressed = false;
        int opens = 0;
        bool modalWhenOpened = true;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* w = qobject_cast<frmHighscore*>(QApplication::activeModalWidget());
            if (!w || pressed)
                return;
            pressed = true;
            QTest::mouseClick(w->findChild<PictureButton*>(button), Qt::LeftButton);
        });
        poll.start(10);
        showHighscoreWindow(nullptr, std::nullopt, [&] {
            ++opens;
            modalWhenOpened = QApplication::activeModalWidget() != nullptr;
        });
        QVERIFY(pressed);
        QCOMPARE(opens, opened ? 1 : 0);
        if (opened)
            QVERIFY(!modalWhenOpened);
    }

    // The end of a one-player game hands its result over; the command gives none.
    void modalWindowEntersOnlyTheResultItIsGiven_data()
    {
        QTest::addColumn<bool>("withResult");
        QTest::newRow("after a one-player game") << true;
        QTest::newRow("the highscore command") << false;
    }
    // The row is read inside the poll, while the modal window is still open. Only a window given a
    // result prompts and stores it. The command leaves place 1 as the empty-slot marker.
    void modalWindowEntersOnlyTheResultItIsGiven()
    {
        QFETCH(bool, withResult);
        ScriptedDialogs dlg;
        dlg.inputAnswers = {"Ida"};
        QStringList shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* w = qobject_cast<frmHighscore*>(QApplication::activeModalWidget());
            if (!w || !shown.isEmpty())
                return;
            shown = row(*w, 1);
            QTest::mouseClick(w->findChild<PictureButton*>("vbeButton_1"), Qt::LeftButton);
        });
        poll.start(10);
        if (withResult)
            showHighscoreWindow(nullptr, QString("0001200034"));
        else
            showHighscoreWindow(nullptr);
        QCOMPARE(dlg.inputs.size(), withResult ? 1 : 0);
        QCOMPARE(shown, withResult ? (QStringList{"Ida", "12", "34"}) : (QStringList{"", "", ""}));
        QCOMPARE(HighscoreFile(highscoreFileName(), "m2-1").GetHSVal("1", EmptySlot),
                 withResult ? QString("0001200034Ida") : EmptySlot);
    }

    // Return on the focused delete button asks the same question as a click. ScriptedDialogs with
    // no answers given replies No, so the window stays visible.
    void enterOnTheFocusedDeleteButtonAsksFirst()
    {
        ScriptedDialogs dlg; // answers No
        frmHighscore w;
        w.show();
        auto* del = w.findChild<PictureButton*>("vbeButton_0");
        QTest::keyClick(del, Qt::Key_Return);
        QCOMPARE(dlg.messages.size(), 1);
        QVERIFY(w.isVisible());
    }

    // ScriptedReporter answers Leave to the one expected report, which names module frmHighscore
    // and procedure CheckHS. The row still shows the entered result. The inner block destroys the
    // window before rmdir, which only succeeds on the still-empty folder.
    void failedWriteIsReportedAndTheWindowStillOpens()
    {
        ScriptedDialogs dlg;
        ScriptedReporter reporter({Leave});
        dlg.inputAnswers = {"Ida"};
        // A folder where the list file belongs: it can be neither read nor replaced.
        QVERIFY(QDir().mkpath(highscoreFileName()));
        {
            frmHighscore w(nullptr, QString("0001000010"));
            QCOMPARE(reporter.reports.size(), 1);
            QCOMPARE(reporter.reports[0].module, QString("frmHighscore"));
            QCOMPARE(reporter.reports[0].procedure, QString("CheckHS"));
            QCOMPARE(row(w, 1), (QStringList{"Ida", "10", "10"}));
        }
        QVERIFY(QDir().rmdir(highscoreFileName()));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestFrmHighscore)
#include "test_frmhighscore.moc"
