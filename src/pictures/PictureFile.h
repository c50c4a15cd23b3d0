// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a picture file or a built-in picture, with the error the game reports.
// Every picture of the program goes through here, so the ceiling on decoded
// size guards the game and the previews alike.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace quendo {

// A picture may have at most this many pixels (6000 x 4000 and a little more)
// and neither side may exceed the longest side; anything larger is treated as
// unreadable before a single row is decoded, so a small file that declares a
// huge picture cannot take gigabytes.
inline constexpr qint64 kMaxPicturePixels = 25'000'000;
inline constexpr int kMaxPictureSide = 16384;
// The decoder's own ceiling in megabytes, for formats that cannot tell their
// size before decoding (a 16-bit picture of kMaxPicturePixels still fits).
inline constexpr int kPictureAllocationLimitMB = 200;

// Whether a picture of this declared size may be decoded.
bool pictureSizeAllowed(QSize declared);

// The picture at path; a missing file throws missingError, an unreadable one
// (damaged, empty, not a picture, too large) an invalid-picture error.
QImage readPicture(const QString& path, int missingError);

// The built-in pictures come in two densities: "x.png", and "x@2x.png" with
// twice the pixels for screens of two or more device pixels per pixel.
// Which one a screen of this ratio shows: 2 above 1.5, else 1.
int pictureScaleFor(qreal devicePixelRatio);
// The resource of that scale: the plain name for 1, "…@2x.png" for 2.
QString resourceAtScale(const QString& plain, int scale);
// The built-in picture for the scale, its device pixel ratio set to the
// scale, so painters draw it at its plain size; the plain picture where no
// denser one exists. Errors as readPicture's.
QImage readBuiltInPicture(const QString& plain, int scale, int missingError);
// The same as a pixmap for the controls that show a picture; null when even
// the plain picture is missing.
QPixmap builtInPixmap(const QString& plain, int scale);
// A compiled-in PNG picture (":/…png") decoded by libpng; null when missing
// or damaged. Qt's reader would first open every image plug-in to ask what
// it reads (milliseconds before the splash), which our own pictures never
// need; a player's own pictures still go through them.
QImage readBuiltInPng(const QString& path);

// The compiled-in files (pictures, sounds, music, help) and the ready pixels lie in the
// executable; the pages a decode has read stay resident although only the
// decoded copies are used. Hands those pages back (they are read from the
// file again should one be needed anew) and returns how many bytes of files
// it looked at.
qint64 releaseBuiltInFiles();

} // namespace quendo
