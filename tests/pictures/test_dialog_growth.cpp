// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs grow with a large screen: by the screen's factor, never beyond
// the available area, never smaller than designed; at 1024 pixels and below,
// or with cards of the classic size, a dialog keeps its design.

#include "game/GameState.h"
#include "pictures/DialogGrowth.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace quendo;

class TestDialogGrowth : public QObject {
    Q_OBJECT
private slots:
    void growth_data();
    void growth();
    void designKeptOnASmallScreen_data();
    void designKeptOnASmallScreen();
};

void TestDialogGrowth::growth_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("factor");
    QTest::newRow("1024: as designed") << 1024 << QSize(382, 440) << QSize(1024, 740) << 1.0;
    QTest::newRow("800: never smaller") << 800 << QSize(342, 258) << QSize(800, 570) << 1.0;
    QTest::newRow("1920: like the panel") << 1920 << QSize(342, 258) << QSize(1920, 1050) << 1.875;
    QTest::newRow("3840: like the panel") << 3840 << QSize(382, 440) << QSize(3840, 2110) << 3.75;
    // A tall dialog on a wide, low screen: what the height allows.
    QTest::newRow("the screen's height binds") << 2560 << QSize(400, 600) << QSize(2560, 1050) << 1.75;
    QTest::newRow("the screen's width binds") << 3840 << QSize(1200, 300) << QSize(2400, 2000) << 2.0;
}

void TestDialogGrowth::growth()
{
    QFETCH(int, screen);
    QFETCH(QSize, dialog);
    QFETCH(QSize, available);
    QFETCH(double, factor);
    QCOMPARE(dialogGrowth(screen, dialog, available), factor);
}

void TestDialogGrowth::designKeptOnASmallScreen_data()
{
    QTest::addColumn<bool>("bigCards");
    QTest::newRow("cards that fit the screen") << true;
    QTest::newRow("classic cards") << false;
}

void TestDialogGrowth::designKeptOnASmallScreen()
{
    QFETCH(bool, bigCards);
    // The offscreen platform's screen is 800 pixels wide: nothing grows.
    QVERIFY(QGuiApplication::primaryScreen()->size().width() <= 1024);
    program().BigCards = bigCards;
    QDialog d;
    d.setFixedSize(342, 226);
    auto* label = new QLabel(QStringLiteral("Spieler"), &d);
    label->setGeometry(8, 16, 97, 33);
    const QFont font = label->font();
    growWithScreen(&d);
    QCOMPARE(d.size(), QSize(342, 226));
    QCOMPARE(label->geometry(), QRect(8, 16, 97, 33));
    QCOMPARE(label->font(), font);
}

QTEST_MAIN(TestDialogGrowth)
#include "test_dialog_growth.moc"
