// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureButton.h"

#include <QPainter>
#include <QPainterPath>

namespace quendo {

PictureButton::PictureButton(int index, QWidget* parent) : QAbstractButton(parent), m_index(index)
{
    setObjectName(QStringLiteral("vbeButton_%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { emit clickedIndex(m_index); });
}

void PictureButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureButton::setBackColor(const QColor& colour)
{
    m_back = colour;
    update();
}

QSize PictureButton::sizeHint() const
{
    if (!m_picture.isNull())
        return m_picture.deviceIndependentSize().toSize();
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 24, fm.height() + 10};
}

void PictureButton::enterEvent(QEnterEvent* e)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void PictureButton::leaveEvent(QEvent* e)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(r.width(), r.height()) * 0.18;
    QColor back = m_back;
    if (isDown())
        back = back.darker(125);
    else if (m_hover)
        back = back.lighter(118);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    if (m_picture.isNull() || m_picture.hasAlphaChannel()) {
        p.fillPath(path, back);
        p.setPen(QPen(back.darker(150), 1));
        p.drawPath(path);
    }
    const QPointF shift = isDown() ? QPointF(1, 1) : QPointF(0, 0);
    if (!m_picture.isNull()) {
        p.save();
        p.setClipPath(path);
        p.drawPixmap(QRectF(r).translated(shift), m_picture, m_picture.rect());
        p.restore();
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius, radius);
    }
}

} // namespace quendo
