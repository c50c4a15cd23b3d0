// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PieceImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace quendo {

PieceImage::PieceImage(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("imgPiece_%1").arg(index));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    hide();
}

void PieceImage::setPicture(const QPixmap& picture, QSize size)
{
    m_picture = picture;
    if (this->size() != size)
        resize(size);
    update();
}

void PieceImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
}

void PieceImage::mousePressEvent(QMouseEvent* e)
{
    // Qt delivers no mouse events to a disabled widget, so a disabled piece never reports.
    if (e->button() == Qt::LeftButton && isEnabled() && isVisible())
        emit clicked(m_index);
}

void PieceImage::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Two quick clicks count as two presses, never as one lost click.
    mousePressEvent(e);
}

BoardSurface::BoardSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("boardSurface"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap& BoardSurface::clear()
{
    const qreal dpr = devicePixelRatioF();
    m_surface = QPixmap(size() * dpr);
    m_surface.setDevicePixelRatio(dpr);
    m_surface.fill(Qt::black);
    return m_surface;
}

void BoardSurface::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (m_surface.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(0, 0, m_surface);
    (void)e;
}

} // namespace quendo
