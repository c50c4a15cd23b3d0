// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background of the board: one picture stretched over the window without
// the side panel, or for the tiled themes one tile repeated over the left
// 81.5 % of the screen, whatever the window's size.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace quendo {

// Resource bg_<n> (at `scale`, see readBuiltInPicture: its size in the
// game's units is deviceIndependentSize()); theme 99 the user's file when it
// exists, else theme 1's background. A missing resource or an unreadable file throws.
QImage loadBackground(int themeNo, const QString& bgFile, int scale = 1);

// The area the tiles cover: tiles start at x = 0, tw, 2tw .. up to and
// including int(0.815 x screen width), and at y = 0, th .. up to and including
// the screen height.
QRect tiledArea(QSize tile, QSize screen);

// Where a stretched background goes: the inner area less the panel at the right.
QRect stretchedArea(QSize inner, int panelWidth);

// Paints the theme's background with painter p on the window's surface.
void paintBackground(QPainter& p, int themeNo, const QImage& background, QSize inner, int panelWidth,
                     QSize screen);

} // namespace quendo
