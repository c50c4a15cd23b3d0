// SPDX-License-Identifier: GPL-3.0-or-later
// Themes drawn by code, part two: tiles with Chinese characters, German
// words, road signs, clocks and dominoes.
#include "Art.h"
#include "Makers.h"

#include <QFontMetricsF>
#include <QtMath>
#include <cmath>

namespace art {
namespace {

// Returns the font for the CJK glyphs; NoFontMerging stops Qt from borrowing missing glyphs from
// other installed fonts, so each character comes from this one family.
QFont cjk()
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

// Builds a bold font from a Latin-1 family name; every caller here passes a string literal.
QFont bold(const char* family)
{
    QFont f(QString::fromLatin1(family));
    f.setBold(true);
    return f;
}

// ---- theme 12: tiles ------------------------------------------------------

void tileBody(QPainter& p, const QRectF& r, const QColor& face, const QColor& side)
{
    // The body is inset 3 px so that the side layer, shifted by (2, 3) below, still ends inside
    // the cell r.
    const QRectF body = r.adjusted(3, 3, -3, -3);
    // The tile's thickness shows at the bottom and the right.
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    // The side layer is drawn first as the same rounded shape moved 2 right and 3 down. The face
    // drawn over it hides all of it except a strip along the bottom and right edges.
    p.drawPath(rounded(body.translated(2, 3), 6));
    // The diagonal gradient runs from a slightly lighter top-left to a slightly darker
    // bottom-right of the face colour.
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, face.lighter(104));
    g.setColorAt(1, face.darker(106));
    p.setPen(QPen(side.darker(130), 1));
    p.setBrush(g);
    // The face is one pixel smaller on the right and bottom, so its 1 px outline does not eat into
    // the side strip there.
    p.drawPath(rounded(body.adjusted(0, 0, -1, -1), 6));
}

void corner(QPainter& p, const QRectF& r, const QString& text, const QColor& c)
{
    // Puts the index in the tile's top-left corner in a box 10 px high. The box is 7 px wide for a
    // single character and 11 px for longer text, and the caller's colour is used.
    fittedText(p, QRectF(r.left() + 7, r.top() + 6, text.size() > 1 ? 11 : 7, 10), text, bold("DejaVu Sans"), c);
}

void dots(QPainter& p, const QRectF& area, int n)
{
    // Ring colours cycle from dot to dot, and the start depends on n. For n = 3, dots k = 0, 1, 2
    // get indices 0, 1, 2 (blue, green, red); the single dot of n = 1 gets index 1, green.
    static const QColor ring[] = {QColor(30, 100, 190), QColor(30, 140, 70), QColor(200, 40, 40)};
    // Positions in a 3 x 3 grid (0..8) for each count, as on the classic tiles.
    static const std::vector<std::vector<int>> layouts = {
        {4}, {0, 8}, {0, 4, 8}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 2, 3, 5, 6, 8}, {0, 2, 3, 4, 5, 6, 8},
        {0, 1, 2, 3, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    // n must lie in 1..9 because the nine layouts are indexed from n - 1; the caller passes i - 8
    // for i in 9..17.
    const auto& cells = layouts[std::size_t(n - 1)];
    const double cw = area.width() / 3, ch = area.height() / 3;
    // A single dot ignores the grid and is drawn large, with a radius of 36% of the whole area
    // width; otherwise the radius is half the smaller side of a grid cell.
    const double rad = n == 1 ? area.width() * 0.36 : std::min(cw, ch) * 0.5;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int c = cells[k];
        // Cell c maps to column c % 3 and row c / 3, with each dot centred in its cell; for
        // example c = 5 is column 2, row 1.
        const QPointF m = n == 1 ? area.center() : QPointF(area.left() + (c % 3 + 0.5) * cw, area.top() + (c / 3 + 0.5) * ch);
        const QColor col = ring[(k + std::size_t(n)) % 3];
        // Each dot is a white disc with a coloured ring 0.28 rad wide, then a solid centre of
        // radius 0.3 rad in the same colour.
        p.setPen(QPen(col, rad * 0.28));
        p.setBrush(Qt::white);
        p.drawEllipse(m, rad * 0.8, rad * 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawEllipse(m, rad * 0.3, rad * 0.3);
    }
}

void bamboo(QPainter& p, const QRectF& area, int n)
{
    // Sticks in up to three columns and up to three rows.
    const int cols = n <= 2 ? n : (n == 4 ? 2 : 3);
    // There are 1 or 2 columns for n of 1 and 2, 2 columns for n = 4 (a 2 x 2 square) and 3
    // otherwise. Rows round up, so n = 5 gives 3 columns and 2 rows, and n = 7 gives 3 columns and
    // 3 rows.
    const int rows = (n + cols - 1) / cols;
    const double cw = area.width() / cols, ch = area.height() / rows;
    for (int k = 0; k < n; ++k) {
        // Sticks fill row by row: stick k goes to column k % cols and row k / cols.
        const int c = k % cols, rr = k / cols;
        // The lone stick is red, and from five sticks on so is stick n / 2. For n = 9 that is k =
        // 4, the centre of the 3 x 3 grid.
        const QColor col = (n == 1 || (n >= 5 && k == n / 2)) ? QColor(200, 40, 40) : QColor(30, 140, 70);
        // Each stick takes the middle 40% of its cell's width and 84% of its height, with its ends
        // rounded at half its width.
        const QRectF s(area.left() + c * cw + cw * 0.3, area.top() + rr * ch + ch * 0.08, cw * 0.4, ch * 0.84);
        p.setPen(QPen(col.darker(140), 0.8));
        p.setBrush(col);
        p.drawRoundedRect(s, s.width() / 2, s.width() / 2);
        p.setPen(QPen(Qt::white, 1));
        // A thin white line across the middle of each stick marks a joint.
        p.drawLine(QPointF(s.left() + 1, s.center().y()), QPointF(s.right() - 1, s.center().y()));
    }
}

// Each number has a colour of its own on the character tiles, so that six and
// nine of ten thousand differ at a glance, not only by a stroke.
const QColor kNumberColours[] = {QColor(25, 35, 60),  QColor(30, 100, 190), QColor(20, 130, 60),
                                 QColor(130, 60, 170), QColor(210, 110, 10), QColor(0, 130, 140),
                                 QColor(120, 70, 30),  QColor(200, 40, 120), QColor(90, 90, 100)};

QImage tiles()
{
    // These strings are read one character at a time with mid, so their order decides which
    // numeral, wind or season each tile shows.
    static const QString numerals = QStringLiteral("一二三四五六七八九");
    static const QString winds = QStringLiteral("東南西北");
    static const char* windLetters[] = {"E", "S", "W", "N"};
    static const QString seasons = QStringLiteral("春夏秋冬");
    // Codepoints of the season pictures, read by the same index k = i - 34 as seasons and
    // seasonColours.
    static const char32_t seasonIcons[] = {0x1F338, 0x2600, 0x1F341, 0x2744};
    static const QColor seasonColours[] = {QColor(220, 60, 120), QColor(230, 120, 20), QColor(170, 70, 20),
                                           QColor(40, 110, 200)};
    // Cells map as follows: 0-8 character tiles, 9-17 dots, 18-26 bamboo, 27-30 winds, 31-33
    // dragons, 34-37 seasons, 38 the back and 39 the empty place.
    return strip(stripSize(12), [](QPainter& p, const QRectF& r, int i) {
        // The back of a tile has a green face with a light side, a thin inner frame and a
        // checkered pattern of faint dots.
        if (i == 38) {
            tileBody(p, r, QColor(30, 120, 80), QColor(230, 220, 190));
            const QRectF in = r.adjusted(9, 9, -10, -11);
            p.setPen(QPen(QColor(200, 230, 200), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rounded(in, 4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 230, 200, 150));
            // Only positions where k + j is even get a dot, which is 10 of the 4 x 5 positions, in
            // a checkered pattern.
            for (int k = 0; k < 4; ++k)
                for (int j = 0; j < 5; ++j)
                    if ((k + j) % 2 == 0)
                        p.drawEllipse(QPointF(in.left() + 6 + k * 10, in.top() + 7 + j * 11), 2.5, 2.5);
            return;
        }
        // Returning the call is allowed because both it and the lambda return void, and it ends
        // the cell early.
        if (i == 39)
            return emptyPlace(p, r);
        // Every face tile shares the cream face and the green side.
        tileBody(p, r, QColor(250, 246, 230), QColor(40, 130, 90));
        // face is the drawing area inside the tile's frame. It is inset more on the right and
        // bottom, where the side strip shows.
        const QRectF face = r.adjusted(8, 8, -9, -10);
        const QColor ink(25, 35, 60);
        if (i < 9) { // characters: numeral over the red sign for ten thousand
            // The numeral fills the upper 36% of the face and the darker sign for ten thousand
            // fills 46% starting at mid-height.
            fittedText(p, QRectF(face.left() + 6, face.top() + 4, face.width() - 12, face.height() * 0.36),
                       numerals.mid(i, 1), cjk(), kNumberColours[i]);
            fittedText(p, QRectF(face.left() + 5, face.top() + face.height() * 0.5, face.width() - 10,
                                 face.height() * 0.46),
                       QStringLiteral("萬"), cjk(), kNumberColours[i].darker(115));
            corner(p, r, QString::number(i + 1), kNumberColours[i]);
        } else if (i < 18) {
            // i - 8 gives counts 1..9 for i in 9..17. The area is inset more at the top so the
            // dots leave room for the corner index; the bamboo branch below does the same with i -
            // 17.
            dots(p, face.adjusted(2, 6, -2, -2), i - 8);
            corner(p, r, QString::number(i - 8), QColor(30, 100, 190));
        } else if (i < 27) {
            bamboo(p, face.adjusted(3, 8, -3, -2), i - 17);
            corner(p, r, QString::number(i - 17), QColor(30, 140, 70));
        } else if (i < 31) {
            // i - 27 selects both the wind character and its Latin letter, since the two arrays
            // share the same order.
            fittedText(p, face.adjusted(4, 8, -4, -6), winds.mid(i - 27, 1), cjk(), ink);
            corner(p, r, QString::fromLatin1(windLetters[i - 27]), ink);
        } else if (i == 31) {
            fittedText(p, face.adjusted(4, 6, -4, -6), QStringLiteral("中"), cjk(), QColor(210, 30, 30));
        } else if (i == 32) {
            fittedText(p, face.adjusted(3, 6, -3, -6), QStringLiteral("發"), cjk(), QColor(20, 140, 60));
        } else if (i == 33) { // the white dragon: an empty blue frame
            // The outer frame is drawn with a 4 px pen and the inner one with a 1.5 px pen, 5 px
            // further in.
            const QRectF b = face.adjusted(6, 8, -6, -8);
            p.setPen(QPen(QColor(40, 90, 200), 4));
            p.setBrush(Qt::NoBrush);
            p.drawRect(b);
            p.setPen(QPen(QColor(40, 90, 200), 1.5));
            p.drawRect(b.adjusted(5, 5, -5, -5));
        } else {
            // k runs 0..3 for i in 34..37 and indexes all three season arrays.
            const int k = i - 34;
            drawEmoji(p, cps({seasonIcons[k]}), QRectF(face.left(), face.top() + 2, face.width(), face.height() * 0.42), 0.5);
            fittedText(p, QRectF(face.left() + 6, face.top() + face.height() * 0.48, face.width() - 12, face.height() * 0.46),
                       seasons.mid(k, 1), cjk(), seasonColours[k]);
        }
    });
}

// ---- theme 13: words ----------------------------------------------------------

struct Word {
    // The word as UTF-8; it is converted with QString::fromUtf8 so that umlauts and ß come out
    // right.
    const char* text;
    // Codepoint of the picture drawn above the word.
    char32_t picture;
};
// There are exactly 38 entries, one for each face cell 0..37, because the word strip indexes
// kWords[i] directly.
const Word kWords[] = {
    {"Haus", 0x1F3E0},   {"Baum", 0x1F333},  {"Ball", 0x26BD},   {"Hund", 0x1F415},  {"Katze", 0x1F408},
    {"Maus", 0x1F401},   {"Fisch", 0x1F41F}, {"Vogel", 0x1F426}, {"Sonne", 0x2600},  {"Mond", 0x1F319},
    {"Stern", 0x2B50},   {"Blume", 0x1F337}, {"Apfel", 0x1F34E}, {"Birne", 0x1F350}, {"Brot", 0x1F35E},
    {"Milch", 0x1F95B},  {"Auto", 0x1F697},  {"Boot", 0x26F5},   {"Zug", 0x1F682},   {"Buch", 0x1F4D6},
    {"Hut", 0x1F3A9},    {"Schuh", 0x1F45E}, {"Uhr", 0x23F0},    {"Tür", 0x1F6AA},   {"Bär", 0x1F43B},
    {"Fuß", 0x1F9B6},    {"Käse", 0x1F9C0},  {"Löwe", 0x1F981},  {"Kuh", 0x1F404},   {"Ei", 0x1F95A},
    {"Igel", 0x1F994},   {"Ente", 0x1F986},  {"Hase", 0x1F407},  {"Strauß", 0x1F490}, {"Gruß", 0x1F44B},
    {"Küken", 0x1F424}, {"Säge", 0x1FA9A},  {"Hütte", 0x1F6D6},
};

QImage words()
{
    static const QColor inks[] = {QColor(200, 40, 40), QColor(30, 90, 190), QColor(30, 130, 60), QColor(150, 60, 170),
                                  QColor(210, 110, 10), QColor(0, 130, 140), QColor(120, 70, 30)};
    static const QColor cards[] = {QColor(255, 248, 225), QColor(235, 245, 255), QColor(240, 250, 230),
                                   QColor(250, 238, 250), QColor(255, 242, 225)};
    return strip(stripSize(13), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(180, 60, 40), QColor(255, 230, 170), QStringLiteral("W"));
        if (i == 39)
            return emptyPlace(p, r);
        // The ink cycles every 7 cells and the card colour every 5. Since 7 and 5 share no factor,
        // the same pair first repeats at i = 35.
        const QColor ink = inks[i % 7];
        cardFace(p, r, cards[i % 5], ink.lighter(130));
        // The picture fills a box 40 px narrower than the card and 42% of its height, starting 8
        // px below the top.
        drawEmoji(p, cps({kWords[i].picture}), QRectF(r.left() + 20, r.top() + 8, r.width() - 40, r.height() * 0.42), 0.6);
        // One letter size for all words, set by the widest word.
        QFont f = bold("Comic Neue");
        // Measuring at a fixed 100 px size gives advances that scale linearly, so a single ratio
        // later turns them into the size needed.
        f.setPixelSize(100);
        const QFontMetricsF fm(f);
        // Takes the largest advance over all of kWords, so every card gets the same scale whatever
        // its own word is.
        double widest = 0;
        for (const Word& w : kWords)
            widest = std::max(widest, fm.horizontalAdvance(QString::fromUtf8(w.text)));
        // For example, a card 112 px wide and a widest advance of 400 px give a scale of 0.25.
        // Every word is then drawn as if at 25 px, and the widest one just fills the width minus
        // 12.
        const double scale = (r.width() - 12) / widest;
        QPainterPath word;
        const QString text = QString::fromUtf8(kWords[i].text);
        // Adds the text with its baseline at y = 0 and centred on x = 0, so the transform below
        // only has to scale it and move it.
        word.addText(-fm.horizontalAdvance(text) / 2, 0, f, text);
        QTransform t;
        // The later scale is applied to the points first and the translation second. The word is
        // thus scaled around its baseline centre, then moved to the card's centre at 86% of its
        // height.
        t.translate(r.center().x(), r.top() + r.height() * 0.86);
        t.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Filling the path lets the scaled outline be painted with the brush; the pen is off, so
        // no outline is drawn.
        p.drawPath(t.map(word));
    });
}

// ---- theme 14: road signs ---------------------------------------------------

const QColor kSignRed(205, 30, 40), kSignBlue(20, 80, 170), kSignYellow(250, 200, 20);

void pictogram(QPainter& p, char32_t e, const QRectF& box, const QColor& c, double fill = 0.55, bool mirror = false)
{
    // Passes the emoji image through silhouette with colour c and, when mirror is set, flips it
    // horizontally before fitting it into box with the given fill.
    QImage s = silhouette(emoji(cps({e})), c);
    if (mirror)
        s = s.mirrored(true, false);
    drawFitted(p, s, box, fill);
}

void ring(QPainter& p, const QRectF& r)
{
    // The red disc is inset 10 px from the cell and the white centre another 10 px, which leaves a
    // red ring 10 px wide.
    const QRectF d = r.adjusted(10, 10, -10, -10);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(kSignRed);
    p.drawEllipse(d);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(d.adjusted(10, 10, -10, -10));
}

void triangle(QPainter& p, const QRectF& r, bool down = false)
{
    const double w = r.width() - 16;
    // 0.87 is close to √3 / 2, so the outer triangle is nearly equilateral with base w.
    const double h = w * 0.87;
    // Upright triangles sit 2 px lower than the centred position; triangles pointing down stay
    // centred.
    const double top = r.center().y() - h / 2 + (down ? 0 : 2);
    // tri(inset) returns the triangle shrunk by inset: the apex moves 1.6 inset toward the base,
    // and the base corners move 1.5 inset inward and 0.8 inset toward the apex. With inset 9 the
    // apex moves 14.4 and the corners 13.5 sideways and 7.2 vertically, so the red border comes
    // out about equally wide on all sides.
    auto tri = [&](double inset) {
        QPolygonF t;
        if (!down)
            t << QPointF(r.center().x(), top + inset * 1.6) << QPointF(r.left() + 8 + inset * 1.5, top + h - inset * 0.8)
              << QPointF(r.right() - 8 - inset * 1.5, top + h - inset * 0.8);
        else
            t << QPointF(r.center().x(), top + h - inset * 1.6) << QPointF(r.left() + 8 + inset * 1.5, top + inset * 0.8)
              << QPointF(r.right() - 8 - inset * 1.5, top + inset * 0.8);
        return t;
    };
    // Round joins and a 3 px darker pen soften the outer corners of the red triangle.
    p.setPen(QPen(kSignRed.darker(120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSignRed);
    p.drawPolygon(tri(0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(tri(9));
}

// The area for a warning symbol is 30 px in from each side and 34 px tall, starting 42 px below
// the top, in the lower part of the white triangle.
QRectF triangleInside(const QRectF& r) { return QRectF(r.left() + 30, r.top() + 42, r.width() - 60, 34); }

void blueDisc(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kSignBlue);
    p.drawEllipse(r.adjusted(10, 10, -10, -10));
}

void blueSquare(QPainter& p, const QRectF& r)
{
    const QRectF s = r.adjusted(12, 12, -12, -12);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kSignBlue);
    p.drawRoundedRect(s, 6, 6);
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, double width, const QColor& c)
{
    const QLineF l(from, to);
    // a is the angle of travel from from to to, in screen coordinates.
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    // back is where the head begins, 1.3 width short of the tip. The shaft stops there with a flat
    // cap, so it does not poke through the point.
    const QPointF back = to - QPointF(std::cos(a), std::sin(a)) * width * 1.3;
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, back);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // n is the direction at right angles to the arrow, and the head's base spans 1.3 width to each
    // side of it. For example, width 8 gives a head 10.4 long and 20.8 wide.
    const QPointF n(-std::sin(a), std::cos(a));
    p.drawPolygon(QPolygonF({to, back + n * width * 1.3, back - n * width * 1.3}));
}

void sign(QPainter& p, const QRectF& r, int i)
{
    // inner is the cell less 28 px on each side, the shared area for symbols inside rings and
    // discs.
    const QRectF inner = r.adjusted(28, 28, -28, -28);
    const QColor black(20, 20, 20);
    QFont f = bold("DejaVu Sans");
    // Index groups: 0-8 are prohibitions in a red ring, 9-17 warnings in a triangle, 18-23 blue
    // command discs, 24-29 blue information squares and 30-36 signs with shapes of their own. Any
    // other index, 37 among them, gets the end of all restrictions.
    switch (i) {
    // prohibitions
    case 0: ring(p, r); fittedText(p, inner.adjusted(2, 8, -2, -8), QStringLiteral("30"), f, black); break;
    case 1: { // no overtaking: a red car beside a black one
        ring(p, r);
        // Each car takes half the inner width. The second is moved right by half the width plus 4
        // px, so the two sit side by side with a small gap.
        const QRectF left(inner.left() - 2, inner.top() + 6, inner.width() / 2, inner.height() - 12);
        pictogram(p, 0x1F697, left, kSignRed, 0.8);
        pictogram(p, 0x1F697, left.translated(inner.width() / 2 + 4, 0), black, 0.8);
        break;
    }
    // Compared with the 30 sign, this box is 4 px wider on each side and 2 px lower at top and
    // bottom, giving the three digits more width.
    case 2: ring(p, r); fittedText(p, inner.adjusted(-2, 10, 2, -10), QStringLiteral("100"), f, black); break;
    case 3: ring(p, r); pictogram(p, 0x1F6B2, inner, black, 0.7); break;
    case 4: ring(p, r); pictogram(p, 0x1F69A, inner, black, 0.7); break;
    case 5: ring(p, r); pictogram(p, 0x1F3CD, inner, black, 0.7); break;
    case 6: ring(p, r); pictogram(p, 0x1F6B6, inner, black, 0.7); break;
    case 7: ring(p, r); pictogram(p, 0x1F69C, inner, black, 0.7); break;
    case 8: ring(p, r); pictogram(p, 0x1F697, inner, black, 0.7); break;
    // warnings
    case 9: triangle(p, r); pictogram(p, 0x1F98C, triangleInside(r), black, 0.7); break;
    case 10: triangle(p, r); pictogram(p, 0x1F404, triangleInside(r), black, 0.7); break;
    case 11: triangle(p, r); pictogram(p, 0x1F46B, triangleInside(r), black, 0.7); break;
    case 12: { // double bend
        triangle(p, r);
        QPainterPath bend;
        const QRectF in = triangleInside(r);
        // The curve starts at the bottom centre, swings right and back left, and ends 6 px left of
        // centre at the top of the area. It is drawn as an open 5 px stroke with flat ends.
        bend.moveTo(in.center().x() - 4, in.bottom());
        bend.cubicTo(in.center().x() - 4, in.center().y(), in.center().x() + 10, in.center().y() + 6, in.center().x() + 8,
                     in.top() + 10);
        bend.cubicTo(in.center().x() + 7, in.top() + 4, in.center().x() - 6, in.top() + 6, in.center().x() - 6, in.top());
        p.setPen(QPen(black, 5, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bend);
        break;
    }
    case 13: triangle(p, r); pictogram(p, 0x1F682, triangleInside(r), black, 0.7); break;
    case 14: triangle(p, r); pictogram(p, 0x2708, triangleInside(r), black, 0.7); break;
    case 15: { // slippery road
        triangle(p, r);
        // The car sits in a 16 px band near the top of the triangle, with two skid marks drawn
        // below it.
        pictogram(p, 0x1F697, QRectF(r.left() + 34, r.top() + 40, r.width() - 68, 16), black, 0.8);
        p.setPen(QPen(black, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 2; ++k) {
            QPainterPath sk;
            // The marks stand at 8 px left and 6 px right of centre. Each is a cubic from lower
            // left to upper right across a band 14 px tall, starting 60 px below the top.
            const double x = r.center().x() - 8 + k * 14, y = r.top() + 60;
            sk.moveTo(x - 5, y + 14);
            sk.cubicTo(x + 8, y + 10, x - 10, y + 4, x + 3, y);
            p.drawPath(sk);
        }
        break;
    }
    case 16: { // traffic lights
        triangle(p, r);
        // A 12 x 36 housing is centred horizontally. Its three 4 px lights lie 12 px apart, red at
        // the top, starting 6 px below the housing's top.
        const QRectF box(r.center().x() - 6, r.top() + 40, 12, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(black);
        p.drawRoundedRect(box, 3, 3);
        const QColor lights[] = {QColor(230, 30, 30), QColor(250, 200, 0), QColor(30, 180, 60)};
        for (int k = 0; k < 3; ++k) {
            p.setBrush(lights[k]);
            p.drawEllipse(QPointF(box.center().x(), box.top() + 6 + k * 12), 4, 4);
        }
        break;
    }
    case 17: triangle(p, r); pictogram(p, 0x1F986, triangleInside(r), black, 0.7); break;
    // commands
    case 18: blueDisc(p, r); arrow(p, QPointF(r.center().x(), r.bottom() - 24), QPointF(r.center().x(), r.top() + 22), 8, Qt::white); break;
    case 19: { // turn right
        blueDisc(p, r);
        QPainterPath bend;
        // The stem rises left of centre and turns right through a quadratic bend. The arrow starts
        // 2 px back inside the bend, so the joint is covered.
        bend.moveTo(r.center().x() - 8, r.bottom() - 24);
        bend.lineTo(r.center().x() - 8, r.center().y() + 2);
        bend.quadTo(r.center().x() - 8, r.center().y() - 10, r.center().x() + 4, r.center().y() - 10);
        p.setPen(QPen(Qt::white, 8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bend);
        arrow(p, QPointF(r.center().x() + 2, r.center().y() - 10), QPointF(r.right() - 22, r.center().y() - 10), 8, Qt::white);
        break;
    }
    case 20: { // roundabout
        blueDisc(p, r);
        for (int k = 0; k < 3; ++k) {
            // The three arcs start at 90, 210 and 330 degrees, 120 apart. a1 lies 80 degrees past
            // each start, 20 degrees beyond where the 60-degree arc ends.
            const double a0 = qDegreesToRadians(90.0 + k * 120), a1 = a0 - qDegreesToRadians(80.0);
            const QPointF c = r.center();
            const double rad = 18;
            QPainterPath arc;
            // y is negated because screen y grows downward while the angles follow Qt's
            // counter-clockwise convention; the sweep of -60 makes each arc run clockwise on
            // screen.
            arc.moveTo(c + QPointF(std::cos(a0), -std::sin(a0)) * rad);
            arc.arcTo(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), qRadiansToDegrees(a0), -60);
            p.setPen(QPen(Qt::white, 6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            const QPointF end = c + QPointF(std::cos(a1), -std::sin(a1)) * rad;
            // tangent points the way of decreasing angle at a1, the way the arcs run. The arrow
            // from 6 before end to 4 past it therefore follows the circle.
            const QPointF tangent(std::sin(a1), std::cos(a1));
            arrow(p, end - tangent * 6, end + tangent * 4, 6, Qt::white);
        }
        break;
    }
    case 21: blueDisc(p, r); pictogram(p, 0x1F6B2, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.7); break;
    case 22: blueDisc(p, r); pictogram(p, 0x1F6B6, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.7); break;
    case 23: blueDisc(p, r); pictogram(p, 0x1F40E, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.7); break;
    // information
    case 24: blueSquare(p, r); fittedText(p, inner.adjusted(4, 2, -4, -2), QStringLiteral("P"), f, Qt::white); break;
    case 25: { // camping: a tent
        blueSquare(p, r);
        const QPointF c = r.center() + QPointF(0, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The tent is a white triangle with a blue triangle cut into it, running from 6 px above
        // the centre down to the base as the entrance.
        p.drawPolygon(QPolygonF({c + QPointF(0, -22), c + QPointF(26, 18), c + QPointF(-26, 18)}));
        p.setBrush(kSignBlue);
        p.drawPolygon(QPolygonF({c + QPointF(0, -6), c + QPointF(9, 18), c + QPointF(-9, 18)}));
        break;
    }
    case 26: blueSquare(p, r); pictogram(p, 0x26FD, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.7); break;
    case 27: blueSquare(p, r); pictogram(p, 0x1F6CF, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.75); break;
    case 28: blueSquare(p, r); pictogram(p, 0x1F374, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.7); break;
    case 29: blueSquare(p, r); pictogram(p, 0x1F9BD, inner.adjusted(-4, -4, 4, 4), Qt::white, 0.75); break;
    // the signs of their own shape
    case 30: { // stop
        std::vector<QPointF> oct;
        for (int k = 0; k < 8; ++k) {
            // Starting at π / 8 turns the octagon so it has flat edges at the top, bottom and both
            // sides, with every vertex 40 px from the centre.
            const double a = M_PI / 8 + k * M_PI / 4;
            oct.emplace_back(r.center().x() + 40 * std::cos(a), r.center().y() + 40 * std::sin(a));
        }
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(kSignRed);
        p.drawPolygon(oct.data(), int(oct.size()));
        fittedText(p, QRectF(r.left() + 18, r.center().y() - 10, r.width() - 36, 20), QStringLiteral("STOP"), f, Qt::white);
        break;
    }
    // The same red-and-white triangle pointing down, with nothing inside.
    case 31: triangle(p, r, true); break; // give way
    case 32: { // priority road
        const QPointF c = r.center();
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::white);
        // The white diamond has its vertices 42 px from the centre and the yellow one 27 px, which
        // leaves a white margin 15 px deep at each point.
        p.drawPolygon(QPolygonF({c + QPointF(0, -42), c + QPointF(42, 0), c + QPointF(0, 42), c + QPointF(-42, 0)}));
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(kSignYellow);
        p.drawPolygon(QPolygonF({c + QPointF(0, -27), c + QPointF(27, 0), c + QPointF(0, 27), c + QPointF(-27, 0)}));
        break;
    }
    case 33: // no entry
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(kSignRed);
        p.drawEllipse(r.adjusted(10, 10, -10, -10));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The white bar leaves 24 px free on each side of the cell; it is 14 px high and centred
        // vertically.
        p.drawRect(QRectF(r.left() + 24, r.center().y() - 7, r.width() - 48, 14));
        break;
    case 34:   // no stopping
    case 35: { // no parking
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(kSignRed);
        p.drawEllipse(r.adjusted(10, 10, -10, -10));
        p.setPen(Qt::NoPen);
        p.setBrush(kSignBlue);
        p.drawEllipse(r.adjusted(19, 19, -19, -19));
        p.setPen(QPen(kSignRed, 8));
        // Both signs get one red diagonal across the blue centre, and only no stopping (34) adds
        // the second diagonal that makes a cross.
        p.drawLine(QPointF(r.left() + 27, r.top() + 27), QPointF(r.right() - 27, r.bottom() - 27));
        if (i == 34)
            p.drawLine(QPointF(r.right() - 27, r.top() + 27), QPointF(r.left() + 27, r.bottom() - 27));
        break;
    }
    case 36: { // dead end
        blueSquare(p, r);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // A white post with a red bar right on top of it: the bar ends 38 px below the top, where
        // the post begins.
        p.drawRect(QRectF(r.center().x() - 6, r.top() + 38, 12, 40));
        p.setBrush(kSignRed);
        p.drawRect(QRectF(r.left() + 26, r.top() + 24, r.width() - 52, 14));
        break;
    }
    default: { // end of all restrictions
        p.setPen(QPen(QColor(120, 120, 120), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(10, 10, -10, -10));
        // The clip is an ellipse 2 px inside the grey outline, so the stripes stay within the
        // disc; save and restore drop the clip again afterwards.
        p.save();
        p.setClipRegion(QRegion(r.adjusted(12, 12, -12, -12).toRect(), QRegion::Ellipse));
        p.setPen(QPen(QColor(60, 60, 60), 3));
        // Five parallel diagonals, 7 px apart, run from lower left to upper right.
        for (int k = -2; k <= 2; ++k)
            p.drawLine(QPointF(r.left() + 20 + k * 7, r.bottom() - 10), QPointF(r.right() - 10 + k * 7, r.top() + 20));
        p.restore();
        break;
    }
    }
}

// ---- theme 15: clocks ---------------------------------------------------------

void clockFace(QPainter& p, QPointF c, double rad, int hour, int minute)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(QColor(255, 253, 245));
    p.drawEllipse(c, rad, rad);
    for (int k = 0; k < 12; ++k) {
        // Tick k sits at k × 30 degrees. The direction (sin a, −cos a) makes 0 point to twelve,
        // with angles growing clockwise on screen.
        const double a = k * M_PI / 6;
        const QPointF dir(std::sin(a), -std::cos(a));
        // Every third tick (12, 3, 6 and 9) is thicker and starts further in, at 0.74 instead of
        // 0.8 of the radius.
        p.setPen(QPen(QColor(60, 60, 60), k % 3 == 0 ? 2.5 : 1.2));
        p.drawLine(c + dir * rad * (k % 3 == 0 ? 0.74 : 0.8), c + dir * rad * 0.92);
    }
    // The minute hand turns 6 degrees per minute, and the hour hand 30 degrees per hour plus its
    // share of the minutes. For example, 3:30 gives (3 + 0.5) × 30 = 105 degrees, and hour 12
    // wraps to 0.
    const double ma = minute * M_PI / 30;
    const double ha = (hour % 12 + minute / 60.0) * M_PI / 6;
    const QPointF md(std::sin(ma), -std::cos(ma)), hd(std::sin(ha), -std::cos(ha));
    // The hour hand is short and wide, the minute hand long, thin and red.
    p.setPen(QPen(QColor(25, 25, 30), rad * 0.16, Qt::SolidLine, Qt::RoundCap));
    // Both hands reach a little behind the centre (0.08 and 0.12 rad) and end at 0.5 and 0.86 rad.
    // The hub drawn last covers the point where they cross.
    p.drawLine(c - hd * rad * 0.08, c + hd * rad * 0.5);
    p.setPen(QPen(QColor(210, 30, 30), rad * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c - md * rad * 0.12, c + md * rad * 0.86);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 30));
    p.drawEllipse(c, rad * 0.08, rad * 0.08);
}

// Draws the case for the given style, where any value above 4 gets the mantel shape. It returns in
// centre and rad where the face goes and how large it may be, and the caller passes these on to
// clockFace.
void clockCase(QPainter& p, const QRectF& r, int style, const QColor& col, QPointF& centre, double& rad)
{
    const QPointF c = r.center();
    const QPen edge(col.darker(160), 1.5);
    // The bright spot of the radial gradient sits 10 px up and left of the centre.
    QRadialGradient g(c - QPointF(10, 10), r.width() * 0.6);
    g.setColorAt(0, col.lighter(130));
    g.setColorAt(1, col.darker(110));
    p.setPen(edge);
    p.setBrush(g);
    // centre defaults to the cell centre; only the alarm, pocket and mantel styles move it.
    centre = c;
    switch (style) {
    case 0: // round wall clock
        p.drawEllipse(c, 40, 40);
        rad = 32;
        break;
    case 1: { // alarm clock with bells and feet
        centre = c + QPointF(0, 4);
        // The bells and feet are drawn before the body, so the body circle covers their inner
        // ends. The pen is reset to edge after the thick feet.
        p.drawEllipse(c + QPointF(-24, -26), 11, 11);
        p.drawEllipse(c + QPointF(24, -26), 11, 11);
        p.setPen(QPen(col.darker(160), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + QPointF(-20, 26), centre + QPointF(-28, 38));
        p.drawLine(centre + QPointF(20, 26), centre + QPointF(28, 38));
        p.setPen(edge);
        p.drawEllipse(centre, 34, 34);
        rad = 27;
        break;
    }
    case 2: // square clock
        p.drawRoundedRect(QRectF(c.x() - 39, c.y() - 39, 78, 78), 8, 8);
        rad = 31;
        break;
    case 3: { // pocket watch on a ring
        centre = c + QPointF(0, 6);
        // The ring is drawn unfilled with a thick pen. Brush g is set again before the stem and
        // case, since NoBrush would leave them hollow.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(col.darker(130), 4));
        p.drawEllipse(QPointF(c.x(), c.y() - 36), 8, 6);
        p.setPen(edge);
        p.setBrush(g);
        p.drawRect(QRectF(c.x() - 5, c.y() - 34, 10, 8));
        p.drawEllipse(centre, 36, 36);
        rad = 29;
        break;
    }
    case 4: { // octagon
        std::vector<QPointF> oct;
        for (int k = 0; k < 8; ++k) {
            const double a = M_PI / 8 + k * M_PI / 4;
            oct.emplace_back(c.x() + 42 * std::cos(a), c.y() + 42 * std::sin(a));
        }
        p.drawPolygon(oct.data(), int(oct.size()));
        rad = 31;
        break;
    }
    default: { // mantel clock with a round top
        QPainterPath m;
        // The outline runs up the left side to 2 px above centre, over a half circle of radius 40
        // centred there, and down the right side. The sweep of -180 takes the arc over the top
        // from left to right.
        m.moveTo(c.x() - 40, c.y() + 40);
        m.lineTo(c.x() - 40, c.y() - 2);
        m.arcTo(QRectF(c.x() - 40, c.y() - 42, 80, 80), 180, -180);
        m.lineTo(c.x() + 40, c.y() + 40);
        m.closeSubpath();
        p.drawPath(m);
        centre = c + QPointF(0, -2);
        rad = 30;
        break;
    }
    }
}

// ---- theme 16: dominoes -----------------------------------------------------

const QColor kPipColours[] = {QColor(0, 0, 0),       QColor(210, 40, 40),  QColor(240, 130, 20),
                              QColor(30, 140, 60),   QColor(30, 90, 200),  QColor(140, 60, 180),
                              QColor(20, 20, 20),    QColor(230, 80, 150), QColor(120, 70, 30)};

void pips(QPainter& p, const QRectF& half, int n)
{
    // Layout n holds n positions in the 3 x 3 grid, with index 0 blank, so n must be in 0..8, like
    // the index into kPipColours.
    static const std::vector<std::vector<int>> layouts = {
        {}, {4}, {0, 8}, {0, 4, 8}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 2, 3, 5, 6, 8}, {0, 2, 3, 4, 5, 6, 8},
        {0, 1, 2, 3, 5, 6, 7, 8}};
    const double cw = half.width() / 3, ch = half.height() / 3;
    p.setPen(Qt::NoPen);
    p.setBrush(kPipColours[n]);
    for (int c : layouts[std::size_t(n)])
        p.drawEllipse(QPointF(half.left() + (c % 3 + 0.5) * cw, half.top() + (c / 3 + 0.5) * ch), cw * 0.36, cw * 0.36);
}

} // namespace

QImage stripTiles() { return tiles(); }
QImage stripWords() { return words(); }

QImage stripSigns()
{
    // Cells 38 and 39 are the back and the empty place; every other cell gets a light grey card
    // face and the sign for its index.
    return strip(stripSize(14), [](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(90, 95, 105), QColor(250, 200, 20));
        if (i == 39)
            return emptyPlace(p, r);
        cardFace(p, r, QColor(236, 238, 240), QColor(150, 150, 155));
        sign(p, r, i);
    });
}

QImage stripClocks()
{
    static const QColor colours[] = {QColor(210, 50, 50), QColor(50, 110, 210), QColor(50, 160, 80), QColor(245, 195, 40),
                                     QColor(150, 80, 190), QColor(245, 130, 40), QColor(140, 90, 50)};
    // 12 full hours, 12 half hours, 7 quarters past and 7 quarters to.
    std::vector<std::pair<int, int>> times;
    // The 38 entries match face cells 0..37 by index: 0-11 are full hours 1..12, 12-23 half past,
    // 24-30 quarter past and 31-37 quarter to.
    for (int h = 1; h <= 12; ++h)
        times.emplace_back(h, 0);
    for (int h = 1; h <= 12; ++h)
        times.emplace_back(h, 30);
    for (int h : {1, 3, 5, 7, 8, 10, 12})
        times.emplace_back(h, 15);
    for (int h : {2, 4, 6, 8, 9, 11, 12})
        times.emplace_back(h, 45);
    // The lambda captures times by value, so it holds its own copy of the list.
    return strip(stripSize(15), [times](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(40, 60, 110), QColor(240, 210, 120), cps({0x23F0}));
        if (i == 39)
            return emptyPlace(p, r);
        cardFace(p, r, QColor(248, 244, 236), QColor(170, 160, 150));
        QPointF c;
        double rad = 0;
        // The style cycles every 6 cells and the colour every 7. Since 6 and 7 share no factor, no
        // pair repeats within 42 cells; for example i = 7 gives the alarm clock in the first
        // colour, red.
        clockCase(p, r, i % 6, colours[i % 7], c, rad);
        clockFace(p, c, rad, times[std::size_t(i)].first, times[std::size_t(i)].second);
    });
}

QImage stripDominoes()
{
    // First come the 28 stones of a double-six set, each pair once with a ≤ b. Then come 0-7
    // through 7-7 and the two eights 1-8 and 8-8, which makes 38 stones for cells 0..37.
    std::vector<std::pair<int, int>> stones;
    for (int a = 0; a <= 6; ++a)
        for (int b = a; b <= 6; ++b)
            stones.emplace_back(a, b);
    for (int b = 0; b <= 7; ++b)
        stones.emplace_back(b, 7);
    stones.emplace_back(1, 8);
    stones.emplace_back(8, 8);
    return strip(stripSize(16), [stones](QPainter& p, const QRectF& r, int i) {
        const QRectF body = r.adjusted(3, 3, -3, -3);
        // The back is a dark rounded stone with a gold frame and a row of seven diamonds, 11 px
        // apart, across its centre.
        if (i == 38) {
            p.setPen(QPen(QColor(20, 20, 20), 1.5));
            p.setBrush(QColor(40, 40, 45));
            p.drawPath(rounded(body, 7));
            p.setPen(QPen(QColor(200, 170, 90), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rounded(body.adjusted(5, 5, -5, -5), 4));
            const QPointF c = body.center();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 170, 90));
            for (int k = -3; k <= 3; ++k)
                p.drawPolygon(QPolygonF({c + QPointF(k * 11, -7), c + QPointF(k * 11 + 5, 0), c + QPointF(k * 11, 7),
                                         c + QPointF(k * 11 - 5, 0)}));
            return;
        }
        if (i == 39)
            return emptyPlace(p, r);
        // a is the left half and b the right half.
        const auto [a, b] = stones[std::size_t(i)];
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(255, 253, 245));
        g.setColorAt(1, QColor(232, 226, 210));
        p.setPen(QPen(QColor(120, 110, 90), 1.5));
        p.setBrush(g);
        p.drawPath(rounded(body, 7));
        // A faint tint of the pip colour on each half (none for the blank)
        // makes every number recognisable by colour as well as by count.
        p.save();
        // Clipping to the stone's rounded outline keeps the tint rectangles out of its corners,
        // and save and restore remove the clip afterwards.
        p.setClipPath(rounded(body, 7));
        p.setPen(Qt::NoPen);
        for (int h = 0; h < 2; ++h) {
            const int n = h == 0 ? a : b;
            if (n == 0)
                continue;
            QColor tint = kPipColours[n];
            // The near-black six gets alpha 40 and every other number alpha 55.
            tint.setAlpha(n == 6 ? 40 : 55);
            p.setBrush(tint);
            p.drawRect(QRectF(body.left() + h * body.width() / 2, body.top(), body.width() / 2, body.height()));
        }
        p.restore();
        p.setPen(QPen(QColor(90, 80, 70), 1.5));
        p.drawLine(QPointF(body.center().x(), body.top() + 5), QPointF(body.center().x(), body.bottom() - 5));
        const double hw = body.width() / 2;
        // Each half loses 4 px at the sides and 3 px at the top and bottom, which keeps the pips
        // clear of the divider and the edge.
        pips(p, QRectF(body.left() + 4, body.top() + 3, hw - 8, body.height() - 6), a);
        pips(p, QRectF(body.center().x() + 4, body.top() + 3, hw - 8, body.height() - 6), b);
        p.setBrush(QColor(200, 170, 90));
        p.setPen(Qt::NoPen);
        // A small gold dot marks the middle of the divider.
        p.drawEllipse(body.center(), 2, 2);
    });
}

} // namespace art
