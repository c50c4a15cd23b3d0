// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a highscore list: which list, the order of its entries, whether
// a result enters it, and what a row shows.

#include <QString>
#include <QStringList>
#include <optional>

namespace quendo::highscore {

constexpr int Places = 10;

// How a game was paced: games with the cards waiting for the next click or
// with the clock hidden are not timed alike, so each keeps lists of its own.
struct ListPace {
    bool untilClick = false;
    bool clockHidden = false;
};

// "m", the 0-based board size, then -1 or 0 for the swap rule: "m2-1", "m20".
// Learning pairs (kind 1..3) keep lists of their own, "m20k1", and so does
// each pace beside the classic one, "m20p1" (until the next click), "m20p2"
// (clock hidden), "m20k1p3" (both): a reader that knows only the classic
// sections passes them by.
QString sectionName(int boardSize, bool swapWrong, int pairKind = 0, ListPace pace = {});

// The number a text starts with, as the classic Val reads it: blanks skipped,
// an optional sign, then digits up to the first other character; 0 when none.
qint64 leadingNumber(const QString& text);

// The order of the sorted list: text order, letters without regard to case.
bool sortsBefore(const QString& a, const QString& b);
// Where entry goes in a sorted list: after every entry that does not sort after it.
qsizetype sortedPlace(const QStringList& sorted, const QString& entry);

// A result enters the list when its score sorts before the last entry by
// character codes and is not zero.
bool qualifies(const QString& scoreText, const QString& lastEntry);

struct HighscoreRow {
    QString name;
    QString tries;
    QString seconds;
};
// What a place shows; nothing for a free place (tries 99999 or 0).
std::optional<HighscoreRow> rowOf(const QString& entry);

} // namespace quendo::highscore
