// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture button of the side panel and the highscore window: an icon or a
// caption on a coloured, rounded background, a tool tip, and a click that
// reports the button's index in its array. From the keyboard it behaves like a
// push button: Space and Enter press it when it has the focus, and a dialog's
// default button takes Enter wherever the focus is (but in multi-line text).

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace quendo {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    void setPicture(const QPixmap& picture);
    void setBackColor(const QColor& colour);
    QColor backColor() const { return m_back; }
    // An outline around the button (high contrast); an invalid colour draws none.
    void setFrameColor(const QColor& colour);

    QSize sizeHint() const override;

    // The button pressed by Enter anywhere in its window.
    void setDefault(bool on);
    bool isDefault() const { return m_default; }

signals:
    void clickedIndex(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int m_index;
    QPixmap m_picture;
    QColor m_back{0x2b, 0x4f, 0x8c};
    QColor m_frame;
    bool m_hover = false;
    bool m_default = false;
    QObject* m_watchedWindow = nullptr;
};

} // namespace quendo
