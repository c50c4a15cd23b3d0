// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureFile.h"

#include "errors/QuendoError.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <sys/mman.h>
#include <unistd.h>

namespace quendo {

bool pictureSizeAllowed(QSize declared)
{
    return declared.width() > 0 && declared.height() > 0 && declared.width() <= kMaxPictureSide
           && declared.height() <= kMaxPictureSide
           && qint64(declared.width()) * declared.height() <= kMaxPicturePixels;
}

namespace {
// A compiled-in PNG picture that is there: Qt's own decoder, no plug-in
// asked. A missing one takes the ordinary path, which reports it as missing.
bool isBuiltInPng(const QString& path)
{
    return path.startsWith(QLatin1String(":/")) && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
           && QFile::exists(path);
}

void readAsPng(QImageReader& reader)
{
    reader.setFormat(QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
}
} // namespace

QImage readBuiltInPng(const QString& path)
{
    if (!isBuiltInPng(path))
        return {};
    QImageReader reader(path);
    readAsPng(reader);
    return reader.read();
}

QImage readPicture(const QString& path, int missingError)
{
    QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
    QImageReader reader(path);
    if (isBuiltInPng(path))
        readAsPng(reader);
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

int pictureScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 1.5 ? 2 : 1; }

QString resourceAtScale(const QString& plain, int scale)
{
    if (scale < 2 || !plain.endsWith(QLatin1String(".png")))
        return plain;
    return plain.chopped(4) + QStringLiteral("@%1x.png").arg(scale);
}

QImage readBuiltInPicture(const QString& plain, int scale, int missingError)
{
    const QString dense = resourceAtScale(plain, scale);
    if (dense != plain && QFile::exists(dense)) {
        QImage image = readPicture(dense, missingError);
        image.setDevicePixelRatio(scale);
        return image;
    }
    return readPicture(plain, missingError);
}

QPixmap builtInPixmap(const QString& plain, int scale)
{
    const QString dense = resourceAtScale(plain, scale);
    if (dense != plain) {
        QPixmap p = QPixmap::fromImage(readBuiltInPng(dense));
        if (!p.isNull()) {
            p.setDevicePixelRatio(scale);
            return p;
        }
    }
    return QPixmap::fromImage(readBuiltInPng(plain));
}

qint64 releaseBuiltInPictureFiles()
{
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    qint64 bytes = 0;
    QDirIterator it(QStringLiteral(":/pictures"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QResource r(it.next());
        // Only what is stored as it is lies in the file's pages; the read-only
        // data is never written, so dropping its pages loses nothing.
        if (r.compressionAlgorithm() != QResource::NoCompression || !r.data())
            continue;
        bytes += r.size();
        const auto begin = (reinterpret_cast<quintptr>(r.data()) + page - 1) & ~(page - 1);
        const auto end = (reinterpret_cast<quintptr>(r.data()) + quintptr(r.size())) & ~(page - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
    return bytes;
}

} // namespace quendo
