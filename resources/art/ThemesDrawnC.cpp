// SPDX-License-Identifier: GPL-3.0-or-later
// Themes drawn by code, part three: dinosaurs, birds and orange textures.
#include "Art.h"
#include "Makers.h"

#include <QPainterPathStroker>
#include <QtMath>
#include <cmath>

namespace art {
namespace {

// ---- shape helpers in unit coordinates --------------------------------------

QPainterPath ell(double cx, double cy, double rx, double ry)
{
    // Returns an ellipse centred at (cx, cy) with radii rx and ry, in the unit coordinates that
    // the drawing functions later scale to pixels.
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

// Returns a filled polygon through the given points. Closing the subpath makes the outline join
// the last point back to the first.
QPainterPath poly(std::initializer_list<QPointF> pts)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(pts)));
    p.closeSubpath();
    return p;
}

// Turns a straight segment from a to b into an area: a capsule w wide with round ends reaching w/2
// past a and b. Because it is an area, it can be united with ellipses and polygons into one
// silhouette.
QPainterPath limb(QPointF a, QPointF b, double w)
{
    QPainterPath line;
    line.moveTo(a);
    line.lineTo(b);
    QPainterPathStroker s;
    s.setWidth(w);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(line);
}

// Does the same as limb but along a quadratic curve from a to b that bends toward control point c.
// Necks and tails use it.
QPainterPath curve(QPointF a, QPointF c, QPointF b, double w)
{
    QPainterPath line;
    line.moveTo(a);
    line.quadTo(c, b);
    QPainterPathStroker s;
    s.setWidth(w);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(line);
}

// Unites the parts in order and simplifies the result. The overlaps then leave no inner edges, and
// the outline pen traces only the outer silhouette. An empty list gives an empty path.
QPainterPath unite(std::initializer_list<QPainterPath> parts)
{
    QPainterPath all;
    for (const QPainterPath& p : parts)
        all = all.united(p);
    return all.simplified();
}

// ---- theme 17: dinosaurs ----------------------------------------------------

struct Dino {
    // The silhouette is filled with the body gradient and also serves as the clip for the coat
    // pattern.
    QPainterPath body;
    // Centre of the eye, in the same unit coordinates as the body.
    QPointF eye;
    QPainterPath extra;        // plates, horns or sail in the second colour
    bool shellInFront = false; // the extra part is an eggshell before the body
};

// Builds the dinosaur shape for `kind`. Kinds 0 to 8 are explicit, and any other value, 9
// included, falls to the swimmer. Heads sit at positive x, so every dinosaur faces right, and
// tails reach toward x = -1.
Dino dinosaur(int kind)
{
    switch (kind) {
    case 0: // tyrannosaur
        return {unite({ell(-0.05, 0.0, 0.4, 0.27), poly({{-0.35, -0.12}, {-1.0, 0.3}, {-0.3, 0.2}}),
                       limb({0.2, -0.08}, {0.45, -0.35}, 0.24), ell(0.55, -0.42, 0.3, 0.16),
                       poly({{0.35, -0.36}, {0.82, -0.34}, {0.78, -0.26}, {0.42, -0.24}}),
                       limb({0.3, 0.02}, {0.45, 0.12}, 0.06), limb({-0.02, 0.1}, {0.04, 0.55}, 0.17),
                       limb({-0.24, 0.1}, {-0.2, 0.55}, 0.15), ell(0.1, 0.58, 0.12, 0.05), ell(-0.14, 0.58, 0.11, 0.05)}),
                {0.6, -0.47}, {}};
    case 1: // long-necked sauropod
        return {unite({ell(-0.1, 0.12, 0.45, 0.26), curve({0.2, 0.0}, {0.55, -0.1}, {0.62, -0.58}, 0.15),
                       ell(0.72, -0.6, 0.15, 0.08), poly({{-0.45, 0.0}, {-1.0, 0.3}, {-0.45, 0.26}}),
                       limb({-0.4, 0.2}, {-0.4, 0.58}, 0.13), limb({-0.2, 0.2}, {-0.2, 0.58}, 0.13),
                       limb({0.1, 0.2}, {0.1, 0.58}, 0.13), limb({0.25, 0.2}, {0.27, 0.58}, 0.13)}),
                {0.77, -0.62}, {}};
    case 2: // three horns and a frill
        return {unite({ell(-0.15, 0.12, 0.5, 0.28), ell(0.5, 0.08, 0.22, 0.16), poly({{-0.6, 0.05}, {-1.0, 0.25}, {-0.6, 0.25}}),
                       poly({{0.68, 0.0}, {0.88, 0.1}, {0.7, 0.18}}), limb({-0.5, 0.2}, {-0.5, 0.55}, 0.14),
                       limb({-0.3, 0.2}, {-0.3, 0.55}, 0.14), limb({0.05, 0.2}, {0.05, 0.55}, 0.14),
                       limb({0.22, 0.2}, {0.22, 0.55}, 0.14)}),
                {0.55, 0.02},
                unite({ell(0.32, -0.08, 0.2, 0.32), poly({{0.5, -0.08}, {0.98, -0.3}, {0.55, 0.02}}),
                       poly({{0.42, -0.12}, {0.78, -0.42}, {0.5, -0.04}}), poly({{0.7, 0.02}, {0.92, -0.05}, {0.74, 0.08}})})};
    case 3: // plates on the back
        return {unite({ell(-0.05, 0.12, 0.5, 0.27), poly({{-0.5, 0.05}, {-1.0, 0.12}, {-0.5, 0.25}}),
                       limb({0.4, 0.12}, {0.68, 0.28}, 0.12), ell(0.72, 0.28, 0.12, 0.07),
                       limb({-0.35, 0.2}, {-0.35, 0.56}, 0.14), limb({-0.15, 0.2}, {-0.15, 0.56}, 0.14),
                       limb({0.15, 0.2}, {0.15, 0.56}, 0.12), limb({0.3, 0.2}, {0.3, 0.56}, 0.12)}),
                {0.76, 0.26},
                unite({poly({{-0.45, -0.05}, {-0.35, -0.35}, {-0.25, -0.1}}), poly({{-0.25, -0.12}, {-0.12, -0.48}, {0.0, -0.13}}),
                       poly({{0.0, -0.13}, {0.12, -0.45}, {0.24, -0.1}}), poly({{0.24, -0.08}, {0.35, -0.3}, {0.44, -0.02}}),
                       poly({{-0.85, 0.12}, {-0.95, -0.08}, {-0.78, 0.1}}), poly({{-0.72, 0.1}, {-0.78, -0.1}, {-0.65, 0.09}})})};
    case 4: // flying reptile
        return {unite({ell(0.0, 0.05, 0.2, 0.12), poly({{-0.05, 0.0}, {-0.98, -0.4}, {-0.65, 0.02}, {-0.1, 0.12}}),
                       poly({{0.05, 0.0}, {0.5, -0.55}, {0.3, 0.05}, {0.1, 0.12}}), ell(0.3, -0.08, 0.12, 0.08),
                       poly({{0.35, -0.12}, {0.9, 0.0}, {0.35, -0.02}}), poly({{0.24, -0.12}, {0.0, -0.38}, {0.3, -0.16}}),
                       limb({-0.05, 0.12}, {-0.12, 0.35}, 0.05), limb({0.05, 0.12}, {0.02, 0.36}, 0.05)}),
                {0.33, -0.1}, {}};
    case 5: // armoured with a club tail
        return {unite({ell(-0.05, 0.18, 0.55, 0.24), curve({-0.5, 0.2}, {-0.75, 0.22}, {-0.9, 0.12}, 0.1),
                       ell(-0.92, 0.1, 0.1, 0.08), ell(0.6, 0.24, 0.16, 0.11), limb({-0.35, 0.3}, {-0.35, 0.52}, 0.14),
                       limb({-0.1, 0.3}, {-0.1, 0.52}, 0.14), limb({0.2, 0.3}, {0.2, 0.52}, 0.14), limb({0.38, 0.3}, {0.38, 0.52}, 0.14)}),
                {0.66, 0.2},
                unite({ell(-0.4, -0.02, 0.07, 0.06), ell(-0.22, -0.06, 0.07, 0.06), ell(-0.04, -0.07, 0.07, 0.06),
                       ell(0.14, -0.06, 0.07, 0.06), ell(0.32, -0.01, 0.07, 0.06), ell(-0.94, 0.1, 0.06, 0.05)})};
    // The baby's body is only a head and chest. The lower half of the egg covers the rest once
    // drawShell draws it in front.
    case 6: { // a baby hatching from its egg (the shell is drawn in front)
        // The whole egg is built first; it is then cut to its lower part by intersecting with
        // `below`.
        QPainterPath shell = ell(0.0, 0.12, 0.42, 0.5);
        // A region whose top edge is a zigzag, used to leave the shell with a broken rim.
        QPainterPath below;
        below.moveTo(-0.6, 0.8);
        below.lineTo(-0.6, 0.02);
        // Nine rim points, 0.1125 apart from x = -0.45 to 0.45, alternate between y = 0.06 and y =
        // -0.1. For example, k = 0 gives (-0.45, 0.06) and k = 1 gives (-0.3375, -0.1), so the
        // crack has four upward teeth.
        for (int k = 0; k <= 8; ++k)
            below.lineTo(-0.45 + k * 0.1125, k % 2 ? -0.1 : 0.06);
        below.lineTo(0.6, 0.02);
        below.lineTo(0.6, 0.8);
        below.closeSubpath();
        // The trailing true sets shellInFront, so drawDino paints `extra` after the body and eye
        // rather than behind them.
        return {unite({ell(-0.02, -0.08, 0.26, 0.3), ell(0.12, -0.38, 0.28, 0.2), limb({0.12, -0.02}, {0.36, 0.04}, 0.07),
                       limb({-0.14, -0.02}, {-0.36, 0.06}, 0.07)}),
                {0.2, -0.44}, shell.intersected(below), true};
    }
    // The sail is a tall ellipse minus a wide ellipse centred lower down, which leaves a fin-like
    // cap. Since `extra` is drawn before the body, the body hides the sail's base.
    case 7: // sail on the back
        return {unite({ell(0.0, 0.12, 0.45, 0.22), poly({{-0.4, 0.05}, {-1.0, 0.2}, {-0.4, 0.25}}),
                       poly({{0.38, -0.02}, {0.98, 0.08}, {0.38, 0.14}}), ell(0.45, 0.02, 0.14, 0.1),
                       limb({-0.15, 0.2}, {-0.12, 0.56}, 0.15), limb({0.15, 0.2}, {0.18, 0.56}, 0.14)}),
                {0.5, -0.01}, ell(0.0, -0.02, 0.36, 0.5).subtracted(ell(0.0, 0.4, 0.6, 0.4))};
    case 8: // swift hunter
        return {unite({ell(0.0, -0.02, 0.3, 0.14), poly({{-0.25, -0.08}, {-1.0, -0.22}, {-0.25, 0.06}}),
                       limb({0.22, -0.06}, {0.45, -0.34}, 0.09), ell(0.55, -0.38, 0.17, 0.07),
                       limb({0.0, 0.06}, {0.1, 0.32}, 0.1), limb({0.1, 0.32}, {0.0, 0.58}, 0.06),
                       limb({0.2, 0.05}, {0.35, 0.16}, 0.04), limb({-0.1, 0.06}, {-0.06, 0.55}, 0.07)}),
                {0.58, -0.4}, {}};
    default: // swimming reptile
        return {unite({ell(-0.1, 0.2, 0.42, 0.2), curve({0.2, 0.1}, {0.55, 0.0}, {0.58, -0.5}, 0.11),
                       ell(0.68, -0.52, 0.14, 0.07), poly({{-0.45, 0.15}, {-0.95, 0.2}, {-0.45, 0.3}}),
                       ell(0.15, 0.42, 0.2, 0.06), ell(-0.35, 0.42, 0.2, 0.06)}),
                {0.73, -0.54}, {}};
    }
}

// Colour set for one row of the dinosaur strip: body fill, the extra part, and the coat marks.
struct DinoColours {
    QColor body, extra, mark;
    int pattern; // 0 spots, 1 stripes, 2 dots, 3 plain with a light belly
};
// Four rows, chosen in stripDinosaurs by cell index / 10. Cells 0 to 9 use the first row and cells
// 30 to 37 use the last.
const DinoColours kDinoColours[] = {
    {QColor(90, 170, 70), QColor(240, 200, 60), QColor(30, 75, 25), 0},
    {QColor(245, 140, 40), QColor(200, 60, 40), QColor(120, 50, 10), 1},
    {QColor(150, 90, 200), QColor(250, 210, 80), QColor(250, 245, 255), 2},
    {QColor(60, 140, 220), QColor(250, 140, 40), QColor(220, 240, 255), 3},
};

// Drawing order matters: extra part behind, gradient body, clipped coat pattern, outline again,
// eye, then the sea or the eggshell on top. Painter state is saved and restored, so the caller's
// transform is unchanged afterwards.
void drawDino(QPainter& p, const QRectF& r, int kind, const DinoColours& c)
{
    const Dino d = dinosaur(kind);
    p.save();
    // Finds the scale `s` that fits the dinosaur's unit box, about 2.05 wide and 1.4 high, into
    // `r`. For example, a 100 by 120 cell gives min(48.8, 85.7) = 48.8 pixels per unit. All later
    // sizes, pen widths included, are in these units.
    const double s = std::min(r.width() / 2.05, r.height() / 1.4);
    p.translate(r.center());
    p.scale(s, s);
    // The hatchling is enlarged by 5 percent, which makes the egg fill more of the cell.
    if (d.shellInFront)
        p.scale(1.05, 1.05);
    // The pen width is in units, so it scales with `s`. At s = 48.8 it is about 1.5 pixels.
    const QPen outline(c.body.darker(180), 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!d.extra.isEmpty() && !d.shellInFront) {
        p.setPen(outline);
        p.setBrush(c.extra);
        p.drawPath(d.extra);
    }
    // The gradient runs from top to bottom in unit coordinates: lighter above, darker below.
    QLinearGradient g(0, -0.6, 0, 0.6);
    g.setColorAt(0, c.body.lighter(115));
    g.setColorAt(1, c.body.darker(110));
    p.setPen(outline);
    p.setBrush(g);
    p.drawPath(d.body);
    p.save();
    // Clipping to the silhouette keeps every coat mark inside the body, however far the pattern
    // loops overshoot.
    p.setClipPath(d.body);
    p.setPen(Qt::NoPen);
    p.setBrush(c.mark);
    // The seed depends only on kind, so the same kind in two colour rows gets the same seed.
    Rng rng(1700 + std::uint64_t(kind));
    switch (c.pattern) {
    // The four patterns are bold enough to show on the thin wings and legs
    // too: they, not the colours, tell the four of a kind apart.
    case 0:
        // 26 spots are scattered over the whole box from x -1 to 1 and y -0.7 to 0.6. Those that
        // miss the body are clipped away.
        for (int k = 0; k < 26; ++k) {
            const double ry = rng.range(0.05, 0.08);
            const double rx = rng.range(0.06, 0.1);
            const double y = rng.range(-0.7, 0.6);
            p.drawEllipse(QPointF(rng.range(-1, 1), y), rx, ry);
        }
        break;
    case 1:
        // Slanted stripes 0.17 apart: 0.085 wide at the top, shifted 0.04 left at the bottom. With
        // x from -1 while x < 1, that makes 12 stripes.
        for (double x = -1; x < 1; x += 0.17)
            p.drawPolygon(QPolygonF({QPointF(x, -0.8), QPointF(x + 0.085, -0.8), QPointF(x + 0.045, 0.8), QPointF(x - 0.04, 0.8)}));
        break;
    case 2:
        // Staggered dots on a 0.14 grid. The row number is y*100/14, and rows where its remainder
        // is nonzero shift by 0.07. Because % keeps the sign, y = -0.7 (row -5) shifts by -0.07
        // and y = 0.7 would shift by +0.07, while even rows stay put, so neighbouring rows still
        // alternate.
        for (double y = -0.7; y < 0.7; y += 0.14)
            for (double x = -1; x < 1; x += 0.14)
                p.drawEllipse(QPointF(x + (int(std::lround(y * 100 / 14)) % 2) * 0.07, y), 0.04, 0.04);
        break;
    default:
        // The plain coat only gets a light belly ellipse along the lower body.
        p.drawEllipse(QPointF(0.0, 0.42), 0.7, 0.22);
        break;
    }
    p.restore();
    // The marks painted over the inner half of the first outline, so the outline is stroked again
    // with no fill.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline);
    p.drawPath(d.body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // White of the eye, then a pupil nudged 0.012 toward the snout.
    p.drawEllipse(d.eye, 0.055, 0.055);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(d.eye + QPointF(0.012, 0), 0.03, 0.03);
    if (kind == 9) { // the swimmer gets its sea, so it never looks like the long-neck on land
        QPainterPath sea;
        sea.moveTo(-1.0, 0.3);
        // Eight wave crests, each 0.25 wide, span x from -1 to 1. The control points at y 0.22
        // bulge each wave above the 0.3 waterline.
        for (int k = 0; k < 8; ++k)
            sea.quadTo(-0.875 + k * 0.25, 0.22, -0.75 + k * 0.25, 0.3);
        sea.lineTo(1.0, 0.65);
        sea.lineTo(-1.0, 0.65);
        sea.closeSubpath();
        p.setPen(QPen(QColor(40, 110, 190), 0.025));
        // The half-transparent fill (alpha 170) lets the flippers and lower body show through,
        // tinted.
        p.setBrush(QColor(90, 170, 230, 170));
        p.drawPath(sea);
    }
    // The eggshell comes last so it covers the hatchling's lower body. It carries five fixed spots
    // in the row's extra colour.
    if (d.shellInFront) {
        p.setPen(QPen(QColor(150, 140, 120), 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(252, 248, 232));
        p.drawPath(d.extra);
        p.setPen(Qt::NoPen);
        p.setBrush(c.extra);
        for (const QPointF& spot : {QPointF(-0.2, 0.25), QPointF(0.15, 0.38), QPointF(0.05, 0.14), QPointF(-0.05, 0.48),
                                    QPointF(0.26, 0.18)})
            p.drawEllipse(spot, 0.05, 0.04);
    }
    p.restore();
}

// ---- theme 18: drawn songbirds ----------------------------------------------

struct Songbird {
    // Colour of each body part. `back` also gives the outline colour, darkened.
    QColor back, breast, head, wing, beak;
    double beakLength; // 0.15 short .. 0.5 long
    bool crest;
    // Picks one of the three tail polygons in songbird; any value other than 0 or 1 draws the
    // forked one.
    int tail;          // 0 short, 1 long, 2 forked
    // A patch around the eye, drawn only when its alpha is above zero.
    QColor mask;       // transparent when none
};
// 21 birds, indexed 0 to 20 by stripBirds. Each bird's colours and shape flags are fixed here.
const Songbird kSongbirds[] = {
    {QColor(130, 95, 70), QColor(235, 100, 40), QColor(130, 95, 70), QColor(110, 80, 60), QColor(60, 50, 40), 0.15, false, 0, Qt::transparent},   // robin
    {QColor(120, 170, 80), QColor(250, 220, 60), QColor(40, 110, 210), QColor(60, 120, 200), QColor(40, 40, 40), 0.12, false, 0, QColor(255, 255, 255)}, // blue tit
    {QColor(210, 30, 40), QColor(225, 50, 50), QColor(210, 30, 40), QColor(170, 25, 30), QColor(250, 150, 50), 0.18, true, 1, QColor(30, 20, 20)}, // cardinal
    {QColor(250, 220, 40), QColor(255, 235, 90), QColor(250, 220, 40), QColor(235, 200, 30), QColor(240, 160, 90), 0.14, false, 0, Qt::transparent}, // canary
    {QColor(210, 180, 140), QColor(240, 220, 190), QColor(220, 40, 40), QColor(30, 30, 30), QColor(240, 230, 210), 0.16, false, 2, Qt::transparent}, // goldfinch
    {QColor(40, 70, 200), QColor(60, 100, 225), QColor(40, 70, 200), QColor(25, 45, 150), QColor(150, 150, 160), 0.14, false, 0, Qt::transparent}, // bunting
    {QColor(25, 25, 30), QColor(250, 250, 250), QColor(25, 25, 30), QColor(30, 60, 120), QColor(20, 20, 20), 0.2, false, 1, Qt::transparent}, // magpie
    {QColor(20, 140, 200), QColor(245, 130, 40), QColor(20, 140, 200), QColor(30, 120, 190), QColor(30, 30, 30), 0.48, false, 0, Qt::transparent}, // kingfisher
    {QColor(70, 130, 220), QColor(240, 245, 250), QColor(70, 130, 220), QColor(40, 100, 200), QColor(30, 30, 30), 0.18, true, 1, QColor(20, 20, 30)}, // jay
    {QColor(30, 30, 35), QColor(45, 45, 55), QColor(30, 30, 35), QColor(20, 20, 25), QColor(20, 20, 20), 0.3, false, 1, Qt::transparent}, // crow
    {QColor(130, 130, 140), QColor(240, 110, 110), QColor(25, 25, 30), QColor(40, 40, 45), QColor(30, 30, 30), 0.12, false, 0, Qt::transparent}, // bullfinch
    {QColor(100, 200, 80), QColor(140, 220, 100), QColor(250, 230, 60), QColor(70, 160, 60), QColor(240, 200, 120), 0.12, false, 1, Qt::transparent}, // budgie
    {QColor(90, 160, 230), QColor(130, 190, 240), QColor(245, 245, 250), QColor(60, 120, 200), QColor(240, 200, 120), 0.12, false, 1, Qt::transparent}, // blue budgie
    {QColor(230, 150, 90), QColor(240, 180, 120), QColor(230, 150, 90), QColor(30, 30, 30), QColor(40, 40, 40), 0.42, true, 0, Qt::transparent}, // hoopoe
    {QColor(90, 160, 60), QColor(210, 220, 140), QColor(220, 30, 40), QColor(70, 140, 50), QColor(70, 70, 70), 0.35, false, 1, Qt::transparent}, // woodpecker
    {QColor(30, 40, 110), QColor(250, 245, 235), QColor(30, 40, 110), QColor(25, 30, 90), QColor(30, 30, 30), 0.1, false, 2, QColor(200, 60, 40)}, // swallow
    {QColor(60, 170, 80), QColor(250, 120, 30), QColor(50, 80, 210), QColor(40, 140, 60), QColor(240, 90, 60), 0.16, false, 1, Qt::transparent}, // lorikeet
    {QColor(250, 170, 20), QColor(255, 190, 40), QColor(30, 30, 30), QColor(30, 30, 30), QColor(90, 90, 100), 0.2, false, 1, Qt::transparent}, // oriole
    {QColor(25, 25, 30), QColor(250, 240, 200), QColor(25, 25, 30), QColor(20, 20, 25), QColor(250, 150, 20), 0.55, false, 0, Qt::transparent}, // toucan
    {QColor(40, 170, 120), QColor(230, 70, 120), QColor(40, 170, 120), QColor(30, 140, 100), QColor(40, 40, 40), 0.55, false, 2, Qt::transparent}, // hummingbird
    {QColor(170, 85, 40), QColor(60, 185, 195), QColor(250, 210, 60), QColor(80, 160, 80), QColor(30, 30, 30), 0.35, false, 1, Qt::transparent}, // bee-eater
};

// Draws one perched bird facing right in unit coordinates. With facingLeft, the x scale is negated
// and the centre shift flips sign, so the result is an exact mirror about the centre of `r`.
// Painter state is restored on return.
void songbird(QPainter& p, const QRectF& r, const Songbird& b, bool facingLeft)
{
    p.save();
    // Fits a box about 2.1 units across. An 80 by 100 cell gives s = 38.1 pixels per unit.
    const double s = std::min(r.width(), r.height()) / 2.1;
    p.translate(r.center() + QPointF(facingLeft ? s * 0.1 : -s * 0.1, 0));
    p.scale(facingLeft ? -s : s, s);
    // Branch.
    p.setPen(QPen(QColor(110, 75, 45), 0.07, Qt::SolidLine, Qt::RoundCap));
    // The branch and the two legs come first, so the body drawn next hides the tops of the legs.
    p.drawLine(QPointF(-0.95, 0.72), QPointF(0.95, 0.62));
    p.setPen(QPen(QColor(70, 60, 50), 0.04, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-0.05, 0.4), QPointF(-0.1, 0.68));
    p.drawLine(QPointF(0.12, 0.4), QPointF(0.1, 0.66));
    const QPen outline(b.back.darker(170), 0.025);
    p.setPen(outline);
    // Tail.
    p.setBrush(b.wing);
    // Each tail is drawn before the body so the body covers its root. The forked tail has a notch
    // vertex at (-0.72, 0.36).
    if (b.tail == 0)
        p.drawPath(poly({{-0.45, 0.05}, {-0.9, 0.35}, {-0.8, 0.48}, {-0.4, 0.25}}));
    else if (b.tail == 1)
        p.drawPath(poly({{-0.45, 0.08}, {-1.0, 0.62}, {-0.88, 0.7}, {-0.38, 0.26}}));
    else
        p.drawPath(poly({{-0.45, 0.08}, {-1.0, 0.45}, {-0.72, 0.36}, {-0.95, 0.65}, {-0.38, 0.26}}));
    // Body and breast.
    p.setBrush(b.back);
    p.drawPath(ell(0.0, 0.12, 0.5, 0.34));
    p.save();
    // Clipping to the body ellipse lets the offset breast ellipse colour only the lower front of
    // the body.
    p.setClipPath(ell(0.0, 0.12, 0.5, 0.34));
    p.setPen(Qt::NoPen);
    p.setBrush(b.breast);
    p.drawPath(ell(0.22, 0.3, 0.38, 0.3));
    p.restore();
    // Head, crest, beak.
    if (b.crest) {
        // The crest is drawn before the head, so the head hides its base.
        p.setBrush(b.head);
        p.drawPath(poly({{0.25, -0.35}, {0.05, -0.72}, {0.5, -0.45}}));
    }
    p.setBrush(b.head);
    p.drawPath(ell(0.42, -0.25, 0.26, 0.24));
    p.setBrush(b.beak);
    // The beak tip lies at x = 0.62 + beakLength + 0.12, for example 0.89 for the robin and 1.29
    // for the toucan. The tip is at y -0.22 and the base spans y -0.32 to -0.16.
    p.drawPath(poly({{0.62, -0.32}, {0.62 + b.beakLength + 0.12, -0.22}, {0.62, -0.16}}));
    if (b.mask.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(b.mask);
        // The mask is drawn after the head and before the eye, so it shows as a band that the eye
        // sits on.
        p.drawPath(ell(0.52, -0.2, 0.1, 0.09));
    }
    // Wing.
    p.setPen(outline);
    p.setBrush(b.wing);
    // The wing is a closed lens of two cubic curves from the shoulder (0.2, -0.02) to the tip
    // (-0.62, 0.3) and back. It is drawn over body and breast.
    QPainterPath wing;
    wing.moveTo(0.2, -0.02);
    wing.cubicTo(0.0, -0.12, -0.5, 0.0, -0.62, 0.3);
    wing.cubicTo(-0.3, 0.36, 0.1, 0.3, 0.2, -0.02);
    p.drawPath(wing);
    // Eye.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // White eye, then a pupil shifted 0.015 toward the beak.
    p.drawEllipse(QPointF(0.5, -0.3), 0.075, 0.075);
    p.setBrush(QColor(15, 15, 20));
    p.drawEllipse(QPointF(0.515, -0.3), 0.045, 0.045);
    p.restore();
}

// Draws a pale sky face plus two overlapping white ellipses as a small cloud. The cloud is placed
// and sized in fixed pixels from the top-left corner, so it does not scale with the card.
void skyCard(QPainter& p, const QRectF& r)
{
    cardFace(p, r, QColor(225, 242, 252), QColor(120, 170, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(r.left() + 22, r.top() + 18), 9, 5);
    p.drawEllipse(QPointF(r.left() + 30, r.top() + 16), 7, 5);
}

// ---- theme 19: orange textures ------------------------------------------------

void texture(QPainter& p, const QRectF& r, int kind, bool dark)
{
    // Kinds 0 to 17 each have a pattern, and any other kind draws the crackle. The dark variant
    // swaps the roles of the colours (deep background, light marks) and enlarges the pattern unit
    // `u` from 10 to 14 pixels.
    const QColor bg = dark ? QColor(200, 75, 10) : QColor(255, 205, 130);
    const QColor fg = dark ? QColor(255, 195, 90) : QColor(230, 105, 20);
    // The in-between colour is used only by the scales and the bubbles.
    const QColor mid = mix(bg, fg, 0.5);
    const double u = dark ? 14 : 10; // the pattern's scale
    p.fillRect(r, bg);
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    const QPointF c = r.center();
    // The seed differs for each kind and variant: 1900 + 2*kind, plus 1 when dark. For example,
    // kind 3 gives 1906 light and 1907 dark. Only the bubbles and the crackle draw from it.
    Rng rng(1900 + std::uint64_t(kind) * 2 + (dark ? 1 : 0));
    switch (kind) {
    // Bands 0.7u high every 1.6u: at u = 10, that is 7-pixel bands every 16 pixels.
    case 0: for (double y = r.top(); y < r.bottom(); y += u * 1.6) p.drawRect(QRectF(r.left(), y, r.width(), u * 0.7)); break;
    case 1: for (double x = r.left(); x < r.right(); x += u * 1.6) p.drawRect(QRectF(x, r.top(), u * 0.7, r.height())); break;
    case 2:
        p.setPen(QPen(fg, u * 0.6));
        // Starting k at -height lets lines that begin left of the rectangle still cover its
        // lower-left corner. Each line rises at 45 degrees across the full height.
        for (double k = -r.height(); k < r.width(); k += u * 1.5)
            p.drawLine(QPointF(r.left() + k, r.bottom()), QPointF(r.left() + k + r.height(), r.top()));
        break;
    case 3:
        // Checkerboard of 1.5u squares, filled where x + y is even.
        for (int y = 0; y * u * 1.5 < r.height(); ++y)
            for (int x = 0; x * u * 1.5 < r.width(); ++x)
                if ((x + y) % 2 == 0) p.drawRect(QRectF(r.left() + x * u * 1.5, r.top() + y * u * 1.5, u * 1.5, u * 1.5));
        break;
    case 4:
        // The extra u in the bounds adds dots that are cut by the right and bottom edges, and odd
        // rows shift half a step.
        for (int y = 0; y * u * 1.6 < r.height() + u; ++y)
            for (int x = 0; x * u * 1.6 < r.width() + u; ++x)
                p.drawEllipse(QPointF(r.left() + x * u * 1.6 + (y % 2) * u * 0.8, r.top() + y * u * 1.6), u * 0.45, u * 0.45);
        break;
    case 5:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(fg, u * 0.45));
        // Concentric rings from the centre, 1.1u apart, until the radius reaches the width.
        for (double rad = u * 0.5; rad < r.width(); rad += u * 1.1) p.drawEllipse(c, rad, rad);
        break;
    case 6: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(fg, u * 0.45));
        // Each 2u period of a wave is an up-arc followed by a down-arc with controls 0.7u off the
        // line. The comma in the loop body runs both quadTo calls on every pass.
        for (double y = r.top(); y < r.bottom() + u; y += u * 1.3) {
            QPainterPath w;
            w.moveTo(r.left(), y);
            for (double x = r.left(); x < r.right(); x += u * 2)
                w.quadTo(x + u * 0.5, y - u * 0.7, x + u, y), w.quadTo(x + u * 1.5, y + u * 0.7, x + u * 2, y);
            p.drawPath(w);
        }
        break;
    }
    case 7: {
        p.setBrush(Qt::NoBrush);
        // A flat cap and a miter join keep the zigzag corners sharp. Points alternate between y
        // and y + u every u.
        p.setPen(QPen(fg, u * 0.45, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        for (double y = r.top(); y < r.bottom() + u; y += u * 1.6) {
            QPolygonF z;
            for (int k = 0; r.left() + k * u < r.right() + u; ++k) z << QPointF(r.left() + k * u, y + (k % 2) * u);
            p.drawPolyline(z);
        }
        break;
    }
    case 8: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(fg, u * 0.4, Qt::SolidLine, Qt::RoundCap));
        QPainterPath sp;
        sp.moveTo(c);
        // Archimedean spiral: the radius is a*0.2u, over three turns in steps of 0.1 radian. It
        // ends near 3.77u, which is about 38 pixels at u = 10.
        for (double a = 0; a < 6 * M_PI; a += 0.1) sp.lineTo(c + QPointF(std::cos(a), std::sin(a)) * (a * u * 0.2));
        p.drawPath(sp);
        break;
    }
    case 9:
        // Starting x at -1 fills the left edge that the half-step shift of odd rows would leave
        // bare. Each triangle base is 1.4u on a 1.6u pitch.
        for (int y = 0; y * u * 1.6 < r.height(); ++y)
            for (int x = -1; x * u * 1.6 < r.width() + u; ++x) {
                const double x0 = r.left() + x * u * 1.6 + (y % 2) * u * 0.8, y0 = r.top() + y * u * 1.6;
                p.drawPolygon(QPolygonF({QPointF(x0, y0 + u * 1.4), QPointF(x0 + u * 0.7, y0 + u * 0.1), QPointF(x0 + u * 1.4, y0 + u * 1.4)}));
            }
        break;
    case 10:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(fg, u * 0.25));
        // Pointy-topped hexagons with circumradius u. A 1.74u column pitch (about √3·u) and a 1.5u
        // row pitch make neighbouring outlines meet. Odd rows shift by half a column.
        for (int y = 0; y * u * 1.5 < r.height() + u; ++y)
            for (int x = 0; x * u * 1.74 < r.width() + u; ++x) {
                const QPointF m(r.left() + x * u * 1.74 + (y % 2) * u * 0.87, r.top() + y * u * 1.5);
                QPolygonF h;
                for (int k = 0; k < 6; ++k) h << m + QPointF(std::cos(M_PI / 6 + k * M_PI / 3), std::sin(M_PI / 6 + k * M_PI / 3)) * u;
                p.drawPolygon(h);
            }
        break;
    case 11: // scales
        // Scales of radius 0.85u on rows only 0.9u apart overlap, and each later row paints over
        // the one above. The background-coloured pen leaves the gaps between them.
        p.setPen(QPen(bg, u * 0.15));
        for (int y = 0; y * u * 0.9 < r.height() + u; ++y)
            for (int x = -1; x * u * 1.6 < r.width() + u; ++x) {
                p.setBrush(y % 2 ? fg : mid);
                p.drawEllipse(QPointF(r.left() + x * u * 1.6 + (y % 2) * u * 0.8, r.top() + y * u * 0.9), u * 0.85, u * 0.85);
            }
        break;
    case 12: // bricks
        // Bricks on a 2.4u by 1.2u pitch, inset 1 pixel and 3 pixels smaller, which leaves mortar
        // lines about 2 pixels wide. Odd rows shift half a brick, and x from -1 fills the left
        // edge.
        for (int y = 0; y * u * 1.2 < r.height(); ++y)
            for (int x = -1; x * u * 2.4 < r.width(); ++x)
                p.drawRect(QRectF(r.left() + x * u * 2.4 + (y % 2) * u * 1.2 + 1, r.top() + y * u * 1.2 + 1, u * 2.4 - 3, u * 1.2 - 3));
        break;
    case 13: { // stars
        for (int y = 0; y * u * 2.2 < r.height() + u; ++y)
            for (int x = 0; x * u * 2.2 < r.width() + u; ++x) {
                const QPointF m(r.left() + x * u * 2.2 + (y % 2) * u * 1.1, r.top() + y * u * 2.2 + u * 0.6);
                QPolygonF st;
                // Ten points 36 degrees apart, starting straight up. Even points lie at 0.85u and
                // odd points at 0.35u, which gives a five-pointed star.
                for (int k = 0; k < 10; ++k) st << m + QPointF(std::cos(-M_PI / 2 + k * M_PI / 5), std::sin(-M_PI / 2 + k * M_PI / 5)) * (k % 2 ? u * 0.35 : u * 0.85);
                p.drawPolygon(st);
            }
        break;
    }
    case 14: // sunburst
        // Eight wedges, each π/8 wide, alternate with gaps of equal width. They reach r.width()
        // from the centre, past the edges, and a disc of radius u in the background colour covers
        // the hub.
        for (int k = 0; k < 16; k += 2) {
            const double a0 = k * M_PI / 8, a1 = (k + 1) * M_PI / 8;
            p.drawPolygon(QPolygonF({c, c + QPointF(std::cos(a0), std::sin(a0)) * r.width(), c + QPointF(std::cos(a1), std::sin(a1)) * r.width()}));
        }
        p.setBrush(bg);
        p.drawEllipse(c, u, u);
        break;
    case 15: // plaid
        // Bands with alpha 130 look darker where horizontal and vertical bands cross. Thin lines
        // at offset 2u add the plaid's second line.
        p.setBrush(QColor(fg.red(), fg.green(), fg.blue(), 130));
        for (double y = r.top(); y < r.bottom(); y += u * 3) p.drawRect(QRectF(r.left(), y, r.width(), u * 1.2));
        for (double x = r.left(); x < r.right(); x += u * 3) p.drawRect(QRectF(x, r.top(), u * 1.2, r.height()));
        p.setPen(QPen(fg.darker(130), 1));
        for (double y = r.top() + u * 2; y < r.bottom(); y += u * 3) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    case 16: // diamonds
        for (int y = 0; y * u * 1.4 < r.height() + u; ++y)
            for (int x = 0; x * u * 2 < r.width() + u; ++x) {
                const QPointF m(r.left() + x * u * 2 + (y % 2) * u, r.top() + y * u * 1.4);
                p.drawPolygon(QPolygonF({m + QPointF(0, -u * 0.65), m + QPointF(u * 0.6, 0), m + QPointF(0, u * 0.65), m + QPointF(-u * 0.6, 0)}));
            }
        break;
    case 17: // bubbles of all sizes
        p.setBrush(Qt::NoBrush);
        // Every third bubble, where k % 3 is 0, uses the mid colour. The radius runs from 0.3u to
        // 1.3u.
        for (int k = 0; k < 26; ++k) {
            p.setPen(QPen(k % 3 ? fg : mid, u * 0.25));
            const double rad = rng.range(u * 0.3, u * 1.3);
            const double y = rng.range(r.top(), r.bottom());
            p.drawEllipse(QPointF(rng.range(r.left(), r.right()), y), rad, rad);
        }
        break;
    default: { // crackle: a net of random lines
        // 18 segments, each 8u long, through random points at random angles from 0 to π.
        p.setPen(QPen(fg, u * 0.2));
        for (int k = 0; k < 18; ++k) {
            const double y = rng.range(r.top(), r.bottom());
            const QPointF a(rng.range(r.left(), r.right()), y);
            const double ang = rng.range(0, M_PI);
            p.drawLine(a - QPointF(std::cos(ang), std::sin(ang)) * u * 4, a + QPointF(std::cos(ang), std::sin(ang)) * u * 4);
        }
        break;
    }
    }
}

} // namespace

// Builds strip 17. Cells 0 to 37 show dinosaur kind i % 10 in colour row i / 10, so cell 19 is the
// swimmer with stripes. Cell 38 is the card back and cell 39 is an empty place.
QImage stripDinosaurs()
{
    return strip(stripSize(17), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(90, 120, 50), QColor(240, 220, 150), cps({0x1F95A}));
        if (i == 39)
            return emptyPlace(p, r);
        cardFace(p, r, QColor(248, 242, 220), QColor(160, 140, 100));
        // The inset is larger at the top (8 pixels) than at the other sides (5 pixels).
        drawDino(p, r.adjusted(5, 8, -5, -5), i % 10, kDinoColours[i / 10]);
    });
}

QImage stripBirds()
{
    // Emoji birds; the front-facing chick (hatching chick and baby chick are
    // enough) and the phoenix (missing in this font) are left out.
    static const char32_t emojiBirds[] = {0x1F426, 0x1F424, 0x1F423, 0x1F414, 0x1F413, 0x1F983,
                                          0x1F986, 0x1F985, 0x1F989, 0x1F99A, 0x1F99C, 0x1F9A2,
                                          0x1F9A9, 0x1F54A, 0x1F427, 0x1F9A4, 0x1FABF};
    // Must equal the number of entries in emojiBirds, since it bounds the emoji cells and offsets
    // the songbird index.
    static const int emojiCount = 17;
    // Worked mapping: even cells 0 to 32 show emoji 0 to 16, and odd cells 1 to 37 show songbirds
    // 0 to 18. Cells 34 and 36 give k = 19 and k = 20, so 17 emoji and 21 songbirds fill cells 0
    // to 37.
    return strip(stripSize(18), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(40, 110, 170), QColor(200, 235, 250), cps({0x1FAB6}));
        if (i == 39)
            return emptyPlace(p, r);
        skyCard(p, r);
        // Emoji and drawn birds alternate so that neither kind bunches up.
        if (i % 2 == 0 && i / 2 < emojiCount)
            drawEmoji(p, cps({emojiBirds[i / 2]}), r.adjusted(10, 10, -10, -10), 0.55);
        else {
            // Odd cells take songbirds 0..18, the last even cells 19 and 20.
            const int k = i % 2 == 1 ? i / 2 : 19 + (i / 2 - emojiCount);
            // Every other bird looks the other way, so a board of them looks lively.
            songbird(p, r.adjusted(8, 8, -8, -8), kSongbirds[k], k % 2 == 1);
        }
    });
}

// Builds strip 19. Cells 0 to 18 show textures 0 to 18 in light colours, with 18 being the
// crackle. Cells 19 to 37 show the same textures dark inside a medallion. Cell 38 is the card back
// and cell 39 is an empty place.
QImage stripOrange()
{
    return strip(stripSize(19), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(60, 40, 30), QColor(250, 150, 40));
        if (i == 39)
            return emptyPlace(p, r);
        const QRectF inner = r.adjusted(2, 2, -2, -2);
        p.save();
        // Clipping to a rectangle with 9-pixel rounded corners keeps every pattern, including
        // overshooting rays and lines, inside the card shape.
        p.setClipPath(rounded(inner, 9));
        if (i < 19) {
            texture(p, inner, i, false);
        } else {
            // The second set shows its pattern, in darker colours, inside a
            // medallion, so it never looks like its light twin.
            p.fillRect(inner, QColor(120, 40, 10));
            const QRectF disc = inner.adjusted(9, 9, -9, -9);
            // The texture is still drawn over the whole inner rectangle, so its grid lines up with
            // the light twin. Only the part inside the disc, 9 pixels in from the edges, shows.
            p.setClipPath(rounded(inner, 9).intersected([&] { QPainterPath e; e.addEllipse(disc); return e; }()));
            texture(p, inner, i - 19, true);
            // This drops the clip entirely, rounded corners included, so the gold ring around the
            // disc is drawn in full.
            p.setClipping(false);
            p.setPen(QPen(QColor(255, 215, 120), 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(disc);
        }
        // The border is stroked after the restore, so it is not clipped and covers the ragged
        // pattern edge at the rounded corners.
        p.restore();
        p.setPen(QPen(QColor(140, 60, 10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rounded(inner, 9));
    });
}

} // namespace art
