// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing an initialisation file the way the classic private-profile routine
// lays it out, read with the same rules as PrivateProfile.h: "[section]" lines,
// "key=value" without blanks around "=", a replaced value keeps the key as it
// is spelled in the file, a new key follows the last line of the first section
// of that name, a new section goes at the end of the file without a blank line
// before it. Edits work on the lines in memory; the file is written whole, so a
// crash or a kill leaves the old file or the new one, never a mix.

#include <QString>
#include <QStringList>

namespace quendo {

// Sets key=value in the first section of that name, creating key or section.
// Throws QuendoError when a name or the value would break the file's layout.
void setProfileValue(QStringList& lines, const QString& section, const QString& key, const QString& value);

// Removes the first section of that name: its header and every line up to the
// next section header. All other lines stay as they are. False when there is none.
bool removeProfileSection(QStringList& lines, const QString& section);

// The lines of a profile file; a missing file has none. Throws QuendoError when
// the file exists but cannot be read whole (so that writing it back loses nothing).
QStringList readProfileLines(const QString& fileName);

// The bytes of a profile file: every line ends with CR LF; Windows-1252 when
// every character fits and reads back the same, else UTF-8.
QByteArray profileFileBytes(const QStringList& lines);

// Writes the lines as the whole file through a temporary file and a rename,
// creating the folder when needed. Throws QuendoError when that fails.
void writeProfileLines(const QString& fileName, const QStringList& lines);

} // namespace quendo
