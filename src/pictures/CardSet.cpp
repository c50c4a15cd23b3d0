// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/CardSet.h"

#include "errors/QuendoError.h"
#include "game/Numbers.h"
#include "game/Themes.h"
#include "pictures/PictureFile.h"

#include <QFileInfo>
#include <cmath>

namespace quendo {

QImage loadStrip(int themeNo, const QString& csFile, int scale)
{
    if (themeNo == kUserTheme) {
        const QFileInfo file(csFile);
        if (!csFile.isEmpty() && file.isFile()) {
            // A user's file is used at its own pixels, whatever its name says.
            QImage strip = readPicture(csFile, ErrInvalidPicture);
            strip.setDevicePixelRatio(1);
            return strip;
        }
        return readBuiltInPicture(stripResource(1), scale, ErrFileNotFound);
    }
    if (!themeInfo(themeNo))
        throw QuendoError(ErrFileNotFound, stripResource(themeNo));
    return readBuiltInPicture(stripResource(themeNo), scale, ErrFileNotFound);
}

QSize preparedStripSize(int themeNo, int boardSize, int innerWidth, QSize stripSize)
{
    if (stripIsScaled(themeNo, boardSize, innerWidth))
        return stripScaleTarget(themeNo, innerWidth);
    // A user set of finer cells than the built-in ones (a photo set's 256
    // pixels) takes their size on the board; the extra pixels make it sharp
    // on a dense screen instead of large.
    const QSize builtIn = themeInfo(1)->strip;
    if (themeNo == kUserTheme && (stripSize.width() > builtIn.width() || stripSize.height() > builtIn.height()))
        return stripSize.scaled(builtIn, Qt::KeepAspectRatio);
    return stripSize;
}

QSize shownStripSize(int themeNo, int boardSize, QSize inner, QSize stripSize, bool bigCards)
{
    QSize classic = preparedStripSize(themeNo, boardSize, inner.width(), stripSize);
    // A window smaller than the board's classic cards need shrinks them into their places.
    const QSize classicCell = cellSizeFor(classic);
    const QSize fitting = cardFittingPlace(themeNo, boardSize, inner, classicCell);
    if (fitting != classicCell)
        classic = QSize(fitting.width() * kStripColumns, fitting.height() * kStripRows);
    if (!bigCards || stripSize.width() < kStripColumns || stripSize.height() < kStripRows)
        return classic;
    const double aspect = (stripSize.width() / double(kStripColumns)) / (stripSize.height() / double(kStripRows));
    const QSize cell = bigCardSize(themeNo, boardSize, inner, cellSizeFor(classic), aspect);
    if (cell == cellSizeFor(classic))
        return classic;
    return QSize(cell.width() * kStripColumns, cell.height() * kStripRows);
}

void CardSet::prepare(const QImage& strip, QSize prepared, qreal devicePixelRatio)
{
    const QSize cell = cellSizeFor(prepared);
    if (strip.isNull() || cell.width() < 1 || cell.height() < 1)
        throw QuendoError(ErrInvalidPicture,
                          QStringLiteral("%1 x %2").arg(prepared.width()).arg(prepared.height()));
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Device pixels of one cell; the strip is resampled onto exactly 10 x 4 of
    // them, so cells never differ in size and no seam or stray row shows.
    m_devicePixels = QSize(std::max(1, static_cast<int>(std::lround(cell.width() * dpr))),
                           std::max(1, static_cast<int>(std::lround(cell.height() * dpr))));
    m_cellSize = cell;
    m_dpr = dpr;
    m_source = nullptr;
    std::array<bool, 40> all;
    all.fill(true);
    cut(strip, all);
}

void CardSet::cut(const QImage& strip, const std::array<bool, 40>& which)
{
    const int dw = m_devicePixels.width();
    const int dh = m_devicePixels.height();
    const QSize whole(dw * kStripColumns, dh * kStripRows);
    const QImage scaled = strip.size() == whole
                              ? strip
                              : strip.scaled(whole, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int i = 0; i < 40; ++i) {
        if (!which[static_cast<std::size_t>(i)])
            continue;
        const int col = i % kStripColumns;
        const int row = i / kStripColumns;
        QPixmap p = QPixmap::fromImage(scaled.copy(col * dw, row * dh, dw, dh));
        p.setDevicePixelRatio(m_dpr);
        m_cells[static_cast<std::size_t>(i)] = p;
    }
}

void CardSet::keepOnly(const std::array<bool, 40>& used)
{
    if (!m_source || m_cellSize.isEmpty())
        return;
    std::array<bool, 40> keep = used;
    keep[kBackCell] = keep[kEmptyCell] = true;
    std::array<bool, 40> missing{};
    bool anyMissing = false;
    for (std::size_t i = 0; i < 40; ++i) {
        missing[i] = keep[i] && m_cells[i].isNull();
        anyMissing = anyMissing || missing[i];
    }
    if (anyMissing) {
        QImage strip;
        try {
            strip = m_source();
        } catch (const QuendoError&) {
        }
        if (strip.isNull())
            return; // the cells let go stay away; the others are still shown
        cut(strip, missing);
    }
    for (std::size_t i = 0; i < 40; ++i)
        if (!keep[i])
            m_cells[i] = QPixmap();
}

const QPixmap& CardSet::cell(int index) const
{
    if (index < 0 || index >= 40)
        throw QuendoError(ErrSubscript, QStringLiteral("cell %1").arg(index));
    return m_cells[static_cast<std::size_t>(index)];
}

} // namespace quendo
