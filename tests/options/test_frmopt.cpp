// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog driven like a user: lists and check boxes store at once,
// names only with OK, Escape keeps the lists and drops the names, and every
// caption fits its place in all five languages.

#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "errors/Procedure.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "options/WrapCheckBox.h"
#include "options/frmOpt.h"
#include "players/History.h"
#include "players/PlayerList.h"
#include "support/Fakes.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

class TestFrmOpt : public QObject {
    Q_OBJECT
    MemorySettingsStore store;
    std::unique_ptr<ScriptedReporter> reporter;

    template <typename T> static T* child(const QWidget& w, const QString& name)
    {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    static QLineEdit* nameBox(const QWidget& w, int i)
    {
        return child<QLineEdit>(w, QStringLiteral("txtSpieler_%1").arg(i));
    }
    static QString langDir()
    {
        return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + QStringLiteral("/../../lang"));
    }
    // Opens the dialog, lets `act` work on it while it runs modally, and waits until it has closed.
    static void runModal(const std::function<void(frmOpt&)>& act)
    {
        QTimer::singleShot(0, [act] {
            auto* dlg = qobject_cast<frmOpt*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            act(*dlg);
        });
        showOptionsDialog(nullptr);
    }

private slots:
    void init()
    {
        resetProgramState();
        QFile::remove(players::playersFile());
        store.values.clear();
        setSettingsStore(&store);
        reporter = std::make_unique<ScriptedReporter>();
        ProgramState& s = program();
        s.LangFiles = languageFileTable(langDir());
        s.LangIndex = 0;
        s.NumPlayers = 4;
        s.PlayerNames = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("Dana")};
        s.MaxBoardSize = 6;
        s.BoardSize = 2;
        s.DisplayTime = 1;
        s.RemoveFound = true;
        s.SwapWrong = false;
        s.BigCards = true;
    }
    void cleanup()
    {
        QVERIFY2(reporter->reports.isEmpty(), "an error was reported");
        reporter.reset();
        setSettingsStore(nullptr);
    }

    // High contrast: shown as chosen (or as the desktop), stored only when chosen.
    void highContrastChoice_data()
    {
        QTest::addColumn<int>("before"); // -1 as the desktop, 0 off, 1 on
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("pick"); // the entry chosen, -1 none
        QTest::addColumn<QString>("stored"); // "none": not written
        QTest::addColumn<bool>("shown");
        QTest::newRow("never chosen, desktop on, untouched") << -1 << true << -1 << "none" << true;
        QTest::newRow("never chosen, desktop off, on chosen") << -1 << false << 1 << "-1" << true;
        QTest::newRow("on, desktop on, off chosen") << 1 << true << 2 << "0" << false;
        QTest::newRow("off, desktop on, the desktop chosen") << 0 << true << 0 << "" << true;
        QTest::newRow("on, desktop off, the desktop chosen") << 1 << false << 0 << "" << false;
    }
    void highContrastChoice()
    {
        QFETCH(int, before);
        QFETCH(bool, desktop);
        QFETCH(int, pick);
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        ProgramState& s = program();
        s.HighContrast = before < 0 ? std::nullopt : std::optional<bool>(before == 1);
        s.DesktopHighContrast = desktop;
        frmOpt w;
        auto* box = child<QComboBox>(w, "cmbHighContrast");
        QCOMPARE(box->currentIndex(), before < 0 ? 0 : before == 1 ? 1 : 2);
        // The first entry says what the desktop gives now (German).
        QCOMPARE(box->itemText(0), desktop ? QStringLiteral("Wie der Desktop (ein)") : QStringLiteral("Wie der Desktop (aus)"));
        QCOMPARE(child<QLabel>(w, "lblHighContrast")->buddy(), box);
        if (pick >= 0)
            box->setCurrentIndex(pick);
        if (stored == QLatin1String("none"))
            QVERIFY(!store.values.contains("HighContrast"));
        else
            QCOMPARE(store.values.value("HighContrast"), stored);
        QCOMPARE(highContrastShown(s), shown);
    }

    // The load step selects from the program-wide values and stores them again.
    void loadSelectsAndWritesBack()
    {
        program().DisplayTime = 0.5;
        program().NumPlayers = 3;
        program().SwapWrong = true;
        frmOpt w;
        QCOMPARE(child<QComboBox>(w, "cmbSpieler")->currentText(), QStringLiteral("3"));
        QCOMPARE(child<QComboBox>(w, "cmbSize")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>(w, "cmbTime")->currentIndex(), 0); // 0.5 rounds to the even 0
        QVERIFY(child<QCheckBox>(w, "chkRemove")->isChecked());
        QVERIFY(child<QCheckBox>(w, "chkSwap")->isChecked());
        QVERIFY(nameBox(w, 2)->isEnabled());
        QVERIFY(!nameBox(w, 3)->isEnabled());
        QCOMPARE(nameBox(w, 3)->text(), QStringLiteral("Dana"));
        QCOMPARE(store.values.value("numPlayers"), QStringLiteral("3"));
        QCOMPARE(store.values.value("numSize"), QStringLiteral("2"));
        QCOMPARE(store.values.value("wTime"), QStringLiteral("0"));
        QCOMPARE(store.values.value("remPiece"), QStringLiteral("-1"));
        QCOMPARE(store.values.value("Swap"), QStringLiteral("-1"));
        QVERIFY(child<QCheckBox>(w, "chkBigCards")->isChecked());
        QCOMPARE(store.values.value("BigCards"), QStringLiteral("1"));
        // The values themselves do not change, and no name is stored yet.
        QCOMPARE(program().DisplayTime, 0.5);
        QCOMPARE(int(program().NumPlayers), 3);
        QVERIFY(!store.values.contains("Spieler1"));
    }

    void displayTime_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("seconds");
        QTest::newRow("0.1 means half a second") << 0 << "0" << 0.5;
        QTest::newRow("1") << 1 << "1" << 1.0;
        QTest::newRow("3") << 3 << "3" << 3.0;
        QTest::newRow("5") << 5 << "5" << 5.0;
    }
    void displayTime()
    {
        QFETCH(int, entry);
        QFETCH(QString, stored);
        QFETCH(double, seconds);
        program().DisplayTime = 2;
        {
            frmOpt w;
            child<QComboBox>(w, "cmbTime")->setCurrentIndex(entry);
            QCOMPARE(store.values.value("wTime"), stored);
            QCOMPARE(program().DisplayTime, seconds);
        }
        // Opened again, the dialog shows the same entry.
        frmOpt again;
        QCOMPARE(child<QComboBox>(again, "cmbTime")->currentIndex(), entry);
    }

    void playerCountEnablesNameBoxes()
    {
        frmOpt w;
        auto* count = child<QComboBox>(w, "cmbSpieler");
        for (int i = 0; i < 4; ++i)
            QVERIFY(nameBox(w, i)->isEnabled());
        count->setCurrentIndex(1);
        QCOMPARE(int(program().NumPlayers), 2);
        QCOMPARE(store.values.value("numPlayers"), QStringLiteral("2"));
        QVERIFY(nameBox(w, 0)->isEnabled() && nameBox(w, 1)->isEnabled());
        QVERIFY(!nameBox(w, 2)->isEnabled() && !nameBox(w, 3)->isEnabled());
        QCOMPARE(nameBox(w, 2)->text(), QStringLiteral("Cleo"));
        nameBox(w, 3)->setText(QStringLiteral("Dora"));
        child<QPushButton>(w, "OK")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Boxes of absent players are stored all the same.
        QCOMPARE(store.values.value("Spieler3"), QStringLiteral("Cleo"));
        QCOMPARE(store.values.value("Spieler4"), QStringLiteral("Dora"));
        QCOMPARE(program().PlayerNames[3], QStringLiteral("Dora"));
        count->setCurrentIndex(3);
        for (int i = 0; i < 4; ++i)
            QVERIFY(nameBox(w, i)->isEnabled());
    }

    void namesStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("blanks around") << QStringLiteral("  Zoë  ");
        QTest::newRow("empty") << QString();
        QTest::newRow("markup and percent") << QStringLiteral("<b>%1</b> & co");
    }
    void namesStoredAsTyped()
    {
        QFETCH(QString, typed);
        frmOpt w;
        nameBox(w, 1)->setText(typed);
        child<QPushButton>(w, "OK")->click();
        QCOMPARE(store.values.value("Spieler2"), typed);
        QVERIFY(store.values.contains("Spieler2"));
        QCOMPARE(program().PlayerNames[1], typed);
        QCOMPARE(store.values.value("Spieler1"), QStringLiteral("Anna"));
    }

    void sizeListFollowsTheScreen_data()
    {
        QTest::addColumn<int>("maxBoardSize");
        QTest::addColumn<int>("boardSize");
        QTest::newRow("4 sizes") << 4 << 3;
        QTest::newRow("5 sizes") << 5 << 0;
        QTest::newRow("6 sizes") << 6 << 5;
    }
    void sizeListFollowsTheScreen()
    {
        QFETCH(int, maxBoardSize);
        QFETCH(int, boardSize);
        program().MaxBoardSize = std::int16_t(maxBoardSize);
        program().BoardSize = std::int16_t(boardSize);
        frmOpt w;
        auto* size = child<QComboBox>(w, "cmbSize");
        QCOMPARE(size->count(), maxBoardSize);
        for (int i = 0; i < maxBoardSize; ++i)
            QCOMPARE(size->itemText(i), QString::number(i + 1));
        QCOMPARE(size->currentIndex(), boardSize);
        size->setCurrentIndex(1);
        QCOMPARE(int(program().BoardSize), 1);
        QCOMPARE(store.values.value("numSize"), QStringLiteral("1"));
    }

    // A photo set of fewer than 38 photos: only the boards it fills are
    // offered, and a stored size beyond them follows down.
    void sizeListFollowsThePhotoSet_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("motifs");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::newRow("6 photos") << 99 << 6 << 5 << 1 << 0;
        QTest::newRow("20 photos, size 6 stored") << 99 << 20 << 5 << 3 << 2;
        QTest::newRow("20 photos, size 2 stored") << 99 << 20 << 1 << 3 << 1;
        QTest::newRow("37 photos") << 99 << 37 << 5 << 6 << 5;
        QTest::newRow("built-in theme") << 1 << 38 << 5 << 6 << 5;
    }
    void sizeListFollowsThePhotoSet()
    {
        QFETCH(int, theme);
        QFETCH(int, motifs);
        QFETCH(int, stored);
        QFETCH(int, count);
        QFETCH(int, selected);
        program().ThemeNo = std::int16_t(theme);
        program().MotifCount = std::int16_t(motifs);
        program().BoardSize = std::int16_t(stored);
        frmOpt w;
        auto* size = child<QComboBox>(w, "cmbSize");
        QCOMPARE(size->count(), count);
        QCOMPARE(size->currentIndex(), selected);
        QCOMPARE(int(program().BoardSize), selected);
        QCOMPARE(store.values.value("numSize"), QString::number(selected));
    }

    void checkBoxesStoreAtOnce()
    {
        frmOpt w;
        auto* remove = child<WrapCheckBox>(w, "chkRemove");
        auto* swap = child<WrapCheckBox>(w, "chkSwap");
        // A click on the caption toggles the box.
        QTest::mouseClick(remove, Qt::LeftButton, {}, remove->captionLabel()->geometry().center());
        QVERIFY(!program().RemoveFound);
        QCOMPARE(store.values.value("remPiece"), QStringLiteral("0"));
        QTest::mouseClick(swap, Qt::LeftButton);
        QVERIFY(program().SwapWrong);
        QCOMPARE(store.values.value("Swap"), QStringLiteral("-1"));
        // Cards that fit the screen, on the look page: off gives the classic sizes, stored as 0.
        w.show();
        w.showPage(frmOpt::LookPage);
        auto* big = child<WrapCheckBox>(w, "chkBigCards");
        QTest::mouseClick(big, Qt::LeftButton, {}, big->captionLabel()->geometry().center());
        QVERIFY(!program().BigCards);
        QCOMPARE(store.values.value("BigCards"), QStringLiteral("0"));
        QTest::mouseClick(big, Qt::LeftButton);
        QVERIFY(program().BigCards);
        QCOMPARE(store.values.value("BigCards"), QStringLiteral("1"));
    }

    // The motion box shows the value in use and stores only the player's own
    // choice, so a desktop's wish stays in charge until then.
    void animationBoxStoresOnlyAChoice_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::newRow("motion on") << true;
        QTest::newRow("motion off") << false;
    }
    void animationBoxStoresOnlyAChoice()
    {
        QFETCH(bool, inUse);
        program().Animation = inUse;
        frmOpt w;
        w.show();
        w.showPage(frmOpt::LookPage);
        auto* box = child<WrapCheckBox>(w, "chkAnimation");
        QCOMPARE(box->isChecked(), inUse);
        QVERIFY(!store.values.contains("Animation"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(program().Animation, !inUse);
        QCOMPARE(store.values.value("Animation"), inUse ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // Escape closes the dialog: the lists stay in force, the edited names are lost.
    void escapeKeepsListsAndDropsNames()
    {
        runModal([](frmOpt& w) {
            child<QComboBox>(w, "cmbSpieler")->setCurrentIndex(0);
            child<QComboBox>(w, "cmbTime")->setCurrentIndex(4);
            nameBox(w, 0)->setText(QStringLiteral("Changed"));
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        QCOMPARE(int(program().NumPlayers), 1);
        QCOMPARE(program().DisplayTime, 4.0);
        QCOMPARE(store.values.value("wTime"), QStringLiteral("4"));
        QCOMPARE(program().PlayerNames[0], QStringLiteral("Anna"));
        QVERIFY(!store.values.contains("Spieler1"));
    }

    // Enter in a name box presses OK; OK without changes keeps every value.
    void enterPressesOk()
    {
        runModal([](frmOpt& w) {
            nameBox(w, 2)->setFocus();
            QTest::keyClick(nameBox(w, 2), Qt::Key_Return);
        });
        QCOMPARE(store.values.value("Spieler3"), QStringLiteral("Cleo"));
        QCOMPARE(int(program().NumPlayers), 4);
        QCOMPARE(int(program().BoardSize), 2);
        QCOMPARE(program().DisplayTime, 1.0);
    }

    void tabOrderAndFocus()
    {
        frmOpt w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The first page in the order it always had, then the page tabs, and round to OK.
        const QStringList expected{"OK",           "txtSpieler_0", "txtSpieler_1", "txtSpieler_2",
                                   "txtSpieler_3", "chkRemove",    "cmbSize",      "cmbTime",
                                   "chkSwap",      "cmbSpieler",   "tabPages",     "OK"};
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, expected);
        // The access key of a check box's caption toggles it; a label's key moves to its list.
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!program().RemoveFound);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkRemove"));
        QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmbTime"));
        // A name box selects its whole text when it receives the focus, also by a click.
        QLineEdit* box = nameBox(w, 1);
        box->deselect();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(box->selectedText(), QStringLiteral("Ben"));
    }

    // Every page is reached from the keyboard: Ctrl+Tab goes on (and round),
    // Ctrl+Shift+Tab back, and Tab walks from the page tabs through the page's controls to OK.
    void pagesByKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("players") << int(frmOpt::PlayersPage)
                                 << QStringList{"cmbPlayer_0",   "cmbComputer_0", "cmbPlayer_1",
                                                "cmbComputer_1", "cmbPlayer_2",   "cmbComputer_2",
                                                "cmbPlayer_3",   "cmbComputer_3", "OK"};
        QTest::newRow("pace") << int(frmOpt::PacePage)
                              << QStringList{"spnDisplayTime", "chkWaitClick", "chkClock", "chkSuggest", "OK"};
        QTest::newRow("pairs") << int(frmOpt::PairsPage) << QStringList{"cmbPairKind", "OK"};
        // The switches' step and second key are reached only where they apply (off: neither).
        QTest::newRow("look and access")
            << int(frmOpt::LookPage)
            << QStringList{"chkAnimation", "chkBigCards", "cmbHighContrast", "cmbSwitchAccess", "OK"};
    }
    void pagesByKeys()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        frmOpt w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (int i = 0; i < page; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.currentPage(), page);
        // A control's name, or its nearest named ancestor's (a spin box's line edit).
        const auto named = [&w] {
            QWidget* f = QApplication::focusWidget();
            while (f && f != &w && (f->objectName().isEmpty() || f->objectName().startsWith(QLatin1String("qt_"))))
                f = f->parentWidget();
            return f ? f->objectName() : QString();
        };
        child<QTabBar>(w, "tabPages")->setFocus(Qt::TabFocusReason);
        QStringList seen;
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << named();
        }
        QCOMPARE(seen, order);
        // Its screen reader name is the tab's title.
        QWidget* shown = child<QStackedWidget>(w, "stkPages")->currentWidget();
        QCOMPARE(shown->accessibleName(), child<QTabBar>(w, "tabPages")->tabText(page));
        QVERIFY(!shown->accessibleName().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.currentPage(), page - 1);
        // Round past the last page to the first.
        for (int i = page - 1; i < frmOpt::PageCount; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.currentPage(), 0);
    }

    // The first page keeps the places of its design; OK keeps its corner on
    // every page, and no page's control lies under it or outside the page.
    void pagesLeaveOkItsCorner_data()
    {
        QTest::addColumn<int>("lang");
        for (int lang : {0, 1, 3, 5, 6})
            QTest::addRow("language %d", lang) << lang;
    }
    void pagesLeaveOkItsCorner()
    {
        QFETCH(int, lang);
        program().LangIndex = std::int16_t(lang);
        frmOpt w;
        w.show();
        auto* ok = child<QPushButton>(w, "OK");
        auto* stack = child<QStackedWidget>(w, "stkPages");
        QCOMPARE(child<QFrame>(w, "fraNamen")->geometry(), QRect(8, 8, 145, 201));
        QCOMPARE(child<QComboBox>(w, "cmbSize")->geometry(), QRect(280, 16, 47, 21));
        QCOMPARE(child<QWidget>(w, "chkSwap")->geometry(), QRect(176, 136, 129, 33));
        QVERIFY(stack->width() >= 342 && stack->height() >= 226);
        const QRect okOnPage(ok->geometry().topLeft() - stack->geometry().topLeft(), ok->size());
        QCOMPARE(okOnPage.size(), QSize(73, 41));
        QCOMPARE(stack->width() - okOnPage.right(), 342 - 320);
        QCOMPARE(stack->height() - okOnPage.bottom(), 226 - 216);
        QVERIFY(QRect(QPoint(0, 0), w.size()).contains(stack->geometry()));
        for (int page = 0; page < frmOpt::PageCount; ++page) {
            w.showPage(page);
            QWidget* p = stack->currentWidget();
            if (p->layout())
                p->layout()->activate();
            for (QWidget* c : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!c->isVisibleTo(p))
                    continue;
                QVERIFY2(p->rect().contains(c->geometry()), qPrintable(c->objectName()));
                QVERIFY2(!c->geometry().intersects(okOnPage), qPrintable(c->objectName()));
            }
        }
    }

    // The pace page: a display time chosen freely shows on the first page's
    // list as an entry of its own, with its unit; a time of the list is stored as
    // the list stores it; the wait for a click and the clock store only a choice.
    void paceChosenFreely()
    {
        program().LangIndex = 0; // German writes "0,5 s"
        {
            frmOpt w;
            auto* list = child<QComboBox>(w, "cmbTime");
            auto* spin = child<QDoubleSpinBox>(w, "spnDisplayTime");
            QCOMPARE(list->count(), 6);
            QCOMPARE(list->itemText(0), QStringLiteral("0,5 s"));
            QCOMPARE(list->itemText(5), QStringLiteral("5 s"));
            QCOMPARE(spin->value(), 1.0);
            QVERIFY(!store.values.contains("WaitForClick"));
            QVERIFY(!store.values.contains("ShowClock"));
            QVERIFY(!store.values.contains("DisplaySeconds"));
            spin->setValue(7.5);
            QCOMPARE(program().DisplayTime, 7.5);
            QCOMPARE(store.values.value("DisplaySeconds"), QStringLiteral("7.5"));
            QCOMPARE(store.values.value("wTime"), QStringLiteral("1")); // the list's stays for an older reader
            QCOMPARE(list->currentIndex(), 6);
            QCOMPARE(list->currentText(), QStringLiteral("7,5 s"));
            child<WrapCheckBox>(w, "chkWaitClick")->click();
            child<WrapCheckBox>(w, "chkClock")->click();
            QVERIFY(program().WaitForClick);
            QVERIFY(!program().ClockShown);
            QCOMPARE(store.values.value("WaitForClick"), QStringLiteral("-1"));
            QCOMPARE(store.values.value("ShowClock"), QStringLiteral("0"));
        }
        {
            // Opened again: the free time is the list's entry, nothing stored anew.
            frmOpt again;
            auto* list = child<QComboBox>(again, "cmbTime");
            QCOMPARE(list->currentText(), QStringLiteral("7,5 s"));
            QCOMPARE(store.values.value("DisplaySeconds"), QStringLiteral("7.5"));
            QVERIFY(child<WrapCheckBox>(again, "chkWaitClick")->isChecked());
            // A time of the list lets the free one go.
            list->setCurrentIndex(2);
            QCOMPARE(program().DisplayTime, 2.0);
            QCOMPARE(store.values.value("wTime"), QStringLiteral("2"));
            QCOMPARE(store.values.value("DisplaySeconds"), QString());
            QCOMPARE(child<QDoubleSpinBox>(again, "spnDisplayTime")->value(), 2.0);
            // The spin box on a list's time selects that entry.
            child<QDoubleSpinBox>(again, "spnDisplayTime")->setValue(3.0);
            QCOMPARE(list->currentIndex(), 3);
            QCOMPARE(store.values.value("wTime"), QStringLiteral("3"));
            QCOMPARE(store.values.value("DisplaySeconds"), QString());
        }
        // Read back as the next start reads it.
        store.values.insert("DisplaySeconds", "9.5");
        resetProgramState();
        program().MaxBoardSize = 6;
        Procedure p{"frmQuendo", "Form_Load"};
        QVERIFY(loadSettings(p, LoadContext{1024, {}, {}}));
        QCOMPARE(program().DisplayTime, 9.5);
        QVERIFY(program().WaitForClick);
        QVERIFY(!program().ClockShown);
    }

    void activationSetsTexts()
    {
        program().LangIndex = 6;
        frmOpt w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(child<QLabel>(w, "Label_0")->text(), QStringLiteral("&Joueurs\u00A0:"));
        QCOMPARE(child<WrapCheckBox>(w, "chkSwap")->caption(), QStringLiteral("É&changer les cartes ratées"));
        // What screen readers call the controls: the name boxes by their player,
        // the lists by the labels they belong to.
        QAccessibleInterface* name = QAccessible::queryAccessibleInterface(child<QLineEdit>(w, "txtSpieler_2"));
        QCOMPARE(name->text(QAccessible::Name), QStringLiteral("Nom du joueur 3"));
        QAccessibleInterface* size = QAccessible::queryAccessibleInterface(child<QComboBox>(w, "cmbSize"));
        const auto labels = size->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Taille du jeu\u00A0:"));
        QAccessibleInterface* swap = QAccessible::queryAccessibleInterface(child<WrapCheckBox>(w, "chkSwap"));
        QCOMPARE(swap->text(QAccessible::Name), QStringLiteral("Échanger les cartes ratées"));
    }

    // Every caption shows its whole text at its place, in every language.
    void captionsFit_data()
    {
        QTest::addColumn<int>("lang");
        for (int lang : {0, 1, 3, 5, 6})
            QTest::addRow("language %d", lang) << lang;
    }
    void captionsFit()
    {
        QFETCH(int, lang);
        program().LangIndex = std::int16_t(lang);
        frmOpt w;
        w.show();
        // Each page's captions, read while that page is shown and laid out.
        const QList<QPair<int, QStringList>> onPages{
            {frmOpt::GamePage, {"Label_0", "Label_1", "Label_2", "chkRemove", "chkSwap"}},
            {frmOpt::PlayersPage, {"lblSeat_0", "lblSeat_3"}},
            {frmOpt::PacePage, {"lblDisplayTime", "chkWaitClick", "lblPaceNote", "chkClock", "chkSuggest"}},
            {frmOpt::PairsPage, {"lblPairKind", "lblSecondLanguage"}},
            {frmOpt::LookPage, {"chkAnimation", "chkBigCards", "lblSwitchAccess", "lblScanTime", "lblSecondSwitch"}},
        };
        QList<QLabel*> labels;
        for (const auto& [page, names] : onPages) {
            w.showPage(page);
            if (QLayout* l = child<QStackedWidget>(w, "stkPages")->currentWidget()->layout())
                l->activate();
            for (const QString& name : names) {
                QWidget* c = child<QWidget>(w, name);
                auto* box = qobject_cast<WrapCheckBox*>(c);
                labels << (box ? box->captionLabel() : qobject_cast<QLabel*>(c));
            }
            for (QLabel* l : labels.mid(labels.size() - names.size())) {
                QVERIFY(!l->text().isEmpty());
                QString shown = l->text();
                shown.remove(QLatin1Char('&'));
                const QFontMetrics fm(l->font());
                // The wrapped text's height fits the label, and no single word is wider than it.
                const QRect needed = fm.boundingRect(QRect(0, 0, l->contentsRect().width(), 10000),
                                                     l->wordWrap() ? Qt::TextWordWrap : 0, shown);
                QVERIFY2(needed.height() <= l->contentsRect().height(),
                         qPrintable(QStringLiteral("%1 needs %2 px").arg(shown).arg(needed.height())));
                for (const QString& word : shown.split(QLatin1Char(' ')))
                    QVERIFY2(fm.horizontalAdvance(word) <= l->contentsRect().width(), qPrintable(word));
            }
        }
        w.showPage(frmOpt::GamePage);
        // The player-count list covers the right of its label from the second
        // line on, so that caption must take one line.
        QLabel* players = labels.first();
        QString caption = players->text();
        caption.remove(QLatin1Char('&'));
        QVERIFY2(QFontMetrics(players->font()).horizontalAdvance(caption) <= players->contentsRect().width(),
                 qPrintable(caption));
    }

    // Who plays each seat: shown from the values, stored the moment it changes,
    // greyed with the seat's name box; a seat keeps its choice while it has no player.
    void computerChoices()
    {
        ProgramState& s = program();
        s.Computer = {0, 3, 0, 1};
        s.NumPlayers = 2;
        {
            frmOpt w;
            const QStringList person{GetLang(text::Person), GetLang(text::ComputerEasy), GetLang(text::ComputerMedium),
                                     GetLang(text::ComputerHard)};
            for (int i = 0; i < 4; ++i) {
                auto* c = child<QComboBox>(w, QStringLiteral("cmbComputer_%1").arg(i));
                QCOMPARE(c->count(), 4);
                for (int k = 0; k < 4; ++k)
                    QCOMPARE(c->itemText(k), person[k]);
                QCOMPARE(c->currentIndex(), int(s.Computer[std::size_t(i)]));
                QCOMPARE(c->isEnabled(), i < 2);
                QCOMPARE(store.values.value(QStringLiteral("Computer%1").arg(i + 1)),
                         QString::number(s.Computer[std::size_t(i)]));
            }
            child<QComboBox>(w, "cmbComputer_0")->setCurrentIndex(2);
            QCOMPARE(int(s.Computer[0]), 2);
            QCOMPARE(store.values.value("Computer1"), QStringLiteral("2"));
            child<QComboBox>(w, "cmbSpieler")->setCurrentIndex(3);
            QVERIFY(child<QComboBox>(w, "cmbComputer_3")->isEnabled());
            child<QComboBox>(w, "cmbSpieler")->setCurrentIndex(0);
            QVERIFY(!child<QComboBox>(w, "cmbComputer_1")->isEnabled());
            QCOMPARE(child<QComboBox>(w, "cmbComputer_1")->currentIndex(), 3);
        }
        // Read back as the next start reads it.
        resetProgramState();
        s.MaxBoardSize = 6;
        Procedure p{"frmQuendo", "Form_Load"};
        QVERIFY(loadSettings(p, LoadContext{1024, {}, {}}));
        QCOMPARE(s.Computer, (std::array<std::int16_t, 4>{2, 3, 0, 1}));
        QCOMPARE(child<QComboBox>(frmOpt(), "cmbComputer_0")->currentIndex(), 2);
    }

    // The kinds of pairs: each choice stored at once; the second language only
    // for translations, never the game's own; spoken words only with a voice,
    // and a photo set without names plays equal pictures only.
    void pairKinds()
    {
        frmOpt w;
        w.show();
        auto* kinds = child<QComboBox>(w, "cmbPairKind");
        auto* second = child<QComboBox>(w, "cmbSecondLanguage");
        auto* note = child<QLabel>(w, "lblPairNote");
        // No speech synthesizer is installed in this test: three kinds, and the reason.
        QCOMPARE(kinds->count(), 3);
        QCOMPARE(kinds->findData(3), -1);
        QCOMPARE(note->text(), GetLang(text::SpeechMissing));
        QCOMPARE(kinds->currentData().toInt(), 0);
        QVERIFY(!second->isEnabled());
        kinds->setCurrentIndex(kinds->findData(2));
        QCOMPARE(store.values.value("PairKind"), QStringLiteral("2"));
        QCOMPARE(program().PairKind, 2);
        QVERIFY(second->isEnabled());
        QCOMPARE(second->count(), 4);
        QCOMPARE(second->findData(0), -1); // German is the game's language here
        second->setCurrentIndex(second->findData(6));
        QCOMPARE(store.values.value("SecondLanguage"), QStringLiteral("6"));
        QCOMPARE(program().SecondLanguage, 6);
        w.close();

        // A photo set without a names file: equal pictures only, and why.
        QTemporaryDir dir;
        program().ThemeNo = 99;
        program().CsFile = dir.filePath(QStringLiteral("cardset_family.png"));
        frmOpt photos;
        auto* k2 = child<QComboBox>(photos, "cmbPairKind");
        QCOMPARE(k2->count(), 1);
        QCOMPARE(child<QLabel>(photos, "lblPairNote")->text(), GetLang(text::NamesMissing));
        // The stored choice waits for a set that can play it.
        QCOMPARE(program().PairKind, 2);
        QCOMPARE(store.values.value("PairKind"), QStringLiteral("2"));
    }

    // The players' list: a seat takes a listed player's name, the first seat
    // their settings too; a new player joins the list with the settings in
    // force; what the first seat's player changes follows them; a damaged
    // entry is named and left out.
    void playersFromTheList()
    {
        players::Player anna;
        anna.name = QStringLiteral("Anna");
        anna.key = players::playerKey(anna.name);
        players::Player ben;
        ben.name = QStringLiteral("Ben");
        ben.key = players::playerKey(ben.name);
        ben.displayTime = 7.5;
        ben.untilClick = true;
        ben.clockShown = false;
        players::savePlayers({anna, ben});
        QFile f(players::playersFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        bytes.replace("\"players\": [", "\"players\": [{\"name\": \"Bad\\u0007\", \"key\": \"0123456789abcdef\"},");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ScriptedDialogs dialogs;
        frmOpt w;
        w.show();
        w.showPage(frmOpt::PlayersPage);
        auto* seat0 = child<QComboBox>(w, "cmbPlayer_0");
        // Anna is typed on the first seat and listed: her entry is shown; Cleo is only typed.
        QCOMPARE(seat0->currentText(), QStringLiteral("Anna"));
        QCOMPARE(child<QComboBox>(w, "cmbPlayer_2")->currentIndex(), 0);
        QVERIFY(child<QLabel>(w, "lblPlayersNote")
                    ->text()
                    .contains(QStringLiteral("Entry 1: a name with control characters")));
        QCOMPARE(seat0->count(), 4); // as typed, Anna, Ben, a new one
        // Ben takes the first seat: his name, and his pace.
        seat0->setCurrentIndex(seat0->findText(QStringLiteral("Ben")));
        QCOMPARE(nameBox(w, 0)->text(), QStringLiteral("Ben"));
        QCOMPARE(program().DisplayTime, 7.5);
        QVERIFY(program().WaitForClick);
        QVERIFY(!program().ClockShown);
        QCOMPARE(store.values.value("DisplaySeconds"), QStringLiteral("7.5"));
        // Typing a listed name on another seat shows that player there.
        nameBox(w, 1)->setText(QStringLiteral("anna"));
        QCOMPARE(child<QComboBox>(w, "cmbPlayer_1")->currentText(), QStringLiteral("Anna"));
        // A new player on the first seat, with the settings in force now.
        dialogs.inputAnswers = {QStringLiteral("  Zoë ")};
        seat0->setCurrentIndex(seat0->count() - 1);
        QCOMPARE(nameBox(w, 0)->text(), QStringLiteral("Zoë"));
        QCOMPARE(seat0->currentText(), QStringLiteral("Zoë"));
        // The first seat's changes follow Zoë, not Ben.
        child<QDoubleSpinBox>(w, "spnDisplayTime")->setValue(4.5);
        w.setPicture(0, players::motifPicture(8, 5));
        const players::PlayersRead kept = players::loadPlayers();
        // The damaged entry is still in the file, as it was, and still named.
        QCOMPARE(kept.problems.size(), 1);
        QVERIFY(kept.problems.first().endsWith(QStringLiteral(": a name with control characters")));
        QCOMPARE(kept.players.size(), 3);
        const players::Player* zoe = players::playerNamed(kept.players, QStringLiteral("Zoë"));
        QVERIFY(zoe);
        QCOMPARE(zoe->displayTime, std::make_optional(4.5));
        QCOMPARE(zoe->untilClick, std::make_optional(true));
        QCOMPARE(zoe->picture, QStringLiteral("motif:8:5"));
        QCOMPARE(players::playerNamed(kept.players, QStringLiteral("Ben"))->displayTime, std::make_optional(7.5));
        // A name that cannot be used is refused and says why; nothing is added.
        dialogs.inputAnswers = {QStringLiteral("ben")};
        seat0->setCurrentIndex(seat0->count() - 1);
        QCOMPARE(dialogs.messages.last().text, GetLang(text::NameNotAllowed));
        QCOMPARE(players::loadPlayers().players.size(), 3);
        QCOMPARE(nameBox(w, 0)->text(), QStringLiteral("Zoë"));
    }

    // A failing store is reported under the dialog's name, not thrown through Qt.
    void failuresGoToTheReporter()
    {
        program().NumPlayers = 7;
        program().BoardSize = 9;
        {
            frmOpt w;
        }
        QCOMPARE(reporter->reports.size(), 3);
        for (const Report& r : reporter->reports) {
            QCOMPARE(r.module, QStringLiteral("frmOpt"));
            QCOMPARE(r.procedure, QStringLiteral("Form_Load"));
        }
        reporter->reports.clear();
    }
};

QTEST_MAIN(TestFrmOpt)
#include "test_frmopt.moc"
