// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/PlayerList.h"

#include "app/Paths.h"
#include "errors/QuendoError.h"
#include "players/History.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace quendo::players {

namespace {

// True when any character is in Unicode's control category (a tab, a line feed, an escape); names
// and pictures are checked with it.
bool hasControl(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Turns one JSON value into a Player, or nothing with `why` set to the first reason found. A bad
// name or key rejects the entry; a bad picture or setting only leaves that field empty or unset,
// so the player still loads.
std::optional<Player> playerOf(const QJsonValue& v, QString& why)
{
    if (!v.isObject()) {
        why = QStringLiteral("not a player");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    Player p;
    p.name = o.value(QStringLiteral("name")).toString();
    if (!nameAllowed(p.name)) {
        // The reason follows nameAllowed's checks: blank after trimming first, then control
        // characters, and only a too-long name is left.
        why = p.name.trimmed().isEmpty() ? QStringLiteral("no name")
            : hasControl(p.name)         ? QStringLiteral("a name with control characters")
                                         : QStringLiteral("a name longer than %1 characters").arg(kMaxNameLength);
        return std::nullopt;
    }
    // Kept trimmed, so the duplicate checks in readPlayers and playerNamed compare names in the
    // same form.
    p.name = p.name.trimmed();
    p.key = o.value(QStringLiteral("key")).toString();
    // Exactly 16 lowercase hex digits: "00ff…" passes, while "00FF…" or a 15-digit key is refused
    // as "no key".
    if (p.key.size() != 16 || !std::all_of(p.key.begin(), p.key.end(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        })) {
        why = QStringLiteral("no key");
        return std::nullopt;
    }
    p.picture = o.value(QStringLiteral("picture")).toString();
    if (p.picture.size() > 1000 || hasControl(p.picture))
        p.picture.clear(); // no picture rather than no player
    const QJsonValue time = o.value(QStringLiteral("displayTime"));
    // A number is clamped to 0.5..10, then rounded to one decimal: 3.14 becomes 31.4, then 31,
    // then 3.1; 0.2 becomes 0.5; 25 becomes 10. A string, NaN or infinity leaves it unset.
    if (time.isDouble() && std::isfinite(time.toDouble()))
        p.displayTime = std::round(std::clamp(time.toDouble(), 0.5, 10.0) * 10) / 10;
    // Only a JSON true or false sets it; "true" or 1 leaves it unset.
    if (const QJsonValue b = o.value(QStringLiteral("untilClick")); b.isBool())
        p.untilClick = b.toBool();
    if (const QJsonValue b = o.value(QStringLiteral("clockShown")); b.isBool())
        p.clockShown = b.toBool();
    // toInt(-1) gives -1 for a non-whole number, so 2.5 is refused along with anything outside
    // 0..3.
    if (const QJsonValue k = o.value(QStringLiteral("pairKind")); k.isDouble() && k.toInt(-1) >= 0 && k.toInt(-1) <= 3)
        p.pairKind = k.toInt();
    if (const QJsonValue l = o.value(QStringLiteral("language")); l.isDouble() && l.toInt(-1) >= 0 && l.toInt(-1) <= 10)
        p.language = l.toInt();
    return p;
}

} // namespace

QString motifPicture(int theme, int motif) { return QStringLiteral("motif:%1:%2").arg(theme).arg(motif); }

// Needs exactly three colon-separated parts with "motif" first and numbers in range: "motif:3:12"
// gives (3, 12); "motif:0:5", "motif:3:12:x" or a path of one's own gives nothing.
std::optional<std::pair<int, int>> pictureMotif(const QString& picture)
{
    const QStringList parts = picture.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0] != QLatin1String("motif"))
        return std::nullopt;
    bool okTheme = false, okMotif = false;
    const int theme = parts[1].toInt(&okTheme);
    const int motif = parts[2].toInt(&okMotif);
    if (!okTheme || !okMotif || theme < 1 || theme > 19 || motif < 1 || motif > 38)
        return std::nullopt;
    return std::make_pair(theme, motif);
}

bool nameAllowed(const QString& name)
{
    const QString t = name.trimmed();
    // The length limit counts the trimmed name in UTF-16 units.
    return !t.isEmpty() && t.size() <= kMaxNameLength && !hasControl(t);
}

PlayersRead readPlayers(const QByteArray& bytes)
{
    PlayersRead r;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A blank or whitespace-only file is an empty list without a problem; other unparsable bytes
    // give one problem for the whole file.
    if (doc.isNull()) {
        if (!bytes.trimmed().isEmpty())
            r.problems << QStringLiteral("The file: %1").arg(error.errorString());
        return r;
    }
    // A top-level array, or an object without a "players" array, yields an empty list and no
    // problem.
    const QJsonArray list = doc.object().value(QStringLiteral("players")).toArray();
    // Counts every array element from 1, the skipped ones too, so "Entry 3" is the array's third
    // element.
    int entry = 0;
    for (const QJsonValue& v : list) {
        ++entry;
        QString why;
        std::optional<Player> p = playerOf(v, why);
        // Checked against the players kept so far, so of two entries with one name or key the
        // later is skipped; once kMaxPlayersKept are kept, every further sound entry is skipped.
        if (p && playerNamed(r.players, p->name))
            why = QStringLiteral("a second player named %1").arg(p->name);
        else if (p && std::any_of(r.players.begin(), r.players.end(), [&](const Player& q) { return q.key == p->key; }))
            why = QStringLiteral("a second player with the same key");
        else if (p && r.players.size() >= kMaxPlayersKept)
            why = QStringLiteral("more than %1 players").arg(kMaxPlayersKept);
        else if (p) {
            r.players << *p;
            continue;
        }
        r.problems << QStringLiteral("Entry %1: %2").arg(entry).arg(why);
        // A lone value is serialised inside a one-element array, then "[" and "]" are cut off: 42
        // becomes "[42]", then "42". playersBytes wraps it again to read it back.
        r.unread << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    }
    return r;
}

// Name and key are always written; each optional setting only when set, so an unset one stays
// absent in the file.
QByteArray playersBytes(const QList<Player>& players, const QList<QByteArray>& unread)
{
    QJsonArray list;
    for (const Player& p : players) {
        QJsonObject o{{QStringLiteral("name"), p.name}, {QStringLiteral("key"), p.key}};
        if (!p.picture.isEmpty())
            o.insert(QStringLiteral("picture"), p.picture);
        // Tests whether the optional holds a value, not its value: clockShown false or pairKind 0
        // are still written.
        if (p.displayTime)
            o.insert(QStringLiteral("displayTime"), *p.displayTime);
        if (p.untilClick)
            o.insert(QStringLiteral("untilClick"), *p.untilClick);
        if (p.clockShown)
            o.insert(QStringLiteral("clockShown"), *p.clockShown);
        if (p.pairKind)
            o.insert(QStringLiteral("pairKind"), *p.pairKind);
        if (p.language)
            o.insert(QStringLiteral("language"), *p.language);
        list.append(o);
    }
    for (const QByteArray& raw : unread) {
        // An unread entry whose bytes no longer parse as exactly one value is dropped without a
        // word.
        const QJsonDocument d = QJsonDocument::fromJson("[" + raw + "]");
        if (d.isArray() && d.array().size() == 1)
            list.append(d.array().first());
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("players"), list}}).toJson();
}

QString playersFile() { return paths::dataDir() + QStringLiteral("/Players.json"); }

PlayersRead loadPlayers(const QString& fileName)
{
    QFile f(fileName);
    // A file that cannot be opened, missing or unreadable, gives an empty list and no problem.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A players file is small; one far beyond any list of people is no list.
    if (f.size() > 4 * 1024 * 1024)
        return {{}, {QStringLiteral("The file: larger than 4 MB")}, {}};
    return readPlayers(f.readAll());
}

void savePlayers(const QList<Player>& players, const QString& fileName, const QList<QByteArray>& unread)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const QByteArray bytes = playersBytes(players, unread);
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so any failed
    // step leaves the previous list intact and throws with the file's name.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw QuendoError(ErrFileAccess, fileName);
}

// Only the sought name is trimmed; stored names are trimmed by playerOf already. The pointer
// points into `players` and is valid only while that list is unchanged.
const Player* playerNamed(const QList<Player>& players, const QString& name)
{
    for (const Player& p : players)
        if (QString::compare(p.name, name.trimmed(), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

} // namespace quendo::players
