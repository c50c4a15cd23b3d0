// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureFile.h"

#include "errors/QuendoError.h"

#include <QImageReader>

namespace quendo {

bool pictureSizeAllowed(QSize declared)
{
    return declared.width() > 0 && declared.height() > 0 && declared.width() <= kMaxPictureSide
           && declared.height() <= kMaxPictureSide
           && qint64(declared.width()) * declared.height() <= kMaxPicturePixels;
}

QImage readPicture(const QString& path, int missingError)
{
    QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
    QImageReader reader(path);
    // The header alone tells most formats' size; refuse before decoding.
    const QSize declared = reader.size();
    if (declared.isValid() && !pictureSizeAllowed(declared))
        throw QuendoError(ErrInvalidPicture, QStringLiteral("%1 (%2 x %3)")
                                                 .arg(path)
                                                 .arg(declared.width())
                                                 .arg(declared.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw QuendoError(reader.error() == QImageReader::FileNotFoundError ? missingError : ErrInvalidPicture,
                          path);
    if (!pictureSizeAllowed(image.size()))
        throw QuendoError(ErrInvalidPicture, path);
    return image;
}

} // namespace quendo
