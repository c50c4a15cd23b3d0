// SPDX-License-Identifier: GPL-3.0-or-later
#include "switches/ScanFrame.h"

#include <QEvent>
#include <QPainter>

namespace quendo {

ScanFrame::ScanFrame(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("scanFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Not a control: screen readers hear what is framed, not the frame.
    setAccessibleName(QString());
    window->installEventFilter(this);
    setGeometry(window->rect());
    hide();
}

void ScanFrame::frame(const QRect& rect)
{
    if (rect == m_rect && isVisible() == !rect.isEmpty())
        return;
    if (isVisible())
        update(m_rect.adjusted(-Reach, -Reach, Reach, Reach));
    m_rect = rect;
    if (rect.isEmpty()) {
        hide();
        return;
    }
    setGeometry(parentWidget()->rect());
    // Above whatever the window made since.
    raise();
    show();
    update(m_rect.adjusted(-Reach, -Reach, Reach, Reach));
}

void ScanFrame::paintEvent(QPaintEvent*)
{
    if (m_rect.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF r = QRectF(m_rect).adjusted(-5, -5, 5, 5);
    // Black outside and inside, yellow between: it stands out on any colour.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(r);
    p.setPen(QPen(QColor(255, 221, 0), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(r);
}

bool ScanFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

} // namespace quendo
