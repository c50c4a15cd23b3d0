// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/PrivateProfile.h"

#include "language/TextCodec.h"

#include <QFile>
#include <algorithm>

namespace quendo {

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
// Values lose every control character up to the blank at either end (vertical
// tab, form feed, a stray Ctrl-Z); a no-break space is text.
bool isValueSpace(QChar c) { return c.unicode() <= 0x20; }

// One matching pair of outer double or single quotes goes.
QString unquoted(const QString& s)
{
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')))
        return s.mid(1, s.size() - 2);
    return s;
}

// A default loses its trailing spaces (tabs stay) and then its quotes, as a value does.
QString preparedDefault(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return unquoted(s);
}

QString trimValue(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isValueSpace(s[b]))
        ++b;
    while (e > b && isValueSpace(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// At most n UTF-16 units, never ending inside a surrogate pair.
QString cutTo(const QString& s, qsizetype n)
{
    if (n < 0)
        n = 0;
    if (s.size() <= n)
        return s;
    if (n > 0 && s[n - 1].isHighSurrogate())
        --n;
    return s.left(n);
}

bool asciiEqualNoCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

QString trimProfileBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QStringList splitProfileLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

bool sameProfileName(const QString& a, const QString& b) { return asciiEqualNoCase(trimProfileBlanks(a), trimProfileBlanks(b)); }

bool isSectionHeader(const QString& line, QString* name)
{
    const QString t = trimProfileBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    // The name runs to the last "]" of the line: "[x]y]" names "x]y".
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    if (name)
        *name = trimProfileBlanks(t.mid(1, close < 0 ? -1 : close - 1));
    return true;
}

std::optional<QString> profileValue(const QStringList& lines, const QString& section, const QString& key)
{
    qsizetype i = 0;
    QString name;
    for (; i < lines.size(); ++i)
        if (isSectionHeader(lines[i], &name) && sameProfileName(name, section))
            break;
    for (++i; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (isSectionHeader(line))
            break;
        const QString t = trimProfileBlanks(line);
        if (t.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !sameProfileName(line.left(eq), key))
            continue;
        QString value = line.mid(eq + 1);
        const qsizetype nul = value.indexOf(QChar(0));
        if (nul >= 0)
            value.truncate(nul);
        return unquoted(trimValue(value));
    }
    return std::nullopt;
}

QString profileString(const QByteArray& fileBytes, const QString& section, const QString& key, const QString& def,
                      int size)
{
    const auto value = profileValue(splitProfileLines(decodeUtf8OrWindows1252(fileBytes)), section, key);
    return cutTo(value ? *value : preparedDefault(def), size - 1);
}

QByteArray readProfileBytes(QIODevice& file)
{
    if (file.isSequential())
        return file.read(MaxProfileFileBytes);
    // read(n) reserves n bytes before reading; a file that tells no size (one of /proc) gets the limit.
    const qint64 size = file.size() - file.pos();
    return size > 0 ? file.read(std::min(size, MaxProfileFileBytes)) : file.read(MaxProfileFileBytes);
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int size,
                                const QString& fileName)
{
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly))
        return cutTo(preparedDefault(def), size - 1);
    return profileString(readProfileBytes(f), section, key, def, size);
}

} // namespace quendo
