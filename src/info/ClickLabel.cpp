// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/ClickLabel.h"

#include <QMouseEvent>

namespace quendo {

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        emit released();
        // A click is a release over the label, as with a button.
        if (rect().contains(e->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(e);
}

} // namespace quendo
