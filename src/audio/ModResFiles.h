// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Temporary files and the raw bytes of built-in resources: the music player
// hands each piece to the sequencer as a file of its own.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace quendo {

// Makes a temporary file name "<dir>/<prefix up to 3 chars><4 hex digits>.tmp".
// With unique 0 the name is new and the file is created empty, exclusively and
// readable only by the user; any other unique is used as the number and
// nothing is created. An empty dir means the system's temporary folder.
// False when there is no such folder or no free name; fileName is then untouched.
bool GetTempFile(const QString& dir, const QString& prefix, std::int16_t unique, QString& fileName);

// Writes the bytes of built-in resource (resourceId, resourceType) into
// destFile, replacing what it held. Types "wav" and "midi", in any case.
// Returns 0.
std::int32_t SaveResItemToDisk(std::int16_t resourceId, const QString& resourceType, const QString& destFile);

// text up to, not including, its first NUL; text unchanged without one.
QString StripTerminator(const QString& text);

// Where a built-in resource lives (":/sounds/101.wav", ":/music/101.mid"), or
// an empty text for an unknown type.
QString resourcePath(int resourceId, const QString& resourceType);

// The bytes of a built-in resource; throws when there is no such resource.
QByteArray loadResource(int resourceId, const QString& resourceType);

} // namespace quendo
