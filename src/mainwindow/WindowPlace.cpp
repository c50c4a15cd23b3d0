// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/WindowPlace.h"

#include <algorithm>

namespace quendo {

QRect defaultWindowRect(const QRect& available, QSize minimum)
{
    const QSize size(std::max(minimum.width(), available.width() * 4 / 5),
                     std::max(minimum.height(), available.height() * 4 / 5));
    QRect r(QPoint(0, 0), size.boundedTo(available.size()));
    r.moveCenter(available.center());
    return r;
}

QRect windowWithinScreen(const QRect& window, const QRect& available, QSize minimum)
{
    if (available.isEmpty())
        return window;
    QSize size = window.size().expandedTo(minimum).boundedTo(available.size());
    QRect r(window.topLeft(), size);
    // Right and bottom first, so a window as large as the area ends at its top left.
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

} // namespace quendo
