// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PieceImage.h"

#include "game/GameClock.h"
#include "mainwindow/BoardMoves.h"
#include "mainwindow/HighContrastLook.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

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

void PieceImage::setPlace(QPoint place)
{
    m_place = place;
    if (!m_motion.glide)
        move(place);
}

void PieceImage::turnTo(const QPixmap& picture, QSize size, double now)
{
    // A turn that is still under way turns back from the side it shows now.
    const bool showingOld = m_motion.turn && !turnAt(now - *m_motion.turn).newSide;
    m_from = showingOld ? m_from : m_picture;
    m_motion.turn = now;
    setPicture(picture, size);
}

void PieceImage::glow(double at, const QColor& colour)
{
    m_motion.moment = at;
    m_glowColour = colour;
    update();
}

void PieceImage::fadeOut(double now)
{
    m_motion.fade = now;
    update();
}

void PieceImage::glideFrom(QPoint from, double at)
{
    m_motion.glide = at;
    m_motion.glideFrom = QPointF(from - m_place);
    raise(); // over the pieces it passes
}

void PieceImage::setFoundMark(bool on)
{
    if (m_foundMark == on)
        return;
    m_foundMark = on;
    update();
}

void PieceImage::frame(double now)
{
    if (m_motion.glide)
        move(m_place + frameAt(m_motion, now).shift.toPoint());
    update();
}

void PieceImage::endMotion()
{
    if (m_motion.none())
        return;
    m_motion = {};
    m_from = {};
    move(m_place);
    update();
}

int PieceImage::keyFrameWidth() const
{
    const int side = qMin(width(), height());
    return m_highContrast ? qBound(4, side / 12, 9) : qBound(2, side / 20, 4);
}

void PieceImage::setHighContrast(bool on)
{
    if (m_highContrast == on)
        return;
    m_highContrast = on;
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
    const bool still = !m_motion.turn && !m_motion.moment && !m_motion.fade;
    if (still && !m_foundMark && !m_picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    } else if (!m_picture.isNull()) {
        paintMoving(p, still ? -std::numeric_limits<double>::infinity() : gameClock().now());
    }
    if (m_keyFrame && !m_motion.fade) {
        // Dark, light, dark: one of them contrasts with the card and its
        // surroundings; thin enough to leave the motif in view. In high
        // contrast the light line is yellow, apart from the backs' white frame.
        const int w = keyFrameWidth();
        const QColor light = m_highContrast ? contrast::KeyLight : QColor(255, 255, 255);
        QRect r = rect();
        for (const auto& [colour, lines] :
             {std::pair{QColor(0, 0, 0), w}, std::pair{light, w}, std::pair{QColor(0, 0, 0), 1}}) {
            p.setPen(colour);
            for (int k = 0; k < lines && r.width() > 2 && r.height() > 2; ++k) {
                p.drawRect(r.adjusted(0, 0, -1, -1));
                r.adjust(1, 1, -1, -1);
            }
        }
    }
}

namespace {

// The card's picture at `size` with what lies over it (shade, glow, dimming)
// kept to the card's own pixels, so a card with transparent parts is not
// darkened around them.
QPixmap cardLayer(const QPixmap& side, QSizeF size, qreal dpr, double shade, double glow, const QColor& glowColour,
                  double dim)
{
    QPixmap layer((size * dpr).toSize().expandedTo(QSize(1, 1)));
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::SmoothPixmapTransform);
    lp.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), size);
    // The picture drawn scaled, whatever its pixel ratio.
    lp.drawPixmap(r, side, QRectF(side.rect()));
    lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    if (shade > 0)
        lp.fillRect(r, QColor(0, 0, 0, int(std::lround(255 * shade))));
    if (dim > 0)
        lp.fillRect(r, QColor(0, 0, 0, int(std::lround(255 * dim))));
    if (glow > 0) {
        // A rim in the finder's colour that grows inwards and brightens the card.
        lp.fillRect(r, QColor(255, 255, 255, int(std::lround(50 * glow))));
        const double rim = std::max(3.0, std::min(r.width(), r.height()) * 0.16 * glow);
        const int steps = 6;
        for (int k = 0; k < steps; ++k) {
            QColor c = glowColour;
            c.setAlphaF(float(glow * std::sqrt(1.0 - double(k) / steps)));
            const double inset = rim * k / steps + rim / steps / 2;
            lp.setPen(QPen(c, rim / steps));
            lp.setBrush(Qt::NoBrush);
            lp.drawRect(r.adjusted(inset, inset, -inset, -inset));
        }
    }
    return layer;
}

} // namespace

void PieceImage::paintMoving(QPainter& p, double now)
{
    const PieceFrame f = frameAt(m_motion, now);
    const QPixmap& side = f.turn.newSide || m_from.isNull() ? m_picture : m_from;
    const QRectF whole(rect());
    const double w = whole.width() * f.turn.width * f.scale;
    const double h = whole.height() * f.scale;
    if (side.isNull() || w < 0.5 || h < 0.5)
        return;
    const QRectF card(whole.center().x() - w / 2, whole.center().y() - h / 2, w, h);
    // The found mark comes in as the moment's glow goes.
    double mark = 0;
    if (m_foundMark && f.turn.newSide) {
        const double since = m_motion.moment ? now - *m_motion.moment : motion::Moment;
        mark = std::clamp((since - motion::Moment / 2) / (motion::Moment / 2), 0.0, 1.0);
    }
    // High contrast dims a found card to half, so it never passes for one in play.
    const double dim = (m_highContrast ? 0.5 : 0.27) * mark;
    const QPixmap layer = cardLayer(side, card.size(), devicePixelRatioF(), f.turn.shade, f.glow, m_glowColour, dim);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(f.opacity);
    p.drawPixmap(card, layer, QRectF(layer.rect()));
    if (mark > 0)
        paintFoundMark(p, card, mark);
}

void PieceImage::paintFoundMark(QPainter& p, const QRectF& card, double strength)
{
    // A tick in a corner: a shape, not only a colour.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::max(5.0, std::min(card.width(), card.height()) * (m_highContrast ? 0.24 : 0.15));
    const QPointF c(card.right() - r * 1.3, card.bottom() - r * 1.3);
    p.setOpacity(p.opacity() * strength);
    p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, r * 0.18)));
    p.setBrush(QColor(0, 0, 0, m_highContrast ? 255 : 170));
    p.drawEllipse(c, r, r);
    QPainterPath tick;
    tick.moveTo(c + QPointF(-r * 0.5, 0));
    tick.lineTo(c + QPointF(-r * 0.12, r * 0.4));
    tick.lineTo(c + QPointF(r * 0.52, -r * 0.42));
    p.setPen(QPen(QColor(255, 255, 255), std::max(1.5, r * 0.25), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.restore();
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

void BoardSurface::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent e(this, changed);
    QAccessible::updateAccessibility(&e);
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

SurfaceLayer& BoardSurface::clear()
{
    m_layers.clear();
    return m_layers.emplace_back();
}

SurfaceLayer& BoardSurface::surface() { return m_layers.emplace_back(); }

void BoardSurface::paintLayers(QPainter& p) const
{
    p.fillRect(rect(), Qt::black);
    for (const SurfaceLayer& layer : m_layers)
        layer.play(p);
}

QImage BoardSurface::toImage() const
{
    const qreal dpr = devicePixelRatioF();
    QImage image(size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    paintLayers(p);
    return image;
}

void BoardSurface::paintEvent(QPaintEvent*)
{
    // Only the region to update is drawn: the painter is clipped to it.
    QPainter p(this);
    paintLayers(p);
}

} // namespace quendo
