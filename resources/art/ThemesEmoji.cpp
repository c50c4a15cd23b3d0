// SPDX-License-Identifier: GPL-3.0-or-later
// Themes whose motifs are colour emoji set into drawn cards: toys, faces in
// windows, flags, framed pictures, animal photographs and small drawings.
#include "Art.h"
#include "Makers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {
namespace {

using List = std::vector<QString>;

// Returns the list unchanged when it holds exactly 38 motifs. Any other count prints the theme
// label and the count to stderr and ends the whole program with exit code 1. Each list below is
// built once, in a function-local static, so this check runs on the first use of that theme.
List checked(List list, const char* theme)
{
    // The strip callbacks draw cells 38 and 39 themselves and index the list directly with every
    // other cell index. A list shorter than 38 would be read past its end, and a longer one would
    // leave motifs unused.
    if (list.size() != 38) {
        std::fprintf(stderr, "art: theme %s has %d motifs\n", theme, int(list.size()));
        std::exit(1);
    }
    return list;
}

// Toys and everyday things. Left out as look-alikes: crayon (pencil), kick
// scooter (skateboard), magic wand and flashlight (thin sticks at 70 px).
const List& toys()
{
    // Built on the first call and kept for the life of the program. The label "1" only appears in
    // the error message, and it matches the stripSize(1) call and case 1 of emojiMotifs. Each cps
    // call makes one motif from the code points it is given.
    static const List l = checked(
        {cps({0x1F9F8}), cps({0x1FA80}), cps({0x1FA81}), cps({0x26BD}),  cps({0x1F3C0}), cps({0x1F388}),
         cps({0x1F381}), cps({0x1FA86}), cps({0x1F9E9}), cps({0x1F3B2}), cps({0x1FA85}), cps({0x1FA83}),
         cps({0x1F6F9}), cps({0x1F6FC}), cps({0x1F3A8}), cps({0x270F}),  cps({0x1F4DA}), cps({0x1F392}),
         cps({0x1F511}), cps({0x1F9E6}), cps({0x1F45F}), cps({0x1F9E2}), cps({0x1F453}), cps({0x2602}),
         cps({0x1FAA5}), cps({0x2615}),  cps({0x1F56F}), cps({0x1F4A1}), cps({0x2702}),  cps({0x1F4CE}),
         cps({0x1FAA3}), cps({0x1F9F9}), cps({0x1FA91}), cps({0x1F941}), cps({0x1F3BA}), cps({0x1F3B8}),
         cps({0x1FA87}), cps({0x1F3A0})},
        "1");
    return l;
}

// Faces. Left out: the plain "person" and "older person" (between man, boy
// and the old couple), blond person (blond woman), curly-haired man.
const List& faces()
{
    // Some entries pass several code points to a single cps call. Such a sequence stays one motif,
    // and drawEmoji receives it as one string.
    static const List l = checked(
        {cps({0x1F476}), cps({0x1F9D2}), cps({0x1F466}), cps({0x1F467}), cps({0x1F468}), cps({0x1F9D4}),
         cps({0x1F468, 0x200D, 0x1F9B0}), cps({0x1F468, 0x200D, 0x1F9B3}), cps({0x1F468, 0x200D, 0x1F9B2}),
         cps({0x1F469}), cps({0x1F469, 0x200D, 0x1F9B0}), cps({0x1F469, 0x200D, 0x1F9B1}),
         cps({0x1F469, 0x200D, 0x1F9B3}), cps({0x1F471, 0x200D, 0x2640}), cps({0x1F474}), cps({0x1F475}),
         cps({0x1F472}), cps({0x1F473}), cps({0x1F9D5}), cps({0x1F46E}), cps({0x1F482}), cps({0x1F477}),
         cps({0x1F934}), cps({0x1F478}), cps({0x1F385}), cps({0x1F936}), cps({0x1F9D9}), cps({0x1F9DB}),
         cps({0x1F9DD}), cps({0x1F9D1, 0x200D, 0x1F373}), cps({0x1F9D1, 0x200D, 0x1F680}),
         cps({0x1F9D1, 0x200D, 0x1F692}), cps({0x1F469, 0x200D, 0x1F393}), cps({0x1F977}), cps({0x1F921}),
         cps({0x1F920}), cps({0x1F467, 0x1F3FE}), cps({0x1F474, 0x1F3FF})},
        "2");
    return l;
}

// Flags. Left out as look-alikes: Lebanon (Austria), Mexico (Italy), Hungary
// (Italy turned), Czechia (Chile), Vietnam (China), the United Nations (the
// European Union, both blue), Australia (the United Kingdom in its corner),
// Poland and Singapore (Austria); Bhutan and Ghana take their places.
const List& flags()
{
    // Each flag is a pair of code points given to one cps call, so each pair counts as a single
    // motif toward the 38.
    static const List l = checked(
        {cps({0x1F1E9, 0x1F1EA}), cps({0x1F1EB, 0x1F1F7}), cps({0x1F1EE, 0x1F1F9}), cps({0x1F1EC, 0x1F1E7}),
         cps({0x1F1FA, 0x1F1F8}), cps({0x1F1EF, 0x1F1F5}), cps({0x1F1E8, 0x1F1F3}), cps({0x1F1E7, 0x1F1F7}),
         cps({0x1F1E8, 0x1F1E6}), cps({0x1F1E8, 0x1F1ED}), cps({0x1F1F8, 0x1F1EA}), cps({0x1F1F3, 0x1F1F4}),
         cps({0x1F1EB, 0x1F1EE}), cps({0x1F1EC, 0x1F1F7}), cps({0x1F1EA, 0x1F1F8}), cps({0x1F1F5, 0x1F1F9}),
         cps({0x1F1F3, 0x1F1F1}), cps({0x1F1E7, 0x1F1EA}), cps({0x1F1E6, 0x1F1F9}), cps({0x1F1E7, 0x1F1F9}),
         cps({0x1F1F0, 0x1F1F7}), cps({0x1F1EE, 0x1F1F3}), cps({0x1F1F9, 0x1F1F7}), cps({0x1F1E6, 0x1F1F7}),
         cps({0x1F1FF, 0x1F1E6}), cps({0x1F1EA, 0x1F1FA}), cps({0x1F1EE, 0x1F1F1}), cps({0x1F1E8, 0x1F1F1}),
         cps({0x1F1EF, 0x1F1F2}), cps({0x1F1F0, 0x1F1EA}), cps({0x1F1F1, 0x1F1E6}), cps({0x1F1E7, 0x1F1E9}),
         cps({0x1F1F3, 0x1F1F5}), cps({0x1F1EA, 0x1F1EC}), cps({0x1F1F8, 0x1F1E6}), cps({0x1F1F5, 0x1F1ED}),
         cps({0x1F1FA, 0x1F1E6}), cps({0x1F1EC, 0x1F1ED})},
        "5");
    return l;
}

// Pictures for the frames. The dark scenery squares that only differ in
// their sky (milky way, bridge at night, dusk city, sunrise over mountains)
// and the snow mountain (Fuji) gave way to still lifes.
const List& paintings()
{
    // The same code point may also appear in another theme's list. The lists are checked
    // separately, so this is allowed.
    static const List l = checked(
        {cps({0x1F3DE}), cps({0x1F305}), cps({0x1F303}), cps({0x1F307}), cps({0x1F391}), cps({0x1F320}),
         cps({0x1F386}), cps({0x1F387}), cps({0x1F30B}), cps({0x1F5FB}), cps({0x1F3DD}), cps({0x1F3DC}),
         cps({0x1F3F0}), cps({0x26EA}),  cps({0x1F3E0}), cps({0x1F5FC}), cps({0x1F5FD}), cps({0x1F3A1}),
         cps({0x26F5}),  cps({0x1F308}), cps({0x1F30A}), cps({0x1F333}), cps({0x1F490}), cps({0x1F34E}),
         cps({0x1F347}), cps({0x1F3BB}), cps({0x1F5FF}), cps({0x1F3DB}), cps({0x26F2}),  cps({0x1F3A0}),
         cps({0x1F682}), cps({0x1F3D5}), cps({0x1F319}), cps({0x1F33B}), cps({0x1F350}), cps({0x1F408}),
         cps({0x1F3FA}), cps({0x1F9A2})},
        "7");
    return l;
}

// Animals. Left out as look-alikes: mouse face (mouse), leopard (tiger),
// chipmunk and hamster (mouse), wolf (dog), lizard (crocodile), beaver
// (otter), bison (cow), mammoth (elephant), badger (skunk), donkey (horse).
const List& animals()
{
    // Theme label "8" matches stripSize(8) in stripAnimals and case 8 of emojiMotifs.
    static const List l = checked(
        {cps({0x1F412}), cps({0x1F98D}), cps({0x1F415}), cps({0x1F408}), cps({0x1F981}), cps({0x1F405}),
         cps({0x1F993}), cps({0x1F40E}), cps({0x1F98C}), cps({0x1F404}), cps({0x1F416}), cps({0x1F411}),
         cps({0x1F410}), cps({0x1F42A}), cps({0x1F999}), cps({0x1F992}), cps({0x1F418}), cps({0x1F98F}),
         cps({0x1F99B}), cps({0x1F401}), cps({0x1F407}), cps({0x1F994}), cps({0x1F987}), cps({0x1F43B}),
         cps({0x1F428}), cps({0x1F43C}), cps({0x1F998}), cps({0x1F9A5}), cps({0x1F9A6}), cps({0x1F9A8}),
         cps({0x1F40A}), cps({0x1F422}), cps({0x1F40D}), cps({0x1F438}), cps({0x1F9AD}), cps({0x1F40C}),
         cps({0x1F98B}), cps({0x1F98A})},
        "8");
    return l;
}

// Small drawings. Left out: taxi (car), ambulance (fire engine), cookie
// (doughnut) and egg (a plain oval).
const List& drawings()
{
    // Theme label "11" matches stripSize(11) in stripDrawings and case 11 of emojiMotifs.
    static const List l = checked(
        {cps({0x1F34E}), cps({0x1F34C}), cps({0x1F347}), cps({0x1F353}), cps({0x1F352}), cps({0x1F349}),
         cps({0x1F34B}), cps({0x1F955}), cps({0x1F33D}), cps({0x1F344}), cps({0x1F968}), cps({0x1F355}),
         cps({0x1F366}), cps({0x1F369}), cps({0x1F382}), cps({0x1F36D}), cps({0x1F697}), cps({0x1F68C}),
         cps({0x1F692}), cps({0x1F69C}), cps({0x2708}),  cps({0x1F681}), cps({0x1F680}), cps({0x1F6A2}),
         cps({0x1F6B2}), cps({0x2600}),  cps({0x2601}),  cps({0x26C4}),  cps({0x26A1}),  cps({0x1F319}),
         cps({0x2B50}),  cps({0x1F308}), cps({0x2744}),  cps({0x1F525}), cps({0x1F4A7}), cps({0x2764}),
         cps({0x1F3E0}), cps({0x1F333})},
        "11");
    return l;
}

// ---- theme 2: the windows of a house front ------------------------------

void windowFrame(QPainter& p, const QRectF& r, int style, bool withCurtains, const QString& face)
{
    // Six frame colours and six curtain colours, shared by every window card. Both tables are
    // chosen from by style.
    static const QColor frames[] = {QColor(250, 250, 245), QColor(46, 125, 72), QColor(40, 90, 170),
                                    QColor(150, 60, 40), QColor(235, 180, 40), QColor(120, 70, 150)};
    static const QColor curtains[] = {QColor(220, 70, 70), QColor(250, 210, 80), QColor(120, 180, 230),
                                      QColor(240, 150, 190), QColor(130, 200, 120), QColor(250, 160, 80)};
    // style % 6 keeps the frame index in range for any non-negative style. stripWindows passes i %
    // 6.
    const QColor frame = frames[style % 6];
    // The curtain index is (style * 5 + 1) % 6. For styles 0 to 5 this gives 1, 0, 5, 4, 3 and 2,
    // so a window never uses the curtain colour at the same index as its frame.
    const QColor curtain = curtains[(style * 5 + 1) % 6];
    // The wall around the window stays transparent: the house front of the
    // background shows there.
    const double w = r.width(), h = r.height();
    // The frame spans 80% of the cell's width and height, starting 10% in from the left and 6%
    // down from the top. Its bottom edge is at 86% of the height, which leaves room for the 7%
    // sill.
    const QRectF outer(r.left() + w * 0.1, r.top() + h * 0.06, w * 0.8, h * 0.8);
    // Lintel and sill in stone.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 170, 140));
    // The lintel runs from 4% of the height above the frame's top to 2% below it. It is drawn
    // before the frame, so the frame covers its lower part.
    p.drawRect(QRectF(outer.left() - w * 0.04, outer.top() - h * 0.04, outer.width() + w * 0.08, h * 0.06));
    p.setBrush(frame);
    p.setPen(QPen(frame.darker(150), 1.5));
    p.drawRect(outer);
    // The glass is inset 6% of the cell's width and height from the frame on every side.
    const QRectF glass = outer.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06);
    QLinearGradient sky(glass.topLeft(), glass.bottomLeft());
    sky.setColorAt(0, QColor(255, 244, 205));
    sky.setColorAt(1, QColor(250, 222, 160));
    p.setBrush(sky);
    p.setPen(QPen(frame.darker(170), 1));
    p.drawRect(glass);
    // An empty face leaves the glass bare. stripWindows uses this for the empty place.
    if (!face.isEmpty())
        drawEmoji(p, face, glass.adjusted(2, 4, -2, 0), 0.62);
    if (withCurtains) {
        p.setPen(Qt::NoPen);
        p.setBrush(curtain);
        // Both curtains use one path. For side 0 the path starts at the left edge and runs right
        // (dir 1); for side 1 it starts at the right edge and runs left. Each curtain is 24% of
        // the glass width at the top and 14% at the bottom, with its inner edge bowed toward the
        // window side.
        for (int side = 0; side < 2; ++side) {
            QPainterPath c;
            const double x0 = side == 0 ? glass.left() : glass.right();
            const double dir = side == 0 ? 1 : -1;
            c.moveTo(x0, glass.top());
            c.lineTo(x0 + dir * glass.width() * 0.24, glass.top());
            c.quadTo(x0 + dir * glass.width() * 0.08, glass.center().y(), x0 + dir * glass.width() * 0.14,
                     glass.bottom());
            c.lineTo(x0, glass.bottom());
            c.closeSubpath();
            p.drawPath(c);
        }
        // A darker strip, 4% of the cell height, runs across the top of the glass. The curtains
        // come after the face, so they cover its sides.
        p.setBrush(curtain.darker(120));
        p.drawRect(QRectF(glass.left(), glass.top(), glass.width(), h * 0.04));
    }
    // Sill.
    p.setPen(QPen(QColor(150, 130, 105), 1));
    p.setBrush(QColor(205, 188, 160));
    // The sill reaches 6% of the cell width past each side of the frame. It starts at the frame's
    // bottom edge.
    p.drawRect(QRectF(outer.left() - w * 0.06, outer.bottom(), outer.width() + w * 0.12, h * 0.07));
}

// A window closed by shutters, used as the back of the window cards. It repeats windowFrame's
// frame geometry, lintel and sill, so the backs and faces line up on the house front.
void shutters(QPainter& p, const QRectF& r)
{
    const double w = r.width(), h = r.height();
    const QRectF outer(r.left() + w * 0.1, r.top() + h * 0.06, w * 0.8, h * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 170, 140));
    p.drawRect(QRectF(outer.left() - w * 0.04, outer.top() - h * 0.04, outer.width() + w * 0.08, h * 0.06));
    const QColor green(52, 120, 78);
    for (int side = 0; side < 2; ++side) {
        // Each leaf covers half of the frame's width. The two leaves meet in the middle.
        const QRectF leaf(outer.left() + side * outer.width() / 2, outer.top(), outer.width() / 2, outer.height());
        p.setPen(QPen(green.darker(160), 1.5));
        p.setBrush(green);
        p.drawRect(leaf);
        const QRectF in = leaf.adjusted(w * 0.05, h * 0.05, -w * 0.05, -h * 0.05);
        p.setPen(QPen(green.darker(140), 1.5));
        // Dark slat lines run every 6% of the cell height, starting 3 px inside the leaf's inner
        // rectangle.
        for (double y = in.top() + 3; y < in.bottom(); y += h * 0.06)
            p.drawLine(QPointF(in.left(), y), QPointF(in.right(), y));
        p.setPen(QPen(green.lighter(130), 1));
        // Lighter lines sit 1.5 px below each dark line and work as highlights. They use the same
        // spacing, so every pair stays together.
        for (double y = in.top() + 4.5; y < in.bottom(); y += h * 0.06)
            p.drawLine(QPointF(in.left(), y), QPointF(in.right(), y));
        p.setBrush(QColor(60, 50, 40));
        p.setPen(Qt::NoPen);
        // The knob sits near the middle seam: on the right edge of the left leaf, and on the left
        // edge of the right leaf.
        const double hx = side == 0 ? leaf.right() - w * 0.04 : leaf.left() + w * 0.04;
        p.drawEllipse(QPointF(hx, leaf.center().y()), w * 0.018, w * 0.018);
    }
    p.setPen(QPen(QColor(150, 130, 105), 1));
    p.setBrush(QColor(205, 188, 160));
    p.drawRect(QRectF(outer.left() - w * 0.06, outer.bottom(), outer.width() + w * 0.12, h * 0.07));
}

// ---- shared faces of cards ------------------------------------------------

void photoCard(QPainter& p, const QRectF& r, int variant)
{
    // A photograph with a white border: sky above, a meadow below.
    cardFace(p, r, QColor(252, 252, 248), QColor(170, 160, 150), 4);
    // The photograph is inset 7 px from the card edge, leaving a white border on the card face.
    const QRectF photo = r.adjusted(7, 7, -7, -7);
    QLinearGradient g(photo.topLeft(), photo.bottomLeft());
    // variant % 3 picks one of three sky tints. stripAnimals passes the card index, so
    // neighbouring cards cycle through the tints.
    static const QColor skies[] = {QColor(170, 215, 250), QColor(200, 230, 250), QColor(180, 220, 235)};
    g.setColorAt(0, skies[variant % 3]);
    g.setColorAt(0.62, QColor(225, 240, 245));
    // The stops at 0.62 and 0.63 are almost on top of each other. This gives a near-hard horizon
    // 62% of the way down the photo, between the pale sky and the meadow green.
    g.setColorAt(0.63, QColor(150, 205, 110));
    g.setColorAt(1, QColor(110, 175, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(photo);
}

// A card face ruled like writing paper, with semi-transparent blue lines and a red margin line.
void paperCard(QPainter& p, const QRectF& r)
{
    cardFace(p, r, QColor(255, 253, 244), QColor(160, 150, 130));
    const QRectF in = r.adjusted(6, 6, -6, -6);
    p.setPen(QPen(QColor(170, 200, 235, 150), 1));
    // The rule lines are 11 px apart. They start 10 px below the inner top and stop at least 2 px
    // above the inner bottom.
    for (double y = in.top() + 10; y < in.bottom() - 2; y += 11)
        p.drawLine(QPointF(in.left(), y), QPointF(in.right(), y));
    p.setPen(QPen(QColor(235, 130, 130, 150), 1));
    // The margin line is 9 px from the inner left edge and runs the full inner height.
    p.drawLine(QPointF(in.left() + 9, in.top()), QPointF(in.left() + 9, in.bottom()));
}

// ---- theme 7: frames --------------------------------------------------------

void frame(QPainter& p, const QRectF& r, int style, const QString& picture)
{
    // Every inset below is a fraction of the width alone, so the frame keeps even borders even
    // when the cell is not square.
    const double w = r.width();
    const QRectF outer = r.adjusted(4, 4, -4, -4);
    // The mat is inset 11% of the card width from the moulding's outer edge.
    const QRectF mat = outer.adjusted(w * 0.11, w * 0.11, -w * 0.11, -w * 0.11);
    struct Style {
        QColor a, b;
        bool oval;
        bool beads;
        QColor matColour;
    };
    // Eight frame looks, each with two moulding colours, an oval flag, a beads flag and a mat
    // colour.
    static const Style styles[] = {
        {QColor(240, 200, 90), QColor(160, 110, 30), false, true, QColor(250, 245, 230)},  // gold
        {QColor(140, 90, 50), QColor(80, 45, 20), false, false, QColor(245, 238, 220)},    // dark wood
        {QColor(60, 60, 65), QColor(20, 20, 25), false, false, QColor(255, 255, 255)},     // black
        {QColor(225, 228, 235), QColor(140, 145, 160), false, true, QColor(235, 240, 250)},// silver
        {QColor(215, 60, 55), QColor(130, 25, 25), false, false, QColor(255, 246, 235)},   // red
        {QColor(80, 150, 220), QColor(30, 80, 150), false, false, QColor(250, 250, 240)},  // blue
        {QColor(245, 210, 100), QColor(170, 120, 40), true, true, QColor(60, 80, 70)},     // gold oval
        {QColor(110, 190, 110), QColor(40, 110, 60), true, false, QColor(252, 248, 235)},  // green oval
    };
    // style % 8 keeps the index in range. stripFramed passes i % 8, so the looks repeat every
    // eight cards.
    const Style& s = styles[style % 8];
    // The gradient runs diagonally from a to b and back to a, which gives the moulding a sheen
    // through the middle.
    QLinearGradient g(outer.topLeft(), outer.bottomRight());
    g.setColorAt(0, s.a);
    g.setColorAt(0.5, s.b);
    g.setColorAt(1, s.a);
    p.setPen(QPen(s.b.darker(150), 1.5));
    p.setBrush(g);
    p.drawRect(outer);
    // Mitred corners.
    p.setPen(QPen(s.b.darker(130), 1));
    // The four lines from the outer corners to the mat corners look like mitre joints.
    p.drawLine(outer.topLeft(), mat.topLeft());
    p.drawLine(outer.topRight(), mat.topRight());
    p.drawLine(outer.bottomLeft(), mat.bottomLeft());
    p.drawLine(outer.bottomRight(), mat.bottomRight());
    if (s.beads) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.a.lighter(120));
        const QRectF b = outer.adjusted(w * 0.055, w * 0.055, -w * 0.055, -w * 0.055);
        // There are nine beads per side, evenly spaced from t = 0 to t = 1. Each corner bead is
        // therefore drawn twice, once by each side that meets there.
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0;
            const double d = w * 0.022;
            p.drawEllipse(QPointF(b.left() + t * b.width(), b.top()), d, d);
            p.drawEllipse(QPointF(b.left() + t * b.width(), b.bottom()), d, d);
            p.drawEllipse(QPointF(b.left(), b.top() + t * b.height()), d, d);
            p.drawEllipse(QPointF(b.right(), b.top() + t * b.height()), d, d);
        }
    }
    p.setPen(QPen(s.b.darker(140), 1));
    p.setBrush(s.matColour);
    // In the oval styles the mat is filled as a rectangle and then covered by a light ellipse
    // inset 2 px, so matColour only shows in the corners.
    if (s.oval) {
        p.drawRect(mat);
        p.setBrush(QColor(250, 246, 232));
        p.drawEllipse(mat.adjusted(2, 2, -2, -2));
    } else {
        p.drawRect(mat);
    }
    // The oval styles pass 0.55 instead of 0.7, so the picture is drawn smaller inside the
    // ellipse.
    drawEmoji(p, picture, mat.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05), s.oval ? 0.55 : 0.7);
}

// The back of a framed picture, used as the card back in stripFramed: a wooden border, a board, a
// hanging wire, edge clips and a label.
void frameBack(QPainter& p, const QRectF& r)
{
    const double w = r.width();
    const QRectF outer = r.adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(120, 80, 45));
    p.drawRect(outer);
    const QRectF board = outer.adjusted(w * 0.06, w * 0.06, -w * 0.06, -w * 0.06);
    QLinearGradient g(board.topLeft(), board.bottomRight());
    g.setColorAt(0, QColor(205, 170, 120));
    g.setColorAt(1, QColor(180, 140, 95));
    p.setBrush(g);
    p.setPen(QPen(QColor(140, 100, 60), 1));
    p.drawRect(board);
    // Wire and hanger.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 110, 115), 1.5));
    QPainterPath wire;
    // The wire's ends are 12% of the width in from the board's sides and 30% of the width below
    // its top. Its control point sits near the top centre, so the wire bows upward.
    wire.moveTo(board.left() + w * 0.12, board.top() + w * 0.3);
    wire.quadTo(board.center().x(), board.top() + w * 0.05, board.right() - w * 0.12, board.top() + w * 0.3);
    p.drawPath(wire);
    p.setBrush(QColor(170, 170, 175));
    p.drawEllipse(QPointF(board.left() + w * 0.12, board.top() + w * 0.3), 2.5, 2.5);
    p.drawEllipse(QPointF(board.right() - w * 0.12, board.top() + w * 0.3), 2.5, 2.5);
    // Small clips at the edges and a label.
    p.setBrush(QColor(120, 120, 125));
    p.setPen(Qt::NoPen);
    // Four 6×6 clips, each centred 3 px inside the board at the middle of one edge.
    for (const QPointF& c : {QPointF(board.center().x(), board.top() + 3), QPointF(board.center().x(), board.bottom() - 3),
                             QPointF(board.left() + 3, board.center().y()), QPointF(board.right() - 3, board.center().y())})
        p.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    p.setBrush(QColor(250, 246, 230));
    p.setPen(QPen(QColor(150, 120, 90), 1));
    // The label is 36% by 20% of the width, placed just below the board's centre.
    const QRectF label(board.center().x() - w * 0.18, board.center().y() + w * 0.05, w * 0.36, w * 0.2);
    p.drawRect(label);
    p.setPen(QPen(QColor(120, 120, 140), 1));
    // Two lines at one third and two thirds of the label's height, each inset 4 px from its sides.
    for (int i = 1; i <= 2; ++i)
        p.drawLine(QPointF(label.left() + 4, label.top() + i * label.height() / 3),
                   QPointF(label.right() - 4, label.top() + i * label.height() / 3));
}

} // namespace

// Cards 0 to 37 show one toy each. Cell 38 is the card back and cell 39 is the empty place.
QImage stripToys()
{
    const List& l = toys();
    static const QColor borders[] = {QColor(230, 90, 80), QColor(70, 140, 220), QColor(90, 180, 90),
                                     QColor(240, 180, 40), QColor(170, 100, 200)};
    return strip(stripSize(1), [&](QPainter& p, const QRectF& r, int i) {
        // The lambda returns void, so returning the result of a void call simply ends the callback
        // after drawing the back.
        if (i == 38)
            return cardBack(p, r, QColor(60, 110, 200), QColor(255, 215, 90), cps({0x2B50}));
        if (i == 39)
            return emptyPlace(p, r);
        // The border colour cycles through five colours by i % 5.
        cardFace(p, r, QColor(255, 250, 238), borders[i % 5]);
        drawEmoji(p, l[std::size_t(i)], r.adjusted(9, 9, -9, -9), 0.58);
    });
}

QImage stripWindows()
{
    const List& l = faces();
    return strip(stripSize(2), [&](QPainter& p, const QRectF& r, int i) {
        // The back of a window card is the closed shutters.
        if (i == 38)
            return shutters(p, r);
        // The empty place is an open window with curtains but no face, in frame style 0.
        if (i == 39)
            return windowFrame(p, r, 0, true, {});
        // Frame and curtain colours follow i % 6, so six neighbouring windows all differ.
        windowFrame(p, r, i % 6, true, l[std::size_t(i)]);
    });
}

QImage stripFlags()
{
    const List& l = flags();
    return strip(stripSize(5), [&](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(40, 120, 110), QColor(250, 230, 160), cps({0x1F30D}));
        if (i == 39)
            return emptyPlace(p, r);
        cardFace(p, r, QColor(236, 244, 252), QColor(120, 150, 190));
        // Flags get a narrower inset at top and bottom (3 px against 6 px at the sides) and a
        // larger factor of 0.8.
        drawEmoji(p, l[std::size_t(i)], r.adjusted(6, 3, -6, -3), 0.8);
    });
}

QImage stripFramed()
{
    const List& l = paintings();
    return strip(stripSize(7), [&](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return frameBack(p, r);
        if (i == 39)
            return emptyPlace(p, r);
        // Frame look i % 8 goes with picture i. With 38 pictures, each look is used four or five
        // times.
        frame(p, r, i % 8, l[std::size_t(i)]);
    });
}

QImage stripAnimals()
{
    const List& l = animals();
    return strip(stripSize(8), [&](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(120, 85, 50), QColor(240, 210, 140), cps({0x1F43E}));
        if (i == 39)
            return emptyPlace(p, r);
        // The photo background gets variant i, so the sky tint changes from card to card.
        photoCard(p, r, i);
        drawEmoji(p, l[std::size_t(i)], r.adjusted(9, 9, -9, -9), 0.6);
    });
}

QImage stripDrawings()
{
    const List& l = drawings();
    return strip(stripSize(11), [&](QPainter& p, const QRectF& r, int i) {
        if (i == 38)
            return cardBack(p, r, QColor(200, 70, 110), QColor(255, 220, 230), cps({0x270F}));
        if (i == 39)
            return emptyPlace(p, r);
        // The ruled paper is drawn first, and the emoji is drawn over the lines.
        paperCard(p, r);
        drawEmoji(p, l[std::size_t(i)], r.adjusted(9, 9, -9, -9), 0.6);
    });
}

} // namespace art

namespace art {

// Returns a copy of the theme's motif list for themes 1, 2, 5, 7, 8 and 11, and an empty list for
// any other number. The first call for a theme builds its list, so a wrong count stops the program
// here too.
std::vector<QString> emojiMotifs(int theme)
{
    switch (theme) {
    case 1: return toys();
    case 2: return faces();
    case 5: return flags();
    case 7: return paintings();
    case 8: return animals();
    case 11: return drawings();
    default: return {};
    }
}

} // namespace art
