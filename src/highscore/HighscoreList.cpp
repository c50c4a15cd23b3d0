// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/HighscoreList.h"

#include "highscore/HighscoreEntry.h"

#include <algorithm>

namespace quendo::highscore {

QString sectionName(int boardSize, bool swapWrong, int pairKind, ListPace pace)
{
    // The -1 is added as a number, so board size 2 with the swap rule gives "m2-1" and without it
    // gives "m20".
    QString name = QStringLiteral("m%1%2").arg(boardSize).arg(swapWrong ? -1 : 0);
    // A pair kind of 0 or below adds no suffix.
    if (pairKind > 0)
        name += QStringLiteral("k%1").arg(pairKind);
    // The pace flags add up like bits: untilClick gives 1, clockHidden gives 2, both give 3. Pair
    // kind 1 with both flags gives "m20k1p3", and a classic pace adds nothing.
    if (const int p = (pace.untilClick ? 1 : 0) + (pace.clockHidden ? 2 : 0))
        name += QStringLiteral("p%1").arg(p);
    return name;
}

qint64 leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 n = 0;
    constexpr qint64 Limit = 100'000'000'000'000'000; // far beyond any score; no overflow
    for (; i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i)
        if (n < Limit)
            n = n * 10 + (text[i].unicode() - '0');
    return negative ? -n : n;
}

bool sortsBefore(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

qsizetype sortedPlace(const QStringList& sorted, const QString& entry)
{
    // upper_bound places an equal entry after the ones already there. The list has to be ordered
    // by sortsBefore already.
    return std::upper_bound(sorted.begin(), sorted.end(), entry, sortsBefore) - sorted.begin();
}

bool qualifies(const QString& scoreText, const QString& lastEntry)
{
    // Plain < compares UTF-16 codes with case, not the case-blind list order. "0000700125" sorts
    // before the free "9999999999 " and qualifies, while a score that reads as 0 never does.
    return scoreText < lastEntry && leadingNumber(scoreText) != 0;
}

std::optional<HighscoreRow> rowOf(const QString& entry)
{
    // Characters 0..4 hold the tries, 5..9 the seconds and the rest the name: "0000700125Ann"
    // gives name "Ann", tries "7", seconds "125".
    const qint64 tries = leadingNumber(entry.left(5));
    // A free place starts with 99999, so EmptySlot shows as nothing.
    if (tries == 99999 || tries == 0)
        return std::nullopt;
    return HighscoreRow{entry.mid(ScoreChars), QString::number(tries), QString::number(leadingNumber(entry.mid(5, 5)))};
}

} // namespace quendo::highscore
