// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures around the board: theme thumbnails, logo, side panel, the nine
// command buttons, the language flags, the info window's pictures and the
// application icon. Small pictures are drawn at two to three times their
// design size so they stay sharp when the program scales them.
#include "Art.h"
#include "Makers.h"
#include "game/Themes.h"

#include <QtMath>
#include <cmath>

namespace art {
namespace {

// Picks cell `index` from a strip laid out ten cells to a row, so the column is index % 10 and the
// row is index / 10. For example, index 38 is column 8, row 3; with a design cell of 40x60 and a
// picture scale of 2, c is 80x120 and the copy starts at x 640, y 360.
QImage cell(const QImage& strip, int theme, int index)
{
    // In the strip's own pixels: a strip for denser screens has more per cell.
    const QSize c = cellSize(theme) * pictureScale();
    QImage one = strip.copy((index % 10) * c.width(), (index / 10) * c.height(), c.width(), c.height());
    // Resets the ratio so the piece reports its raw pixel size; callers only use it as a source
    // that drawImage stretches into a target box.
    one.setDevicePixelRatio(1);
    return one;
}

// Draws img turned by angle degrees about the target's centre, with a translucent rounded box
// offset 2,2 underneath as its shadow. The image is resampled once to the target size times
// pictureScale, so the smooth scaling happens at the output's density and drawImage only maps it
// into box. save/restore keep the rotation, pen and brush from leaking into later drawing.
void shadowed(QPainter& p, const QImage& img, const QRectF& target, double angle)
{
    p.save();
    p.translate(target.center());
    p.rotate(angle);
    // Centred on the origin, so the rotation turns the picture about the target's centre and not
    // its corner.
    const QRectF box(-target.width() / 2, -target.height() / 2, target.width(), target.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(box.translated(2, 2), 4, 4);
    p.drawImage(box,
                img.scaled((target.size() * pictureScale()).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.restore();
}

QFont logoFont()
{
    QFont f(QStringLiteral("Comic Neue"));
    f.setBold(true);
    return f;
}

// "Quendo" in bright letters with a white rim and a soft shadow.
void title(QPainter& p, const QRectF& box)
{
    // One colour per letter, indexed by letter position, so the word may not be longer than this
    // table.
    static const QColor letters[] = {QColor(235, 70, 60), QColor(250, 170, 30), QColor(90, 190, 70),
                                     QColor(50, 150, 230), QColor(160, 90, 210), QColor(240, 100, 170)};
    const QString word = QStringLiteral("Quendo");
    QFont f = logoFont();
    f.setPixelSize(100);
    // The whole word is laid out once at 100 px only to measure its ink; s is the smaller of the
    // two ratios, so the word fits the box without changing its shape. For example, ink of 300x80
    // in a 264x96 box gives s = min(0.88, 1.2) = 0.88.
    QPainterPath all;
    all.addText(0, 0, f, word);
    const QRectF ink = all.boundingRect();
    const double s = std::min(box.width() / ink.width(), box.height() / ink.height());
    // Points are moved by the last translate first, so the ink's centre lands on the origin, is
    // scaled, and then lands on the box's centre.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-ink.center().x(), -ink.center().y());
    double x = 0;
    const QFontMetricsF fm(f);
    const double rim = box.height() * 0.08;
    const QPointF drop(box.height() * 0.02, box.height() * 0.035);
    // Letters are built one at a time so each can have its own colour and offset, while x advances
    // by the font's advance in unscaled units to keep the word's spacing. Even letters sit 4 units
    // below the baseline and odd ones 4 above, which makes the word bob.
    for (int k = 0; k < word.size(); ++k) {
        QPainterPath letter;
        letter.addText(x, (k % 2 ? -4 : 4), f, word.mid(k, 1));
        x += fm.horizontalAdvance(word.mid(k, 1));
        const QPainterPath placed = t.map(letter);
        // Three passes per letter: the shadow at drop, then a white stroke rim wide (8% of the box
        // height) whose outer half forms the rim, then the coloured fill, which covers the
        // stroke's inner half. Each letter is finished before the next, so a later letter's rim
        // and shadow can lie over an earlier letter's fill.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(placed.translated(drop));
        p.setPen(QPen(Qt::white, rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(placed);
        p.setPen(QPen(letters[k].darker(150), 1.2));
        p.setBrush(letters[k]);
        p.drawPath(placed);
    }
}

// Draws one small card turned by angle about the centre of r, with a shadow offset by 4% and 5% of
// the width and a corner radius of 10% of the width. A back uses cardBack; a face uses cardFace
// with the motif on top.
void miniCard(QPainter& p, const QRectF& r, double angle, bool back, const QString& motif)
{
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(box.translated(r.width() * 0.04, r.width() * 0.05), r.width() * 0.1, r.width() * 0.1);
    if (back)
        cardBack(p, box, QColor(60, 110, 200), QColor(255, 215, 90));
    else {
        cardFace(p, box, QColor(255, 250, 238), QColor(230, 90, 80));
        // The inset is 15% of the width on all four sides, so a tall card gets equal margins and a
        // taller motif box.
        drawEmoji(p, motif, box.adjusted(box.width() * 0.15, box.width() * 0.15, -box.width() * 0.15, -box.width() * 0.15), 0.6);
    }
    p.restore();
}

// ---- the nine button icons ----------------------------------------------------

void gear(QPainterPath& path, QPointF c, double outer, double inner, int teeth)
{
    QPolygonF g;
    for (int k = 0; k < teeth * 4; ++k) {
        const double a = k * 2 * M_PI / (teeth * 4);
        const double rad = (k % 4 == 0 || k % 4 == 1) ? outer : inner;
        g << c + QPointF(std::cos(a - M_PI / (teeth * 4)), std::sin(a - M_PI / (teeth * 4))) * rad;
    }
    path.addPolygon(g);
    path.closeSubpath();
}

// Builds button index's icon from subpaths; u is a tenth of s, so the coordinates read as tenths
// of the box. WindingFill makes overlapping parts add up instead of cancelling, and simplified()
// merges them into one outline, so the stroke in makeButton draws no inner edges. Any index other
// than 0 to 7 gives the help sign.
QPainterPath icon(int index, double s)
{
    // Shapes in a box of s x s centred on the origin.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double u = s / 10;
    switch (index) {
    case 0: { // new game: a round arrow, "deal again"
        QPainterPath arc;
        const QRectF ring(-3.3 * u, -3.1 * u, 6.6 * u, 6.6 * u);
        // The arc starts at 70 degrees and sweeps 280, so it ends at 350 and leaves an 80-degree
        // opening. The stroker turns this line into a filled band 1.5u wide with square-cut ends.
        arc.arcMoveTo(ring, 70);
        arc.arcTo(ring, 70, 280);
        QPainterPathStroker st;
        st.setWidth(1.5 * u);
        st.setCapStyle(Qt::FlatCap);
        path.addPath(st.createStroke(arc));
        // Arrow head at the arc's end (angle 350 degrees, running clockwise).
        const double a = qDegreesToRadians(350.0);
        // The ring's centre is (0, 0.2u). The sine is subtracted because arc angles count
        // counter-clockwise while y grows downward, so the end is about (3.25u, 0.77u). The
        // triangle's 3.8u base sits 0.3u above that point and its tip 2.2u below, and the whole
        // head is lifted 1.2u.
        const QPointF end(ring.center().x() + 3.3 * u * std::cos(a), ring.center().y() - 3.3 * u * std::sin(a));
        path.addPolygon(QPolygonF({end + QPointF(-1.9 * u, -0.3 * u), end + QPointF(1.9 * u, -0.3 * u),
                                   end + QPointF(0.0, 2.2 * u)}).translated(0, -1.2 * u));
        path.closeSubpath();
        break;
    }
    case 1: { // quit: the power sign
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0.4 * u), 3.6 * u, 3.6 * u);
        QPainterPath hole;
        hole.addEllipse(QPointF(0, 0.4 * u), 2.4 * u, 2.4 * u);
        QPainterPath gap;
        gap.addPolygon(QPolygonF({QPointF(0, 0.4 * u), QPointF(-2.4 * u, -4 * u), QPointF(2.4 * u, -4 * u)}));
        // Ring minus hole leaves a band 1.2u thick. The triangle from the centre up to y -4u cuts
        // the opening that the rounded stem then fills.
        path = ring.subtracted(hole).subtracted(gap);
        path.addRoundedRect(QRectF(-0.6 * u, -4 * u, 1.2 * u, 4.6 * u), 0.6 * u, 0.6 * u);
        break;
    }
    case 2: // themes: four picture tiles
        // Squares 3.4u wide start at -3.8u or 0.4u, so they span -3.8 to -0.4 and 0.4 to 3.8,
        // leaving a 0.8u gutter.
        for (int k = 0; k < 4; ++k)
            path.addRoundedRect(QRectF((k % 2 ? 0.4 : -3.8) * u, (k / 2 ? 0.4 : -3.8) * u, 3.4 * u, 3.4 * u), 0.6 * u, 0.6 * u);
        break;
    case 3: { // options: a gear
        // With 8 teeth between radius 4u and 3u, the 1.3u hole is subtracted afterwards so it
        // stays empty under the winding fill.
        gear(path, QPointF(0, 0), 4.0 * u, 3.0 * u, 8);
        QPainterPath hole;
        hole.addEllipse(QPointF(0, 0), 1.3 * u, 1.3 * u);
        path = path.subtracted(hole);
        break;
    }
    case 4: { // music: two joined notes
        // The stems overlap the right edge of each head. The quadrilateral beam runs from the left
        // stem's top at -3.2u to the right one's at -4u, 1.6u thick.
        path.addEllipse(QPointF(-2.2 * u, 2.6 * u), 1.4 * u, 1.1 * u);
        path.addEllipse(QPointF(2.2 * u, 1.8 * u), 1.4 * u, 1.1 * u);
        path.addRect(QRectF(-1.1 * u, -3.2 * u, 0.7 * u, 5.8 * u));
        path.addRect(QRectF(3.3 * u, -4.0 * u, 0.7 * u, 5.8 * u));
        path.addPolygon(QPolygonF({QPointF(-1.1 * u, -3.2 * u), QPointF(4.0 * u, -4.0 * u), QPointF(4.0 * u, -2.4 * u),
                                   QPointF(-1.1 * u, -1.6 * u)}));
        path.closeSubpath();
        break;
    }
    case 5: { // sound: a loudspeaker with waves
        path.addPolygon(QPolygonF({QPointF(-4 * u, -1.3 * u), QPointF(-2.2 * u, -1.3 * u), QPointF(0.2 * u, -3.6 * u),
                                   QPointF(0.2 * u, 3.6 * u), QPointF(-2.2 * u, 1.3 * u), QPointF(-4 * u, 1.3 * u)}));
        path.closeSubpath();
        // Each wave is a 90-degree arc from -45 to 45 degrees, so it faces right. It is stroked
        // 0.8u with round ends and moved 0.6u right, so even the inner arc (x from about 2.0u to
        // 2.6u) stays clear of the cone's mouth at 0.2u.
        for (double rad : {2.0, 3.6}) {
            QPainterPath arc;
            arc.arcMoveTo(QRectF(-rad * u, -rad * u, 2 * rad * u, 2 * rad * u), -45);
            arc.arcTo(QRectF(-rad * u, -rad * u, 2 * rad * u, 2 * rad * u), -45, 90);
            QPainterPathStroker st;
            st.setWidth(0.8 * u);
            st.setCapStyle(Qt::RoundCap);
            path.addPath(st.createStroke(arc.translated(0.6 * u, 0)));
        }
        break;
    }
    case 6: { // highscores: a trophy
        // The bowl has a straight rim at -3.8u and two mirrored cubics that meet at its bottom (0,
        // 1.2u); the handles are stroked curves, and the stem and foot are added under it.
        QPainterPath cup;
        cup.moveTo(-2.8 * u, -3.8 * u);
        cup.lineTo(2.8 * u, -3.8 * u);
        cup.cubicTo(2.8 * u, 0.5 * u, 1.2 * u, 1.2 * u, 0, 1.2 * u);
        cup.cubicTo(-1.2 * u, 1.2 * u, -2.8 * u, 0.5 * u, -2.8 * u, -3.8 * u);
        path.addPath(cup);
        QPainterPathStroker st;
        st.setWidth(0.7 * u);
        for (int side : {-1, 1}) {
            QPainterPath handle;
            handle.moveTo(side * 2.7 * u, -3.0 * u);
            handle.cubicTo(side * 4.6 * u, -3.0 * u, side * 4.4 * u, -0.4 * u, side * 1.8 * u, 0.2 * u);
            path.addPath(st.createStroke(handle));
        }
        path.addRect(QRectF(-0.6 * u, 1.0 * u, 1.2 * u, 1.6 * u));
        path.addRoundedRect(QRectF(-2.2 * u, 2.5 * u, 4.4 * u, 1.3 * u), 0.3 * u, 0.3 * u);
        break;
    }
    case 7: { // info
        // A dot, a rounded stem, a small flag to the upper left and a foot bar across the bottom.
        path.addEllipse(QPointF(0, -2.8 * u), 0.95 * u, 0.95 * u);
        path.addRoundedRect(QRectF(-0.9 * u, -1.2 * u, 1.8 * u, 5.0 * u), 0.4 * u, 0.4 * u);
        path.addRect(QRectF(-1.8 * u, -1.2 * u, 1.2 * u, 0.8 * u));
        path.addRect(QRectF(-1.8 * u, 3.0 * u, 3.6 * u, 0.8 * u));
        break;
    }
    default: { // help: a question mark
        // The hook is two cubics stroked 1.6u wide with round ends and stops at 1.4u; the dot of
        // radius 1u is centred at 3.6u, so a gap remains between them.
        QPainterPath hook;
        hook.moveTo(-2.2 * u, -1.8 * u);
        hook.cubicTo(-2.2 * u, -4.6 * u, 2.6 * u, -4.6 * u, 2.4 * u, -1.8 * u);
        hook.cubicTo(2.3 * u, 0.0 * u, 0.0 * u, -0.2 * u, 0.0 * u, 1.4 * u);
        QPainterPathStroker st;
        st.setWidth(1.6 * u);
        st.setCapStyle(Qt::RoundCap);
        path.addPath(st.createStroke(hook));
        path.addEllipse(QPointF(0, 3.6 * u), 1.0 * u, 1.0 * u);
        break;
    }
    }
    return path.simplified();
}

// Fills r with the flag for lang. Only 0, 1, 3 and 5 have their own cases; every other value,
// including 2 and 4, draws the French tricolour. Each last band is sized as the remainder, so it
// ends exactly at r's edge.
void drawFlag(QPainter& p, const QRectF& r, int lang)
{
    const double w = r.width(), h = r.height();
    switch (lang) {
    case 0: // Germany
        p.fillRect(QRectF(r.left(), r.top(), w, h / 3), QColor(0, 0, 0));
        p.fillRect(QRectF(r.left(), r.top() + h / 3, w, h / 3), QColor(221, 0, 0));
        p.fillRect(QRectF(r.left(), r.top() + 2 * h / 3, w, h - 2 * h / 3), QColor(255, 206, 0));
        break;
    case 1: { // United Kingdom
        p.fillRect(r, QColor(1, 33, 105));
        // The wide pen's diagonals reach past r's corners, so the clip keeps them inside; the
        // crosses drawn afterwards cover the diagonals where they meet.
        p.save();
        p.setClipRect(r);
        const QPointF c = r.center();
        p.setPen(QPen(Qt::white, h * 0.2));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        p.setPen(QPen(QColor(200, 16, 46), h * 0.07));
        // The red diagonals sit off-centre, as on the real flag.
        const QPointF off(0, h * 0.035);
        p.drawLine(r.topLeft() + off, c + off);
        p.drawLine(c - off, r.bottomRight() - off);
        p.drawLine(r.topRight() - off, c - off);
        p.drawLine(c + off, r.bottomLeft() + off);
        p.setPen(Qt::NoPen);
        // The white cross is h/3 wide and the red one h/5, both measured from the height so the
        // arms match on a wide flag.
        p.fillRect(QRectF(r.left(), c.y() - h / 6, w, h / 3), Qt::white);
        p.fillRect(QRectF(c.x() - h / 6, r.top(), h / 3, h), Qt::white);
        p.fillRect(QRectF(r.left(), c.y() - h / 10, w, h / 5), QColor(200, 16, 46));
        p.fillRect(QRectF(c.x() - h / 10, r.top(), h / 5, h), QColor(200, 16, 46));
        p.restore();
        break;
    }
    case 3: // Italy
        p.fillRect(QRectF(r.left(), r.top(), w / 3, h), QColor(0, 146, 70));
        p.fillRect(QRectF(r.left() + w / 3, r.top(), w / 3, h), QColor(250, 250, 250));
        p.fillRect(QRectF(r.left() + 2 * w / 3, r.top(), w - 2 * w / 3, h), QColor(206, 43, 55));
        break;
    case 5: { // Spain, with a simple shield where the arms stand
        p.fillRect(r, QColor(170, 21, 27));
        p.fillRect(QRectF(r.left(), r.top() + h / 4, w, h / 2), QColor(241, 191, 0));
        // The shield sits a quarter of the way in, 12% wide and 36% high, inside the yellow band
        // (from h/4 to 3h/4), with a thin bar on each side.
        const QRectF shield(r.left() + w * 0.25, r.top() + h * 0.32, w * 0.12, h * 0.36);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 21, 27));
        p.drawRoundedRect(shield, shield.width() * 0.3, shield.width() * 0.3);
        p.setBrush(QColor(200, 160, 0));
        p.drawRect(QRectF(shield.left() - w * 0.03, shield.top(), w * 0.02, shield.height()));
        p.drawRect(QRectF(shield.right() + w * 0.01, shield.top(), w * 0.02, shield.height()));
        break;
    }
    default: // France
        p.fillRect(QRectF(r.left(), r.top(), w / 3, h), QColor(0, 35, 149));
        p.fillRect(QRectF(r.left() + w / 3, r.top(), w / 3, h), QColor(250, 250, 250));
        p.fillRect(QRectF(r.left() + 2 * w / 3, r.top(), w - 2 * w / 3, h), QColor(237, 41, 57));
        break;
    }
}

} // namespace

// Builds a 125x75 preview: the background is tiled from the origin at its own size when the
// theme's fill is Tiled, and stretched otherwise. Three cards follow: cell 38 and two cells chosen
// by theme % 5. Cells more than twice as wide as tall are drawn 24 high in a staircase; all others
// are 46 high in a fan. w keeps the cell's shape, so a 40x60 cell at height 46 is about 30.7 wide.
QImage makeThumbnail(int theme, const QImage& strip, const QImage& background)
{
    QImage img = canvas(QSize(125, 75));
    QPainter p(&img);
    smooth(p);
    const quendo::ThemeInfo* t = quendo::themeInfo(theme);
    if (t->fill == quendo::BackgroundFill::Tiled) {
        // The background needs a non-zero width and height, or these loops never advance.
        for (int y = 0; y < 75; y += background.height())
            for (int x = 0; x < 125; x += background.width())
                p.drawImage(x, y, background);
    } else {
        p.drawImage(QRectF(0, 0, 125, 75), background);
    }
    const QSize c = t->cell();
    // A few cards lying on the background: the back and two motifs.
    const double h = c.width() > c.height() * 2 ? 24 : 46;
    const double w = h * c.width() / c.height();
    static const int picks[][2] = {{0, 13}, {5, 22}, {2, 30}, {7, 17}, {10, 26}};
    // Five pairs shared by theme % 5, so themes 0, 5 and 10 show the same cells.
    const int* pick = picks[theme % 5];
    if (c.width() > c.height() * 2) {
        shadowed(p, cell(strip, theme, 38), QRectF(6, 8, w, h), -3);
        shadowed(p, cell(strip, theme, pick[0]), QRectF(125 - w - 6, 26, w, h), 2);
        shadowed(p, cell(strip, theme, pick[1]), QRectF(10, 46, w, h), -1);
    } else {
        shadowed(p, cell(strip, theme, 38), QRectF(8, 14, w, h), -8);
        shadowed(p, cell(strip, theme, pick[0]), QRectF(62.5 - w / 2, 75 - h - 8, w, h), 3);
        shadowed(p, cell(strip, theme, pick[1]), QRectF(125 - w - 8, 12, w, h), 8);
    }
    return img;
}

// Preview for the user's own pictures: a dashed frame, a picture emoji and a plus on a green disc.
// Both bars are centred on the disc at (90, 38): 87+3 and 80+10 give x 90, and 28+10 and 35+3 give
// y 38.
QImage makeUserThumbnail()
{
    QImage img = canvas(QSize(125, 75));
    QPainter p(&img);
    smooth(p);
    QLinearGradient g(0, 0, 125, 75);
    g.setColorAt(0, QColor(70, 80, 110));
    g.setColorAt(1, QColor(40, 45, 70));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, 113, 63), 8, 8);
    drawEmoji(p, cps({0x1F5BC}), QRectF(18, 14, 50, 46), 0.8);
    // A plus sign: "your own pictures".
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 210, 110));
    p.drawEllipse(QPointF(90, 38), 17, 17);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(87, 28, 6, 20));
    p.drawRect(QRectF(80, 35, 20, 6));
    return img;
}

// Two tilted cards in the upper corners; the title box starts at y 62, so it overlaps the cards'
// lower part, which ends at y 70.
QImage makeLogo()
{
    QImage img = canvas(QSize(280, 168));
    QPainter p(&img);
    smooth(p);
    miniCard(p, QRectF(22, 8, 62, 62), -14, true, {});
    miniCard(p, QRectF(196, 8, 62, 62), 12, false, cps({0x2B50}));
    title(p, QRectF(8, 62, 264, 96));
    return img;
}

// A 240x900 side panel in logical units taken from deviceIndependentSize, so it does not depend on
// the canvas's ratio. A glow of radius 150 is centred at y 90, and the cards start at y 200.
QImage makePanel()
{
    QImage img = canvas(QSize(240, 900));
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), img.deviceIndependentSize());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(60, 50, 130));
    g.setColorAt(0.5, QColor(35, 45, 105));
    g.setColorAt(1, QColor(20, 60, 100));
    p.fillRect(r, g);
    // A soft glow behind the logo and faint card shapes drifting down.
    QRadialGradient glow(QPointF(r.center().x(), 90), 150);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);
    // Fixed seed. The random draws come in the order y, x, angle, size for each card, so
    // reordering them changes the whole scatter.
    Rng rng(3000);
    p.setPen(QPen(QColor(255, 255, 255, 22), 2));
    p.setBrush(QColor(255, 255, 255, 10));
    for (int k = 0; k < 14; ++k) {
        p.save();
        const double y = rng.range(200, r.height());
        p.translate(rng.range(0, r.width()), y);
        p.rotate(rng.range(-30, 30));
        const double s = rng.range(24, 46);
        p.drawRoundedRect(QRectF(-s / 2, -s * 0.7, s, s * 1.4), 5, 5);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    // A 3-unit light strip down the left edge.
    p.drawRect(QRectF(0, 0, 3, r.height()));
    return img;
}

// index selects both the colour and the icon, and colours has nine entries, so index must be 0 to
// 8. The body is 115 square with corner radius 24 over a shadow 3 lower. A gloss covers the upper
// half, and the 84-unit icon is centred with its own offset shadow.
QImage makeButton(int index)
{
    static const QColor colours[] = {QColor(60, 170, 80),  QColor(215, 60, 55),  QColor(140, 80, 200),
                                     QColor(50, 120, 215), QColor(240, 140, 30), QColor(20, 160, 170),
                                     QColor(230, 180, 20), QColor(70, 160, 235), QColor(225, 90, 160)};
    QImage img = canvas(QSize(123, 123));
    QPainter p(&img);
    smooth(p);
    const QRectF body(4, 3, 115, 115);
    const QColor c = colours[index];
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(body.translated(0, 3), 24, 24);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(150), 2));
    p.setBrush(g);
    p.drawRoundedRect(body, 24, 24);
    // Gloss on the upper half.
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The gloss spans y 8 to 60.5 (3+5 at the top, 118 minus 57.5 at the bottom).
    p.drawRoundedRect(body.adjusted(6, 5, -6, -body.height() / 2), 18, 18);
    const QPainterPath shape = icon(index, 84).translated(body.center());
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(shape.translated(2, 3));
    p.setBrush(Qt::white);
    p.setPen(QPen(c.darker(170), 1.2));
    p.drawPath(shape);
    return img;
}

QImage makeFlag(int languageIndex)
{
    QImage img = canvas(QSize(64, 40));
    QPainter p(&img);
    smooth(p);
    // Inset by 1 so the 1.2-wide border stays inside the 64x40 canvas.
    const QRectF r(1, 1, 62, 38);
    p.save();
    p.setClipPath(rounded(r, 3));
    drawFlag(p, r, languageIndex);
    // Restored before the border is stroked, so the clip does not cut away its outer half.
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, 3));
    return img;
}

// Number 1 gives a fan of cards; any other number gives a smaller logo with different card
// positions and motif.
QImage makeInfoPicture(int number)
{
    if (number == 1) {
        // A fan of cards from several themes.
        QImage img = canvas(QSize(280, 150));
        QPainter p(&img);
        smooth(p);
        const int themes[] = {6, 8, 1, 9, 17};
        const int cells[] = {16, 4, 0, 22, 0};
        for (int k = 0; k < 5; ++k) {
            // A whole strip is built for each card, and cell() measures it with the same theme,
            // which is why themes[k] is passed to both.
            const QImage strip = makeStrip(themes[k]);
            p.save();
            // Every card turns about a pivot at (140, 210) below the canvas, and its box centre
            // lies 150 above the pivot, so the cards fan out at -30, -15, 0, 15 and 30 degrees.
            // Each square box stretches the cell to 80x80 whatever its shape.
            p.translate(140, 210);
            p.rotate(-30 + k * 15);
            shadowed(p, cell(strip, themes[k], cells[k]), QRectF(-40, -190, 80, 80), 0);
            p.restore();
        }
        return img;
    }
    QImage img = canvas(QSize(300, 110));
    QPainter p(&img);
    smooth(p);
    miniCard(p, QRectF(6, 20, 60, 60), -12, true, {});
    miniCard(p, QRectF(234, 20, 60, 60), 12, false, cps({0x1F9F8}));
    title(p, QRectF(68, 14, 164, 80));
    return img;
}

QImage makeAppIcon(int size)
{
    // Built once, on the first call; later calls reuse it.
    static const QImage big = [] {
        QImage img = canvas(QSize(256, 256));
        QPainter p(&img);
        smooth(p);
        const QRectF body(8, 8, 240, 240);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(90, 80, 180));
        g.setColorAt(1, QColor(35, 50, 120));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(body, 52, 52);
        // A back card, then a face card turned 10 degrees about (166, 128) with a shadow offset
        // 5,6 and corner radius 12.
        miniCard(p, QRectF(30, 50, 120, 150), -12, true, {});
        p.save();
        p.translate(166, 128);
        p.rotate(10);
        const QRectF face(-58, -74, 116, 148);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(face.translated(5, 6), 12, 12);
        cardFace(p, face, QColor(255, 250, 238), QColor(230, 90, 80), 12);
        drawEmoji(p, cps({0x2B50}), face.adjusted(14, 20, -14, -20), 0.7);
        p.restore();
        return img;
    }();
    // 256 returns the master as it is; other sizes are smoothly scaled from it on every call.
    return size == 256 ? big : big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace art
