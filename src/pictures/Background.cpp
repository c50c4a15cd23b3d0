// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/Background.h"

#include "errors/QuendoError.h"
#include "game/Themes.h"
#include "pictures/PictureFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace quendo {

// The user theme reads its named file if that file exists, else falls back to built-in background
// 1; any other theme must be known to themeInfo, or ErrFileNotFound names its resource.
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
    // A tile with no width or height would divide by zero below.
    if (tile.width() < 1 || tile.height() < 1)
        throw QuendoError(ErrInvalidPicture, QStringLiteral("tile %1 x %2").arg(tile.width()).arg(tile.height()));
    // Example: a 1920 x 1080 screen and a 100 x 100 tile give xEnd 1564, 16 columns, 11 rows, so
    // the area is 1600 x 1100; the extra column and row always reach past the end.
    const int xEnd = static_cast<int>(0.815 * screen.width());
    const int yEnd = screen.height();
    const int columns = xEnd / tile.width() + 1;
    const int rows = yEnd / tile.height() + 1;
    return QRect(0, 0, columns * tile.width(), rows * tile.height());
}

QRect stretchedArea(QSize inner, int panelWidth)
{
    // A panel wider than the inner area leaves zero width, never a negative one.
    return QRect(0, 0, std::max(0, inner.width() - panelWidth), inner.height());
}

void paintBackground(QPainter& p, int themeNo, const QImage& background, QSize inner, int panelWidth,
                     QSize screen)
{
    const ThemeInfo* t = themeInfo(themeNo);
    // Unknown themes and every non-tiled fill take the stretched path.
    if (t && t->fill == BackgroundFill::Tiled) {
        // Tiles at their natural size; the tile holder's picture is repeated, never scaled.
        p.drawTiledPixmap(tiledArea(background.deviceIndependentSize().toSize(), screen),
                          QPixmap::fromImage(background));
        return;
    }
    const QRect area = stretchedArea(inner, panelWidth);
    // The board keeps the drawing and draws it again at each paint, so a
    // picture larger than its place (a photo) is made the place's size once.
    const QSize most = area.size() * std::max<qreal>(1, qGuiApp ? qGuiApp->devicePixelRatio() : 1);
    // Only shrinks, never enlarges; the aspect ratio is dropped because the picture fills the area
    // anyway.
    const QImage shown = background.width() > most.width() || background.height() > most.height()
                             ? background.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             : background;
    // Keeps the smoothing hint from staying on the caller's painter.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(area, shown);
    p.restore();
}

} // namespace quendo
