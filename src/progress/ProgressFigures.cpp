// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/ProgressFigures.h"

#include "language/Lang.h"
#include "language/TextIds.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace quendo::progress {

using players::GameEnd;
using players::GameRecord;

// Returns local midnight of the current week's Monday (dayOfWeek 1), month or year; All gets an
// invalid time. On a Wednesday, dayOfWeek is 3, and addDays(1 - 3) goes back two days.
QDateTime rangeStart(Range range, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    QDate first;
    switch (range) {
    case Range::Week: first = today.addDays(1 - today.dayOfWeek()); break;
    case Range::Month: first = QDate(today.year(), today.month(), 1); break;
    case Range::Year: first = QDate(today.year(), 1, 1); break;
    case Range::All: return {};
    }
    return QDateTime(first, QTime(0, 0)); // local time
}

QList<GameRecord> gamesIn(const QList<GameRecord>& games, Range range, const QDateTime& now)
{
    const QDateTime start = rangeStart(range, now);
    // An invalid start means All, so every game is kept.
    if (!start.isValid())
        return games;
    // Compared in UTC, as the games are kept: a local time would be converted at every comparison.
    const QDateTime from = start.toUTC();
    QList<GameRecord> out;
    for (const GameRecord& g : games)
        if (g.ended >= from)
            out.append(g);
    return out;
}

// Only games ended Alone with at least two pieces count toward pace.
bool showsPace(const GameRecord& g) { return g.end == GameEnd::Alone && g.pieces >= 2; }

// Pairs use integer division: 20 tries over 16 pieces (8 pairs) gives 2.5. Fewer than two pieces
// gives 0 instead of dividing by zero.
double triesPerPair(const GameRecord& g) { return g.pieces >= 2 ? double(g.tries) / (g.pieces / 2) : 0; }

// Sizes come out in ascending piece count (QMap order). Every game counts in games, but only paced
// games feed best, average, from and to.
QList<SizeFigures> figuresBySize(const QList<GameRecord>& games)
{
    QMap<int, QList<double>> paced; // in the games' order
    QMap<int, int> counts;
    for (const GameRecord& g : games) {
        ++counts[g.pieces];
        if (showsPace(g))
            paced[g.pieces].append(triesPerPair(g));
    }
    QList<SizeFigures> out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        SizeFigures f;
        f.pieces = it.key();
        f.games = it.value();
        const QList<double> v = paced.value(f.pieces);
        f.paced = int(v.size());
        if (!v.isEmpty()) {
            f.best = *std::min_element(v.begin(), v.end());
            double sum = 0;
            for (double x : v)
                sum += x;
            f.average = sum / double(v.size());
            // A few games at each end, so one lucky game is not the whole story.
            const qsizetype k = std::max<qsizetype>(1, std::min<qsizetype>(3, v.size() / 2));
            double head = 0, tail = 0;
            for (qsizetype i = 0; i < k; ++i) {
                head += v[i];
                tail += v[v.size() - 1 - i];
            }
            f.from = head / double(k);
            f.to = tail / double(k);
        }
        out.append(f);
    }
    return out;
}

double gamesPerWeek(const QList<GameRecord>& games, Range range, const QDateTime& now)
{
    if (games.isEmpty())
        return 0;
    // For All, the period starts at the earliest game.
    QDateTime start = rangeStart(range, now);
    if (!start.isValid()) {
        start = games.first().ended;
        for (const GameRecord& g : games)
            start = std::min(start, g.ended);
    }
    // At least one week. 6 games over 14 days give 3; 2 games over 3 days give 2.
    const double weeks = std::max(1.0, double(start.secsTo(now)) / (7 * 86400.0));
    return double(games.size()) / weeks;
}

// Splits the x-range into most equal buckets and averages the points in each; empty buckets are
// dropped. A width of at least 1 avoids dividing by zero when every x is the same.
QList<QPointF> thinnedPoints(const QList<QPointF>& points, int most)
{
    if (points.size() <= most || most < 1)
        return points;
    qreal first = points.first().x(), last = first;
    for (const QPointF& p : points) {
        first = std::min(first, p.x());
        last = std::max(last, p.x());
    }
    const qreal width = std::max<qreal>(1, last - first);
    QList<QPointF> sums(most);
    QList<int> counts(most, 0);
    for (const QPointF& p : points) {
        // The point at the last x would land at index most, so it is clamped into the last bucket.
        const int at = std::min(most - 1, int((p.x() - first) / width * most));
        sums[at] += p;
        ++counts[at];
    }
    QList<QPointF> out;
    for (int i = 0; i < most; ++i)
        if (counts[i] > 0)
            out.append(sums[i] / counts[i]);
    return out;
}

QString decimalMark()
{
    const QString mark = GetLang(text::DecimalMark);
    return mark.isEmpty() ? QStringLiteral(".") : mark;
}

// Always formats one decimal; the '.' is then replaced by the language's mark.
QString oneDecimal(double v, const QString& mark) { return QString::number(v, 'f', 1).replace(QLatin1Char('.'), mark); }

QStringList summaryLines(const QList<GameRecord>& gamesInRange, Range range)
{
    // The phrase id is RangeWeekPhrase offset by the Range's value, so those text ids must follow
    // the enum's order.
    const QString when = GetLang(text::RangeWeekPhrase + int(range));
    const QString mark = decimalMark();
    QStringList lines;
    // Sizes without a paced game add no line. One paced game gets the single-game text; more get a
    // from-to line.
    for (const SizeFigures& f : figuresBySize(gamesInRange)) {
        if (f.paced == 1)
            lines << GetLang(text::OneGameSummary).arg(f.pieces).arg(oneDecimal(f.from, mark), when);
        else if (f.paced > 1)
            lines << GetLang(text::ProgressSummary)
                         .arg(f.pieces)
                         .arg(oneDecimal(f.from, mark), oneDecimal(f.to, mark), when);
    }
    if (lines.isEmpty())
        lines << GetLang(text::NoGamesYet).arg(when);
    return lines;
}

} // namespace quendo::progress
