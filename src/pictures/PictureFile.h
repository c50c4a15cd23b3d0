// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a picture file or a built-in picture, with the error the game reports.

#include <QImage>
#include <QString>

namespace quendo {

// The picture at path; a missing file throws missingError, an unreadable one
// (damaged, not a picture, too large) an invalid-picture error.
QImage readPicture(const QString& path, int missingError);

} // namespace quendo
