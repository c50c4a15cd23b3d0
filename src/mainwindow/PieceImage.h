// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One piece of the board (imgPiece_<i>): shows its picture at the picture's
// size and reports a press at once; a disabled piece reports nothing. Its tag
// holds the motif number as text, "-1" for a found piece left on the board.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace quendo {

class PieceImage : public QWidget {
    Q_OBJECT
public:
    PieceImage(int index, QWidget* parent);

    int index() const { return m_index; }
    // The picture, drawn at its size in window pixels; the piece takes that size.
    void setPicture(const QPixmap& picture, QSize size);
    const QPixmap& picture() const { return m_picture; }

    QString Tag;

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int m_index;
    QPixmap m_picture;
};

// The board's surface: what is painted on it (background, empty places) stays
// until the next deal; the pieces are its children.
class BoardSurface : public QWidget {
    Q_OBJECT
public:
    explicit BoardSurface(QWidget* parent);
    // A new surface of the widget's size at the screen's pixel ratio, black.
    QPixmap& clear();
    QPixmap& surface() { return m_surface; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_surface;
};

} // namespace quendo
