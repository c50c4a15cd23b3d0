// SPDX-License-Identifier: GPL-3.0-or-later
// Players who see red and green, or blue and purple, alike can still tell the
// motifs of every built-in theme apart: seen through protanopia, deuteranopia
// and tritanopia, every two motifs of a theme still differ clearly somewhere
// (by shape, pattern, marking or number), not by hue alone.
#include "game/Themes.h"
#include "support/ColourVision.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <vector>

using namespace quendo;
using namespace colourvision;

namespace {

// Two motifs stand apart when somewhere they differ by at least this much
// (CIELAB, after the blur). Motifs told apart by colour alone stay near 10 for
// a dichromat; a clear line, dot or edge of a different shape gives 24 and
// more; the figures of every theme are printed when it fails.
constexpr double kApart = 20.0;

const Vision kVisions[] = {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

QImage cellOf(const QImage& strip, int index)
{
    const int w = strip.width() / kStripColumns, h = strip.height() / kStripRows;
    return strip.copy((index % kStripColumns) * w, (index / kStripColumns) * h, w, h);
}

// A card of the fixture: a light face with a filled shape on it.
QImage card(const QColor& colour, bool square, bool dot = false)
{
    QImage img(60, 60, QImage::Format_ARGB32);
    img.fill(QColor(250, 250, 248));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(colour);
    if (square)
        p.drawRect(QRectF(14, 14, 32, 32));
    else
        p.drawEllipse(QRectF(14, 14, 32, 32));
    if (dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(30, 30), 4, 4);
    }
    return img;
}

} // namespace

class TestMotifColours : public QObject {
    Q_OBJECT
private slots:
    void measureSeesWhatADichromatLoses_data();
    void measureSeesWhatADichromatLoses();
    void everyThemesMotifsStandApart_data();
    void everyThemesMotifsStandApart();
};

void TestMotifColours::measureSeesWhatADichromatLoses_data()
{
    QTest::addColumn<QImage>("first");
    QTest::addColumn<QImage>("second");
    QTest::addColumn<int>("vision");
    QTest::addColumn<bool>("apart");
    const QColor red(215, 50, 40), green(70, 150, 40), blue(40, 100, 210), purple(140, 70, 190);
    QTest::newRow("red and green circles, normal vision")
        << card(red, false) << card(green, false) << int(Vision::Normal) << true;
    QTest::newRow("red and green circles, deuteranopia")
        << card(red, false) << card(green, false) << int(Vision::Deuteranopia) << false;
    QTest::newRow("blue and purple circles, protanopia")
        << card(blue, false) << card(purple, false) << int(Vision::Protanopia) << false;
    QTest::newRow("red circle and green square, deuteranopia")
        << card(red, false) << card(green, true) << int(Vision::Deuteranopia) << true;
    QTest::newRow("a white dot on the purple, protanopia")
        << card(blue, false) << card(purple, false, true) << int(Vision::Protanopia) << true;
    QTest::newRow("the same card") << card(red, true) << card(red, true) << int(Vision::Tritanopia) << false;
}

void TestMotifColours::measureSeesWhatADichromatLoses()
{
    QFETCH(QImage, first);
    QFETCH(QImage, second);
    QFETCH(int, vision);
    QFETCH(bool, apart);
    const double d = strongestDifference(seenAs(first, Vision(vision)), seenAs(second, Vision(vision)));
    QVERIFY2((d >= kApart) == apart, qPrintable(QStringLiteral("difference %1").arg(d, 0, 'f', 1)));
}

void TestMotifColours::everyThemesMotifsStandApart_data()
{
    QTest::addColumn<int>("theme");
    for (const ThemeInfo& t : builtInThemes())
        QTest::newRow(qPrintable(QStringLiteral("theme %1 (%2)").arg(t.number).arg(QLatin1String(t.subject))))
            << t.number;
}

void TestMotifColours::everyThemesMotifsStandApart()
{
    QFETCH(int, theme);
    const QImage strip(stripResource(theme));
    QVERIFY(!strip.isNull());
    QStringList alike;
    double least = 1e9;
    for (Vision v : kVisions) {
        std::vector<LabPicture> cells;
        for (int i = 0; i < kMotifCount; ++i)
            cells.push_back(seenAs(cellOf(strip, i), v));
        for (int i = 0; i < kMotifCount; ++i)
            for (int j = i + 1; j < kMotifCount; ++j) {
                const double d = strongestDifference(cells[std::size_t(i)], cells[std::size_t(j)]);
                least = std::min(least, d);
                if (d < kApart)
                    alike << QStringLiteral("motifs %1 and %2 in %3 (%4)")
                                 .arg(i + 1)
                                 .arg(j + 1)
                                 .arg(visionName(v))
                                 .arg(d, 0, 'f', 1);
            }
    }
    QVERIFY2(alike.isEmpty(),
             qPrintable(QStringLiteral("%1 pairs too alike, least %2: %3")
                            .arg(alike.size())
                            .arg(least, 0, 'f', 1)
                            .arg(alike.mid(0, 12).join(QLatin1String(", ")))));
}

QTEST_MAIN(TestMotifColours)
#include "test_motif_colours.moc"
