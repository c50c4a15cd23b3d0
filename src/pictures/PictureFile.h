// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a picture file or a built-in picture, with the error the game reports.
// Every picture of the program goes through here, so the ceiling on decoded
// size guards the game and the previews alike.

#include <QImage>
#include <QSize>
#include <QString>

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

} // namespace quendo
