// SPDX-License-Identifier: GPL-3.0-or-later
// The info window as splash and as dialog.

#include "app/SettingsStore.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "info/ClickLabel.h"
#include "info/frmInfo.h"
#include "support/Fakes.h"

#include <QAccessible>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

namespace {
// A store whose every write fails, as on a full disk.
class RefusingStore : public MemorySettingsStore {
public:
    // Every write throws ErrFileAccess with the key it was given, so the flag test can check which
    // error number the window reports.
    void write(const QString& key, const QString&) override { throw QuendoError(ErrFileAccess, key); }
};
} // namespace

// Each test gets a fresh program state from init, with the shared store emptied and installed and
// two language files in dir.
class TestInfo : public QObject {
    Q_OBJECT
    MemorySettingsStore store;
    // Holds deutsch.lng and english.lng for as long as the test object lives, so the paths put
    // into LangFiles stay valid for every test.
    QTemporaryDir dir;

    // Looks only at imgLang_ indices 0, 1, 3, 5 and 6 and skips any that is missing or hidden, so
    // a splash yields five labels and a dialog none.
    static QList<ClickLabel*> visibleFlags(frmInfo& w)
    {
        QList<ClickLabel*> out;
        for (int i : {0, 1, 3, 5, 6})
            if (auto* f = w.findChild<ClickLabel*>(QString("imgLang_%1").arg(i)); f && !f->isHidden())
                out << f;
        return out;
    }

private slots:
    void init()
    {
        // Runs before the store is installed, so each test starts from the same program state,
        // including the language index that earlier tests change.
        resetProgramState();
        store.values.clear();
        setSettingsStore(&store);
        QFile de(dir.filePath("deutsch.lng")), en(dir.filePath("english.lng"));
        de.open(QIODevice::WriteOnly);
        de.write("[Lang]\n0102=Mehr in der README\n0419=Wechselt die Sprache\n");
        en.open(QIODevice::WriteOnly);
        en.write("[Lang]\n0102=More in the README\n0419=Switches the language\n");
        program().LangFiles[0] = de.fileName();
        program().LangFiles[1] = en.fileName();
    }
    // The refusing store lives on one test's stack, so no store may stay installed after a test
    // returns.
    void cleanup() { setSettingsStore(nullptr); }

    // The minor number is padded to two digits and the revision to four, after two spaces; for
    // example 1, 0, 1 becomes "Quendo  1.00.0001", while 12.34.5678 already fills the widths and
    // is kept as it is.
    void versionLineDigits_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("line");
        QTest::newRow("2.5.31") << 2 << 5 << 31 << "Quendo  2.05.0031";
        QTest::newRow("1.0.1") << 1 << 0 << 1 << "Quendo  1.00.0001";
        QTest::newRow("12.34.5678") << 12 << 34 << 5678 << "Quendo  12.34.5678";
    }
    void versionLineDigits()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, line);
        QCOMPARE(versionLine("Quendo", major, minor, revision), line);
    }

    void splashOffersFlagsAndShowsTheMainWindow()
    {
        QWidget main;
        // The splash deletes itself on closing, and QPointer becomes null then, which the end of
        // the test checks.
        QPointer<frmInfo> w = new frmInfo(InfoRole::Splash);
        w->setMainWindow(&main);
        QVERIFY(w->timer()->isActive());
        QCOMPARE(w->timer()->interval(), 2500);
        QVERIFY(w->findChild<QPushButton*>("cmdOK")->isHidden());
        QCOMPARE(visibleFlags(*w).size(), 5);
        w->show();
        QCOMPARE(w->findChild<QLabel*>("Label_3")->text(), QString("Mehr in der README"));

        RecordingWavePlayer sounds;
        // Sound is on, so the empty list of played sounds shows that the splash itself keeps its
        // flags silent.
        program().SoundOn = true;
        // The click sets LangIndex to 1, writes "Sprache" as "1" to the store and relabels the
        // window from english.lng.
        QTest::mouseClick(w->findChild<ClickLabel*>("imgLang_1"), Qt::LeftButton);
        QCOMPARE(program().LangIndex, 1);
        QCOMPARE(store.values.value("Sprache"), QString("1"));
        QCOMPARE(w->findChild<QLabel*>("Label_3")->text(), QString("More in the README"));
        // Screen readers hear the flag's language and, in the language now chosen, what it does.
        QAccessibleInterface* flag = QAccessible::queryAccessibleInterface(w->findChild<ClickLabel*>("imgLang_5"));
        QCOMPARE(flag->text(QAccessible::Name), QStringLiteral("Español"));
        // The description is text 0419, read from the English file that the click has just
        // selected.
        QCOMPARE(flag->text(QAccessible::Description), QStringLiteral("Switches the language"));
        QVERIFY(sounds.played.isEmpty()); // the splash's flags are silent

        QVERIFY(!w->mainShown());
        // Calls the tick's slot directly instead of waiting the 2.5 seconds.
        w->Timer1_Timer(); // what the 2500 ms tick does
        QVERIFY(main.isVisible());
        QVERIFY(w->mainShown());
        // The deletion comes from the event loop, so QTRY_VERIFY keeps processing events until the
        // pointer clears.
        QTRY_VERIFY(w.isNull()); // discarded on closing
    }

    // The splash is mapped before its texts are laid out. When show() returns,
    // before anything is drawn, the texts are in place, whole, beside the
    // pictures, and a long one has made the window larger instead of being cut.
    void textsInPlaceBeforeTheFirstDrawing_data()
    {
        QTest::addColumn<InfoRole>("role");
        QTest::addColumn<QByteArray>("hint");
        // 39 characters repeated 6 times make 234, under the limit, and the text ends in a space.
        const QByteArray longHint = QByteArray("Weitere Informationen siehe README.md, ").repeated(6); // within the 255 a text may have
        QTest::newRow("splash, short") << InfoRole::Splash << QByteArray("Mehr in der README");
        QTest::newRow("splash, long") << InfoRole::Splash << longHint;
        // 84 characters with no break, so the label cannot wrap and the window must grow.
        QTest::newRow("splash, one long word") << InfoRole::Splash << QByteArray("Weitere").repeated(12);
        QTest::newRow("dialog, long") << InfoRole::Dialog << longHint;
    }
    void textsInPlaceBeforeTheFirstDrawing()
    {
        QFETCH(InfoRole, role);
        QFETCH(QByteArray, hint);
        QFile de(program().LangFiles[0]);
        QVERIFY(de.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The German file is rewritten with only text 0102, so the hint is the row's text.
        de.write("[Lang]\n0102=" + hint + "\n");
        de.close();
        frmInfo w(role);
        // A stack object must not delete itself on close, and the stopped timer cannot close the
        // splash while it is being measured.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.timer()->stop();
        w.show();
        QList<QWidget*> pictures{w.findChild<QLabel*>("Image1"), w.findChild<QLabel*>("Image2")};
        for (ClickLabel* flag : visibleFlags(w))
            pictures << flag;
        for (const char* name : {"Label_0", "Label_3", "lblHomepage"}) {
            auto* text = w.findChild<QLabel*>(name);
            QVERIFY2(text->isVisible(), name);
            QVERIFY2(w.rect().contains(text->geometry()), name);
            QVERIFY2(text->width() >= text->minimumSizeHint().width(), name);
            // A word-wrapped label needs the height that matches its actual width, and other
            // labels need their size hint.
            const int needed = text->hasHeightForWidth() ? text->heightForWidth(text->width()) : text->sizeHint().height();
            QVERIFY2(text->height() >= needed, name);
            for (QWidget* picture : pictures)
                QVERIFY2(!text->geometry().intersects(picture->geometry()), name);
        }
        // The long hint's trailing space is not kept in the shown text, hence the trimmed
        // comparison.
        QCOMPARE(w.findChild<QLabel*>("Label_3")->text(), QString::fromUtf8(hint).trimmed());
    }

    void splashClosedOtherwiseStillShowsTheMainWindow()
    {
        QWidget main;
        QPointer<frmInfo> w = new frmInfo(InfoRole::Splash);
        w->setMainWindow(&main);
        w->show();
        // Escape closes the splash before its tick has fired, and the main window is shown all the
        // same.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(main.isVisible());
        QVERIFY(w->mainShown());
        QTRY_VERIFY(w.isNull());
    }

    // Closed before the main window was loaded: Main shows it then.
    void splashWithoutMainWindowShowsNone()
    {
        QPointer<frmInfo> w = new frmInfo(InfoRole::Splash);
        w->show();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->mainShown());
        QTRY_VERIFY(w.isNull());
    }

    // A language setting that cannot be written is reported; the language
    // is in use all the same and the window shows it.
    void flagWithAFailedWriteReportsAndSwitches()
    {
        RefusingStore refusing;
        setSettingsStore(&refusing);
        // The one expected report is answered with Ignore.
        ScriptedReporter reporter({Ignore});
        QPointer<frmInfo> w = new frmInfo(InfoRole::Splash);
        w->show();
        QTest::mouseClick(w->findChild<ClickLabel*>("imgLang_1"), Qt::LeftButton);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports[0].module, QString("frmInfo"));
        QCOMPARE(reporter.reports[0].procedure, QString("imgLang_Click"));
        QCOMPARE(reporter.reports[0].number, int(ErrFileAccess));
        QCOMPARE(program().LangIndex, 1);
        QCOMPARE(w->findChild<QLabel*>("Label_3")->text(), QString("More in the README"));
        // The splash is never closed here, so the test stops its timer and deletes it itself.
        w->timer()->stop();
        delete w.data();
    }

    void dialogHasOkButtonAndNoFlags()
    {
        QWidget main;
        main.show();
        QPointer<frmInfo> w = new frmInfo(InfoRole::Dialog, &main);
        QVERIFY(!w->timer()->isActive());
        QVERIFY(visibleFlags(*w).isEmpty());
        // The zero-delay shot runs only once exec has started its event loop; clicking OK ends
        // exec and the dialog deletes itself.
        QTimer::singleShot(0, w, [w] {
            auto* ok = w->findChild<QPushButton*>("cmdOK");
            QVERIFY(ok->isVisible());
            ok->click();
        });
        w->exec();
        QVERIFY(w.isNull());
    }

    void infoCommandShowsTheDialogModallyAndDiscardsIt()
    {
        QWidget main;
        main.show();
        QPointer<frmInfo> shown;
        bool modal = false;
        QTimer::singleShot(0, &main, [&] {
            // Runs inside showInfoWindow's modal loop, where the info window is the active modal
            // widget.
            shown = qobject_cast<frmInfo*>(QApplication::activeModalWidget());
            QVERIFY(shown);
            modal = shown->isModal();
            QCOMPARE(shown->parentWidget(), &main);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        showInfoWindow(&main);
        QVERIFY(modal);
        QVERIFY(shown.isNull());
        // No info window is left among the main window's children once showInfoWindow returns.
        QVERIFY(main.findChildren<frmInfo*>().isEmpty());
    }

    void linkColoursAndOpens()
    {
        ScriptedDialogs dlg;
        frmInfo w(InfoRole::Dialog);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        auto* link = w.findChild<ClickLabel*>("lblHomepage");
        // The link is (0,0,192) at rest, red while pressed and (0,0,255) after release, and the
        // release opens the link's own text.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QTest::mousePress(link, Qt::LeftButton);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QTest::mouseRelease(link, Qt::LeftButton);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(dlg.opened, QStringList{link->text()});
    }
};

QTEST_MAIN(TestInfo)
#include "test_info.moc"
