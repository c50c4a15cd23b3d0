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
#include "support/Fakes.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

class TestFrmOpt : public QObject {
    Q_OBJECT
    MemorySettingsStore store;
    std::unique_ptr<ScriptedReporter> reporter;

    template <typename T>
    static T* child(const QWidget& w, const QString& name)
    {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    static QLineEdit* nameBox(const QWidget& w, int i) { return child<QLineEdit>(w, QStringLiteral("txtSpieler_%1").arg(i)); }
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
        // Cards that fit the screen: off gives the classic sizes, stored as 0.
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
        auto* box = child<WrapCheckBox>(w, "chkAnimation");
        QCOMPARE(box->isChecked(), inUse);
        QVERIFY(!store.values.contains("Animation"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(program().Animation, !inUse);
        QCOMPARE(store.values.value("Animation"), inUse ? QStringLiteral("0") : QStringLiteral("1"));
        // It lies inside the dialog and clear of every other control.
        QVERIFY(w.rect().contains(box->geometry()));
        for (QWidget* other : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != box)
                QVERIFY2(!other->geometry().intersects(box->geometry()), qPrintable(other->objectName()));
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
        // Each name, then who plays it; the kind of pairs after the board size
        // (its second language only for translations); the motion and the cards' size last.
        const QStringList expected{"OK",           "txtSpieler_0",  "cmbComputer_0", "txtSpieler_1",  "cmbComputer_1",
                                   "txtSpieler_2", "cmbComputer_2", "txtSpieler_3",  "cmbComputer_3", "chkRemove",
                                   "cmbSize",      "cmbPairKind",   "cmbTime",       "chkSwap",       "cmbSpieler",
                                   "chkAnimation", "chkBigCards"};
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

    // The dialog keeps its size; the cards' box lies inside it, over no other control.
    void bigCardsBoxFitsTheDialog()
    {
        frmOpt w;
        QCOMPARE(w.height(), 226 + 32); // the motion box's row under the frame
        auto* big = child<WrapCheckBox>(w, "chkBigCards");
        QVERIFY(w.rect().contains(big->geometry()));
        for (QWidget* other : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != big && !other->isWindow())
                QVERIFY2(!other->geometry().intersects(big->geometry()), qPrintable(other->objectName()));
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
        QList<QLabel*> labels{child<QLabel>(w, "Label_0"),
                              child<QLabel>(w, "Label_1"),
                              child<QLabel>(w, "Label_2"),
                              child<WrapCheckBox>(w, "chkRemove")->captionLabel(),
                              child<WrapCheckBox>(w, "chkSwap")->captionLabel(),
                              child<WrapCheckBox>(w, "chkAnimation")->captionLabel(),
                              child<WrapCheckBox>(w, "chkBigCards")->captionLabel()};
        for (QLabel* l : labels) {
            QVERIFY(!l->text().isEmpty());
            QString shown = l->text();
            shown.remove(QLatin1Char('&'));
            const QFontMetrics fm(l->font());
            // The wrapped text's height fits the label, and no single word is wider than it.
            const QRect needed = fm.boundingRect(QRect(0, 0, l->contentsRect().width(), 10000),
                                                 Qt::TextWordWrap, shown);
            QVERIFY2(needed.height() <= l->contentsRect().height(),
                     qPrintable(QStringLiteral("%1 needs %2 px").arg(shown).arg(needed.height())));
            for (const QString& word : shown.split(QLatin1Char(' ')))
                QVERIFY2(fm.horizontalAdvance(word) <= l->contentsRect().width(), qPrintable(word));
        }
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

    // The choices sit beside the names inside the frame, which grew by their
    // width, and the controls on the right moved along; nothing is cut.
    void dialogGrowsByTheChoices_data()
    {
        QTest::addColumn<int>("lang");
        for (int lang : {0, 1, 3, 5, 6})
            QTest::addRow("language %d", lang) << lang;
    }
    void dialogGrowsByTheChoices()
    {
        QFETCH(int, lang);
        program().LangIndex = std::int16_t(lang);
        frmOpt w;
        w.show();
        auto* frame = child<QFrame>(w, "fraNamen");
        auto* first = child<QComboBox>(w, "cmbComputer_0");
        // The column of the kinds of pairs on the right comes on top of the choices' growth.
        auto* kinds = child<QComboBox>(w, "cmbPairKind");
        const int grow = w.width() - 342 - (kinds->width() + 12);
        QVERIFY(grow > 0);
        QCOMPARE(frame->width(), 145 + grow);
        QCOMPARE(kinds->x(), 342 + grow);
        QVERIFY(kinds->width() >= kinds->sizeHint().width());
        QCOMPARE(child<QComboBox>(w, "cmbSize")->x(), 280 + grow);
        QCOMPARE(child<QPushButton>(w, "OK")->x(), 248 + grow);
        QCOMPARE(w.height(), 226 + 32); // the design's, and the motion box's row under the frame
        for (int i = 0; i < 4; ++i) {
            auto* c = child<QComboBox>(w, QStringLiteral("cmbComputer_%1").arg(i));
            const QRect name = nameBox(w, i)->geometry();
            QVERIFY(c->geometry().left() > name.right());
            QVERIFY(c->geometry().right() < frame->width() - 2);
            QCOMPARE(c->geometry().center().y(), name.center().y());
            QVERIFY(c->width() >= c->sizeHint().width());
        }
        // No wider than the longest choice needs.
        QVERIFY(grow <= first->sizeHint().width() + 8);
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(QRect(QPoint(0, 0), w.size()).contains(c->geometry()), qPrintable(c->objectName()));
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
