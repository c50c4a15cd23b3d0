// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What high contrast draws differently: a plain dark board, card backs in a
// thick light frame, empty places as outlines, and the panel's pictures in
// black and white. Colours are chosen against each other: light on the
// board and the panel is 15:1 or more.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace quendo::contrast {

inline const QColor Board(18, 18, 18);
inline const QColor Panel(0, 0, 0);
inline const QColor Light(255, 255, 255);
inline const QColor Dark(0, 0, 0);
// The keyboard's frame: yellow, so it is never taken for a back's white frame.
inline const QColor KeyLight(255, 221, 0);
inline const QColor EmptyPlace(150, 150, 150);

// The frame's width for a card of this size, in window pixels.
double backFrameWidth(QSizeF card);
// The back with a light frame and a dark line inside it (which parts a light
// back from the frame), drawn at the back's pixel ratio.
QPixmap framedBack(const QPixmap& back);
// A place whose card has left: its outline.
void paintEmptyPlace(QPainter& p, const QRect& place);
// A picture of a white sign on colour becomes white on black: the nearly
// white pixels stay, every other colour turns black; transparency stays.
QImage whiteOnBlack(const QImage& picture);

} // namespace quendo::contrast
