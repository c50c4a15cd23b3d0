// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/UserPictures.h"

#include "app/Paths.h"
#include "errors/QuendoError.h"
#include "pictures/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace quendo {

QString userPicturesFolder() { return paths::dataDir() + QStringLiteral("/Pics"); }

void ensureFolder(const QString& folder)
{
    // An existing folder is left alone. mkpath also makes any missing parent folders.
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw QuendoError(ErrPathNotFound, folder);
}

namespace {
// "cardset_x.txt" beside "cardset_x.png" names the photos of that set; it is no picture.
bool isNamesOfCardSet(const QFileInfo& f)
{
    // For example, "cardset_x.txt" is left out only while "cardset_x.png" lies in the same folder.
    return f.suffix() == QLatin1String("txt")
        && QFileInfo(f.dir().filePath(f.completeBaseName() + QStringLiteral(".png"))).isFile();
}
} // namespace

QStringList filesMatching(const QString& folder, const QString& prefix)
{
    // The list holds only files, sorted by name, whose names start with prefix, matching case
    // exactly.
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : entries)
        if (f.fileName().startsWith(prefix, Qt::CaseSensitive) && !isNamesOfCardSet(f))
            names << f.fileName();
    return names;
}

QString chosenPath(const QString& folder, const QString& selectedName)
{
    return folder + QLatin1Char('/') + selectedName;
}

QString copyNameFor(const QString& source, const QString& folder, const QString& prefix)
{
    const QFileInfo src(source);
    const QString own = src.fileName();
    // For example, "beach.jpg" with prefix "cardset" becomes "cardset_beach.jpg", and then
    // "cardset_beach_2.jpg", "_3" and so on while each name is taken.
    const QString name = own.startsWith(prefix, Qt::CaseSensitive) ? own : prefix + QLatin1Char('_') + own;
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return name;
    // "cardset_x.png" -> "cardset_x_2.png"; a name without an extension just gets the number.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A name whose only dot is the first character, such as ".hidden", counts as having no
    // extension and becomes ".hidden_2".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(ext);
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

QString addPicture(const QString& source, const QString& folder, const QString& prefix)
{
    if (!QFileInfo(source).isFile())
        throw QuendoError(ErrInvalidPicture, source);
    // The picture is decoded before the folder is made, so a file that is no picture leaves no new
    // folder behind.
    readPicture(source, ErrInvalidPicture); // only pictures the game can show go in
    ensureFolder(folder);
    const QString name = copyNameFor(source, folder, prefix);
    // The name was chosen free just above, so the copy writes no existing file over.
    if (!QFile::copy(source, QDir(folder).filePath(name)))
        throw QuendoError(ErrFileAccess, QDir(folder).filePath(name));
    return name;
}

QString pictureFileFilter(const QString& caption)
{
    QStringList patterns;
    // Both cases, as a file system that tells them apart would hide "PHOTO.JPG".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        for (const QString& ext : {QString::fromLatin1(format), QString::fromLatin1(format).toUpper()})
            patterns << QStringLiteral("*.") + ext;
    patterns.removeDuplicates();
    // For example, caption "Pictures" gives "Pictures (*.bmp *.BMP *.jpg *.JPG …)", with each
    // pattern listed once.
    return QStringLiteral("%1 (%2)").arg(caption, patterns.join(QLatin1Char(' ')));
}

} // namespace quendo
