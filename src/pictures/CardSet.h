// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card set of the board: the theme's strip (or the user's file), scaled
// for the board size and window width, cut into 10 x 4 equal cells. Cell n - 1
// shows motif n, cell 38 the back, cell 39 an empty place.

#include "game/Board.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

namespace quendo {

// The strip of a theme: resource strip_<n> (at `scale`, see
// readBuiltInPicture); theme 99 the user's file when it exists, else theme
// 1's strip. A missing resource or an unreadable file throws. The strip's
// deviceIndependentSize() is its size in the game's units.
QImage loadStrip(int themeNo, const QString& csFile, int scale = 1);

// The size the strip takes on the board (in window pixels): the scaling
// target when this theme, board size and inner width scale, else its own size;
// a user strip larger than the built-in 1000 x 400 fits into that size.
QSize preparedStripSize(int themeNo, int boardSize, int innerWidth, QSize stripSize);

// The size the strip is shown at: with big cards the strip whose cells have
// bigCardSize (the cells keep the aspect of the strip's own), else the
// classic preparedStripSize.
QSize shownStripSize(int themeNo, int boardSize, QSize inner, QSize stripSize, bool bigCards);

class CardSet {
public:
    // Scales the strip to `prepared` window pixels, rendered at the screen's
    // pixel ratio, and cuts it. Throws for a strip too small to hold 10 x 4
    // cells. Forgets the source (setSource).
    void prepare(const QImage& strip, QSize prepared, qreal devicePixelRatio);
    // Where the prepared strip can be read again (the same picture), so that
    // keepOnly may let cells go.
    void setSource(std::function<QImage()> source) { m_source = std::move(source); }
    // Keeps the cells whose index is in `used` (and always the back and the
    // empty place) and lets the others go: a board of 15 pairs shows 17 of
    // the 40. A used cell that was let go before is cut again from the
    // source, exactly as prepare cut it. Without a source every cell stays.
    void keepOnly(const std::array<bool, 40>& used);

    bool isNull() const { return m_cells[38].isNull(); } // the back, always kept
    QSize cellSize() const { return m_cellSize; }
    // Cell 0..39 as a picture of cellSize() window pixels; null once let go.
    const QPixmap& cell(int index) const;

private:
    // Cuts the cells marked in `which` from the strip scaled as prepare() scales it.
    void cut(const QImage& strip, const std::array<bool, 40>& which);

    QSize m_cellSize;
    QSize m_devicePixels; // of one cell
    qreal m_dpr = 1;
    std::array<QPixmap, 40> m_cells;
    std::function<QImage()> m_source;
};

} // namespace quendo
