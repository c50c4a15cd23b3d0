// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The switch's frame: a thick black, yellow and black ring around what is
// framed, clear on a light or a dark look alike. It lies over the whole of
// its window and lets every click through.

#include <QRect>
#include <QWidget>

namespace quendo {

class ScanFrame : public QWidget {
public:
    explicit ScanFrame(QWidget* window);
    // What is framed, in the window's coordinates; an empty rectangle hides the frame.
    void frame(const QRect& rect);
    QRect framed() const { return m_rect; }
    // How far the ring reaches beyond what it frames.
    static constexpr int Reach = 10;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QRect m_rect;
};

} // namespace quendo
