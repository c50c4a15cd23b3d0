// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PanelLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quendo {

PanelLabel::PanelLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

QString PanelLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void PanelLabel::paintEvent(QPaintEvent*)
{
    const QString shown = shownText();
    if (shown.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = contentsRect();
    const QFontMetricsF fm(font());
    const QRect box = style()->itemTextRect(fontMetrics(), r, int(alignment()), true, shown);
    const QPointF baseline(box.left(), box.top() + (box.height() - fm.height()) / 2 + fm.ascent());
    QPainterPath path;
    path.addText(baseline, font(), shown);
    const qreal rim = std::max<qreal>(2.5, fm.height() / 6);
    p.strokePath(path, QPen(QColor(0, 0, 0, 170), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box, int(alignment()), shown);
}

} // namespace quendo
