// SPDX-License-Identifier: GPL-3.0-or-later
// Card-set preparation and backgrounds: which strip, when and to what it is
// scaled, the 10 x 4 cut with fractional cells, the user's files and their
// fallbacks, and the bounds of the tiled backgrounds.

#include "errors/QuendoError.h"
#include "game/Themes.h"
#include "pictures/Background.h"
#include "pictures/CardSet.h"
#include "support/Fixtures.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo;
using namespace quendo::test;

namespace {
// Cell i painted in a colour of its own, so every cut can be checked.
QColor cellColour(int i) { return QColor::fromHsv((i * 37) % 360, 255, 120 + (i % 3) * 60); }

QImage testStrip(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    for (int i = 0; i < 40; ++i) {
        const int x0 = (i % 10) * size.width() / 10, x1 = (i % 10 + 1) * size.width() / 10;
        const int y0 = (i / 10) * size.height() / 4, y1 = (i / 10 + 1) * size.height() / 4;
        p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), cellColour(i));
    }
    return img;
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

} // namespace

class TestCardSet : public QObject {
    Q_OBJECT
private slots:
    void scaling_data();
    void scaling();
    void largeUserStripTakesTheBuiltInSize_data();
    void largeUserStripTakesTheBuiltInSize();
    void cellSizes_data();
    void cellSizes();
    void cutsTenByFour_data();
    void cutsTenByFour();
    void tooSmallStripIsAnError();
    void userStripAndFallbacks();
    void unknownThemeHasNoPictures();
    void tiling_data();
    void tiling();
    void stretchedLeavesThePanelOut();
};

void TestCardSet::scaling_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("prepared");
    const QSize natural(1000, 400);
    QTest::newRow("wide, size 4 keeps") << 1 << 3 << 1024 << natural;
    QTest::newRow("wide, size 5 scales") << 1 << 4 << 1024 << QSize(700, 280);
    QTest::newRow("900 uses the wide rule") << 1 << 3 << 900 << natural;
    QTest::newRow("899 uses the narrow rule") << 1 << 2 << 899 << QSize(700, 280);
    QTest::newRow("narrow, size 2 keeps") << 1 << 1 << 800 << natural;
    QTest::newRow("house one size earlier, wide") << 2 << 3 << 1024 << QSize(700, 280);
    QTest::newRow("house keeps size 3 wide") << 2 << 2 << 1024 << natural;
    QTest::newRow("house one size earlier, narrow") << 2 << 1 << 800 << QSize(700, 280);
    QTest::newRow("fish") << 3 << 4 << 1024 << QSize(700, 210);
    QTest::newRow("flags") << 5 << 5 << 1024 << QSize(700, 210);
    QTest::newRow("trains") << 10 << 4 << 1024 << QSize(1125, 148);
    QTest::newRow("dominoes") << 16 << 5 << 1920 << QSize(1125, 148);
    QTest::newRow("tiles wide keep 640") << 12 << 4 << 1024 << QSize(640, 320);
    QTest::newRow("tiles narrow grow to 800") << 12 << 2 << 800 << QSize(800, 400);
    QTest::newRow("user") << 99 << 5 << 1920 << QSize(700, 280);
}

void TestCardSet::scaling()
{
    QFETCH(int, theme);
    QFETCH(int, size);
    QFETCH(int, width);
    QFETCH(QSize, prepared);
    const QSize natural = theme == 12 ? QSize(640, 320) : QSize(1000, 400);
    QSize expected = prepared == QSize(1000, 400) ? natural : prepared;
    QCOMPARE(preparedStripSize(theme, size, width, natural), expected);
}

void TestCardSet::largeUserStripTakesTheBuiltInSize_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("prepared");
    QTest::newRow("photo set, small board") << 99 << 0 << QSize(2560, 1024) << QSize(1000, 400);
    QTest::newRow("photo set, scaled board") << 99 << 4 << QSize(2560, 1024) << QSize(700, 280);
    QTest::newRow("wide cells keep their shape") << 99 << 1 << QSize(3000, 1000) << QSize(1000, 333);
    QTest::newRow("smaller user strip as it is") << 99 << 1 << QSize(800, 320) << QSize(800, 320);
    QTest::newRow("built-in theme untouched") << 10 << 0 << QSize(1500, 200) << QSize(1500, 200);
}

// A photo set's 256-pixel cells are shown at the built-in cell size (sharper
// on a dense screen), never at 256 window pixels, where they would overlap.
void TestCardSet::largeUserStripTakesTheBuiltInSize()
{
    QFETCH(int, theme);
    QFETCH(int, size);
    QFETCH(QSize, strip);
    QFETCH(QSize, prepared);
    QCOMPARE(preparedStripSize(theme, size, 1920, strip), prepared);
    CardSet set;
    QImage big(strip, QImage::Format_RGB32);
    big.fill(Qt::gray);
    set.prepare(big, prepared, 2.0);
    QCOMPARE(set.cellSize(), cellSizeFor(prepared));
    QCOMPARE(set.cell(kBackCell).size(), cellSizeFor(prepared) * 2); // device pixels at twice the density
}

void TestCardSet::cellSizes_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("cell");
    QTest::newRow("700 x 280") << QSize(700, 280) << QSize(70, 70);
    QTest::newRow("700 x 210: 52.5 high") << QSize(700, 210) << QSize(70, 52);
    QTest::newRow("1125 x 148: 112.5 wide") << QSize(1125, 148) << QSize(112, 37);
    QTest::newRow("1500 x 200") << QSize(1500, 200) << QSize(150, 50);
    QTest::newRow("800 x 400") << QSize(800, 400) << QSize(80, 100);
    QTest::newRow("odd user strip") << QSize(1035, 406) << QSize(104, 102);
}

void TestCardSet::cellSizes()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, cell);
    QCOMPARE(cellSizeFor(strip), cell);
}

void TestCardSet::cutsTenByFour_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("prepared");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("unscaled") << QSize(1000, 400) << QSize(1000, 400) << 1.0;
    QTest::newRow("scaled 700 x 280") << QSize(1000, 400) << QSize(700, 280) << 1.0;
    QTest::newRow("fractional 700 x 210") << QSize(1000, 300) << QSize(700, 210) << 1.0;
    QTest::newRow("fractional 1125 x 148") << QSize(1500, 200) << QSize(1125, 148) << 1.0;
    QTest::newRow("high density") << QSize(1000, 400) << QSize(700, 280) << 2.0;
    QTest::newRow("fractional density") << QSize(1000, 300) << QSize(700, 210) << 1.25;
    QTest::newRow("odd user strip") << QSize(1003, 401) << QSize(1003, 401) << 1.0;
}

// Every cell holds its own picture, all cells have one size, and on a
// high-density screen the cells carry the extra pixels.
void TestCardSet::cutsTenByFour()
{
    QFETCH(QSize, source);
    QFETCH(QSize, prepared);
    QFETCH(qreal, dpr);
    CardSet set;
    set.prepare(testStrip(source), prepared, dpr);
    const QSize cell = cellSizeFor(prepared);
    QCOMPARE(set.cellSize(), cell);
    for (int i = 0; i < 40; ++i) {
        const QPixmap& p = set.cell(i);
        QCOMPARE(p.devicePixelRatio(), dpr);
        QCOMPARE(p.width(), int(std::lround(cell.width() * dpr)));
        QCOMPARE(p.height(), int(std::lround(cell.height() * dpr)));
        const QImage img = p.toImage();
        // Centre and a point near each corner lie inside the cell's own colour.
        for (QPoint pt : {QPoint(img.width() / 2, img.height() / 2), QPoint(img.width() / 5, img.height() / 5),
                          QPoint(img.width() * 4 / 5, img.height() * 4 / 5)})
            QVERIFY2(near(img.pixelColor(pt), cellColour(i)), qPrintable(QStringLiteral("cell %1").arg(i)));
    }
    QCOMPARE(errorOf([&] { set.cell(40); }), int(ErrSubscript));
}

void TestCardSet::tooSmallStripIsAnError()
{
    CardSet set;
    QCOMPARE(errorOf([&] { set.prepare(testStrip(QSize(4, 1)), QSize(4, 1), 1.0); }), int(ErrInvalidPicture));
    QVERIFY(set.isNull());
    QCOMPARE(errorOf([&] { set.prepare(QImage(), QSize(700, 280), 1.0); }), int(ErrInvalidPicture));
}

void TestCardSet::userStripAndFallbacks()
{
    QTemporaryDir dir;
    const QString strip = dir.filePath(QStringLiteral("cardset.png"));
    QVERIFY(testStrip(QSize(500, 200)).save(strip));
    QCOMPARE(loadStrip(kUserTheme, strip).size(), QSize(500, 200));

    const QString bg = dir.filePath(QStringLiteral("background.png"));
    QImage green(40, 30, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(bg));
    QCOMPARE(loadBackground(kUserTheme, bg).size(), QSize(40, 30));

    // A file that is no picture is an error, never a silent fallback.
    const QString broken = dir.filePath(QStringLiteral("cardset2.bmp"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BM this is not a bitmap");
    f.close();
    QCOMPARE(errorOf([&] { loadStrip(kUserTheme, broken); }), int(ErrInvalidPicture));
    QCOMPARE(errorOf([&] { loadBackground(kUserTheme, broken); }), int(ErrInvalidPicture));

    // A missing file falls back to theme 1's pictures: they load when they are
    // built in, and otherwise the missing resource is the error.
    for (const QString& missing : {dir.filePath(QStringLiteral("gone.png")), QString()}) {
        const int e = errorOf([&] { loadStrip(kUserTheme, missing); });
        if (QFile::exists(stripResource(1)))
            QCOMPARE(e, 0);
        else
            QCOMPARE(e, int(ErrFileNotFound));
        const int b = errorOf([&] { loadBackground(kUserTheme, missing); });
        QCOMPARE(b, QFile::exists(backgroundResource(1)) ? 0 : int(ErrFileNotFound));
    }
}

void TestCardSet::unknownThemeHasNoPictures()
{
    for (int theme : {0, 20, -1}) {
        QCOMPARE(errorOf([&] { loadStrip(theme, {}); }), int(ErrFileNotFound));
        QCOMPARE(errorOf([&] { loadBackground(theme, {}); }), int(ErrFileNotFound));
    }
}

void TestCardSet::tiling_data()
{
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("area");
    // xEnd = int(0.815 x 1024) = 834: starts 0..800, nine columns; yEnd 768: starts 0..700.
    QTest::newRow("frames 1024") << QSize(100, 100) << QSize(1024, 768) << QRect(0, 0, 900, 800);
    // The last start is included: 800 is a start on an 800 high screen.
    QTest::newRow("start on the bound") << QSize(100, 100) << QSize(1280, 800) << QRect(0, 0, 1100, 900);
    // xEnd = 1564: 53 columns of 30; yEnd 1080: 109 rows of 10.
    QTest::newRow("clocks 1920") << QSize(30, 10) << QSize(1920, 1080) << QRect(0, 0, 1590, 1090);
}

void TestCardSet::tiling()
{
    QFETCH(QSize, tile);
    QFETCH(QSize, screen);
    QFETCH(QRect, area);
    QCOMPARE(tiledArea(tile, screen), area);
    QCOMPARE(errorOf([&] { tiledArea(QSize(0, 10), screen); }), int(ErrInvalidPicture));
}

void TestCardSet::stretchedLeavesThePanelOut()
{
    QCOMPARE(stretchedArea(QSize(1024, 768), 205), QRect(0, 0, 819, 768));
    // A 9 x 9 picture covers the whole board area.
    QImage tiny(9, 9, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    QImage surface(200, 100, QImage::Format_RGB32);
    surface.fill(Qt::black);
    QPainter p(&surface);
    paintBackground(p, 10, tiny, surface.size(), 40, QSize(1920, 1080));
    p.end();
    QCOMPARE(surface.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(surface.pixelColor(159, 99), QColor(Qt::red));
    QCOMPARE(surface.pixelColor(160, 50), QColor(Qt::black));
}

QTEST_MAIN(TestCardSet)
#include "test_cardset.moc"
#include "support/Fixtures.h"
