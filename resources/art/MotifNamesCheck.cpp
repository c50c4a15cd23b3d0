// SPDX-License-Identifier: GPL-3.0-or-later
// The motif names table beside the motif lists: the generator refuses to draw
// while the two disagree, so a motif added, removed or moved here is named too.
#include "Makers.h"
#include "game/Themes.h"

#include <QFile>
#include <QStringList>

namespace art {

// Reads the table as UTF-8 lines of eight tab-separated columns: theme, motif, emoji, then five
// names. Rows must run in order: motifs 1 to kMotifCount of theme 1, then theme 2, and so on.
// Blank lines and lines starting with # are skipped.
QString checkMotifNames(const QString& tablePath)
{
    QFile f(tablePath);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    int theme = 1;
    int motif = 1;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Reported line numbers count from 1 and include the skipped lines.
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() != 8)
            return where + QStringLiteral("%1 columns, not 8").arg(cols.size());
        // A non-numeric field reads as 0, so it never matches, because counting starts at 1.
        if (cols[0].toInt() != theme || cols[1].toInt() != motif)
            return where + QStringLiteral("theme %1 motif %2 belongs here").arg(theme).arg(motif);
        for (int c = 3; c < 8; ++c)
            if (cols[c].trimmed().isEmpty())
                return where + QStringLiteral("a name is missing");
        const std::vector<QString> emoji = emojiMotifs(theme);
        // The emoji column is compared only for themes that have emoji motifs; for drawn themes
        // any text passes.
        if (!emoji.empty() && cols[2] != emoji[std::size_t(motif - 1)])
            return where
                + QStringLiteral("names %1, the list has %2 there").arg(cols[2], emoji[std::size_t(motif - 1)]);
        if (++motif > quendo::kMotifCount) {
            motif = 1;
            ++theme;
        }
    }
    // A table that stops early leaves theme at or below kThemeCount, and the message names the
    // first missing row.
    if (theme <= quendo::kThemeCount)
        return QStringLiteral("ends before theme %1 motif %2").arg(theme).arg(motif);
    return {};
}

} // namespace art
