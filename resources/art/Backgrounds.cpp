// SPDX-License-Identifier: GPL-3.0-or-later
// The backgrounds of the 19 themes. Most are stretched over the board area,
// so they are soft scenes without fine lines that stretching would blur; the
// tiles of themes 7 and 15 repeat without seams.
#include "Art.h"
#include "Makers.h"
#include "game/Themes.h"

#include <QtMath>
#include <cmath>

namespace art {
namespace {

// The size in units. canvas() multiplies it by pictureScale() for the pixels.
QSize bgSize(int theme) { return quendo::themeInfo(theme)->background; }

// Qt pads past the last stop, so a gradient whose stops end at 0.5, as in meadow, keeps its last
// colour over the lower half.
void vertical(QPainter& p, const QRectF& r, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, c] : stops)
        g.setColorAt(at, c);
    p.fillRect(r, g);
}

// Each dot is white or black at random, with an alpha between alpha / 3 and alpha. The fixed seed
// gives the same grain on every run. y is drawn before x in separate statements because two calls
// in one argument list would run in an unspecified order. Reordering these calls moves every dot.
void noise(QPainter& p, const QRectF& r, std::uint64_t seed, int count, int alpha, double size)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < count; ++k) {
        const int v = rng.integer(0, 1) ? 255 : 0;
        p.setBrush(QColor(v, v, v, rng.integer(alpha / 3, alpha)));
        const double y = rng.range(r.top(), r.bottom());
        const double x = rng.range(r.left(), r.right());
        p.drawEllipse(QPointF(x, y), size, size);
    }
}

// Clear out to 0.55 of a radius that is three quarters of the longer side, then darkening to alpha
// at the rim.
void vignette(QPainter& p, const QRectF& r, int alpha)
{
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.75);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, alpha));
    p.fillRect(r, g);
}

// Four translucent ellipses, all sized by s: a wide body, two side lobes and a raised top.
void cloud(QPainter& p, QPointF c, double s, int alpha = 230)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, alpha));
    p.drawEllipse(c, s * 1.1, s * 0.55);
    p.drawEllipse(c + QPointF(-s * 0.7, s * 0.12), s * 0.6, s * 0.4);
    p.drawEllipse(c + QPointF(s * 0.75, s * 0.1), s * 0.65, s * 0.42);
    p.drawEllipse(c + QPointF(-s * 0.15, -s * 0.35), s * 0.6, s * 0.5);
}

// The five confetti colours repeat in turn. k % 3 picks the shape: 0 a circle, 1 a square, 2 a
// triangle. So the 90 pieces give 30 of each.
QImage playroom()
{
    QImage img = canvas(bgSize(1));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(255, 236, 200)}, {1, QColor(250, 205, 170)}});
    Rng rng(101);
    const QColor confetti[] = {QColor(240, 110, 100, 70), QColor(90, 160, 230, 70), QColor(110, 190, 110, 70),
                               QColor(250, 200, 60, 80), QColor(180, 120, 220, 70)};
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 90; ++k) {
        p.setBrush(confetti[k % 5]);
        const double y = rng.range(0, r.height());
        const QPointF c(rng.range(0, r.width()), y);
        const double s = rng.range(6, 16);
        if (k % 3 == 0)
            p.drawEllipse(c, s, s);
        else if (k % 3 == 1)
            p.drawRect(QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
        else
            p.drawPolygon(QPolygonF({c + QPointF(0, -s), c + QPointF(s, s * 0.8), c + QPointF(-s, s * 0.8)}));
    }
    vignette(p, r, 50);
    return img;
}

// The wall begins at 15% of the height, under a trapezoid roof that overhangs each side by 10
// units. The wall's noise starts at roofBottom, and the roof is painted over any of it that falls
// under the roof.
QImage houseFront()
{
    QImage img = canvas(bgSize(2));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    const double roofBottom = r.height() * 0.15;
    // Sky above the roof line at the very top corners.
    vertical(p, QRectF(0, 0, r.width(), roofBottom), {{0, QColor(150, 200, 245)}, {1, QColor(200, 230, 250)}});
    // Plaster wall.
    vertical(p, QRectF(0, roofBottom, r.width(), r.height() - roofBottom),
             {{0, QColor(230, 205, 165)}, {1, QColor(240, 220, 185)}});
    noise(p, QRectF(0, roofBottom, r.width(), r.height()), 202, 2500, 18, 1.2);
    // Roof: rows of red tiles.
    QPainterPath roof;
    roof.moveTo(-10, roofBottom + 6);
    roof.lineTo(r.width() * 0.08, 0);
    roof.lineTo(r.width() * 0.92, 0);
    roof.lineTo(r.width() + 10, roofBottom + 6);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(175, 60, 45));
    p.drawPath(roof);
    p.save();
    p.setClipPath(roof);
    // Six rows of tiles spaced by roofBottom / 5. Odd rows are shifted 12 units, half a tile
    // width, to stagger them. A chord starting at 180 degrees with a 180-degree span (Qt counts
    // sixteenths of a degree) draws the lower half of the ellipse, the tile's rounded edge.
    for (int row = 0; row < 6; ++row) {
        const double y = row * roofBottom / 5.0;
        for (double x = -20 + (row % 2) * 12; x < r.width() + 20; x += 24) {
            p.setBrush(row % 2 ? QColor(195, 75, 55) : QColor(185, 68, 50));
            p.drawChord(QRectF(x, y - 8, 24, 22), 180 * 16, 180 * 16);
        }
    }
    p.restore();
    // Gutter.
    p.setBrush(QColor(120, 120, 125));
    p.drawRect(QRectF(0, roofBottom + 2, r.width(), 7));
    // Plinth and a strip of garden at the bottom.
    p.setBrush(QColor(160, 150, 140));
    p.drawRect(QRectF(0, r.height() * 0.94, r.width(), r.height() * 0.06));
    p.setPen(QPen(QColor(130, 120, 110), 1));
    // Joints of the plinth every 40 units.
    for (double x = 0; x < r.width(); x += 40)
        p.drawLine(QPointF(x, r.height() * 0.94), QPointF(x, r.height()));
    Rng rng(203);
    p.setPen(Qt::NoPen);
    // 40 flowers in the bottom 14 units. Each has a green clump with a head above it, yellow for
    // every third flower (k % 3 == 0) and red otherwise.
    for (int k = 0; k < 40; ++k) {
        const double y = r.height() - rng.range(2, 14);
        const QPointF c(rng.range(0, r.width()), y);
        p.setBrush(QColor(70, 150, 60));
        p.drawEllipse(c, 8, 6);
        p.setBrush(k % 3 ? QColor(240, 80, 90) : QColor(250, 210, 60));
        p.drawEllipse(c + QPointF(0, -4), 2.5, 2.5);
    }
    return img;
}

// Six light rays, a sand bank with a wavy top, 12 weeds and 30 bubbles. The weeds and bubbles
// share one generator, so changing the weed count moves every bubble.
QImage underwater()
{
    QImage img = canvas(bgSize(3));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(90, 200, 230)}, {0.5, QColor(30, 120, 190)}, {1, QColor(15, 60, 120)}});
    // Light rays.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 6; ++k) {
        const double x = 40 + k * 90;
        QLinearGradient g(0, 0, 0, r.height() * 0.8);
        g.setColorAt(0, QColor(255, 255, 255, 60));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(g);
        // Each ray is 30 units wide at the top and 50 at the bottom. It slants right and fades to
        // transparent at 80% of the height.
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 30, 0), QPointF(x + 90, r.height() * 0.8), QPointF(x + 40, r.height() * 0.8)}));
    }
    // Sand and weed.
    QPainterPath sand;
    sand.moveTo(0, r.height() * 0.88);
    sand.quadTo(r.width() * 0.3, r.height() * 0.82, r.width() * 0.6, r.height() * 0.9);
    sand.quadTo(r.width() * 0.8, r.height() * 0.94, r.width(), r.height() * 0.86);
    sand.lineTo(r.width(), r.height());
    sand.lineTo(0, r.height());
    sand.closeSubpath();
    p.setBrush(QColor(220, 200, 140));
    p.drawPath(sand);
    Rng rng(303);
    // Each weed rises from the bottom edge as a cubic that sways left, right and back, between 60
    // and 150 units tall.
    for (int k = 0; k < 12; ++k) {
        const double x = rng.range(0, r.width());
        const double h = rng.range(60, 150);
        QPainterPath weed;
        weed.moveTo(x, r.height());
        weed.cubicTo(x - 20, r.height() - h * 0.3, x + 20, r.height() - h * 0.6, x - 5, r.height() - h);
        p.setPen(QPen(k % 2 ? QColor(40, 140, 80) : QColor(60, 170, 90), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(weed);
    }
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
    p.setBrush(QColor(255, 255, 255, 40));
    for (int k = 0; k < 30; ++k) {
        const double s = rng.range(2, 7);
        const double y = rng.range(0, r.height() * 0.85);
        p.drawEllipse(QPointF(rng.range(0, r.width()), y), s, s);
    }
    return img;
}

// 24 faint shapes: triangles for even k and circles for odd k, with radii of 20 to 70.
QImage shapesBackground()
{
    QImage img = canvas(bgSize(4));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(180, 170, 230)}, {1, QColor(120, 110, 200)}});
    Rng rng(404);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 24; ++k) {
        p.setBrush(QColor(255, 255, 255, 30));
        const double y = rng.range(0, r.height());
        const QPointF c(rng.range(0, r.width()), y);
        const double s = rng.range(20, 70);
        if (k % 2)
            p.drawEllipse(c, s, s);
        else
            p.drawPolygon(QPolygonF({c + QPointF(0, -s), c + QPointF(s, s * 0.8), c + QPointF(-s, s * 0.8)}));
    }
    return img;
}

QImage bunting()
{
    QImage img = canvas(bgSize(5));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    // Stops at 0.75 and 0.76 make a nearly hard horizon between the sky and the grass.
    vertical(p, r, {{0, QColor(120, 190, 245)}, {0.75, QColor(200, 230, 250)}, {0.76, QColor(140, 200, 110)}, {1, QColor(100, 170, 80)}});
    cloud(p, QPointF(110, 170), 40);
    cloud(p, QPointF(400, 240), 50);
    const QColor flags[] = {QColor(230, 60, 60), QColor(250, 200, 40), QColor(60, 140, 230), QColor(80, 180, 90), QColor(250, 250, 250)};
    for (int line = 0; line < 2; ++line) {
        const double y0 = 20 + line * 40;
        QPainterPath rope;
        rope.moveTo(0, y0);
        // A quadratic with its control point 50 below the ends sags 25 at the middle: (y0 + 2(y0 +
        // 50) + y0) / 4 = y0 + 25.
        rope.quadTo(r.width() / 2, y0 + 50, r.width(), y0);
        p.setPen(QPen(QColor(90, 70, 50), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rope);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 14; ++k) {
            // Flags sit at fractions of the rope's length. The second rope is offset by half a
            // flag and two colours, and the last flag on it lands at 14 / 14.5 ≈ 0.97, still on
            // the rope.
            const double t = (k + 0.5 + line * 0.5) / 14.5;
            const QPointF a = rope.pointAtPercent(t);
            p.setBrush(flags[(k + line * 2) % 5]);
            p.drawPolygon(QPolygonF({a + QPointF(-12, 0), a + QPointF(12, 0), a + QPointF(0, 26)}));
        }
    }
    return img;
}

// A 14-unit wooden frame around a green board, chalk dust, 14 faint capital letters, one wide
// smear, and a chalk stick along the bottom edge.
QImage chalkboard()
{
    QImage img = canvas(bgSize(6));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    p.fillRect(r, QColor(140, 95, 55));
    const QRectF board = r.adjusted(14, 14, -14, -14);
    p.fillRect(board, QColor(40, 85, 65));
    noise(p, board, 606, 3000, 20, 1.5);
    Rng rng(607);
    QFont f(QStringLiteral("Comic Neue"));
    for (int k = 0; k < 14; ++k) {
        // 'A' plus 0..25 gives A to Z.
        const QString ch = QString(QLatin1Char(char('A' + rng.integer(0, 25))));
        const double y = rng.range(board.top() + 30, board.bottom() - 30);
        const QPointF c(rng.range(board.left() + 30, board.right() - 30), y);
        fittedText(p, QRectF(c.x() - 18, c.y() - 18, 36, 36), ch, f, QColor(255, 255, 255, 35));
    }
    p.setPen(QPen(QColor(255, 255, 255, 25), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 420), QPointF(200, 400));
    p.fillRect(QRectF(r.left() + 60, r.bottom() - 16, 120, 6), QColor(230, 230, 220));
    return img;
}

QImage wallpaperTile()
{
    // Repeats seamlessly: the motif sits in the middle and in quarters at the
    // four corners.
    QImage img = canvas(bgSize(7), QColor(120, 40, 50));
    QPainter p(&img);
    smooth(p);
    // A dark diamond with four light dots 9 units out in the four directions (k × π/2) and one dot
    // in the middle.
    auto motif = [&](QPointF c) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 60, 70));
        QPolygonF d({c + QPointF(0, -26), c + QPointF(18, 0), c + QPointF(0, 26), c + QPointF(-18, 0)});
        p.drawPolygon(d);
        p.setBrush(QColor(200, 150, 90));
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 9, 4, 4);
        }
        p.drawEllipse(c, 3, 3);
    };
    motif(QPointF(50, 50));
    // Motif centres at 0 and 100 are laid out on a 100-unit square. Each corner motif shows only
    // its quarter, and those quarters meet the ones on neighbouring tiles. The lines at 25 and 75
    // reach from edge to edge.
    for (const QPointF& c : {QPointF(0, 0), QPointF(100, 0), QPointF(0, 100), QPointF(100, 100)})
        motif(c);
    p.setPen(QPen(QColor(140, 55, 65), 1));
    p.drawLine(QPointF(25, 0), QPointF(25, 100));
    p.drawLine(QPointF(75, 0), QPointF(75, 100));
    return img;
}

// The sky's stops end at 0.5, so its last colour holds below until the two hills and the ground
// from 350 cover it. The 300 grass blades lean up to 3 units and rise 4 to 9.
QImage meadow()
{
    QImage img = canvas(bgSize(8));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(110, 180, 240)}, {0.5, QColor(200, 230, 250)}});
    cloud(p, QPointF(120, 70), 45);
    cloud(p, QPointF(380, 110), 35);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 180, 90));
    p.drawEllipse(QPointF(120, 330), 320, 110);
    p.setBrush(QColor(100, 165, 75));
    p.drawEllipse(QPointF(450, 360), 300, 120);
    vertical(p, QRectF(0, 350, r.width(), r.height() - 350), {{0, QColor(90, 160, 65)}, {1, QColor(70, 135, 50)}});
    Rng rng(808);
    p.setPen(QPen(QColor(60, 120, 45), 1.5));
    for (int k = 0; k < 300; ++k) {
        const double y = rng.range(355, r.height());
        const QPointF a(rng.range(0, r.width()), y);
        const double dy = -rng.range(4, 9);
        p.drawLine(a, a + QPointF(rng.range(-3, 3), dy));
    }
    return img;
}

QImage garden()
{
    QImage img = canvas(bgSize(9));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(200, 235, 170)}, {1, QColor(90, 160, 80)}});
    Rng rng(909);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 40; ++k) {
        const double s = rng.range(10, 40);
        p.setBrush(QColor(255, 255, 230, rng.integer(20, 50)));
        const double y = rng.range(0, r.height());
        p.drawEllipse(QPointF(rng.range(0, r.width()), y), s, s);
    }
    const QColor petals[] = {QColor(250, 120, 160, 120), QColor(255, 255, 255, 130), QColor(250, 210, 60, 130)};
    for (int k = 0; k < 50; ++k) {
        const double y = rng.range(r.height() * 0.5, r.height());
        const QPointF c(rng.range(0, r.width()), y);
        p.setBrush(petals[k % 3]);
        for (int j = 0; j < 5; ++j) {
            const double a = j * 2 * M_PI / 5;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 4, 3.5, 3.5);
        }
    }
    return img;
}

// The gradient runs diagonally: t = (x + y) / 16 goes from 0 at (0, 0) to 1 at (8, 8), and (4, 4)
// gets the midway colour.
QImage trainYard()
{
    // Nine by nine pixels, stretched smoothly over the whole board.
    QImage img = canvas(bgSize(10));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const double t = (x + y) / 16.0;
            img.setPixelColor(x, y, mix(QColor(150, 170, 140), QColor(85, 105, 90), t));
        }
    return img;
}

// Grid lines every 24 units, offset by 12. Each of the 10 spirals has a radius of 2.5 × angle,
// over two turns, ending about 31 units from its centre. The centres are kept 30 units from the
// edges.
QImage sketchbook()
{
    QImage img = canvas(bgSize(11));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    p.fillRect(r, QColor(250, 246, 232));
    p.setPen(QPen(QColor(150, 190, 220, 120), 1));
    for (double y = 12; y < r.height(); y += 24)
        p.drawLine(QPointF(0, y), QPointF(r.width(), y));
    for (double x = 12; x < r.width(); x += 24)
        p.drawLine(QPointF(x, 0), QPointF(x, r.height()));
    Rng rng(1111);
    p.setBrush(Qt::NoBrush);
    const QColor crayons[] = {QColor(230, 90, 90, 90), QColor(90, 150, 230, 90), QColor(90, 180, 90, 90), QColor(240, 180, 40, 100)};
    for (int k = 0; k < 10; ++k) {
        p.setPen(QPen(crayons[k % 4], 3, Qt::SolidLine, Qt::RoundCap));
        const double y = rng.range(30, r.height() - 30);
        const QPointF c(rng.range(30, r.width() - 30), y);
        QPainterPath sp;
        sp.moveTo(c);
        for (double a = 0; a < 4 * M_PI; a += 0.3)
            sp.lineTo(c + QPointF(std::cos(a), std::sin(a)) * (a * 2.5));
        p.drawPath(sp);
    }
    vignette(p, r, 40);
    return img;
}

// Green cloth with 5000 dots of grain and a strong vignette, alpha 110, toward the corners.
QImage felt()
{
    QImage img = canvas(bgSize(12));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    p.fillRect(r, QColor(25, 110, 70));
    noise(p, r, 1212, 5000, 22, 1.0);
    vignette(p, r, 110);
    return img;
}

// A light centre fading outward over 0.7 of the width, grain, then 12 faint stains, each 0.7 times
// as tall as it is wide.
QImage parchment()
{
    QImage img = canvas(bgSize(13));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    QRadialGradient g(r.center(), r.width() * 0.7);
    g.setColorAt(0, QColor(250, 235, 200));
    g.setColorAt(1, QColor(215, 180, 130));
    p.fillRect(r, g);
    noise(p, r, 1313, 3000, 16, 1.4);
    Rng rng(1314);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 12; ++k) {
        const double s = rng.range(20, 60);
        p.setBrush(QColor(160, 110, 60, 14));
        const double y = rng.range(0, r.height());
        p.drawEllipse(QPointF(rng.range(0, r.width()), y), s, s * 0.7);
    }
    return img;
}

QImage asphalt()
{
    QImage img = canvas(bgSize(14));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    p.fillRect(r, QColor(95, 100, 105));
    noise(p, r, 1414, 6000, 40, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 235, 160));
    p.drawRect(QRectF(8, 0, 6, r.height()));
    p.drawRect(QRectF(r.width() - 14, 0, 6, r.height()));
    for (double y = 10; y < r.height(); y += 50)
        p.drawRect(QRectF(r.width() / 2 - 3, y, 6, 26));
    vignette(p, r, 70);
    return img;
}

// Drawn without smooth(), so the one-unit lines keep hard edges. A light line on the left half of
// row 0 and on the right half of row 4, with dark ends at x = 14 and x = 29, makes the staggered
// weave.
QImage clockTile()
{
    // 30 x 10, repeated: a dark blue weave.
    QImage img = canvas(bgSize(15), QColor(35, 50, 90));
    QPainter p(&img);
    p.fillRect(QRect(0, 9, 30, 1), QColor(28, 40, 75));
    p.fillRect(QRect(0, 0, 14, 1), QColor(50, 68, 115));
    p.fillRect(QRect(15, 4, 14, 1), QColor(50, 68, 115));
    p.fillRect(QRect(14, 0, 1, 5), QColor(28, 40, 75));
    p.fillRect(QRect(29, 5, 1, 4), QColor(28, 40, 75));
    return img;
}

// 70 wavy grain lines. Each has an amplitude of 2 to 8, a wavelength of 120 to 300 and a phase of
// k. Their starts range 20 units beyond the edges so lines can enter from outside. Plank joints
// are drawn every 96 units.
QImage woodTable()
{
    QImage img = canvas(bgSize(16));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    p.fillRect(r, QColor(150, 95, 55));
    Rng rng(1616);
    for (int k = 0; k < 70; ++k) {
        const double y0 = rng.range(-20, r.height() + 20);
        const double amp = rng.range(2, 8), len = rng.range(120, 300);
        QPainterPath grain;
        grain.moveTo(0, y0);
        for (double x = 0; x <= r.width(); x += 10)
            grain.lineTo(x, y0 + amp * std::sin(x / len * 2 * M_PI + k));
        p.setPen(QPen(k % 2 ? QColor(120, 70, 35, 90) : QColor(175, 120, 70, 90), rng.range(1, 3)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(grain);
    }
    p.setPen(QPen(QColor(90, 55, 25, 150), 2));
    for (double y = 96; y < r.height(); y += 96)
        p.drawLine(QPointF(0, y), QPointF(r.width(), y));
    vignette(p, r, 90);
    return img;
}

// A volcano trapezoid with a glowing crater and a thin smoke cloud (alpha 120), a darker hill in
// front, ground from 290, then 14 ferns.
QImage prehistoric()
{
    QImage img = canvas(bgSize(17));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(250, 190, 120)}, {0.55, QColor(250, 225, 170)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 100, 90));
    p.drawPolygon(QPolygonF({QPointF(260, 300), QPointF(350, 120), QPointF(390, 120), QPointF(500, 300)}));
    p.setBrush(QColor(240, 110, 40));
    p.drawEllipse(QPointF(370, 115), 18, 8);
    cloud(p, QPointF(372, 80), 22, 120);
    p.setBrush(QColor(120, 90, 80));
    p.drawPolygon(QPolygonF({QPointF(0, 320), QPointF(120, 200), QPointF(240, 320)}));
    vertical(p, QRectF(0, 290, r.width(), r.height() - 290), {{0, QColor(150, 170, 80)}, {1, QColor(100, 130, 55)}});
    Rng rng(1717);
    for (int k = 0; k < 14; ++k) { // ferns
        const double y = r.height() - rng.range(0, 40);
        const QPointF base(rng.range(0, r.width()), y);
        const double h = rng.range(40, 90);
        p.setPen(QPen(QColor(50, 110, 45), 2.5));
        // Five fronds per fern. The outer fronds reach 1 − |j| × 0.15 of the height, which is 0.7
        // for j = ±2.
        for (int j = -2; j <= 2; ++j) {
            QPainterPath f;
            f.moveTo(base);
            f.quadTo(base + QPointF(j * 10, -h * 0.7), base + QPointF(j * 22, -h * (1 - std::abs(j) * 0.15)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(f);
        }
    }
    return img;
}

// Three clouds, a branch curving across the lower part, and 16 leaves placed between 5% and 95% of
// the branch's length.
QImage skyBranch()
{
    QImage img = canvas(bgSize(18));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    vertical(p, r, {{0, QColor(80, 160, 235)}, {1, QColor(190, 225, 250)}});
    cloud(p, QPointF(100, 90), 50);
    cloud(p, QPointF(380, 60), 40);
    cloud(p, QPointF(300, 250), 60, 200);
    QPainterPath branch;
    branch.moveTo(-10, 440);
    branch.quadTo(200, 400, 510, 455);
    p.setPen(QPen(QColor(110, 75, 45), 14, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(branch);
    p.setPen(Qt::NoPen);
    Rng rng(1818);
    for (int k = 0; k < 16; ++k) {
        const QPointF a = branch.pointAtPercent(rng.range(0.05, 0.95));
        p.setBrush(k % 2 ? QColor(70, 150, 60) : QColor(100, 180, 70));
        p.save();
        p.translate(a);
        // Rotations of −150 to −30 degrees point the leaves upward. Each ellipse is centred 16
        // units along its axis, so the leaf starts at the branch.
        p.rotate(rng.range(-60, 60) - 90);
        p.drawEllipse(QPointF(16, 0), 16, 7);
        p.restore();
    }
    return img;
}

// A radial glow from dark red at the centre to near-black, with 30 faint orange blobs.
QImage warmGlow()
{
    QImage img = canvas(bgSize(19));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    QRadialGradient g(r.center(), r.width() * 0.75);
    g.setColorAt(0, QColor(150, 60, 20));
    g.setColorAt(1, QColor(60, 20, 10));
    p.fillRect(r, g);
    Rng rng(1919);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 30; ++k) {
        const double s = rng.range(15, 70);
        p.setBrush(QColor(255, 150, 40, rng.integer(10, 35)));
        const double y = rng.range(0, r.height());
        p.drawEllipse(QPointF(rng.range(0, r.width()), y), s, s);
    }
    return img;
}

} // namespace

// The table is indexed by theme − 1, so its order must match the theme numbers 1 to 19, and theme
// must lie in that range.
QImage makeBackground(int theme)
{
    using Maker = QImage (*)();
    static const Maker makers[] = {playroom,   houseFront, underwater, shapesBackground, bunting,   chalkboard,
                                   wallpaperTile, meadow,   garden,     trainYard,        sketchbook, felt,
                                   parchment,  asphalt,    clockTile,  woodTable,        prehistoric, skyBranch,
                                   warmGlow};
    return makers[theme - 1]();
}

} // namespace art
