// SPDX-License-Identifier: GPL-3.0-or-later
// The theme table: every board of the layout table, the scaling rules and the
// picture sizes the strips are cut by.
#include "game/Themes.h"

#include <QTest>

using namespace quendo;

// Every check calls the theme table functions directly and no window is shown, which is why the
// file ends with QTEST_GUILESS_MAIN.
class TestThemes : public QObject {
    Q_OBJECT
private slots:
    void boards_data();
    void boards();
    void everyBoardHoldsWholePairs();
    void scaling_data();
    void scaling();
    void cellsAreWhole();
    void unknownThemes();
};

// Each row pairs a theme number and a size index s with the expected columns and rows. The index
// counts from zero, so the row named "size 6" passes s = 5. Theme 99 is the user theme, as the row
// name says.
void TestThemes::boards_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::newRow("theme 1 size 1") << 1 << 0 << 4 << 3;
    QTest::newRow("theme 1 size 6") << 1 << 5 << 9 << 8;
    QTest::newRow("user size 3") << 99 << 2 << 6 << 5;
    QTest::newRow("theme 2 size 5") << 2 << 4 << 8 << 7;
    QTest::newRow("theme 2 size 6") << 2 << 5 << 10 << 7;
    QTest::newRow("theme 3 size 1") << 3 << 0 << 3 << 4;
    QTest::newRow("theme 5 size 6") << 5 << 5 << 8 << 9;
    QTest::newRow("theme 10 size 3") << 10 << 2 << 5 << 6;
    QTest::newRow("theme 10 size 4") << 10 << 3 << 5 << 8;
    QTest::newRow("theme 16 size 6") << 16 << 5 << 7 << 10;
    QTest::newRow("theme 12 size 2") << 12 << 1 << 5 << 4;
}

void TestThemes::boards()
{
    QFETCH(int, theme);
    QFETCH(int, s);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QCOMPARE(boardCols(theme, s), cols);
    QCOMPARE(boardRows(theme, s), rows);
}

// Loops over every theme number from 1 to kThemeCount and every size index below kBoardSizes. Each
// board's piece count must be even, so that it splits into pairs, and must be at most 72. On
// failure, the QVERIFY2 message names the theme and the size.
void TestThemes::everyBoardHoldsWholePairs()
{
    for (int n = 1; n <= kThemeCount; ++n)
        for (int s = 0; s < kBoardSizes; ++s) {
            const int pieces = boardCols(n, s) * boardRows(n, s);
            QVERIFY2(pieces % 2 == 0 && pieces <= 72, qPrintable(QStringLiteral("theme %1 s %2").arg(n).arg(s)));
        }
}

// stripIsScaled takes the theme, size and window width, but stripScaleTarget takes only theme and
// width. The rows at 900 and 899 place the limit: 900 still counts as wide. The two tile rows show
// a narrow window getting a larger target (800x400) than a wide one (640x320).
void TestThemes::scaling_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<QSize>("target");
    QTest::newRow("wide small board") << 1 << 3 << 1024 << false << QSize(700, 280);
    QTest::newRow("wide large board") << 1 << 4 << 1024 << true << QSize(700, 280);
    QTest::newRow("exactly 900 is wide") << 1 << 3 << 900 << false << QSize(700, 280);
    QTest::newRow("narrow") << 1 << 2 << 899 << true << QSize(700, 280);
    QTest::newRow("house one size earlier") << 2 << 3 << 1024 << true << QSize(700, 280);
    QTest::newRow("house narrow") << 2 << 1 << 800 << true << QSize(700, 280);
    QTest::newRow("fish") << 3 << 4 << 1024 << true << QSize(700, 210);
    QTest::newRow("flags") << 5 << 2 << 800 << true << QSize(700, 210);
    QTest::newRow("trains") << 10 << 4 << 1024 << true << QSize(1125, 148);
    QTest::newRow("dominoes") << 16 << 1 << 800 << false << QSize(1125, 148);
    QTest::newRow("tiles wide") << 12 << 5 << 1024 << true << QSize(640, 320);
    QTest::newRow("tiles narrow grow") << 12 << 2 << 800 << true << QSize(800, 400);
    QTest::newRow("user") << 99 << 4 << 1280 << true << QSize(700, 280);
}

void TestThemes::scaling()
{
    QFETCH(int, theme);
    QFETCH(int, s);
    QFETCH(int, width);
    QFETCH(bool, scaled);
    QFETCH(QSize, target);
    QCOMPARE(stripIsScaled(theme, s, width), scaled);
    QCOMPARE(stripScaleTarget(theme, width), target);
}

// Each built-in strip must divide exactly into kStripColumns by kStripRows cells, so cell() times
// the grid gives back the strip size. The remaining lines spot-check single themes and the
// resource path pattern.
void TestThemes::cellsAreWhole()
{
    for (const ThemeInfo& t : builtInThemes()) {
        QCOMPARE(t.cell().width() * kStripColumns, t.strip.width());
        QCOMPARE(t.cell().height() * kStripRows, t.strip.height());
        QVERIFY(!t.name().isEmpty());
    }
    QCOMPARE(themeInfo(12)->cell(), QSize(64, 80));
    QCOMPARE(themeInfo(10)->cell(), QSize(150, 50));
    QCOMPARE(themeInfo(7)->fill, BackgroundFill::Tiled);
    QCOMPARE(themeInfo(15)->background, QSize(30, 10));
    QCOMPARE(stripResource(7), QStringLiteral(":/pictures/strip_7.png"));
}

// Numbers outside the table give a null themeInfo, zero columns and no scaling, rather than
// throwing. The last line shows that a size index past the table also gives zero columns for a
// known theme.
void TestThemes::unknownThemes()
{
    for (int n : {0, 20, 98, 100, -1}) {
        QVERIFY(!themeInfo(n));
        QCOMPARE(boardCols(n, 0), 0);
        QVERIFY(!stripIsScaled(n, 5, 800));
    }
    QCOMPARE(boardCols(1, 6), 0);
}

QTEST_GUILESS_MAIN(TestThemes)
#include "test_themes.moc"
