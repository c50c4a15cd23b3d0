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
    void bigCards_data();
    void bigCards();
    void bigCardsExamples_data();
    void bigCardsExamples();
    void cellSizes_data();
    void cellSizes();
    void cutsTenByFour_data();
    void cutsTenByFour();
    void keepsOnlyTheCellsShown_data();
    void keepsOnlyTheCellsShown();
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

namespace {
struct Screen {
    const char* name;
    QSize inner; // the window's inner size in device-independent pixels
    qreal dpr;
};
// 3840 x 2160 at a scale factor of 2 is a 1920 x 1080 window of 2 x pixels.
const Screen kScreens[] = {{"800", {800, 600}, 1},    {"1024", {1024, 768}, 1},  {"1280", {1280, 1024}, 1},
                           {"1920", {1920, 1080}, 1}, {"2560", {2560, 1440}, 1}, {"3840@2x", {1920, 1080}, 2}};

QSize builtInStrip(int theme) { return theme == kUserTheme ? QSize(1000, 400) : themeInfo(theme)->strip; }

QSizeF placeOf(int theme, int size, QSize inner)
{
    const auto a = boardArea(theme, size, inner.width(), inner.height());
    return {double(a->width) / a->cols, double(a->height) / a->rows};
}
} // namespace

// Every theme, board size and screen: the classic sizes up to 1024 and with
// the option off; above 1024 a card that takes what it takes at 1024 x 768,
// at least 0.7 of its place, keeps its shape and leaves room to stray.
void TestCardSet::bigCards_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QSize>("strip");
    std::vector<int> themes{kUserTheme};
    for (int t = 1; t <= kThemeCount; ++t)
        themes.push_back(t);
    for (int theme : themes)
        for (int size = 0; size < kBoardSizes; ++size)
            for (const Screen& s : kScreens)
                QTest::addRow("theme %d size %d %s", theme, size + 1, s.name)
                    << theme << size << s.inner << s.dpr << builtInStrip(theme);
    // The user's card sets: photo cells of 256, a small one, a tall one.
    for (QSize strip : {QSize(2560, 1024), QSize(400, 160), QSize(1000, 800)})
        for (const Screen& s : kScreens)
            QTest::addRow("user %dx%d %s", strip.width(), strip.height(), s.name)
                << kUserTheme << 2 << s.inner << s.dpr << strip;
}

void TestCardSet::bigCards()
{
    QFETCH(int, theme);
    QFETCH(int, size);
    QFETCH(QSize, inner);
    QFETCH(qreal, dpr);
    QFETCH(QSize, strip);
    QSize classic = preparedStripSize(theme, size, inner.width(), strip);
    // A card larger than its place (the largest boards below 1000 pixels,
    // which only a game in progress keeps there) shrinks into it.
    const QSize place = placeOf(theme, size, inner).toSize();
    const QSize classicCell = cellSizeFor(classic);
    if (classicCell.width() > place.width() || classicCell.height() > place.height()) {
        const QSize fitted = cellSizeFor(shownStripSize(theme, size, inner, strip, false));
        QVERIFY(fitted.width() <= place.width() && fitted.height() <= place.height());
        QVERIFY(cardFill(fitted, placeOf(theme, size, inner)) >= 0.85);
        return;
    }
    QCOMPARE(shownStripSize(theme, size, inner, strip, false), classic);
    const QSize shown = shownStripSize(theme, size, inner, strip, true);
    if (inner.width() <= 1024) {
        QCOMPARE(shown, classic);
        return;
    }
    const QSize card = cellSizeFor(shown);
    // Whole cells: the strip is cut without a remainder.
    QCOMPARE(shown, QSize(card.width() * 10, card.height() * 4));
    const double fill = cardFill(card, placeOf(theme, size, inner));
    // What the theme's own card takes of its place at 1024 x 768.
    const QSize reference = cellSizeFor(preparedStripSize(theme, size, 1024, builtInStrip(theme)));
    // Cards that stray keep room for it; those on empty places may fill them.
    const bool strays = !themeInfo(theme)->onEmptyPlaces;
    double wanted = std::max(0.7, cardFill(reference, placeOf(theme, size, {1024, 768})));
    if (strays)
        wanted = std::min(wanted, 0.9);
    QVERIFY2(fill >= 0.7 - 0.01, qPrintable(QStringLiteral("fill %1").arg(fill)));
    QVERIFY2(std::abs(fill - wanted) < 0.02, qPrintable(QStringLiteral("fill %1, at 1024 %2").arg(fill).arg(wanted)));
    QVERIFY2(fill <= (strays ? 0.91 : 1.0), qPrintable(QStringLiteral("no room to stray: %1").arg(fill)));
    // The card keeps the shape of the strip's cells, within a pixel's rounding.
    const double aspect = (strip.width() / 10.0) / (strip.height() / 4.0);
    QVERIFY(std::abs(card.width() - card.height() * aspect) <= 1 + aspect);
    // On a 2x screen the pieces carry twice the pixels of their window size
    // (cut for a few themes: the cut itself is the same for all).
    if (theme != 1 && theme != kUserTheme && theme != 10)
        return;
    CardSet set;
    set.prepare(testStrip(strip), shown, dpr);
    QCOMPARE(set.cellSize(), card);
    QCOMPARE(set.cell(kBackCell).size(), card * dpr);
    QCOMPARE(set.cell(kBackCell).devicePixelRatio(), dpr);
}

// A few worked by hand. Theme 1, size 3 at 1024 x 768: places 127.2 x 141.4,
// the card 100 takes 0.786; at 1920 x 1080 places are 238.5 x 198.8, so the
// card is 0.786 x 198.8 = 156.
void TestCardSet::bigCardsExamples_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QSize>("cell");
    QTest::newRow("toys 30 at 1920") << 1 << 2 << QSize(1920, 1080) << QSize(156, 156);
    QTest::newRow("toys 30 at 1024") << 1 << 2 << QSize(1024, 768) << QSize(100, 100);
    // 72 at 800 (a game in progress there): places 66.2 x 69 hold 0.9 x 66 of a card, not the classic 70.
    QTest::newRow("toys 72 at 800") << 1 << 5 << QSize(800, 600) << QSize(59, 59);
    QTest::newRow("toys 56 at 800") << 1 << 4 << QSize(800, 600) << QSize(70, 70);
    // 2560 x 1440: places 318.7 x 265; 0.786 x 265 = 208.3.
    QTest::newRow("toys 30 at 2560") << 1 << 2 << QSize(2560, 1440) << QSize(208, 208);
    // Trains, size 1 at 1024: places 268.7 x 163.2 hold 150 x 50, 0.558, so 0.7:
    // at 1920 places 492.3 x 229.5, the card 0.7 x 492.3 = 344.6 wide, a third high.
    QTest::newRow("trains 12 at 1920") << 10 << 0 << QSize(1920, 1080) << QSize(345, 115);
}

void TestCardSet::bigCardsExamples()
{
    QFETCH(int, theme);
    QFETCH(int, size);
    QFETCH(QSize, inner);
    QFETCH(QSize, cell);
    QCOMPARE(cellSizeFor(shownStripSize(theme, size, inner, builtInStrip(theme), true)), cell);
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

void TestCardSet::keepsOnlyTheCellsShown_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("fractional density") << 1.25;
}

// After a deal only its motifs' cells (and the back and the empty place)
// stay; the next deal's motifs are cut again from the source exactly as
// before, while the cells kept stay the same pictures. Without a source, or
// when it fails, nothing is lost that was there.
void TestCardSet::keepsOnlyTheCellsShown()
{
    QFETCH(qreal, dpr);
    const QImage strip = testStrip(QSize(1000, 300));
    CardSet set;
    set.prepare(strip, QSize(700, 210), dpr);
    std::array<QImage, 40> first;
    for (int i = 0; i < 40; ++i)
        first[std::size_t(i)] = set.cell(i).toImage();
    std::array<bool, 40> deal{};
    deal[0] = deal[5] = deal[37] = true;

    set.keepOnly(deal); // no source: every cell stays
    for (int i = 0; i < 40; ++i)
        QVERIFY(!set.cell(i).isNull());

    int reads = 0;
    set.setSource([&] {
        ++reads;
        return strip;
    });
    set.keepOnly(deal);
    QCOMPARE(reads, 0); // everything needed was there
    for (int i = 0; i < 40; ++i)
        QCOMPARE(set.cell(i).isNull(), !(deal[std::size_t(i)] || i == kBackCell || i == kEmptyCell));
    QVERIFY(!set.isNull());
    const qint64 kept = set.cell(5).cacheKey();

    std::array<bool, 40> next{};
    next[5] = next[12] = next[36] = true;
    set.keepOnly(next);
    QCOMPARE(reads, 1);
    QCOMPARE(set.cell(5).cacheKey(), kept);
    QVERIFY(set.cell(0).isNull());
    for (int i : {12, 36, kBackCell, kEmptyCell}) {
        const QImage again = set.cell(i).toImage();
        QCOMPARE(set.cell(i).devicePixelRatio(), dpr);
        QCOMPARE(again.size(), first[std::size_t(i)].size());
        QCOMPARE(again.convertToFormat(QImage::Format_RGB32), first[std::size_t(i)].convertToFormat(QImage::Format_RGB32));
    }

    // A source that can no longer be read: the cells shown stay, the missing ones stay away.
    set.setSource([]() -> QImage { throw QuendoError(ErrFileNotFound, QStringLiteral("strip")); });
    std::array<bool, 40> third{};
    third[5] = third[20] = true;
    set.keepOnly(third);
    QVERIFY(set.cell(20).isNull());
    QCOMPARE(set.cell(5).cacheKey(), kept);
    QVERIFY(!set.cell(12).isNull());

    // A new preparation cuts all 40 again and forgets the source.
    set.prepare(strip, QSize(700, 210), dpr);
    set.keepOnly(deal);
    for (int i = 0; i < 40; ++i)
        QVERIFY(!set.cell(i).isNull());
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
