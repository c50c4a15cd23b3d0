// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the progress window shows of a player's history, as plain values:
// the games of a date range, tries per pair, the figures per board size,
// games per week and the sentences that say the chart in words.

#include "players/History.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quendo::progress {

// The date ranges, as the window offers them; calendar ranges in local time.
enum class Range : std::uint8_t { Week, Month, Year, All };
inline constexpr int kRanges = 4;

// Where a range begins (Monday 00:00 of this week, the first of this month,
// the first of January); invalid for All.
QDateTime rangeStart(Range range, const QDateTime& now);
// The games that ended within the range, in their order.
QList<players::GameRecord> gamesIn(const QList<players::GameRecord>& games, Range range, const QDateTime& now);

// Only a game played alone to its end says how well the player remembers.
bool showsPace(const players::GameRecord& g);
double triesPerPair(const players::GameRecord& g);

// One board size (by its pieces) within a range.
struct SizeFigures {
    int pieces = 0;
    int games = 0; // every game on this size, alone or not, left or not
    int paced = 0; // those played alone to their end: the figures below
    double best = 0; // fewest tries per pair
    double average = 0;
    double from = 0; // the earliest games' tries per pair (up to three averaged)
    double to = 0; // the latest games'
    bool operator==(const SizeFigures&) const = default;
};
// Per board size, fewest pieces first.
QList<SizeFigures> figuresBySize(const QList<players::GameRecord>& games);

// Games a week within the range (for All, since the first game); at least
// one week is counted, so a range of one day is not a rate of hundreds.
double gamesPerWeek(const QList<players::GameRecord>& games, Range range, const QDateTime& now);

// A chart line's points, at most `most` of them: beyond that, the means of
// equal stretches of time (a point per game would be finer than the pixels).
QList<QPointF> thinnedPoints(const QList<QPointF>& points, int most);

// The current language's decimal mark, and a figure with one decimal written with it.
QString decimalMark();
QString oneDecimal(double v, const QString& mark);
// The chart in words, in the current language: a sentence per board size
// ("Tries per pair on 20 cards went from 2.4 to 1.7 this month."), or one
// that no game counts.
QStringList summaryLines(const QList<players::GameRecord>& gamesInRange, Range range);

} // namespace quendo::progress
