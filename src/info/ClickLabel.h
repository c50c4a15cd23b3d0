// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that reports presses, releases and clicks: the flags, the link and
// other pictures that act as buttons.

#include <QLabel>

namespace quendo {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace quendo
