// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace quendo {

// The index is fixed at construction and has no setter, so every clickedIndex this button emits
// carries the same number.
PictureButton::PictureButton(int index, QWidget* parent) : QAbstractButton(parent), m_index(index)
{
    setObjectName(QStringLiteral("vbeButton_%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // clicked fires for mouse clicks, Space, Enter and click() alike, so all of them reach
    // clickedIndex.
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

void PictureButton::setFrameColor(const QColor& colour)
{
    m_frame = colour;
    update();
}

QSize PictureButton::sizeHint() const
{
    // The device-independent size lets a dense picture take its plain size: 64 x 64 pixels at
    // ratio 2 asks for 32 x 32. A caption alone gets its text width plus 24 and its line height
    // plus 10.
    if (!m_picture.isNull())
        return m_picture.deviceIndependentSize().toSize();
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 24, fm.height() + 10};
}

void PictureButton::setDefault(bool on)
{
    m_default = on;
    // Enter that no control of the window wanted travels up to the window;
    // the default button takes it there.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // Removing the filter from the last watched window first means only one window is ever
    // watched, and turning the default off watches none.
    m_watchedWindow = nullptr;
    // A top-level button is its own window, so there is nothing above it to watch.
    if (on && window() != this) {
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    update();
}

bool PictureButton::eventFilter(QObject* watched, QEvent* e)
{
    // Holding Enter clicks only once, because auto-repeats are refused. Any modifier other than
    // the keypad one lets the key pass, so Enter on the number pad counts but Ctrl+Enter does not.
    // Returning true keeps the window from handling the key as well.
    if (watched == m_watchedWindow && e->type() == QEvent::KeyPress && m_default && isEnabled() &&
        isVisibleTo(window())) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat() &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return true;
        }
    }
    return QAbstractButton::eventFilter(watched, e);
}

void PictureButton::keyPressEvent(QKeyEvent* e)
{
    // Space is the base class's (press on key down, click on release).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void PictureButton::focusInEvent(QFocusEvent* e)
{
    QAbstractButton::focusInEvent(e);
    // Repaints so the focus ring appears.
    update();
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
    // The half-pixel inset puts one-pixel outlines on pixel centres, which keeps them sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // For example, a 40 x 30 button has corners of radius 5.4.
    const qreal radius = qMin(r.width(), r.height()) * 0.18;
    QColor back = m_back;
    if (isDown())
        back = back.darker(125);
    else if (m_hover)
        back = back.lighter(118);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // An opaque picture covers the whole face, so the background is drawn only behind a caption or
    // a transparent picture.
    if (m_picture.isNull() || m_picture.hasAlphaChannel()) {
        p.fillPath(path, back);
        p.setPen(QPen(back.darker(150), 1));
        p.drawPath(path);
    }
    // A pressed button moves its picture and caption one pixel down and right.
    const QPointF shift = isDown() ? QPointF(1, 1) : QPointF(0, 0);
    if (!m_picture.isNull()) {
        p.save();
        p.setClipPath(path);
        p.drawPixmap(QRectF(r).translated(shift), m_picture, m_picture.rect());
        p.restore();
    }
    if (m_frame.isValid()) {
        // The frame is a sixteenth of the shorter side, at least 1.5: 3 for a 48-pixel button. The
        // rect is inset by half the pen so the stroke stays inside the button.
        const qreal w = std::max<qreal>(1.5, qMin(r.width(), r.height()) / 16);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_frame, w));
        p.drawRoundedRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus()) {
        // Light over dark, so the frame shows on any background colour; with
        // an outline of its own, broader and yellow, apart from the outline.
        const bool outlined = m_frame.isValid();
        const QRectF inner = r.adjusted(2, 2, -2, -2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 200), outlined ? 5 : 3));
        p.drawRoundedRect(inner, radius, radius);
        p.setPen(QPen(outlined ? QColor(255, 221, 0) : QColor(255, 255, 255, 230), outlined ? 3 : 1.5));
        p.drawRoundedRect(inner, radius, radius);
    } else if (m_default && isEnabled()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(back.darker(170), 2));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    }
}

} // namespace quendo
