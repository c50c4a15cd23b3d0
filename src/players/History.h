// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's history: the end of every game they played, kept in a file of
// their own as comma-separated rows (RFC 4180, UTF-8, a header line), which
// is also what the export writes. Reading is strict per row: a row that does
// not hold a sound game is skipped and named, the rest is read.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <cstdint>
#include <optional>

namespace quendo::players {

// At most this many games are kept per player; beyond them the oldest go.
inline constexpr int kMaxGames = 10000;

enum class GameEnd : std::uint8_t {
    Alone, // one player found every pair
    Won,
    Lost,
    Tie,
    Left, // the game was left before its end
};

struct GameRecord {
    QDateTime ended; // UTC, to the second
    qint64 lengthSeconds = 0; // from the deal to the end
    int boardSize = 0; // 0-based, as the options list it
    int pieces = 0; // pieces on the board
    QString theme; // the theme's number, or the name of one's own card set
    int pairKind = 0;
    bool removeFound = true;
    bool swapWrong = false;
    double displayTime = 1; // seconds a miss stays up
    bool untilClick = false;
    bool clockShown = true;
    int tries = 0;
    int pairs = 0; // pairs found by this player (all of them when alone)
    qint64 seconds = 0; // the one-player clock, or the game's time
    GameEnd end = GameEnd::Alone;
    QStringList others; // who else played: names, "Computer (hard)", another home's people
    bool operator==(const GameRecord&) const = default;
};

// The header and one row, as the file and the export have them (no line end).
QString historyHeader();
QString historyRow(const GameRecord& g);

struct HistoryRead {
    QList<GameRecord> games; // in the file's order, oldest first; at most kMaxGames (the newest)
    QStringList problems; // "Row 12: negative tries" for each row skipped, "… older games left out"
};

// Reads a history file's bytes. `now` bounds the dates (a game that ended
// more than a day after it is skipped).
HistoryRead readHistory(const QByteArray& bytes, const QDateTime& now);

// The fields of one line of RFC 4180 text, from `pos` on; `pos` is left after
// its line end. Quoted fields may hold commas, doubled quotes and line ends.
QStringList csvFields(const QByteArray& bytes, qsizetype& pos);
// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line end.
QString csvField(const QString& text);

// The key a player's files are known by: from the name as typed (letters
// without regard to case), so that no name ever becomes a path.
QString playerKey(const QString& name);
// The history file of a player (by the player's file key) in the data folder.
QString historyFile(const QString& playerKey);
// Adds a game's end to the file: one row appended, so the end of a game stays
// quick and a torn write loses no earlier row; past kMaxGames (and a margin)
// the file is rewritten whole with the newest kMaxGames. Throws QuendoError
// when the file cannot be written.
void keepGame(const QString& fileName, const GameRecord& g);
// The whole history file read; a missing file is an empty history.
HistoryRead loadHistory(const QString& fileName, const QDateTime& now = QDateTime::currentDateTimeUtc());
// Only the games of the file's last `bytes` (from its first whole line on):
// what a look at the latest games needs, quick on a history of any length.
HistoryRead loadRecentHistory(const QString& fileName, qint64 bytes,
                              const QDateTime& now = QDateTime::currentDateTimeUtc());
// Writes the games as a CSV file (header and rows) whole.
void exportHistory(const QString& fileName, const QList<GameRecord>& games);

// How a player's tries compare with a perfect memory's, on their last games
// of a board size: a suggestion, never a change.
enum class Suggestion : std::uint8_t { None, Larger, Smaller };
// Tries a perfect memory needs on average for `pairs` pairs (no luck counted).
double perfectTries(int pairs);
// After three finished games alone in a row on `boardSize`, each within 1.5
// times a perfect memory's tries, the next larger size (when `largest` allows
// one); three above 3 times, the smaller.
Suggestion suggestionAfter(const QList<GameRecord>& games, int boardSize, int largest);

} // namespace quendo::players
