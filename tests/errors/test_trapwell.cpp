// SPDX-License-Identifier: GPL-3.0-or-later
// The reporter window: a report fills it, logs it and returns the button clicked.

#include "errors/Trapwell.h"
#include "support/Fakes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>

using namespace quendo;
using namespace quendo::test;

// Each test builds its own Trapwell from config(), but the temporary directory belongs to the test
// object, so every test and data row writes into the same folder.
class TestTrapwell : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Versions 2, 5 and 31 show as V2.5.31 in the program-info label; the support address carries
    // blanks on both sides so the mail test sees them trimmed.
    TrapwellConfig config()
    {
        TrapwellConfig c;
        c.fileBaseName = "quendo";
        c.folder = dir.path();
        c.major = 2;
        c.minor = 5;
        c.patch = 31;
        c.homepage = "file:///usr/share/doc/quendo/README.md";
        c.supportMail = "  help@example.org ";
        return c;
    }
    // Clicks continue button `index` as soon as the modal report is shown.
    static void answerWith(Trapwell& t, int index)
    {
        // A zero-delay timer runs only when the event loop turns, which happens inside the modal
        // OnError call, so the click lands on the shown report; tied to t, the timer is dropped if
        // t goes first.
        QTimer::singleShot(0, &t, [&t, index] {
            // Buttons are found by object name, cmdContinue_ plus the index, and OnError returns
            // that index.
            t.findChild<QPushButton*>(QString("cmdContinue_%1").arg(index))->click();
        });
    }
    static QString label(Trapwell& t, const QString& name) { return t.findChild<QLabel*>(name)->text(); }
    // Counts report headers in a log, giving 0 for a file that cannot be opened, such as one not
    // written yet.
    static int protocolsIn(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return QString::fromUtf8(f.readAll()).count("F E H L E R P R O T O K O L L");
    }

private slots:
    void reportFillsLogsAndReturnsChoice_data()
    {
        QTest::addColumn<int>("button");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void reportFillsLogsAndReturnsChoice()
    {
        QFETCH(int, button);
        ScriptedDialogs dlg;
        Trapwell t(config());
        t.setClock([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        // The log is shared by every row, so only its growth is checked.
        const int before = protocolsIn(t.eptPath());
        answerWith(t, button);
        // The value returned is the index of the button the timer clicked.
        QCOMPARE(t.OnError("Allgemein", "GetLang", QuendoError(ErrSubscript)), button);
        QCOMPARE(label(t, "lblError_0"), QString("9 (Subscript out of range)"));
        QCOMPARE(label(t, "lblError_1"), QString("Allgemein"));
        QCOMPARE(label(t, "lblError_2"), QString("GetLang"));
        QCOMPARE(label(t, "lblError_3"), QString("0"));
        QCOMPARE(label(t, "lblProgInfo"), QString("quendo  V2.5.31"));
        QVERIFY(label(t, "lblComment").startsWith("There is a problem."));
        QCOMPARE(t.windowTitle(), QString("Fehler / Error! "));
        QVERIFY(!t.isVisible());
        QCOMPARE(dlg.beeps, 1);
        QCOMPARE(protocolsIn(t.eptPath()), before + 1);
        QVERIFY(t.eptPath().endsWith("/quendo.EPT"));
    }

    void progInfoIsKeptAfterTheFirstReport()
    {
        ScriptedDialogs dlg;
        Trapwell t(config());
        // An empty text is set before the first report and another between reports; the second
        // report must show the newer text.
        t.SetProgInfo("");
        answerWith(t, Ignore);
        t.OnError("a", "b", QuendoError(ErrOverflow));
        t.SetProgInfo("custom");
        answerWith(t, Ignore);
        t.OnError("a", "b", QuendoError(ErrOverflow));
        QCOMPARE(label(t, "lblProgInfo"), QString("custom"));
    }

    void closingTheWindowCountsAsCancel()
    {
        ScriptedDialogs dlg;
        Trapwell t(config());
        // No button is clicked; rejecting the window makes OnError return Leave.
        QTimer::singleShot(0, &t, [&t] { t.reject(); });
        QCOMPARE(t.OnError("a", "b", QuendoError(ErrOverflow)), int(Leave));
    }

    void unwritableLogDoesNotStopTheReport()
    {
        ScriptedDialogs dlg;
        TrapwellConfig c = config();
        // A folder under /proc cannot be created, so the log is not written; the report must still
        // show and return the clicked button.
        c.folder = "/proc/no-such-folder/quendo";
        Trapwell t(c);
        answerWith(t, Retry);
        QCOMPARE(t.OnError("a", "b", QuendoError(ErrOverflow)), int(Retry));
    }

    void saveAsksBeforeReplacing()
    {
        ScriptedDialogs dlg;
        Trapwell t(config());
        QFile::remove(t.errPath());
        t.cmdProtocol_Click(1); // new file: written, confirmed
        QCOMPARE(dlg.messages.size(), 1);
        QVERIFY(dlg.messages[0].text.startsWith("Das Fehlerprotokoll wurde in die Datei '" + t.errPath()));
        QVERIFY(dlg.messages[0].text.endsWith("' geschrieben !"));

        QFile f(t.errPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("keep me");
        f.close();
        // The fake answers the overwrite question with No: the file keeps its bytes and no
        // confirmation follows.
        dlg.answers = {MsgResult::No};
        t.cmdProtocol_Click(1);
        QCOMPARE(dlg.messages.size(), 2); // the question only, no confirmation
        QCOMPARE(dlg.messages[1].text, "Vorhandene Datei '" + t.errPath() + "' überschreiben ?");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
        f.close();

        dlg.answers = {MsgResult::Yes};
        t.cmdProtocol_Click(1);
        // Yes adds the question and the confirmation: 2 + 2 = 4 messages.
        QCOMPARE(dlg.messages.size(), 4);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        // The saved protocol is framed by 70-dash lines with CRLF line ends.
        QVERIFY(saved.startsWith(QByteArray(70, '-') + "\r\nF E H L E R"));
        QVERIFY(saved.endsWith(QByteArray(70, '-') + "\r\n\r\n"));
    }

    void mailAndWebCopyTheProtocolAndOpenTheAddress()
    {
        ScriptedDialogs dlg;
        Trapwell t(config());
        t.cmdProtocol_Click(2);
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(dlg.messages[0].text.count("\r\n"), 5);
        QVERIFY(dlg.clipboard.contains("F E H L E R P R O T O K O L L vom Trapwell"));
        QCOMPARE(dlg.opened.value(0), QString("mailto:help@example.org"));
        dlg.clipboard.clear();
        t.cmdProtocol_Click(3);
        // The web button shows no further message, yet copies the protocol and opens the homepage.
        QCOMPARE(dlg.messages.size(), 1);
        QVERIFY(!dlg.clipboard.isEmpty());
        QCOMPARE(dlg.opened.value(1), QString("file:///usr/share/doc/quendo/README.md"));
    }

    void printGoesThroughTheWrapping()
    {
        ScriptedDialogs dlg;
        Trapwell t(config());
        QStringList printed;
        // The printer is replaced by one that records the wrapped lines.
        t.setPrinter([&](QWidget*, const QStringList& lines) {
            printed = lines;
            return false; // a failing printer leaves the dialog alone
        });
        t.cmdProtocol_Click(0);
        QVERIFY(printed.size() > 20);
        QCOMPARE(printed.last(), QString(" "));
    }

    // Printing is a module of its own: the error window, and so the program,
    // starts without Qt PrintSupport; the module has the entry the window asks for.
    void printingIsAModule()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/maps to look at");
        Trapwell t(config());
        // Building the window alone must not have mapped the print support library.
        QVERIFY(!maps.readAll().contains("libQt6PrintSupport"));
        // RTLD_NOW resolves every symbol at load, so a module missing a dependency fails here and
        // dlerror says why.
        void* module = dlopen(QUENDO_PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(module, dlerror());
        QVERIFY(dlsym(module, "quendo_print_lines"));
    }

    void callStackKeepsTwentyNewestFirst()
    {
        Trapwell t(config());
        for (int i = 0; i < 25; ++i) {
            QString e = QString("entry %1").arg(i);
            // CallStack rewrites its argument in place: it comes back with text put before it,
            // ending in a blank and the entry.
            t.CallStack(e);
            QVERIFY(e.endsWith(QString(" entry %1").arg(i)));
        }
        auto* list = t.findChild<QListWidget*>("lstCallStack");
        // Only 20 of the 25 entries stay, newest first: item 0 is entry 24 and item 19 is entry 24
        // - 19 = 5.
        QCOMPARE(list->count(), 20);
        QVERIFY(list->item(0)->text().endsWith("entry 24"));
        QVERIFY(list->item(19)->text().endsWith("entry 5"));
    }
};

// QTEST_MAIN builds the application object and runs the private slots; the moc include serves the
// Q_OBJECT class declared here.
QTEST_MAIN(TestTrapwell)
#include "test_trapwell.moc"
