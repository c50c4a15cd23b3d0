// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files written on Windows are Windows-1252; ours are UTF-8. Bytes that are
// valid UTF-8 are read as UTF-8, anything else as Windows-1252.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quendo {

QString decodeWindows1252(const QByteArray& bytes);
// The Windows-1252 bytes of text, or nothing when a character does not fit.
std::optional<QByteArray> encodeWindows1252(const QString& text);
bool isValidUtf8(const QByteArray& bytes);
// UTF-8 when valid (a leading byte-order mark dropped), else Windows-1252.
QString decodeUtf8OrWindows1252(const QByteArray& bytes);

} // namespace quendo
