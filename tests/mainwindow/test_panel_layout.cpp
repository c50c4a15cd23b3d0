// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's geometry as numbers: the screen factor, the compact and
// the roomy arrangement, the player list, repeated runs, the rounding to
// pixels, and that nothing overlaps at the usual screen sizes.

#include "mainwindow/PanelLayout.h"

#include <QTest>

using namespace quendo;

namespace {

PanelInput input(int screenWidth, int width, int height, double lineHeightPerPoint = 0)
{
    PanelInput in;
    in.screenWidth = screenWidth;
    in.innerWidth = width;
    in.innerHeight = height;
    in.panelWidth = int(std::nearbyint(screenWidth * 0.2));
    in.lineHeightPerPoint = lineHeightPerPoint;
    return in;
}

// A rectangle in twips of a frame as pixels of the panel.
QRectF inPanel(const QRectF& frame, const QRectF& twips)
{
    return {frame.x() + twips.x() / kTwipsPerPixel, frame.y() + twips.y() / kTwipsPerPixel,
            twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel};
}

const double Eps = 1e-9;

} // namespace

class TestPanelLayout : public QObject {
    Q_OBJECT
private slots:
    void screenFactorScalesTheDesign_data();
    void screenFactorScalesTheDesign();
    void compactBelowAThousandPixels_data();
    void compactBelowAThousandPixels();
    void roomyButtonsAndFlags();
    void compactButtonsAndFlags();
    void playerList();
    void everyRunAtOneSizeAgrees();
    void pixelsKeepNeighboursTouching();
    void nothingOverlaps_data();
    void nothingOverlaps();
};

void TestPanelLayout::screenFactorScalesTheDesign_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("f");
    QTest::addColumn<QRectF>("logo");
    QTest::addColumn<QRectF>("tools");
    QTest::addColumn<double>("fontPt");
    // panel 205, margin round(20.5) = 20 (a half to even)
    QTest::newRow("1024") << 1024 << QSize(1024, 768) << 1.0 << QRectF(32, 30, 140, 84)
                          << QRectF(40, 768 - 185 - 20, 144, 185) << 10.0;
    // panel 256, margin 26; logo left half(81) = 40, top 37.5
    QTest::newRow("1280") << 1280 << QSize(1280, 1024) << 1.25 << QRectF(40, 37.5, 175, 105)
                          << QRectF(51, 1024 - 231.25 - 26, 180, 231.25) << 12.5;
    // panel 384, margin 38; logo 262.5 wide: half(121.5) = half(122) = 61
    QTest::newRow("1920") << 1920 << QSize(1920, 1080) << 1.875 << QRectF(61, 56.25, 262.5, 157.5)
                          << QRectF(76, 1080 - 346.875 - 38, 270, 346.875) << 18.75;
}

void TestPanelLayout::screenFactorScalesTheDesign()
{
    QFETCH(int, screen);
    QFETCH(QSize, window);
    QFETCH(double, f);
    QFETCH(QRectF, logo);
    QFETCH(QRectF, tools);
    QFETCH(double, fontPt);
    const PanelGeometry design = designPanelGeometry();
    const PanelGeometry g = layoutPanel(input(screen, window.width(), window.height()));
    const int panelWidth = int(std::nearbyint(screen * 0.2));
    QCOMPARE(g.picPanel, QRectF(window.width() - panelWidth, 0, panelWidth, window.height()));
    QCOMPARE(g.imgLogo, logo);
    QCOMPARE(g.fraTools, tools);
    QCOMPARE(g.nameFontPt, fontPt);
    QCOMPARE(g.foundFontPt, fontPt);
    // Every scaled size is f times its design size.
    QCOMPARE(g.imgLogo.width(), design.imgLogo.width() * f);
    QCOMPARE(g.fraTools.height(), design.fraTools.height() * f);
    QCOMPARE(g.lblNumTries.width(), design.lblNumTries.width() * f);
    QCOMPARE(g.lblNumTime.width(), design.lblNumTime.width() * f);
    for (const QRectF& found : g.lblFound)
        QCOMPARE(found.height(), 320 * f);
    // The roomy buttons keep the design size.
    for (const QRectF& b : g.vbeButton)
        QCOMPARE(b.size(), QSizeF(615, 615));
    // The score frames take the tools frame's left and width.
    QCOMPARE(g.fraPunkte.left(), tools.left());
    QCOMPARE(g.fraPunkte.width(), tools.width());
    QCOMPARE(g.fraPlayer.left(), tools.left());
    QCOMPARE(g.fraPlayer.width(), tools.width());
}

void TestPanelLayout::compactBelowAThousandPixels_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("800 screen") << 800 << 800 << true;
    QTest::newRow("window 999") << 1024 << 999 << true;
    QTest::newRow("window exactly 1000") << 1024 << 1000 << false;
    QTest::newRow("1024") << 1024 << 1024 << false;
    QTest::newRow("1920 at twice the scale") << 960 << 960 << true;
}

void TestPanelLayout::compactBelowAThousandPixels()
{
    QFETCH(int, screen);
    QFETCH(int, width);
    QFETCH(bool, compact);
    QCOMPARE(compactPanel(width), compact);
    const PanelGeometry g = layoutPanel(input(screen, width, 700));
    // Compact: buttons a tenth smaller and packed; roomy: design size, a tenth apart.
    QCOMPARE(g.vbeButton[0].width(), compact ? 553.5 : 615.0);
    QCOMPARE(g.vbeButton[1].left(), compact ? 553.5 : 676.5);
    QCOMPARE(g.vbeButton[4].top(), compact ? 553.5 : 676.5);
}

void TestPanelLayout::roomyButtonsAndFlags()
{
    const PanelGeometry g = layoutPanel(input(1024, 1024, 768));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(g.vbeButton[i], QRectF(676.5 * (i % 3), 676.5 * (i / 3), 615, 615));
    // Flag 0 a bit right of button 0 and 1.2 buttons below the last row;
    // three in a row 1.1 flags apart, two below shifted by half a flag.
    const double t0 = 1353 + 1.2 * 615;
    QCOMPARE(g.imgLang[0], QRectF(100, t0, 480, 300));
    QCOMPARE(g.imgLang[1], QRectF(100 + 528, t0, 480, 300));
    QCOMPARE(g.imgLang[2], QRectF(100 + 1056, t0, 480, 300));
    QCOMPARE(g.imgLang[3], QRectF(100 + 240, t0 + 360, 480, 300));
    QCOMPARE(g.imgLang[4], QRectF(628 + 240, t0 + 360, 480, 300));
}

void TestPanelLayout::compactButtonsAndFlags()
{
    // 800: f = 0.78125, panel 160, margin 16.
    const double f = 0.78125;
    const PanelGeometry g = layoutPanel(input(800, 800, 600));
    const double s = 0.9 * 615;
    for (int i = 0; i < 9; ++i)
        QCOMPARE(g.vbeButton[i], QRectF(s * (i % 3), s * (i / 3), s, s));
    const double t0 = 2 * s + 1.1 * s;
    QCOMPARE(g.imgLang[0], QRectF(100 * f, t0, 480, 300));
    QCOMPARE(g.imgLang[1], QRectF(100 * f + 480, t0, 480, 300));
    QCOMPARE(g.imgLang[2], QRectF(100 * f + 960, t0, 480, 300));
    QCOMPARE(g.imgLang[3], QRectF(100 * f + 240, t0 + 300, 480, 300));
    QCOMPARE(g.imgLang[4], QRectF(100 * f + 720, t0 + 300, 480, 300));
    // One margin taller than scaled; the top as if the design height had stayed.
    QCOMPARE(g.fraTools.height(), 185 * f + 16);
    QCOMPARE(g.fraTools.width(), 144 * f);
    QCOMPARE(g.fraTools.top(), 600.0 - 185 - 16);
    QCOMPARE(g.fraTools.left(), 24.0); // half(160 - 112.5) = half(48)
    QCOMPARE(g.imgLogo, QRectF(25, 30 * f, 140 * f, 84 * f)); // half(160 - 109.375) = half(51)
}

void TestPanelLayout::playerList()
{
    const double f = 1.25;
    const PanelGeometry g = layoutPanel(input(1280, 1280, 1024));
    // Player 0 keeps its design tops.
    QCOMPARE(g.lblName[0].top(), 0.0);
    QCOMPARE(g.lblFound[0].top(), 360.0);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(g.lblName[i].left(), 60 * f);
        QCOMPARE(g.lblFound[i].left(), 75 * f);
        QCOMPARE(g.lblName[i].height(), 375.0);
        QCOMPARE(g.lblFound[i].height(), 320 * f);
    }
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(g.lblName[i].top(), g.lblFound[i - 1].bottom() + 60 * f);
        QCOMPARE(g.lblFound[i].top(), g.lblName[i].bottom() + 30 * f);
    }
    // fraPlayer between the logo and the tools; its design height holds all four players here.
    QCOMPARE(g.fraPlayer.top(), std::trunc(std::nearbyint(g.fraTools.top() + 105 - g.fraTools.height()) / 2));
    QCOMPARE(g.fraPlayer.height(), 241.0);
    QCOMPARE(g.fraPunkte.top(), std::trunc(std::nearbyint(g.fraTools.top() + 105 - 177) / 2));
    QCOMPARE(g.fraPunkte.height(), 177.0);

    // On a wide screen the list grows: names never lower than a line of their
    // font, the frame tall enough for the fourth count.
    const PanelGeometry wide = layoutPanel(input(1920, 1920, 1080, 1.6));
    const double line = std::ceil(18.75 * 1.6) * kTwipsPerPixel;
    QCOMPARE(wide.lblName[3].height(), line);
    QVERIFY(wide.fraPlayer.height() * kTwipsPerPixel >= wide.lblFound[3].bottom() - Eps);
    // Names take the frame's width, so a long one is cut only at the frame's edge.
    QCOMPARE(wide.lblName[0].width(), 270 * kTwipsPerPixel - 60 * 1.875);
}

void TestPanelLayout::everyRunAtOneSizeAgrees()
{
    // The window lays the panel out at every resize; a size it had before
    // must give that size's rectangles again, however many sizes came between.
    const PanelInput big = input(1920, 1920, 1080, 1.6);
    const PanelInput small = input(1920, 1500, 900, 1.6);
    const PanelInput narrow = input(1024, 900, 700);
    const PanelGeometry first = layoutPanel(big);
    layoutPanel(small);
    layoutPanel(narrow);
    const PanelGeometry again = layoutPanel(big);
    QCOMPARE(again.picPanel, first.picPanel);
    QCOMPARE(again.imgLogo, first.imgLogo);
    QCOMPARE(again.fraTools, first.fraTools);
    QCOMPARE(again.fraPlayer, first.fraPlayer);
    QCOMPARE(again.fraPunkte, first.fraPunkte);
    for (std::size_t i = 0; i < first.vbeButton.size(); ++i)
        QCOMPARE(again.vbeButton[i], first.vbeButton[i]);
    for (std::size_t i = 0; i < first.imgLang.size(); ++i)
        QCOMPARE(again.imgLang[i], first.imgLang[i]);
    for (std::size_t i = 0; i < first.lblName.size(); ++i) {
        QCOMPARE(again.lblName[i], first.lblName[i]);
        QCOMPARE(again.lblFound[i], first.lblFound[i]);
    }
    QCOMPARE(again.nameFontPt, first.nameFontPt);
    // Compact buttons are a tenth smaller than the design, not a tenth per run.
    QCOMPARE(layoutPanel(narrow).vbeButton[0].width(), 615 * 0.9);
}

void TestPanelLayout::pixelsKeepNeighboursTouching()
{
    // 553.5 twips are 36.9 pixels: the edges round, so neighbours touch.
    const PanelGeometry g = layoutPanel(input(800, 800, 600));
    for (int i = 0; i < 8; ++i) {
        const QRect a = twipsToPixels(g.vbeButton[i]);
        const QRect b = twipsToPixels(g.vbeButton[i + 1]);
        if (i % 3 != 2)
            QCOMPARE(b.left(), a.right() + 1);
        QVERIFY(std::abs(a.width() - 36.9) <= 1);
    }
    QCOMPARE(twipsToPixels(QRectF(0, 0, 615, 615)), QRect(0, 0, 41, 41));
    QCOMPARE(twipsToPixels(QRectF(676.5, 1353, 615, 615)), QRect(45, 90, 41, 41)); // 45.1, 90.2
    QCOMPARE(wholePixels(QRectF(37.5, 38.5, 10, 10)), QRect(38, 38, 10, 10)); // halves to even
}

void TestPanelLayout::nothingOverlaps_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("grow");
    for (bool grow : {false, true}) {
        const char* how = grow ? "growing" : "classic";
        QTest::addRow("800x600 %s", how) << QSize(800, 600) << grow;
        QTest::addRow("1024x768 %s", how) << QSize(1024, 768) << grow;
        QTest::addRow("1280x1024 %s", how) << QSize(1280, 1024) << grow;
        QTest::addRow("1366x768 %s", how) << QSize(1366, 768) << grow;
        QTest::addRow("1920x1080 %s", how) << QSize(1920, 1080) << grow;
        QTest::addRow("1920x1080 at scale 2 %s", how) << QSize(960, 540) << grow;
        QTest::addRow("2560x1440 %s", how) << QSize(2560, 1440) << grow;
        QTest::addRow("3840x2160 %s", how) << QSize(3840, 2160) << grow;
    }
}

void TestPanelLayout::nothingOverlaps()
{
    QFETCH(QSize, screen);
    QFETCH(bool, grow);
    // About the line height of the labels' font.
    PanelInput in = input(screen.width(), screen.width(), screen.height(), 1.6);
    in.growButtons = grow;
    const PanelGeometry g = layoutPanel(in);
    const QRectF panel(0, 0, g.picPanel.width(), g.picPanel.height());
    QVERIFY(panel.contains(g.imgLogo));
    QVERIFY(panel.contains(g.fraTools));
    // The tools frame holds the buttons, and below them the flags.
    double lastButtonBottom = 0;
    for (const QRectF& b : g.vbeButton) {
        QVERIFY(g.fraTools.contains(inPanel(g.fraTools, b)));
        lastButtonBottom = std::max(lastButtonBottom, b.bottom());
    }
    for (const QRectF& flag : g.imgLang) {
        QVERIFY2(g.fraTools.contains(inPanel(g.fraTools, flag)), "flag outside the tools frame");
        QVERIFY(flag.top() > lastButtonBottom);
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            QVERIFY(!g.imgLang[a].intersects(g.imgLang[b]));
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            QVERIFY(!g.vbeButton[a].intersects(g.vbeButton[b]));
    const double f = screen.width() / 1024.0;
    if (grow && f > 1) {
        // Buttons and flags at the screen factor, the block in the middle of the panel.
        for (const QRectF& b : g.vbeButton)
            QCOMPARE(b.size(), QSizeF(615 * f, 615 * f));
        for (const QRectF& flag : g.imgLang)
            QCOMPARE(flag.size(), QSizeF(480 * f, 300 * f));
        const QRectF first = inPanel(g.fraTools, g.vbeButton[0]);
        const QRectF last = inPanel(g.fraTools, g.vbeButton[8]);
        QVERIFY(std::abs(first.left() - (panel.width() - last.right())) <= 1);
        const QRectF flag0 = inPanel(g.fraTools, g.imgLang[0]);
        const QRectF flag3 = inPanel(g.fraTools, g.imgLang[2]);
        QVERIFY(std::abs(flag0.left() - (panel.width() - flag3.right())) <= 1);
        // No name reaches into a count.
        for (const QRectF& name : g.lblName)
            for (const QRectF& count : g.lblFound)
                QVERIFY(!name.intersects(count));
    } else if (screen.width() >= 1000) {
        // Otherwise the buttons keep their design size.
        QCOMPARE(g.vbeButton[4].size(), QSizeF(615, 615));
    }
    // The list of four players and the counters lie between the logo and the tools.
    const QRectF lastCount = inPanel(g.fraPlayer, g.lblFound[3]);
    const QRectF firstName = inPanel(g.fraPlayer, g.lblName[0]);
    QVERIFY2(lastCount.bottom() <= g.fraTools.top(), qPrintable(QString::number(lastCount.bottom())));
    QVERIFY(firstName.top() >= g.imgLogo.bottom());
    QVERIFY(lastCount.right() <= panel.right());
    const QRectF time = inPanel(g.fraPunkte, g.lblNumTime);
    QVERIFY(time.bottom() <= g.fraTools.top());
    QVERIFY(inPanel(g.fraPunkte, g.lblTries).top() >= g.imgLogo.bottom());
    // Names are never lower than their font's line.
    for (const QRectF& name : g.lblName)
        QVERIFY(name.height() / kTwipsPerPixel >= g.nameFontPt * 1.6 - Eps);
}

QTEST_APPLESS_MAIN(TestPanelLayout)
#include "test_panel_layout.moc"
