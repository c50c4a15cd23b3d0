// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/Background.h"

#include "errors/QuendoError.h"
#include "game/Themes.h"
#include "pictures/PictureFile.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace quendo {

QImage loadBackground(int themeNo, const QString& bgFile, int scale)
{
    if (themeNo == kUserTheme) {
        if (!bgFile.isEmpty() && QFileInfo(bgFile).isFile())
            return readPicture(bgFile, ErrInvalidPicture);
        return readBuiltInPicture(backgroundResource(1), scale, ErrFileNotFound);
    }
    if (!themeInfo(themeNo))
        throw QuendoError(ErrFileNotFound, backgroundResource(themeNo));
    return readBuiltInPicture(backgroundResource(themeNo), scale, ErrFileNotFound);
}

QRect tiledArea(QSize tile, QSize screen)
{
    if (tile.width() < 1 || tile.height() < 1)
        throw QuendoError(ErrInvalidPicture, QStringLiteral("tile %1 x %2").arg(tile.width()).arg(tile.height()));
    const int xEnd = static_cast<int>(0.815 * screen.width());
    const int yEnd = screen.height();
    const int columns = xEnd / tile.width() + 1;
    const int rows = yEnd / tile.height() + 1;
    return QRect(0, 0, columns * tile.width(), rows * tile.height());
}

QRect stretchedArea(QSize inner, int panelWidth)
{
    return QRect(0, 0, std::max(0, inner.width() - panelWidth), inner.height());
}

void paintBackground(QPainter& p, int themeNo, const QImage& background, QSize inner, int panelWidth,
                     QSize screen)
{
    const ThemeInfo* t = themeInfo(themeNo);
    if (t && t->fill == BackgroundFill::Tiled) {
        // Tiles at their natural size; the tile holder's picture is repeated, never scaled.
        p.drawTiledPixmap(tiledArea(background.deviceIndependentSize().toSize(), screen),
                          QPixmap::fromImage(background));
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(stretchedArea(inner, panelWidth), background);
    p.restore();
}

} // namespace quendo
