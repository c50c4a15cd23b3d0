// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's standard buttons follow the game's language, back and forth.

#include "language/QtLanguage.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace quendo;

// buttonText builds a message box with four standard buttons and returns one button's text without
// its & access-key markers.
class TestQtLanguage : public QObject {
    Q_OBJECT
    static QString buttonText(QMessageBox::StandardButton which)
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(which)->text().remove(QLatin1Char('&'));
    }

private slots:
    // English is restored after each test function, so later tests start from the same language.
    void cleanup() { applyQtLanguage(1); }

    // The indices used are 0 German, 1 English, 3 Italian, 5 Spanish and 6 French. Index 9 falls
    // back to English, and applyQtLanguage still reports success for it.
    void standardButtons_data()
    {
        QTest::addColumn<int>("langIndex");
        QTest::addColumn<QStringList>("yesNoCancel");
        QTest::newRow("German") << 0 << QStringList{"Ja", "Nein", "Abbrechen"};
        QTest::newRow("English") << 1 << QStringList{"Yes", "No", "Cancel"};
        QTest::newRow("Italian") << 3 << QStringList{"Sì", "No", "Annulla"};
        QTest::newRow("Spanish") << 5 << QStringList{"Sí", "No", "Cancelar"};
        QTest::newRow("French") << 6 << QStringList{"Oui", "Non", "Annuler"};
        QTest::newRow("an unknown index speaks English") << 9 << QStringList{"Yes", "No", "Cancel"};
    }
    void standardButtons()
    {
        QFETCH(int, langIndex);
        QFETCH(QStringList, yesNoCancel);
        // From another language first, so a switch is what is checked.
        QVERIFY(applyQtLanguage(langIndex == 0 ? 6 : 0));
        QVERIFY(applyQtLanguage(langIndex));
        QCOMPARE(buttonText(QMessageBox::Yes), yesNoCancel[0]);
        QCOMPARE(buttonText(QMessageBox::No), yesNoCancel[1]);
        QCOMPARE(buttonText(QMessageBox::Cancel), yesNoCancel[2]);
    }

    void inputBoxSpeaksGerman()
    {
        QVERIFY(applyQtLanguage(0));
        QInputDialog dlg;
        dlg.setInputMode(QInputDialog::TextInput);
        dlg.show(); // the buttons are made when the box is shown
        QStringList texts;
        // Every push button in the dialog is collected and the list sorted, so layout order does
        // not affect the comparison.
        for (const QPushButton* b : dlg.findChildren<QPushButton*>())
            texts << b->text().remove(QLatin1Char('&'));
        texts.sort();
        QCOMPARE(texts, (QStringList{"Abbrechen", "OK"}));
    }
};

// QTEST_MAIN, not the GUI-less form, because the tests build widgets.
QTEST_MAIN(TestQtLanguage)
#include "test_qt_language.moc"
