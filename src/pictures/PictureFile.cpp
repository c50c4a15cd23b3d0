// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureFile.h"

#include "errors/QuendoError.h"
#include "pictures/ReadyPixels.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <png.h>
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
// A compiled-in PNG picture that is there. A missing one takes the ordinary
// path, which reports it as missing.
bool isBuiltInPng(const QString& path)
{
    return path.startsWith(QLatin1String(":/")) && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
           && QFile::exists(path);
}

// libpng straight from the resource's bytes: Qt's reader, even told the
// format, first opens every image plug-in to ask what it reads, which the
// splash would wait for. libpng is loaded with Qt Gui anyway.
QImage decodePng(const QByteArray& bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        return {};
    const bool opaque = !(png.format & PNG_FORMAT_FLAG_ALPHA);
    // QImage's 32-bit formats are 0xAARRGGBB words: B, G, R, A in memory on
    // this byte order, A, R, G, B on the other.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    const QSize size(int(png.width), int(png.height));
    if (!pictureSizeAllowed(size)) {
        png_image_free(&png);
        return {};
    }
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return {};
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(), image.bytesPerLine(), nullptr))
        return {}; // libpng has freed what it held
    // Without an alpha channel every A is 255, which RGB32 expects: drawn
    // faster, as Qt's reader would have made it. With one, the colours are
    // premultiplied now, as painting and pixmaps want them: on the thread
    // that decodes, not when the picture is first shown.
    if (opaque)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    else
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage decodeBuiltInPng(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    return decodePng(resource.compressionAlgorithm() == QResource::NoCompression
                         ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                         : resource.uncompressedData());
}


// The picture over its ready pixels in the program's read-only data, when it
// is one of them: nothing decoded, nothing copied.
std::optional<QImage> readyPicture(const QString& path)
{
    for (const ReadyPixels* p = readyPixelTable; p->path; ++p)
        if (path == QStringView(p->path))
            return QImage(reinterpret_cast<const uchar*>(p->pixels), p->width, p->height, p->width * 4,
                          p->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    return std::nullopt;
}
} // namespace

QImage readBuiltInPng(const QString& path)
{
    if (std::optional<QImage> ready = readyPicture(path))
        return *ready;
    if (!isBuiltInPng(path))
        return {};
    return decodeBuiltInPng(path);
}

QImage readPicture(const QString& path, int missingError)
{
    if (isBuiltInPng(path)) {
        QImage image = decodeBuiltInPng(path);
        if (image.isNull())
            throw QuendoError(ErrInvalidPicture, path);
        return image;
    }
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

qint64 releaseBuiltInFiles()
{
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    qint64 bytes = 0;
    // The pages wholly inside the bytes: read-only data of the executable or
    // a library, never written, so dropping them loses nothing.
    const auto drop = [page, &bytes](const void* data, qint64 size) {
        bytes += size;
        const auto begin = (reinterpret_cast<quintptr>(data) + page - 1) & ~(page - 1);
        const auto end = (reinterpret_cast<quintptr>(data) + quintptr(size)) & ~(page - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    };
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QResource r(it.next());
        if (r.data()) // stored as they are or compressed
            drop(r.data(), r.size());
    }
    for (const ReadyPixels* p = readyPixelTable; p->path; ++p)
        drop(p->pixels, qint64(p->width) * p->height * 4);
    return bytes;
}

} // namespace quendo
