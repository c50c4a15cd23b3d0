// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The initialisation-file format of the language and highscore files, read
// the way the classic private-profile routine reads it: section and key names
// match without regard to ASCII case and surrounding blanks (but as text, so
// "0110" and "110" differ); a section's name runs to the last "]" of its line;
// a line splits at its first "="; a line without "=" holds no key; ";" at the
// start of a line is a comment; values lose the control characters and blanks
// around them and then one matching pair of outer quotes; the first of
// duplicate keys wins and only the first of duplicate sections is searched;
// CR, LF and CRLF end lines; a NUL ends a value.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

namespace quendo {

// The lines of a file's text.
QStringList splitProfileLines(const QString& text);

// True when the line is the header of the named section.
bool isSectionHeader(const QString& line, QString* name = nullptr);
bool sameProfileName(const QString& a, const QString& b);
// The text without the blanks and tabs around it, as names and values are read.
QString trimProfileBlanks(const QString& s);

// The value of key in section, or nothing when the section or key is missing.
std::optional<QString> profileValue(const QStringList& lines, const QString& section, const QString& key);
// The same over a file's bytes (UTF-8, else Windows-1252), its lines read in
// place rather than copied.
std::optional<QString> profileValue(const QByteArray& fileBytes, const QString& section, const QString& key);

// The classic call over bytes: the value cut to size − 1 characters, or the
// default without its trailing spaces and outer quotes (also cut) when there
// is none.
QString profileString(const QByteArray& fileBytes, const QString& section, const QString& key,
                      const QString& def, int size);

// The same over a file; a missing or unreadable file gives the default.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int size,
                                const QString& fileName);

// Files larger than this are read only this far; ours are a few kilobytes.
constexpr qint64 MaxProfileFileBytes = 4 * 1024 * 1024;

// The bytes of an open profile file up to that limit, with a buffer the size
// of the file rather than of the limit (a lookup happens for every text shown).
QByteArray readProfileBytes(QIODevice& file);

} // namespace quendo
