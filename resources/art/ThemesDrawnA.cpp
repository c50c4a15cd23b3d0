// SPDX-License-Identifier: GPL-3.0-or-later
// Themes drawn by code, part one: fish, shapes, letters, flowers and trains.
// Each motif combines two or more features (body x colour, shape x colour ...)
// so that no two cards differ by one small detail only.
#include "Art.h"
#include "Makers.h"

#include <QtMath>
#include <cmath>

namespace art {
namespace {

// Plain colours shared by the shapes and letters strips.
const QColor kRed(220, 50, 47), kOrange(245, 140, 30), kYellow(250, 205, 40), kGreen(60, 170, 70),
    kBlue(40, 110, 210), kPurple(140, 70, 180), kPink(240, 120, 170);

// pts must not be empty, because front() is read. The path closes back to the first point, so
// callers list each corner once.
QPainterPath polygonPath(const std::vector<QPointF>& pts)
{
    QPainterPath path;
    path.moveTo(pts.front());
    for (std::size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    path.closeSubpath();
    return path;
}

// Makes 2 × points corners, M_PI / points apart, alternating outer and inner radius. The default
// turn of -π/2 puts the first outer tip straight up, since y grows downwards. With points = 5 that
// gives 10 corners 36° apart.
QPainterPath starPath(QPointF c, double outer, double inner, int points, double turn = -M_PI / 2)
{
    std::vector<QPointF> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        pts.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return polygonPath(pts);
}

// Starts at the bottom point c.y + 0.9s and draws two mirrored cubics that meet at the dip c.y -
// 0.45s. The control points at ±1.25s and ±0.95s form the two lobes.
QPainterPath heartPath(QPointF c, double s)
{
    QPainterPath h;
    h.moveTo(c.x(), c.y() + s * 0.9);
    h.cubicTo(c.x() - s * 1.25, c.y() + s * 0.05, c.x() - s * 0.95, c.y() - s * 1.0, c.x(), c.y() - s * 0.45);
    h.cubicTo(c.x() + s * 0.95, c.y() - s * 1.0, c.x() + s * 1.25, c.y() + s * 0.05, c.x(), c.y() + s * 0.9);
    return h;
}

// ---- theme 3: fish --------------------------------------------------------

struct FishColour {
    // body fills the fish and its fins; mark paints the pattern clipped inside the body.
    QColor body, mark;
};
// Indexed by colour = i / 5, so cells 0 to 37 reach rows 0 to 7, one per row.
const FishColour kFishColours[] = {
    {QColor(225, 60, 50), QColor(255, 240, 230)},  {QColor(250, 140, 30), QColor(255, 255, 255)},
    {QColor(250, 215, 50), QColor(40, 80, 200)},   {QColor(90, 190, 70), QColor(250, 230, 60)},
    {QColor(60, 150, 235), QColor(255, 230, 60)},  {QColor(150, 80, 200), QColor(255, 220, 60)},
    {QColor(245, 130, 185), QColor(255, 255, 255)}, {QColor(150, 160, 170), QColor(30, 30, 40)},
};

// Paths are in unit fish coordinates, centred on the origin with the head towards +x. Shape comes
// from i % 5, so only 0 to 4 occur.
QPainterPath fishBody(int shape)
{
    QPainterPath b;
    switch (shape) {
    case 0: b.addEllipse(QPointF(0, 0), 0.5, 0.3); break;
    case 1:
        b.moveTo(0.6, 0.02);
        b.cubicTo(0.4, -0.22, -0.3, -0.2, -0.5, 0);
        b.cubicTo(-0.3, 0.2, 0.4, 0.22, 0.6, 0.02);
        break;
    case 2: b.addEllipse(QPointF(0, 0), 0.38, 0.36); break;
    case 3: {
        b.addEllipse(QPointF(0.02, 0), 0.37, 0.34);
        QPainterPath spikes;
        // Fourteen triangles have their tips on a 0.46 × 0.42 ellipse and their bases ±0.16 rad
        // apart inside the body. Uniting them with the body gives one outline around body and
        // spikes instead of overlapping edges.
        for (int k = 0; k < 14; ++k) {
            const double a = k * 2 * M_PI / 14;
            const QPointF o(0.02 + 0.46 * std::cos(a), 0.42 * std::sin(a));
            const QPointF l(0.02 + 0.33 * std::cos(a - 0.16), 0.3 * std::sin(a - 0.16));
            const QPointF r(0.02 + 0.33 * std::cos(a + 0.16), 0.3 * std::sin(a + 0.16));
            spikes.addPolygon(QPolygonF({o, l, r, o}));
        }
        b = b.united(spikes);
        break;
    }
    default:
        b.moveTo(0.55, 0.02);
        b.quadTo(0.2, -0.42, -0.05, -0.38);
        b.quadTo(-0.3, -0.2, -0.42, 0);
        b.quadTo(-0.3, 0.2, -0.05, 0.38);
        b.quadTo(0.2, 0.42, 0.55, 0.02);
        break;
    }
    return b;
}

// Gives the x where the tail joins each body shape; only shapes 0 to 4 have an entry.
double fishTailX(int shape)
{
    static const double x[] = {-0.46, -0.46, -0.34, -0.34, -0.38};
    return x[shape];
}

// Each tail starts 0.06 right of x, so it runs under the body, which is drawn over it and hides
// the joint.
QPainterPath fishTail(int kind, double x)
{
    QPainterPath t;
    switch (kind) {
    case 0: // forked
        t.moveTo(x + 0.06, 0);
        t.lineTo(x - 0.28, -0.3);
        t.quadTo(x - 0.14, 0, x - 0.28, 0.3);
        t.closeSubpath();
        break;
    case 1: // round fan
        t.moveTo(x + 0.06, 0);
        t.cubicTo(x - 0.2, -0.36, x - 0.36, -0.2, x - 0.32, 0);
        t.cubicTo(x - 0.36, 0.2, x - 0.2, 0.36, x + 0.06, 0);
        break;
    default: // straight
        t.addPolygon(QPolygonF({QPointF(x + 0.06, -0.04), QPointF(x - 0.24, -0.24), QPointF(x - 0.24, 0.24),
                                QPointF(x + 0.06, 0.04)}));
        t.closeSubpath();
        break;
    }
    return t;
}

void fish(QPainter& p, const QRectF& area, int body, int tail, int pattern, const FishColour& c)
{
    p.save();
    // s maps fish units to pixels so the fish fits the area. The round body 2 gets more height for
    // its sail fins. For a 100 × 80 area and body 0: min(80, 84.2) = 80.
    const double s = std::min(area.width() / 1.25, area.height() / (body == 2 ? 1.12 : 0.95));
    // Centring 0.1 s to the right of the area leaves room for the tail on the left.
    p.translate(area.center().x() + s * 0.1, area.center().y());
    p.scale(s, s);
    // After scale() the pen width is in fish units; at s = 80 it is about 1.8 px.
    const QPen outline(c.body.darker(170), 0.022);
    // Fins behind the body.
    p.setPen(outline);
    p.setBrush(c.body.darker(115));
    // Tail and fins are drawn before the body so the body covers their roots.
    p.drawPath(fishTail(tail, fishTailX(body)));
    if (body == 2) { // tall sail fins
        p.drawPath(polygonPath({{-0.14, -0.3}, {0.0, -0.55}, {0.2, -0.28}}));
        p.drawPath(polygonPath({{-0.14, 0.3}, {0.0, 0.55}, {0.2, 0.28}}));
    } else if (body != 3) {
        QPainterPath d;
        d.moveTo(-0.2, -0.22);
        d.quadTo(0.0, -0.45, 0.2, -0.24);
        p.drawPath(d);
    }
    const QPainterPath b = fishBody(body);
    QLinearGradient g(0, -0.4, 0, 0.4);
    g.setColorAt(0, c.body.lighter(115));
    g.setColorAt(0.6, c.body);
    g.setColorAt(1, c.body.lighter(150));
    p.setBrush(g);
    p.drawPath(b);
    p.save();
    // The clip keeps the markings inside the body. The inner save/restore drops the clip again
    // before the outline is redrawn.
    p.setClipPath(b);
    p.setPen(Qt::NoPen);
    p.setBrush(c.mark);
    // pattern is (body + colour) % 4. For example, i = 13 gives body 3, colour 2, tail (3 + 4) % 3
    // = 1 and pattern 1, spots.
    switch (pattern) {
    case 0: // bands across
        for (double x : {-0.22, 0.02})
            p.drawRect(QRectF(x, -0.6, 0.1, 1.2));
        break;
    case 1: // spots
        for (int ix = 0; ix < 5; ++ix)
            for (int iy = 0; iy < 4; ++iy)
                p.drawEllipse(QPointF(-0.36 + ix * 0.16 + (iy % 2) * 0.08, -0.24 + iy * 0.16), 0.045, 0.045);
        break;
    case 2: // stripe along
        p.drawRect(QRectF(-0.7, -0.05, 1.4, 0.1));
        break;
    default: // light belly and a dark back
        p.setBrush(c.mark.lighter(110));
        p.drawEllipse(QPointF(0.05, 0.34), 0.5, 0.2);
        p.setBrush(c.body.darker(135));
        p.drawEllipse(QPointF(0.0, -0.42), 0.6, 0.22);
        break;
    }
    p.restore();
    // The markings cover the inner half of the first outline, so the outline is stroked again on
    // top of them.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline);
    p.drawPath(b);
    // Gill, side fin, eye and mouth.
    const double head = body == 1 ? 0.3 : (body == 2 || body == 3 ? 0.16 : 0.22);
    QPainterPath gill;
    gill.moveTo(head, -0.13);
    gill.quadTo(head - 0.06, 0, head, 0.13);
    p.setPen(QPen(c.body.darker(170), 0.02));
    p.drawPath(gill);
    p.setBrush(c.body.darker(120));
    p.drawPath(polygonPath({{head - 0.04, 0.04}, {head - 0.22, 0.14}, {head - 0.06, 0.16}}));
    const QPointF eye(head + (body == 1 ? 0.14 : 0.13), -0.06);
    p.setPen(QPen(QColor(30, 30, 30), 0.015));
    p.setBrush(Qt::white);
    p.drawEllipse(eye, 0.07, 0.07);
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(eye + QPointF(0.015, 0), 0.038, 0.038);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(eye + QPointF(0.028, -0.02), 0.014, 0.014);
    p.restore();
}

// Two bubbles at fixed pixel offsets from the top-right corner, drawn over the water card face.
void waterCard(QPainter& p, const QRectF& r)
{
    cardFace(p, r, QColor(214, 240, 250), QColor(80, 150, 190));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(r.right() - 12, r.top() + 12), 3, 3);
    p.drawEllipse(QPointF(r.right() - 18, r.top() + 20), 2, 2);
}

// ---- theme 9: flowers -------------------------------------------------------

struct Bloom {
    QColor petal, centre;
};
// Indexed by colour = i / 6, so cell 37 reaches row 6, the last of the seven.
const Bloom kBlooms[] = {
    {QColor(225, 40, 50), QColor(250, 220, 60)},  {QColor(250, 140, 30), QColor(120, 60, 20)},
    {QColor(250, 215, 40), QColor(150, 80, 20)},  {QColor(40, 185, 185), QColor(255, 240, 150)},
    {QColor(250, 140, 190), QColor(250, 230, 90)}, {QColor(140, 60, 190), QColor(250, 220, 70)},
    {QColor(70, 120, 230), QColor(255, 240, 120)},
};

// Every colour of bloom has its own number of leaves (0 to 4), so that two
// flowers of one kind differ by more than colour; the colours that share a
// number differ far in lightness.
const int kLeaves[] = {2, 1, 0, 4, 2, 0, 3};

void stemAndLeaves(QPainter& p, QPointF top, QPointF bottom, double s, int leaves)
{
    p.setPen(QPen(QColor(50, 130, 50), s * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, bottom);
    p.setPen(QPen(QColor(40, 110, 40), s * 0.012));
    p.setBrush(QColor(80, 170, 70));
    const QPointF m = (top + bottom) / 2;
    // Side and height (in s below the stem's middle) of each leaf.
    static const std::vector<std::pair<int, double>> layouts[] = {
        {}, {{-1, 0.0}}, {{-1, -0.06}, {1, 0.06}}, {{-1, -0.08}, {1, 0.04}, {-1, 0.16}},
        {{-1, -0.06}, {1, -0.06}, {-1, 0.14}, {1, 0.14}}};
    // leaves selects a row of layouts, which lists that many leaves, so only 0 to 4 are valid.
    // Positive dy places a leaf below the stem's middle.
    for (const auto& [side, dy] : layouts[leaves]) {
        QPainterPath leaf;
        const QPointF base = m + QPointF(0, dy * s);
        leaf.moveTo(base);
        // The leaf tip lies 0.32s to the given side and slightly above its base, so leaves point
        // up and out.
        leaf.quadTo(base + QPointF(side * s * 0.2, -s * 0.16), base + QPointF(side * s * 0.32, -s * 0.04));
        leaf.quadTo(base + QPointF(side * s * 0.16, s * 0.06), base);
        p.drawPath(leaf);
    }
}

void flower(QPainter& p, const QRectF& r, int shape, int colour)
{
    const Bloom& c = kBlooms[colour];
    // s is the smaller side of the card, so the flower keeps its proportions on cards that are not
    // square.
    const double s = std::min(r.width(), r.height());
    const QPointF head(r.center().x(), r.top() + s * 0.36);
    stemAndLeaves(p, head, QPointF(r.center().x(), r.bottom() - s * 0.06), s, kLeaves[colour]);
    p.setPen(QPen(c.petal.darker(150), s * 0.012));
    // The blossom is drawn a third larger than the stem's scale, so it fills the card.
    p.save();
    // Translating to head, scaling, then translating back scales around the head point, so the
    // blossom grows without moving off the stem.
    p.translate(head);
    p.scale(1.3, 1.3);
    p.translate(-head);
    p.setBrush(c.petal);
    switch (shape) {
    case 0: // five round petals
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            p.drawEllipse(head + QPointF(std::cos(a), std::sin(a)) * s * 0.16, s * 0.13, s * 0.13);
        }
        p.setBrush(c.centre);
        p.drawEllipse(head, s * 0.09, s * 0.09);
        break;
    case 1: // daisy with many narrow petals
        // Fourteen narrow ellipses, each centred 0.19s out and rotated about the head in steps of
        // 360/14 degrees.
        for (int k = 0; k < 14; ++k) {
            p.save();
            p.translate(head);
            p.rotate(k * 360.0 / 14);
            p.drawEllipse(QPointF(s * 0.19, 0), s * 0.13, s * 0.04);
            p.restore();
        }
        p.setBrush(c.centre);
        p.drawEllipse(head, s * 0.09, s * 0.09);
        break;
    case 2: { // tulip cup
        QPainterPath cup;
        const double w = s * 0.2;
        cup.moveTo(head.x() - w, head.y() - s * 0.16);
        cup.lineTo(head.x() - w * 0.45, head.y() - s * 0.02);
        cup.lineTo(head.x(), head.y() - s * 0.2);
        cup.lineTo(head.x() + w * 0.45, head.y() - s * 0.02);
        cup.lineTo(head.x() + w, head.y() - s * 0.16);
        cup.cubicTo(head.x() + w * 1.1, head.y() + s * 0.12, head.x() + w * 0.6, head.y() + s * 0.18, head.x(),
                    head.y() + s * 0.18);
        cup.cubicTo(head.x() - w * 0.6, head.y() + s * 0.18, head.x() - w * 1.1, head.y() + s * 0.12,
                    head.x() - w, head.y() - s * 0.16);
        p.drawPath(cup);
        p.setPen(QPen(c.petal.darker(125), s * 0.015));
        p.drawLine(QPointF(head.x(), head.y() - s * 0.12), QPointF(head.x(), head.y() + s * 0.14));
        break;
    }
    case 3: // four heart petals
        for (int k = 0; k < 4; ++k) {
            p.save();
            p.translate(head);
            p.rotate(45 + k * 90);
            p.drawPath(heartPath(QPointF(0, -s * 0.15), s * 0.14).translated(0, 0));
            p.restore();
        }
        p.setBrush(c.centre);
        p.drawEllipse(head, s * 0.07, s * 0.07);
        break;
    case 4: // rose: rings of petals
        // Three rings of 7, 5 and 3 petals with radius 0.17s, 0.115s and 0.06s. The middle ring is
        // darker, and each ring is turned 0.5 rad further so its petals fall between the ones
        // below.
        for (int ring = 0; ring < 3; ++ring) {
            const int n = 7 - ring * 2;
            const double rr = s * (0.17 - ring * 0.055);
            p.setBrush(ring % 2 ? c.petal.darker(112) : c.petal);
            for (int k = 0; k < n; ++k) {
                const double a = ring * 0.5 + k * 2 * M_PI / n;
                p.drawEllipse(head + QPointF(std::cos(a), std::sin(a)) * rr * 0.55, rr * 0.7, rr * 0.7);
            }
        }
        p.setBrush(c.petal.darker(125));
        p.drawEllipse(head, s * 0.035, s * 0.035);
        break;
    default: // a spike of small bells
        // Five rows of bells, each row wider than the one above and stepped 0.075s apart. The +
        // 0.01 px lets the last bell through despite rounding: row 0 (half 0.04s) draws two bells,
        // row 4 (half 0.128s) draws four.
        for (int row = 0; row < 5; ++row) {
            const double y = head.y() - s * 0.2 + row * s * 0.09;
            const double half = s * (0.04 + row * 0.022);
            for (double x = -half; x <= half + 0.01; x += s * 0.075)
                p.drawEllipse(QPointF(head.x() + x, y), s * 0.045, s * 0.045);
        }
        break;
    }
    p.restore();
}

// ---- theme 10: trains -----------------------------------------------------

const QColor kTrainColours[] = {QColor(210, 45, 40), QColor(40, 95, 200), QColor(40, 150, 70), QColor(245, 180, 30),
                                QColor(130, 70, 170)};

// A dark tyre with a light hub at 0.4 of its radius.
void wheel(QPainter& p, QPointF c, double r)
{
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(45, 45, 50));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(170, 170, 175));
    p.drawEllipse(c, r * 0.4, r * 0.4);
}

// Two 6 × 3 stubs, centred on y, that stick 5 px out beyond left and right.
void couplers(QPainter& p, double left, double right, double y)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(left - 5, y - 1.5, 6, 3));
    p.drawRect(QRectF(right - 1, y - 1.5, 6, 3));
}

// Splits x0 to x1 into n equal slots and centres a window 70% of the slot wide in each.
void windows(QPainter& p, double x0, double x1, double y, double h, int n)
{
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(QColor(200, 230, 250));
    const double w = (x1 - x0) / n;
    for (int k = 0; k < n; ++k)
        p.drawRoundedRect(QRectF(x0 + k * w + w * 0.15, y, w * 0.7, h), 1.5, 1.5);
}

// Each colour of train has a livery of its own in a band along the body, so
// that two cars of one kind differ by more than colour: red plain, blue a white
// band, green a row of white dots, yellow dark hazard stripes, purple a white
// zigzag.
void livery(QPainter& p, const QPainterPath& body, const QRectF& band, int colour)
{
    // Red (colour 0) keeps a plain shell.
    if (colour == 0)
        return;
    p.save();
    // Intersecting the body clip with the band lets the marks land only where the shell crosses
    // the band, so gaps between containers or around the steam cab stay bare.
    p.setClipPath(body);
    p.setClipRect(band, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    switch (colour) {
    case 1:
        p.drawRect(band);
        break;
    case 2:
        for (double x = band.left() + 4; x < band.right(); x += 8)
            p.drawEllipse(QPointF(x, band.center().y()), 2.4, 2.4);
        break;
    case 3:
        p.setBrush(QColor(35, 35, 40));
        // Dark parallelograms 4 px wide at the bottom, every 9 px, leaning by the band's height.
        // Starting one band height to the left lets the first stripe cover the left edge.
        for (double x = band.left() - band.height(); x < band.right(); x += 9)
            p.drawPolygon(QPolygonF({QPointF(x, band.bottom()), QPointF(x + 4, band.bottom()),
                                     QPointF(x + 4 + band.height(), band.top()), QPointF(x + band.height(), band.top())}));
        break;
    default: {
        QPolygonF zigzag;
        // Points 6 px apart alternate between 1 px below the top and 1 px above the bottom of the
        // band. Running to right + 6 carries the line past the right edge, where the clip cuts it.
        for (double x = band.left(); x < band.right() + 6; x += 6)
            zigzag << QPointF(x, (int(std::lround((x - band.left()) / 6)) % 2) ? band.top() + 1 : band.bottom() - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 240), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(zigzag);
        break;
    }
    }
    p.restore();
}

void train(QPainter& p, const QRectF& r, int type, int colour)
{
    const QColor c = kTrainColours[colour];
    // Each case puts only the shell into body for the livery; chimneys, coal and the flat car's
    // deck stay out of it.
    QPainterPath body; // the painted shell, which carries the livery
    // Wheels centred at base + 4 with radius 5 reach r.bottom() - 2, the lower edge of the rail
    // stripTrains draws under each car.
    const double L = r.left() + 10, R = r.right() - 10, base = r.bottom() - 11; // body bottom
    const double top = r.top() + 9;
    const QPen edge(c.darker(160), 1.2);
    // The gradient runs in pixels from the roof line to the body bottom and is reused by every
    // case.
    QLinearGradient g(0, top, 0, base);
    g.setColorAt(0, c.lighter(120));
    g.setColorAt(1, c.darker(110));
    // Under-frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 55));
    p.drawRect(QRectF(L + 2, base - 2, R - L - 4, 5));
    couplers(p, L, R, base);
    p.setPen(edge);
    p.setBrush(g);
    switch (type) {
    case 0: { // steam engine: boiler to the left, cab to the right
        p.drawRoundedRect(QRectF(L + 12, top + 11, R - L - 44, base - top - 13), 7, 7);
        // The livery shell is the boiler plus a plain rectangle for the cab; the chimney, dome and
        // cowcatcher stay out.
        body.addRoundedRect(QRectF(L + 12, top + 11, R - L - 44, base - top - 13), 7, 7);
        body.addRect(QRectF(R - 36, top + 2, 32, base - top - 2));
        p.setPen(QPen(c.darker(150), 1));
        for (double x : {L + 36, L + 62})
            p.drawLine(QPointF(x, top + 12), QPointF(x, base - 3));
        p.setPen(edge);
        p.drawRoundedRect(QRectF(R - 36, top + 2, 32, base - top - 2), 2, 2);
        p.setBrush(QColor(30, 30, 35));
        p.drawRect(QRectF(L + 20, top, 8, 13));
        p.drawRect(QRectF(L + 18, top - 2, 12, 3));
        p.setBrush(c.lighter(130));
        p.drawEllipse(QRectF(L + 46, top + 6, 12, 10));
        p.setBrush(QColor(200, 230, 250));
        p.drawRect(QRectF(R - 30, top + 6, 12, 9));
        p.setBrush(QColor(60, 60, 60));
        p.drawPolygon(QPolygonF({QPointF(L + 16, base), QPointF(L + 6, base + 3), QPointF(L + 16, base - 8)}));
        wheel(p, {L + 30, base + 2}, 8);
        wheel(p, {L + 50, base + 2}, 8);
        wheel(p, {R - 20, base + 4}, 5);
        p.setPen(QPen(QColor(150, 150, 155), 2));
        p.drawLine(QPointF(L + 30, base + 2), QPointF(L + 50, base + 2));
        break;
    }
    case 1: // diesel: long hood, cab at one end
        p.drawRoundedRect(QRectF(L + 2, top + 10, R - L - 34, base - top - 10), 3, 3);
        p.drawRoundedRect(QRectF(R - 34, top, 32, base - top), 3, 3);
        // One rectangle spans hood and cab below the cab's window level, so the livery band runs
        // the full length.
        body.addRect(QRectF(L + 2, top + 10, R - L - 4, base - top - 10));
        p.setBrush(QColor(200, 230, 250));
        p.drawRect(QRectF(R - 28, top + 4, 20, 9));
        p.setPen(QPen(c.darker(150), 1));
        for (double x = L + 10; x < R - 40; x += 8)
            p.drawLine(QPointF(x, top + 14), QPointF(x, base - 4));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(L + 2, base - 5), QPointF(R - 2, base - 5));
        wheel(p, {L + 18, base + 4}, 5);
        wheel(p, {L + 32, base + 4}, 5);
        wheel(p, {R - 32, base + 4}, 5);
        wheel(p, {R - 18, base + 4}, 5);
        break;
    case 2: // electric engine with pantograph and sloped ends
        // Corners cut 8 px in and 10 px down give the sloped ends; the same path serves as drawing
        // and livery shell.
        body = polygonPath({{L + 8, top + 4}, {R - 8, top + 4}, {R, top + 14}, {R, base}, {L, base}, {L, top + 14}});
        p.drawPath(body);
        p.setPen(QPen(QColor(40, 40, 45), 1.5));
        // Two struts from the roof meet at r.top() + 2 under a short bar, forming the pantograph.
        p.drawLine(QPointF(r.center().x() - 12, top + 4), QPointF(r.center().x(), r.top() + 2));
        p.drawLine(QPointF(r.center().x() + 12, top + 4), QPointF(r.center().x(), r.top() + 2));
        p.drawLine(QPointF(r.center().x() - 10, r.top() + 2), QPointF(r.center().x() + 10, r.top() + 2));
        windows(p, L + 4, L + 20, top + 8, 8, 1);
        windows(p, R - 20, R - 4, top + 8, 8, 1);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(L + 24, top + 14), QPointF(R - 24, top + 14));
        wheel(p, {L + 18, base + 4}, 5);
        wheel(p, {L + 32, base + 4}, 5);
        wheel(p, {R - 32, base + 4}, 5);
        wheel(p, {R - 18, base + 4}, 5);
        break;
    case 3: // passenger coach
        p.drawRoundedRect(QRectF(L, top + 2, R - L, base - top - 2), 5, 5);
        body.addRoundedRect(QRectF(L, top + 2, R - L, base - top - 2), 5, 5);
        windows(p, L + 6, R - 6, top + 7, 9, 8);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(L + 2, base - 6), QPointF(R - 2, base - 6));
        wheel(p, {L + 14, base + 4}, 5);
        wheel(p, {L + 26, base + 4}, 5);
        wheel(p, {R - 26, base + 4}, 5);
        wheel(p, {R - 14, base + 4}, 5);
        break;
    case 4: { // box car with sliding door
        QPainterPath box;
        box.moveTo(L, base);
        box.lineTo(L, top + 6);
        // The roof bulges up towards top - 3 at the middle as a quadratic curve.
        box.quadTo(r.center().x(), top - 3, R, top + 6);
        box.lineTo(R, base);
        box.closeSubpath();
        p.drawPath(box);
        body = box;
        const QRectF door(r.center().x() - 14, top + 4, 28, base - top - 6);
        p.setBrush(c.darker(120));
        p.drawRect(door);
        p.drawLine(door.topLeft(), door.bottomRight());
        p.drawLine(door.topRight(), door.bottomLeft());
        p.setPen(QPen(c.darker(140), 1));
        // Ribs every 9 px, skipped within 2 px of the door.
        for (double x = L + 8; x < R - 4; x += 9)
            if (x < door.left() - 2 || x > door.right() + 2)
                p.drawLine(QPointF(x, top + 4), QPointF(x, base - 2));
        wheel(p, {L + 16, base + 4}, 5);
        wheel(p, {R - 16, base + 4}, 5);
        break;
    }
    case 5: { // tank car
        // A corner radius of (base - top) / 2.5 gives the tank rounded ends.
        p.drawRoundedRect(QRectF(L + 2, top + 5, R - L - 4, base - top - 7), (base - top) / 2.5, (base - top) / 2.5);
        body.addRoundedRect(QRectF(L + 2, top + 5, R - L - 4, base - top - 7), (base - top) / 2.5, (base - top) / 2.5);
        p.drawRect(QRectF(r.center().x() - 6, top, 12, 6));
        p.setPen(QPen(c.darker(150), 1.5));
        p.drawLine(QPointF(L + 30, top + 6), QPointF(L + 30, base - 2));
        p.drawLine(QPointF(R - 30, top + 6), QPointF(R - 30, base - 2));
        wheel(p, {L + 16, base + 4}, 5);
        wheel(p, {R - 16, base + 4}, 5);
        break;
    }
    case 6: { // open wagon with coal
        // The coal is drawn before the wagon so the walls cover its lower edge; its top zigzags
        // over 13 points between top + 5 and top + 9.
        p.setBrush(QColor(30, 30, 32));
        QPainterPath heap;
        heap.moveTo(L + 4, top + 12);
        for (int k = 0; k <= 12; ++k)
            heap.lineTo(L + 4 + k * (R - L - 8) / 12.0, top + 5 + (k % 2) * 4);
        heap.lineTo(R - 4, top + 12);
        heap.closeSubpath();
        p.setPen(Qt::NoPen);
        p.drawPath(heap);
        p.setPen(edge);
        p.setBrush(g);
        p.drawRect(QRectF(L, top + 12, R - L, base - top - 12));
        body.addRect(QRectF(L, top + 12, R - L, base - top - 12));
        p.setPen(QPen(c.darker(150), 1.2));
        for (double x = L + 18; x < R - 8; x += 22)
            p.drawLine(QPointF(x, top + 13), QPointF(x, base - 1));
        wheel(p, {L + 16, base + 4}, 5);
        wheel(p, {R - 16, base + 4}, 5);
        break;
    }
    default: { // flat car with two ribbed containers
        p.setBrush(QColor(80, 80, 85));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(L, base - 5, R - L, 5));
        // Two boxes of width half with a 6 px gap. The first starts at L + 5 and the second ends
        // at L + 11 + 2 × half = R - 5, so the margins match.
        const double half = (R - L - 16) / 2;
        for (int k = 0; k < 2; ++k) {
            const QRectF box(L + 5 + k * (half + 6), top + 8, half, base - top - 13);
            p.setPen(edge);
            p.setBrush(g);
            p.drawRect(box);
            body.addRect(box);
            p.setPen(QPen(c.darker(135), 1));
            for (double x = box.left() + 4; x < box.right() - 2; x += 4)
                p.drawLine(QPointF(x, box.top() + 2), QPointF(x, box.bottom() - 2));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(box.left() + 5, box.top() + 4, 12, 4));
        }
        wheel(p, {L + 16, base + 4}, 5);
        wheel(p, {L + 28, base + 4}, 5);
        wheel(p, {R - 28, base + 4}, 5);
        wheel(p, {R - 16, base + 4}, 5);
        break;
    }
    }
    // The band is 6 px high and lies 13 px above the body bottom across the whole cell; the clip
    // in livery trims it to the shell.
    livery(p, body, QRectF(r.left(), base - 13, r.width(), 6), colour);
}

void track(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(150, 140, 125));
    // A constant seed for the gravel scatter.
    Rng rng(1010);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 160; ++k) {
        // Blue, green and y are drawn in separate statements because the order in which function
        // arguments are evaluated is unspecified; this fixes the order of the random draws.
        const int blue = 95 + rng.integer(0, 50);
        const int green = 105 + rng.integer(0, 60);
        p.setBrush(QColor(110 + rng.integer(0, 70), green, blue));
        const double y = r.top() + rng.range(0, r.height());
        p.drawEllipse(QPointF(r.left() + rng.range(0, r.width()), y), 1.6, 1.3);
    }
    p.setBrush(QColor(115, 80, 50));
    for (double x = r.left() + 5; x < r.right(); x += 16)
        p.drawRect(QRectF(x, r.top() + 6, 8, r.height() - 12));
    // Two rails, 15 px from the top and 17 px from the bottom, each with a light upper line.
    for (double y : {r.top() + 15, r.bottom() - 17}) {
        p.setBrush(QColor(120, 120, 125));
        p.drawRect(QRectF(r.left(), y, r.width(), 3));
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(r.left(), y, r.width(), 1.2));
    }
}

} // namespace

QImage stripFish()
{
    return strip(stripSize(3), [](QPainter& p, const QRectF& r, int i) {
        // Cell 38 is the card back and cell 39 the empty place; the other cells are motifs.
        if (i == 38)
            return cardBack(p, r, QColor(20, 90, 150), QColor(140, 220, 240), cps({0x1F420}));
        if (i == 39)
            return emptyPlace(p, r);
        waterCard(p, r);
        // body and colour split the index 5 by 8. Tail and pattern derive from both, so two fish
        // of one colour differ in more than body shape.
        const int body = i % 5, colour = i / 5;
        fish(p, r.adjusted(10, 8, -8, -8), body, (body + colour * 2) % 3, (body + colour) % 4, kFishColours[colour]);
    });
}

// Each colour of the shapes has a pattern of its own, so that two shapes of one
// kind differ by more than their colour: red plain, blue striped, green dotted,
// yellow with an inner line, purple checked.
static void shapePattern(QPainter& p, const QPainterPath& shape, int colour, const QColor& line)
{
    // Stripes, dots and checks are laid out from the bounding box and then clipped to the shape.
    const QRectF box = shape.boundingRect();
    p.save();
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    switch (colour) {
    case 1:
        for (double y = box.top() + 5; y < box.bottom(); y += 10)
            p.drawRect(QRectF(box.left(), y, box.width(), 4));
        break;
    case 2:
        for (double y = box.top() + 4; y < box.bottom(); y += 11)
            for (double x = box.left() + 4 + (int(std::lround((y - box.top()) / 11)) % 2) * 5.5; x < box.right(); x += 11)
                p.drawEllipse(QPointF(x, y), 2.8, 2.8);
        break;
    case 3:
        // Restoring and saving again drops the clip, so the inner line is the shape itself scaled
        // to 0.62 around its centre and drawn unclipped. The final restore still pairs with this
        // save.
        p.restore();
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(line, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.translate(box.center());
        p.scale(0.62, 0.62);
        p.translate(-box.center());
        p.drawPath(shape);
        break;
    case 4:
        for (double y = box.top(); y < box.bottom(); y += 8)
            for (double x = box.left() + (int(std::lround((y - box.top()) / 8)) % 2) * 8; x < box.right(); x += 16)
                p.drawRect(QRectF(x, y, 8, 8));
        break;
    default:
        break;
    }
    p.restore();
}

QImage stripShapes()
{
    static const QColor colours[] = {kRed, kBlue, kGreen, kYellow, kPurple};
    return strip(stripSize(4), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(70, 70, 80), QColor(250, 200, 60));
        if (i == 39)
            return emptyPlace(p, r);
        cardFace(p, r, QColor(252, 252, 250), QColor(170, 170, 175));
        // Colour is i / 8 and shape i % 8, in the order circle, square, triangle, star, heart,
        // diamond, hexagon, cross; cell 37 is a heart in purple.
        const QColor c = colours[i / 8];
        const QPointF m = r.center();
        const double s = r.width() * 0.34;
        QPainterPath path;
        switch (i % 8) {
        case 0: path.addEllipse(m, s, s); break;
        case 1: path.addRect(QRectF(m.x() - s * 0.9, m.y() - s * 0.9, s * 1.8, s * 1.8)); break;
        case 2: path = polygonPath({{m.x(), m.y() - s * 1.05}, {m.x() + s * 1.1, m.y() + s * 0.85}, {m.x() - s * 1.1, m.y() + s * 0.85}}); break;
        case 3: path = starPath(m + QPointF(0, s * 0.08), s * 1.1, s * 0.45, 5); break;
        case 4: path = heartPath(m + QPointF(0, s * 0.02), s * 1.0); break;
        case 5: path = polygonPath({{m.x(), m.y() - s * 1.15}, {m.x() + s * 0.8, m.y()}, {m.x(), m.y() + s * 1.15}, {m.x() - s * 0.8, m.y()}}); break;
        case 6: {
            std::vector<QPointF> hex;
            for (int k = 0; k < 6; ++k)
                hex.emplace_back(m.x() + s * std::cos(k * M_PI / 3), m.y() + s * std::sin(k * M_PI / 3));
            path = polygonPath(hex);
            break;
        }
        default: {
            const double a = s * 0.36;
            // A cross of twelve corners whose arms are 2 × 0.36 s wide.
            path = polygonPath({{m.x() - a, m.y() - s}, {m.x() + a, m.y() - s}, {m.x() + a, m.y() - a}, {m.x() + s, m.y() - a},
                                {m.x() + s, m.y() + a}, {m.x() + a, m.y() + a}, {m.x() + a, m.y() + s}, {m.x() - a, m.y() + s},
                                {m.x() - a, m.y() + a}, {m.x() - s, m.y() + a}, {m.x() - s, m.y() - a}, {m.x() - a, m.y() - a}});
        }
        }
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c.darker(110));
        p.setPen(QPen(c.darker(150), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(path);
        // The pattern is laid over the filled and outlined shape; the colour index selects it.
        shapePattern(p, path, i / 8, c.darker(150));
    });
}

QImage stripLetters()
{
    static const QColor colours[] = {kRed, kBlue, kGreen, kOrange, kPurple, QColor(0, 150, 160), kPink,
                                     QColor(120, 80, 40)};
    // 26 letters, 9 digits and 3 umlauts make 38 glyphs, one for each of cells 0 to 37.
    QStringList glyphs;
    for (char ch = 'A'; ch <= 'Z'; ++ch)
        glyphs << QString(QLatin1Char(ch));
    for (char ch = '1'; ch <= '9'; ++ch)
        glyphs << QString(QLatin1Char(ch));
    glyphs << QStringLiteral("Ä") << QStringLiteral("Ö") << QStringLiteral("Ü");
    // glyphs is captured by reference, so the callback must run before stripLetters returns.
    return strip(stripSize(6), [&](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(30, 100, 70), QColor(250, 240, 200), QStringLiteral("Q"));
        if (i == 39)
            return emptyPlace(p, r);
        // The umlauts sit on yellow cards in colours their plain letters do not
        // have, so Ä and A never look alike.
        const bool umlaut = i >= 35;
        static const QColor umlautColours[] = {kPurple, kBlue, kGreen};
        // O takes brown so that it shares no colour with C, G or Q.
        const QColor c = umlaut ? umlautColours[i - 35] : (glyphs[i] == QLatin1String("O") ? colours[7] : colours[i % 8]);
        cardFace(p, r, umlaut ? QColor(255, 240, 170) : QColor(252, 252, 248), c);
        QFont f(QStringLiteral("Comic Neue"));
        f.setBold(true);
        // The umlaut box is taller so the dots fit above the letter.
        const QRectF box = umlaut ? r.adjusted(18, 12, -18, -14) : r.adjusted(20, 18, -20, -18);
        fittedText(p, box, glyphs[i], f, c, Qt::white, 0);
    });
}

QImage stripFlowers()
{
    return strip(stripSize(9), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(60, 140, 70), QColor(250, 230, 120), cps({0x1F33C}));
        if (i == 39)
            return emptyPlace(p, r);
        cardFace(p, r, QColor(245, 250, 232), QColor(120, 170, 100));
        // Shape is i % 6 and colour i / 6. For example, i = 20 gives a tulip (2) in teal (3) with
        // kLeaves[3] = 4 leaves.
        flower(p, r.adjusted(8, 8, -8, -6), i % 6, i / 6);
    });
}

QImage stripTrains()
{
    return strip(stripSize(10), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(35, 85, 60), QColor(230, 200, 110), cps({0x1F682}));
        if (i == 39)
            return track(p, r);
        // A short piece of rail under every car, so the cars stand on the track.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 110, 115));
        p.drawRect(QRectF(r.left() + 2, r.bottom() - 5, r.width() - 4, 3));
        // Type is i % 8 and colour i / 8. For example, i = 37 gives a tank car (5) in purple (4)
        // with the zigzag livery.
        train(p, r, i % 8, i / 8);
    });
}

} // namespace art
