// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/PrivateProfile.h"

#include "language/TextCodec.h"

#include <QFile>

namespace quendo {

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimTrailingBlanks(QString s)
{
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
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
    const qsizetype close = t.indexOf(QLatin1Char(']'));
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
        value = trimProfileBlanks(value);
        if (value.size() >= 2 && value.front() == value.back()
            && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

QString profileString(const QByteArray& fileBytes, const QString& section, const QString& key, const QString& def,
                      int size)
{
    const auto value = profileValue(splitProfileLines(decodeUtf8OrWindows1252(fileBytes)), section, key);
    return cutTo(value ? *value : trimTrailingBlanks(def), size - 1);
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int size,
                                const QString& fileName)
{
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly))
        return cutTo(trimTrailingBlanks(def), size - 1);
    return profileString(f.read(MaxProfileFileBytes), section, key, def, size);
}

} // namespace quendo
