// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry of a highscore list and its stored form. The entry text is the
// ten-digit score (tries and seconds, five digits each) followed by the name;
// it is stored as a two-digit count of hexadecimal digits, then the upper-case
// hexadecimal bytes of the entry scrambled with the application name.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quendo::highscore {

// The application name: it names the file and is the scrambling key.
inline const QString AppName = QStringLiteral("Quendo");
// A free place; it sorts after every real entry and is never shown.
inline const QString EmptySlot = QStringLiteral("9999999999 ");
constexpr int ScoreChars = 10;
constexpr int MaxNameChars = 20;
// The count in front is two digits, so an entry keeps to 49 bytes.
constexpr int MaxEntryBytes = 49;

// Repeating-key XOR with the application name's bytes; its own inverse.
void Crypt(QByteArray& text);

// The bytes of an entry: Windows-1252 when every character fits (as files made
// on Windows hold them), else UTF-8.
QByteArray entryBytes(const QString& entry);
// Text of entry bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
QString entryText(const QByteArray& bytes);

// The entry shortened at the end, whole characters at a time, until its bytes fit.
QString fitEntry(const QString& entry);
// A typed name as it enters the list: without surrounding blanks, at most 20 characters.
QString cutName(const QString& typed);

// Scrambles and encodes an entry (fitted first) into its stored value.
QString Conv(const QString& entry);
// Decodes a stored value; a damaged one (count not matching, odd or non-hex
// digits) gives the empty-slot marker.
QString ConvBack(const QString& value);
// The same without the error convention: nothing when the value is damaged.
std::optional<QString> decodeStoredValue(const QString& value);

} // namespace quendo::highscore
