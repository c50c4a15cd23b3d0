// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder of the user's own pictures and what the user-files dialog does
// with it, without widgets: which files a list shows, the path it stores, and
// copying a picture in under the right prefix.

#include <QString>
#include <QStringList>

namespace quendo {

inline const QString CardsetPrefix = QStringLiteral("cardset");
inline const QString BackgroundPrefix = QStringLiteral("background");

// The folder "Pics" in the per-user data folder, without a trailing "/".
QString userPicturesFolder();

// Creates the folder when it is missing; throws when it cannot be made.
void ensureFolder(const QString& folder);

// Names of the files (not folders) in folder whose names begin with prefix,
// with the case as it is on disk, sorted by name; a photo set's names file
// (".txt" beside the ".png") is left out.
QStringList filesMatching(const QString& folder, const QString& prefix);

// The path stored for a list: folder, "/", the selected name; with nothing
// selected just the folder and "/".
QString chosenPath(const QString& folder, const QString& selectedName);

// A name in folder for a copy of source that begins with prefix and names no
// existing entry: the source's own name when it already begins with prefix,
// else prefix, "_" and that name; a number is added before the extension
// while the name is taken.
QString copyNameFor(const QString& source, const QString& folder, const QString& prefix);

// Copies the picture at source into folder under copyNameFor and returns the
// new name. Throws an invalid-picture error when source is not a picture the
// game can show, and a file-access error when the copy fails.
QString addPicture(const QString& source, const QString& folder, const QString& prefix);

// The filter of a file dialog for every format the picture readers offer.
QString pictureFileFilter(const QString& caption);

} // namespace quendo
