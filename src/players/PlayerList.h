// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The players of this screen: each with a name, a picture and the settings
// that follow them (their pace, the clock, their kind of pairs, their
// language). One file in the data folder, written whole; an entry that
// cannot be read is skipped and named, the others are read.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quendo::players {

// Longest name a player may have (the highscore's entry holds 20 characters of it).
inline constexpr int kMaxNameLength = 40;
inline constexpr int kMaxPlayersKept = 200;

struct Player {
    QString key; // the history's key, taken from the first name; kept when the player is renamed
    QString name;
    // "motif:T:M": motif M of theme T's card set; else the path of a picture of one's own
    QString picture;
    std::optional<double> displayTime; // seconds, 0.5..10
    std::optional<bool> untilClick;
    std::optional<bool> clockShown;
    std::optional<int> pairKind; // 0..3
    std::optional<int> language; // a language index 0..10
    bool operator==(const Player&) const = default;
};

struct PlayersRead {
    QList<Player> players;
    QStringList problems; // "Entry 3: a name with control characters"
    QList<QByteArray> unread; // those entries as they were (JSON), to be written back unchanged
};

// A built-in picture's text, and the theme and motif it names (nothing for one's own).
QString motifPicture(int theme, int motif);
std::optional<std::pair<int, int>> pictureMotif(const QString& picture);

// A name as a player may have it: trimmed, 1..kMaxNameLength characters, no control characters.
bool nameAllowed(const QString& name);

PlayersRead readPlayers(const QByteArray& bytes);
// The file's text; `unread` entries (JSON values) follow the players unchanged.
QByteArray playersBytes(const QList<Player>& players, const QList<QByteArray>& unread = {});

// Players.json in the data folder.
QString playersFile();
// A missing file is an empty list.
PlayersRead loadPlayers(const QString& fileName = playersFile());
// Written whole; throws QuendoError when it cannot be written.
void savePlayers(const QList<Player>& players, const QString& fileName = playersFile(),
                 const QList<QByteArray>& unread = {});

// The player of that name (without regard to case), or nothing.
const Player* playerNamed(const QList<Player>& players, const QString& name);

} // namespace quendo::players
