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

bool asciiEqualNoCase(QStringView a, QStringView b)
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

QStringView blanksTrimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

bool sameName(QStringView a, QStringView b) { return asciiEqualNoCase(blanksTrimmed(a), blanksTrimmed(b)); }

std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView t = blanksTrimmed(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The name runs to the last "]" of the line: "[x]y]" names "x]y".
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    return blanksTrimmed(close < 0 ? t.sliced(1) : t.sliced(1, close - 1));
}

// The search for one key, fed line by line; says when it has its answer.
class Lookup {
public:
    Lookup(QStringView section, QStringView key) : m_section(section), m_key(key) {}

    bool feed(QStringView line)
    {
        const std::optional<QStringView> name = sectionName(line);
        if (!m_inSection) {
            m_inSection = name && sameName(*name, m_section);
            return false;
        }
        if (name)
            return true; // only the first section of that name is searched
        if (blanksTrimmed(line).startsWith(QLatin1Char(';')))
            return false;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !sameName(line.first(eq), m_key))
            return false;
        QStringView value = line.sliced(eq + 1);
        if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
            value.truncate(nul);
        m_value = unquoted(trimValue(value.toString()));
        return true;
    }
    std::optional<QString> value() const { return m_value; }

private:
    QStringView m_section, m_key;
    bool m_inSection = false;
    std::optional<QString> m_value;
};

// Calls f with each line of text until it returns true; lines are views, not
// copies, since a lookup happens for every text shown.
template <typename F>
void forEachLine(QStringView text, F f)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (f(text.sliced(start, i - start)))
                return;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        f(text.sliced(start));
}
} // namespace

QString trimProfileBlanks(const QString& s) { return blanksTrimmed(s).toString(); }

QStringList splitProfileLines(const QString& text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) {
        lines << line.toString();
        return false;
    });
    return lines;
}

bool sameProfileName(const QString& a, const QString& b) { return sameName(a, b); }

bool isSectionHeader(const QString& line, QString* name)
{
    const std::optional<QStringView> found = sectionName(line);
    if (found && name)
        *name = found->toString();
    return found.has_value();
}

std::optional<QString> profileValue(const QStringList& lines, const QString& section, const QString& key)
{
    Lookup lookup(section, key);
    for (const QString& line : lines)
        if (lookup.feed(line))
            break;
    return lookup.value();
}

std::optional<QString> profileValue(const QByteArray& fileBytes, const QString& section, const QString& key)
{
    const QString text = decodeUtf8OrWindows1252(fileBytes);
    Lookup lookup(section, key);
    forEachLine(text, [&lookup](QStringView line) { return lookup.feed(line); });
    return lookup.value();
}

QString profileString(const QByteArray& fileBytes, const QString& section, const QString& key, const QString& def,
                      int size)
{
    const std::optional<QString> value = profileValue(fileBytes, section, key);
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
