// SPDX-License-Identifier: GPL-3.0-or-later
// The picture button from the keyboard: the focused button takes Space and
// Enter, the window's default button takes an Enter nobody else wanted.

#include "pictures/PictureButton.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace quendo;

namespace {
// A window with a default button, a second button and two text controls.
struct Window {
    // The dialog is the parent of both buttons and both text controls, so it deletes them with
    // itself.
    QDialog dialog;
    // The first argument is the index the button sends through clickedIndex: ok sends 1 and other
    // sends 0.
    PictureButton* ok = new PictureButton(1, &dialog);
    PictureButton* other = new PictureButton(0, &dialog);
    QLineEdit* line = new QLineEdit(&dialog);
    QPlainTextEdit* text = new QPlainTextEdit(&dialog);
    // The indexes of the buttons pressed, in the order they were pressed.
    QList<int> clicks;

    // Makes ok the default button and records every click of either button into clicks.
    Window()
    {
        ok->setDefault(true);
        for (PictureButton* b : {ok, other})
            QObject::connect(b, &PictureButton::clickedIndex, &dialog, [this](int i) { clicks << i; });
    }
    // Maps a row's focus name to its control; any name other than ok, other or line falls through
    // to the multi-line text.
    QWidget* widget(const QString& name)
    {
        if (name == "ok")
            return ok;
        if (name == "other")
            return other;
        if (name == "line")
            return line;
        return text;
    }
};
} // namespace

class TestPictureButton : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("clicks");
        QTest::newRow("Enter on the default button") << "ok" << int(Qt::Key_Return) << QList<int>{1};
        QTest::newRow("keypad Enter on the default button") << "ok" << int(Qt::Key_Enter) << QList<int>{1};
        QTest::newRow("Space on the default button") << "ok" << int(Qt::Key_Space) << QList<int>{1};
        QTest::newRow("Enter on another button presses that one") << "other" << int(Qt::Key_Return) << QList<int>{0};
        QTest::newRow("Space on another button") << "other" << int(Qt::Key_Space) << QList<int>{0};
        QTest::newRow("Enter in a line of text reaches the default") << "line" << int(Qt::Key_Return) << QList<int>{1};
        QTest::newRow("Enter in multi-line text stays there") << "text" << int(Qt::Key_Return) << QList<int>{};
        QTest::newRow("a letter presses nothing") << "ok" << int(Qt::Key_A) << QList<int>{};
    }
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QList<int>, clicks);
        Window w;
        // keyClick sends both the press and the release of the key to the chosen control.
        QTest::keyClick(w.widget(focus), Qt::Key(key));
        QCOMPARE(w.clicks, clicks);
    }

    // Enter reaches the default button only while it is enabled and set as default, and Ctrl+Enter
    // never reaches it.
    void defaultButtonOnlyWhileItCanBePressed()
    {
        Window w;
        w.ok->setEnabled(false);
        QTest::keyClick(w.line, Qt::Key_Return);
        w.ok->setEnabled(true);
        w.ok->setDefault(false);
        QTest::keyClick(w.line, Qt::Key_Return);
        // This single check covers both earlier presses, the one while disabled and the one while
        // not default.
        QCOMPARE(w.clicks, QList<int>{});
        w.ok->setDefault(true);
        QTest::keyClick(w.line, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.clicks, QList<int>{});
        QTest::keyClick(w.line, Qt::Key_Return);
        // Only the plain Enter, given once ok is enabled and default again, presses it.
        QCOMPARE(w.clicks, QList<int>{1});
    }
};

QTEST_MAIN(TestPictureButton)
#include "test_picture_button.moc"
