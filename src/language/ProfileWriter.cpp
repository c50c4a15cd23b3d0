// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/ProfileWriter.h"

#include "errors/QuendoError.h"
#include "language/PrivateProfile.h"
#include "language/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quendo {

namespace {

bool breaksLine(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// Index of the header of the first section of that name, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isSectionHeader(lines[i], &name) && sameProfileName(name, section))
            return i;
    return -1;
}

// One past the last line of the section whose header is at index s.
qsizetype sectionEnd(const QStringList& lines, qsizetype s)
{
    qsizetype i = s + 1;
    while (i < lines.size() && !isSectionHeader(lines[i]))
        ++i;
    return i;
}

// True when the line holds key, read as the profile reader reads it; spelled
// gets the key as the file spells it.
bool lineHoldsKey(const QString& line, const QString& key, QString* spelled)
{
    if (trimProfileBlanks(line).startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || !sameProfileName(line.left(eq), key))
        return false;
    *spelled = trimProfileBlanks(line.left(eq));
    return true;
}

void checkNames(const QString& section, const QString& key, const QString& value)
{
    const QString s = trimProfileBlanks(section), k = trimProfileBlanks(key);
    if (s.isEmpty() || breaksLine(section) || section.contains(QLatin1Char(']')))
        throw QuendoError(ErrInvalidCall, QStringLiteral("section name \"%1\"").arg(section.left(40)));
    if (k.isEmpty() || breaksLine(key) || key.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || k.startsWith(QLatin1Char(';')))
        throw QuendoError(ErrInvalidCall, QStringLiteral("key name \"%1\"").arg(key.left(40)));
    if (breaksLine(value))
        throw QuendoError(ErrInvalidCall, QStringLiteral("value of key \"%1\"").arg(key.left(40)));
}

} // namespace

void setProfileValue(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    checkNames(section, key, value);
    const qsizetype s = findSection(lines, section);
    if (s < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
        return;
    }
    const qsizetype end = sectionEnd(lines, s);
    qsizetype last = s; // the last line with content: a new key goes after it, blank lines stay below
    for (qsizetype i = s + 1; i < end; ++i) {
        QString spelled;
        if (lineHoldsKey(lines[i], key, &spelled)) {
            lines[i] = spelled + QLatin1Char('=') + value;
            return;
        }
        if (!trimProfileBlanks(lines[i]).isEmpty())
            last = i;
    }
    lines.insert(last + 1, key + QLatin1Char('=') + value);
}

bool removeProfileSection(QStringList& lines, const QString& section)
{
    const qsizetype s = findSection(lines, section);
    if (s < 0)
        return false;
    lines.remove(s, sectionEnd(lines, s) - s);
    return true;
}

QStringList readProfileLines(const QString& fileName)
{
    QFile f(fileName);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw QuendoError(ErrFileAccess, fileName + QStringLiteral(": ") + f.errorString());
    if (f.size() > MaxProfileFileBytes)
        throw QuendoError(ErrFileAccess, fileName + QStringLiteral(": the file is too large to be rewritten"));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw QuendoError(ErrFileAccess, fileName + QStringLiteral(": ") + f.errorString());
    return splitProfileLines(decodeUtf8OrWindows1252(bytes));
}

QByteArray profileFileBytes(const QStringList& lines)
{
    if (lines.isEmpty())
        return {};
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Windows-1252 keeps files readable by the program's Windows versions; bytes
    // that would read back as UTF-8 and change the text go as UTF-8 instead.
    if (const auto w = encodeWindows1252(text); w && decodeUtf8OrWindows1252(*w) == text)
        return *w;
    QByteArray utf8 = text.toUtf8();
    // The reader takes a leading U+FEFF for a byte-order mark and drops it; a
    // text that really begins with one keeps it behind a mark of its own.
    if (text.startsWith(QChar(0xFEFF)))
        utf8.prepend("\xEF\xBB\xBF");
    return utf8;
}

void writeProfileLines(const QString& fileName, const QStringList& lines)
{
    const QString dir = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw QuendoError(ErrPathNotFound, dir);
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw QuendoError(ErrFileAccess, fileName + QStringLiteral(": ") + f.errorString());
    const QByteArray bytes = profileFileBytes(lines);
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw QuendoError(ErrFileAccess, fileName + QStringLiteral(": ") + f.errorString());
}

} // namespace quendo
