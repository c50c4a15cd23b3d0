// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PanelLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quendo {

// With plain text, a name containing markup characters shows as typed, and the elided and outlined
// text match what is drawn.
PanelLabel::PanelLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setTextFormat(Qt::PlainText); }

// The arrow takes one line height of the font; textRect shifts the text right by it.
int PanelLabel::turnMarkWidth() const { return m_turnMark ? fontMetrics().height() : 0; }

void PanelLabel::setTurnMark(bool on)
{
    // An unchanged state skips the repaint.
    if (on == m_turnMark)
        return;
    m_turnMark = on;
    update();
}

void PanelLabel::setRim(bool on)
{
    if (on == m_rim)
        return;
    m_rim = on;
    update();
}

// The indent keeps the first glyph's rim inside a label with a ground of its own.
QRect PanelLabel::textRect() const { return contentsRect().adjusted(turnMarkWidth() + std::max(0, indent()), 0, 0, 0); }

// Elides to textRect's width, so the arrow's room and the indent are taken off before cutting.
QString PanelLabel::shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width()); }

void PanelLabel::paintEvent(QPaintEvent*)
{
    // Empty text paints nothing, not even the arrow.
    const QString shown = shownText();
    if (shown.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = textRect();
    const QFontMetricsF fm(font());
    if (m_turnMark) {
        // A solid arrow pointing at the name, in the text's colour with the same rim.
        const QRect box = style()->itemTextRect(fontMetrics(), r, int(alignment()), true, shown);
        // Example: a 20-pixel line gives an arrow 16 tall and 13.6 wide, its tip 4 pixels before
        // the text.
        const qreal h = fm.height() * 0.8, w = h * 0.85;
        const qreal cy = box.top() + box.height() / 2.0;
        const qreal right = box.left() - fm.height() * 0.2;
        const QPolygonF arrow({QPointF(right - w, cy - h / 2), QPointF(right, cy), QPointF(right - w, cy + h / 2)});
        p.setPen(m_rim ? QPen(QColor(0, 0, 0, 200), std::max<qreal>(2, fm.height() / 10), Qt::SolidLine,
                              Qt::RoundCap, Qt::RoundJoin)
                       : Qt::NoPen);
        p.setBrush(palette().color(QPalette::WindowText));
        p.drawPolygon(arrow);
    }
    const QRect box = style()->itemTextRect(fontMetrics(), r, int(alignment()), true, shown);
    // The baseline is centred in the box as drawText places glyphs, so the rim path lines up with
    // the text.
    const QPointF baseline(box.left(), box.top() + (box.height() - fm.height()) / 2 + fm.ascent());
    if (m_rim) {
        QPainterPath path;
        path.addText(baseline, font(), shown);
        // A sixth of the line, at least 2.5; the fill drawn afterwards covers the stroke's inner
        // half, leaving a rim outside the glyphs.
        const qreal rim = std::max<qreal>(2.5, fm.height() / 6);
        p.strokePath(path, QPen(QColor(0, 0, 0, 170), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box, int(alignment()), shown);
}

} // namespace quendo
