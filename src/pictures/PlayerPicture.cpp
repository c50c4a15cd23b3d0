// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PlayerPicture.h"

#include "errors/QuendoError.h"
#include "pictures/CardSet.h"
#include "pictures/PictureFile.h"
#include "players/PlayerList.h"

namespace quendo {

namespace {

// A card of a built-in strip (ten cards a row, four rows), or nothing.
QImage motifCard(int theme, int motif, int scale)
{
    // The 10 x 4 strip has 40 cells, so motifs 1 to 40 cover it.
    if (motif < 1 || motif > 40)
        return {};
    QImage strip;
    // A strip that fails to load yields a null image rather than an error, so the caller can fall
    // back.
    try {
        strip = loadStrip(theme, QString(), scale);
    } catch (const QuendoError&) {
        return {};
    }
    const QSize cell(strip.width() / 10, strip.height() / 4);
    const int m = motif - 1;
    // For example, motif 13 gives m = 12, which is column 2 of row 1.
    return strip.copy(QRect(QPoint((m % 10) * cell.width(), (m / 10) * cell.height()), cell));
}

} // namespace

QString fallbackPlayerPicture() { return players::motifPicture(8, 1); }

QImage playerPicture(const QString& picture, int maxSide, int scale)
{
    if (picture.isEmpty())
        return {};
    QImage image;
    if (const auto motif = players::pictureMotif(picture)) {
        image = motifCard(motif->first, motif->second, scale);
    } else {
        try {
            image = readPicture(picture, ErrFileNotFound);
        } catch (const QuendoError&) {
            image = QImage();
        }
    }
    // The recursion ends because the fallback is never retried for itself; a fallback that also
    // fails returns nothing.
    if (image.isNull() && picture != fallbackPlayerPicture())
        return playerPicture(fallbackPlayerPicture(), maxSide, scale);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(1);
    // For example, maxSide 48 at scale 2 gives 96: a 200 x 100 picture becomes 96 x 48 and is
    // drawn as 48 x 24.
    const int side = maxSide * scale;
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace quendo
