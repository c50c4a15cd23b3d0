// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/MotifNames.h"

#include "game/Speech.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace quendo {

namespace {

// The most bytes read from a names file; the rest of a larger file is ignored.
constexpr qint64 kNamesFileLimit = 64 * 1024;
constexpr int kNameLength = kMotifNameLength;

// Maps a language index to its column in the table, or -1 for a language without one. Example:
// index 3 is column 2.
int columnOf(int langIndex)
{
    for (std::size_t c = 0; c < kMotifNameLanguages.size(); ++c)
        if (kMotifNameLanguages[c] == langIndex)
            return static_cast<int>(c);
    return -1;
}

} // namespace

// Every row needs 3 + 5 = 8 tab-separated fields, and its theme and motif must be the next in
// sequence, so a missing, duplicated or misplaced row stops parsing with an error naming its
// 1-based line. Names parsed before the error stay in the table. Example: after theme 1 motif 38
// the next row must be theme 2 motif 1.
MotifNameTable parseMotifNames(const QByteArray& tsv)
{
    MotifNameTable t;
    const QString text = QString::fromUtf8(tsv);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The rows must come theme by theme, motif by motif, as the strips hold them.
    int expectedTheme = 1;
    int expectedMotif = 1;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // A CRLF file is read like an LF one.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        // theme, motif, the picture it is made of (for the generator's check), the names
        constexpr int first = 3;
        if (f.size() != first + int(kMotifNameLanguages.size())) {
            t.error = where + QStringLiteral("%1 fields").arg(f.size());
            return t;
        }
        bool okTheme = false;
        bool okMotif = false;
        const int theme = f[0].toInt(&okTheme);
        const int motif = f[1].toInt(&okMotif);
        if (!okTheme || !okMotif || theme != expectedTheme || motif != expectedMotif) {
            t.error = where
                + QStringLiteral("theme %1 motif %2 where theme %3 motif %4 belongs")
                      .arg(f[0], f[1])
                      .arg(expectedTheme)
                      .arg(expectedMotif);
            return t;
        }
        for (std::size_t c = 0; c < kMotifNameLanguages.size(); ++c) {
            const QString name = f[first + int(c)].trimmed();
            if (name.isEmpty()) {
                // The column is reported 1-based, as an editor counts it: the first name column is
                // 4.
                t.error = where + QStringLiteral("no name in column %1").arg(first + 1 + c);
                return t;
            }
            t.names[std::size_t(theme - 1)][std::size_t(motif - 1)][c] = name;
        }
        if (++expectedMotif > kMotifCount) {
            expectedMotif = 1;
            ++expectedTheme;
        }
    }
    // A table must cover all themes; stopping early names the first row missing.
    if (expectedTheme <= kThemeCount)
        t.error = QStringLiteral("the table ends before theme %1 motif %2").arg(expectedTheme).arg(expectedMotif);
    return t;
}

const MotifNameTable& motifNameTable()
{
    // Read once, on first use; a resource that cannot be opened yields an empty table with an
    // error rather than a throw.
    static const MotifNameTable table = [] {
        QFile f(QStringLiteral(":/motifs/motif_names.tsv"));
        if (!f.open(QIODevice::ReadOnly)) {
            MotifNameTable t;
            t.error = QStringLiteral("the table is not compiled in");
            return t;
        }
        return parseMotifNames(f.readAll());
    }();
    return table;
}

// Out-of-range theme, motif or language returns empty; a table with an error returns what it
// parsed, and empty past that.
QString builtInMotifName(int theme, int motif, int langIndex)
{
    const int c = columnOf(langIndex);
    if (theme < 1 || theme > kThemeCount || motif < 1 || motif > kMotifCount || c < 0)
        return {};
    // A table that stops early still names what it holds.
    return motifNameTable().names[std::size_t(theme - 1)][std::size_t(motif - 1)][std::size_t(c)];
}

// Control and format characters become spaces, then simplified() collapses runs of whitespace and
// trims the ends. Example: "a", a bidi override, "b" gives "a b". The length counts UTF-16 units,
// so the cut may split a surrogate pair and its high half is dropped.
QString cleanMotifName(const QString& line)
{
    QString out;
    for (const QChar ch : line) {
        const QChar::Category cat = ch.category();
        // Control and format characters (bidi overrides, zero-width) never reach the speech.
        if (cat == QChar::Other_Control || cat == QChar::Other_Format)
            out += QLatin1Char(' ');
        else
            out += ch;
    }
    out = out.simplified();
    if (out.size() > kNameLength) {
        out.truncate(kNameLength);
        // A cut never leaves half of a surrogate pair behind.
        if (out.back().isHighSurrogate())
            out.chop(1);
        out = out.trimmed();
    }
    return out;
}

// The names file sits beside the picture: "/x/cardset_a.png" gives "/x/cardset_a.txt". Empty lines
// stay as empty entries, so line i still names cell i. A trailing '\r' is a control character and
// is trimmed away by cleanMotifName.
QStringList cardSetNames(const QString& cardSetFile)
{
    if (cardSetFile.isEmpty())
        return {};
    const QFileInfo picture(cardSetFile);
    QFile f(picture.path() + QLatin1Char('/') + picture.completeBaseName() + QStringLiteral(".txt"));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.read(kNamesFileLimit);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    QStringList names;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines beyond the motif count are ignored.
    for (int i = 0; i < lines.size() && i < kMotifCount; ++i)
        names << cleanMotifName(lines[i]);
    return names;
}

// For the user's theme a name is taken by position; value() gives empty past the list's end. An
// empty name becomes the picture word and the number, or just the number when the word is empty:
// "picture 12" or "12".
std::array<QString, kMotifCount> motifNames(int theme, int langIndex, const QStringList& userNames,
                                            const QString& pictureWord)
{
    std::array<QString, kMotifCount> names;
    for (int m = 1; m <= kMotifCount; ++m) {
        QString name = theme == kUserTheme ? userNames.value(m - 1) : builtInMotifName(theme, m, langIndex);
        if (name.isEmpty())
            name = (pictureWord.isEmpty() ? QString() : pictureWord + QLatin1Char(' ')) + QString::number(m);
        names[std::size_t(m - 1)] = name;
    }
    return names;
}

PairKindsAvailable pairKindsAvailable(int theme, const QString& cardSetFile, int langIndex)
{
    PairKindsAvailable a;
    a.speech = canSpeak(langIndex);
    a.userTheme = theme == kUserTheme;
    if (a.userTheme) {
        const QStringList names = cardSetNames(cardSetFile);
        // The names file counts only when at least one of its lines holds a name.
        a.userNames = std::any_of(names.begin(), names.end(), [](const QString& n) { return !n.isEmpty(); });
    }
    return a;
}

} // namespace quendo
