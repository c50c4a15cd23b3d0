// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PieceImage.h"

#include "mainwindow/BoardMoves.h"

#include <QKeyEvent>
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

void PieceImage::setKeyFrame(bool on)
{
    if (m_keyFrame == on)
        return;
    m_keyFrame = on;
    update();
}

void PieceImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    }
    if (m_keyFrame) {
        // Dark, light, dark: one of them contrasts with the card and its
        // surroundings; thin enough to leave the motif in view.
        const int w = qBound(2, qMin(width(), height()) / 20, 4);
        QRect r = rect();
        for (const auto& [colour, lines] : {std::pair{QColor(0, 0, 0), w}, std::pair{QColor(255, 255, 255), w},
                                             std::pair{QColor(0, 0, 0), 1}}) {
            p.setPen(colour);
            for (int k = 0; k < lines && r.width() > 2 && r.height() > 2; ++k) {
                p.drawRect(r.adjusted(0, 0, -1, -1));
                r.adjust(1, 1, -1, -1);
            }
        }
    }
}

void PieceImage::mousePressEvent(QMouseEvent* e)
{
    emit pressedByMouse(m_index);
    // Qt delivers no mouse events to a disabled widget, so a disabled piece never reports.
    if (e->button() == Qt::LeftButton)
        press();
}

void PieceImage::press()
{
    if (isEnabled() && isVisible())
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
    setFocusPolicy(Qt::StrongFocus);
}

void BoardSurface::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left: emit moveKey(int(BoardMove::Left)); break;
    case Qt::Key_Right: emit moveKey(int(BoardMove::Right)); break;
    case Qt::Key_Up: emit moveKey(int(BoardMove::Up)); break;
    case Qt::Key_Down: emit moveKey(int(BoardMove::Down)); break;
    case Qt::Key_Home: emit moveKey(int(BoardMove::First)); break;
    case Qt::Key_End: emit moveKey(int(BoardMove::Last)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key turns one piece, not one after another.
        if (!e->isAutoRepeat())
            emit turnKey();
        break;
    case Qt::Key_Escape: emit escapeKey(); break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void BoardSurface::mousePressEvent(QMouseEvent* e)
{
    emit pressedByMouse();
    QWidget::mousePressEvent(e);
}

void BoardSurface::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    emit focusChanged(true, e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason);
}

void BoardSurface::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    emit focusChanged(false, false);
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
