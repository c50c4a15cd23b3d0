// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureFile.h"

#include "errors/QuendoError.h"

#include <QImageReader>

namespace quendo {

QImage readPicture(const QString& path, int missingError)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw QuendoError(reader.error() == QImageReader::FileNotFoundError ? missingError : ErrInvalidPicture,
                          path);
    return image;
}

} // namespace quendo
