// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/History.h"

#include "app/Paths.h"
#include "errors/QuendoError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>

namespace quendo::players {

namespace {

// The columns, in order; the help names them.
const std::array<QString, 16> Columns{
    QStringLiteral("date"),         QStringLiteral("length_s"),    QStringLiteral("board_size"),
    QStringLiteral("pieces"),       QStringLiteral("theme"),       QStringLiteral("pair_kind"),
    QStringLiteral("remove_found"), QStringLiteral("swap_wrong"),  QStringLiteral("display_time_s"),
    QStringLiteral("until_click"),  QStringLiteral("clock_shown"), QStringLiteral("tries"),
    QStringLiteral("pairs"),        QStringLiteral("time_s"),      QStringLiteral("result"),
    QStringLiteral("others"),
};

// A GameEnd is stored as its position here and read back the same way, so the order must follow
// the enum.
const std::array<QString, 5> EndNames{QStringLiteral("alone"), QStringLiteral("won"), QStringLiteral("lost"),
                                      QStringLiteral("tie"), QStringLiteral("left")};

// Longest text a field may hold: a name list of four seats, with room.
constexpr qsizetype MaxText = 400;
// More rows than kept before the file is rewritten with the newest only.
constexpr int TrimMargin = 200;

// The only two texts flag() in parseRow accepts.
QString yesNo(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

// Any control character, such as a line end kept inside a quoted field, makes the whole row
// invalid.
bool hasControl(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// One row as a game, or why not.
std::optional<GameRecord> parseRow(const QStringList& f, const QDateTime& now, QString& why)
{
    // Exactly 16 fields, one for each column.
    if (f.size() != qsizetype(Columns.size())) {
        why = QStringLiteral("%1 fields instead of %2").arg(f.size()).arg(Columns.size());
        return std::nullopt;
    }
    for (const QString& field : f)
        if (field.size() > MaxText || hasControl(field)) {
            why = field.size() > MaxText ? QStringLiteral("a field too long") : QStringLiteral("control characters");
            return std::nullopt;
        }
    GameRecord g;
    g.ended = QDateTime::fromString(f[0], Qt::ISODate);
    if (!g.ended.isValid()) {
        why = QStringLiteral("no date");
        return std::nullopt;
    }
    // To the second, in UTC, as it is written.
    g.ended = g.ended.toUTC();
    g.ended.setTime(QTime(g.ended.time().hour(), g.ended.time().minute(), g.ended.time().second()));
    if (g.ended.date().year() < 2000) {
        why = QStringLiteral("no date");
        return std::nullopt;
    }
    // One day of allowance for a wrong clock; keepGame passes a now that is already a day ahead.
    if (g.ended > now.addDays(1)) {
        why = QStringLiteral("a date in the future");
        return std::nullopt;
    }
    // Parses field i as an integer within lo..hi, and on failure names the column in why.
    const auto whole = [&](int i, qint64 lo, qint64 hi, qint64& out) {
        bool ok = false;
        const qint64 v = f[i].toLongLong(&ok);
        if (!ok || v < lo || v > hi) {
            why = (ok && v < lo ? QStringLiteral("negative %1") : QStringLiteral("a bad %1"))
                      .arg(Columns[std::size_t(i)]);
            return false;
        }
        out = v;
        return true;
    };
    const auto flag = [&](int i, bool& out) {
        if (f[i] != QLatin1String("0") && f[i] != QLatin1String("1")) {
            why = QStringLiteral("a bad %1").arg(Columns[std::size_t(i)]);
            return false;
        }
        out = f[i] == QLatin1String("1");
        return true;
    };
    // 604800 seconds, the limit for both length_s and time_s.
    constexpr qint64 Day = 86400 * 7; // a game longer than a week is no game
    qint64 length = 0, size = 0, pieces = 0, kind = 0, tries = 0, pairs = 0, seconds = 0;
    // Checked in column order; the first bad field sets why and ends the row.
    if (!whole(1, 0, Day, length) || !whole(2, 0, 5, size) || !whole(3, 2, 200, pieces) || !whole(5, 0, 3, kind)
        || !flag(6, g.removeFound) || !flag(7, g.swapWrong) || !flag(9, g.untilClick) || !flag(10, g.clockShown)
        || !whole(11, 0, 1'000'000, tries) || !whole(12, 0, 100, pairs) || !whole(13, 0, Day, seconds))
        return std::nullopt;
    bool ok = false;
    g.displayTime = f[8].toDouble(&ok);
    if (!ok || !std::isfinite(g.displayTime) || g.displayTime < 0 || g.displayTime > 60) {
        why = QStringLiteral("a bad display_time_s");
        return std::nullopt;
    }
    // 2.04 becomes 20.4, rounds to 20, and is stored as 2.0.
    g.displayTime = std::round(g.displayTime * 10) / 10; // tenths, as the options choose it
    const auto end = std::find(EndNames.begin(), EndNames.end(), f[14]);
    if (end == EndNames.end()) {
        why = QStringLiteral("a bad result");
        return std::nullopt;
    }
    // With 10 pieces at most 5 pairs fit, and 4 pairs found in 3 tries is impossible; both kinds
    // of row are rejected.
    if (pairs * 2 > pieces || tries < pairs) {
        why = QStringLiteral("more pairs than tries or pieces");
        return std::nullopt;
    }
    g.lengthSeconds = length;
    g.boardSize = int(size);
    g.pieces = int(pieces);
    g.theme = f[4];
    g.pairKind = int(kind);
    g.tries = int(tries);
    g.pairs = int(pairs);
    g.seconds = seconds;
    g.end = GameEnd(end - EndNames.begin());
    // An empty field gives no names at all, not a single empty name.
    if (!f[15].isEmpty())
        g.others = f[15].split(QLatin1Char(';'));
    return g;
}

QByteArray rowsOf(const QList<GameRecord>& games)
{
    QByteArray out = historyHeader().toUtf8() + "\r\n";
    for (const GameRecord& g : games)
        out += historyRow(g).toUtf8() + "\r\n";
    return out;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves the old file; any failure throws ErrFileAccess.
void writeWhole(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw QuendoError(ErrFileAccess, fileName);
}

} // namespace

// Quoted only when needed: a,b becomes "a,b" and say "hi" becomes "say ""hi""".
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString q = text;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString historyHeader()
{
    QStringList h;
    for (const QString& c : Columns)
        h << c;
    return h.join(QLatin1Char(','));
}

QString historyRow(const GameRecord& g)
{
    const QStringList f{
        g.ended.toUTC().toString(Qt::ISODate),
        QString::number(g.lengthSeconds),
        QString::number(g.boardSize),
        QString::number(g.pieces),
        g.theme,
        QString::number(g.pairKind),
        yesNo(g.removeFound),
        yesNo(g.swapWrong),
        QString::number(g.displayTime),
        yesNo(g.untilClick),
        yesNo(g.clockShown),
        QString::number(g.tries),
        QString::number(g.pairs),
        QString::number(g.seconds),
        EndNames[std::size_t(g.end)],
        g.others.join(QLatin1Char(';')),
    };
    QStringList out;
    for (const QString& s : f)
        out << csvField(s);
    return out.join(QLatin1Char(','));
}

// Reads one record from pos and leaves pos after its line end, with CR LF counted as one.
// a,"b,""c""",d gives a, then b,"c", then d. Line ends inside quotes stay in the field; empty
// input gives one empty field.
QStringList csvFields(const QByteArray& bytes, qsizetype& pos)
{
    QStringList fields;
    QByteArray field;
    bool quoted = false;
    bool wasQuoted = false;
    const qsizetype n = bytes.size();
    while (pos < n) {
        const char c = bytes[pos++];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (pos < n && bytes[pos] == '"') {
                field += '"';
                ++pos;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field that was not quoted before; any other
        // quote is kept as text.
        if (c == '"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields << QString::fromUtf8(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && pos < n && bytes[pos] == '\n')
                ++pos;
            break;
        } else {
            field += c;
        }
    }
    fields << QString::fromUtf8(field);
    return fields;
}

// row counts records, header and empty lines included, so each problem's number matches its
// record.
HistoryRead readHistory(const QByteArray& bytes, const QDateTime& now)
{
    HistoryRead r;
    qsizetype pos = 0;
    int row = 0;
    // A byte-order mark some spreadsheets write is no part of the header.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    while (pos < bytes.size()) {
        const QStringList f = csvFields(bytes, pos);
        ++row;
        // The header is recognised only as the first record.
        if (row == 1 && !f.isEmpty() && f.first() == Columns.front())
            continue; // the header
        if (f.size() == 1 && f.first().isEmpty())
            continue; // an empty line
        QString why;
        if (auto g = parseRow(f, now, why))
            r.games << *g;
        else
            r.problems << QStringLiteral("Row %1: %2").arg(row).arg(why);
    }
    // The oldest games are the ones dropped from the front, because keepGame appends in order.
    if (r.games.size() > kMaxGames) {
        const qsizetype over = r.games.size() - kMaxGames;
        r.games.erase(r.games.begin(), r.games.begin() + over);
        r.problems << QStringLiteral("%1 older games beyond %2 left out").arg(over).arg(kMaxGames);
    }
    return r;
}

// Trimmed and case-folded, so "Ab " and "ab" share one file; the key is the first 16 hex digits of
// the SHA-1 hash.
QString playerKey(const QString& name)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(name.trimmed().toCaseFolded().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString historyFile(const QString& playerKey)
{
    return paths::dataDir() + QStringLiteral("/History/") + playerKey + QStringLiteral(".csv");
}

void keepGame(const QString& fileName, const GameRecord& g)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile f(fileName);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
        throw QuendoError(ErrFileAccess, fileName);
    QByteArray row;
    // An empty file gets the header first.
    if (f.size() == 0)
        row = historyHeader().toUtf8() + "\r\n";
    else {
        // A row torn by a crash ends the file without a line end: the new one starts a line of its own.
        f.seek(f.size() - 1);
        if (f.read(1) != "\n")
            row = "\r\n";
    }
    row += historyRow(g).toUtf8() + "\r\n";
    if (f.write(row) != row.size() || !f.flush())
        throw QuendoError(ErrFileAccess, fileName);
    // Counting line ends is quick; the whole file is read and rewritten only past the margin.
    f.seek(0);
    const QByteArray all = f.readAll();
    f.close();
    // The header counts as a line too. Up to kMaxGames + 200 lines the append is all; beyond that
    // the file is trimmed to kMaxGames games, and rows that fail parsing are dropped.
    if (all.count('\n') <= kMaxGames + TrimMargin)
        return;
    HistoryRead kept = readHistory(all, QDateTime::currentDateTimeUtc().addDays(1));
    writeWhole(fileName, rowsOf(kept.games));
}

HistoryRead loadHistory(const QString& fileName, const QDateTime& now)
{
    QFile f(fileName);
    // A missing or unreadable file gives an empty result, with no problems listed.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return readHistory(f.readAll(), now);
}

// Reads only the last `bytes` bytes, so there is no header and row numbers count from the cut.
HistoryRead loadRecentHistory(const QString& fileName, qint64 bytes, const QDateTime& now)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() > bytes && f.seek(f.size() - bytes))
        f.readLine(); // the rest of a row cut by the seek
    return readHistory(f.readAll(), now);
}

void exportHistory(const QString& fileName, const QList<GameRecord>& games) { writeWhole(fileName, rowsOf(games)); }

// For 10 pairs: 1.6137 × 10 + 0.875 − 1.3863 = 15.63 tries; for 1 pair the formula gives 1.10,
// above the floor of 1.
double perfectTries(int pairs)
{
    if (pairs <= 0)
        return 0;
    // A perfect memory on its own needs about (3 - 2 ln 2) tries per pair;
    // never fewer than one per pair.
    return std::max<double>(pairs, (3 - 2 * std::log(2.0)) * pairs + 0.875 - 2 * std::log(2.0));
}

// Reads back from the newest game. It stops at a game that is not alone, is on another size or has
// fewer than 2 pieces, at a middling ratio, or where good and poor games meet. For 10 pairs, 23
// tries or fewer counts as good and more than 46.9 as poor.
Suggestion suggestionAfter(const QList<GameRecord>& games, int boardSize, int largest)
{
    // The run of like games at the end: alone, finished, on this size.
    int good = 0, poor = 0;
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        const GameRecord& g = *it;
        if (g.end != GameEnd::Alone || g.boardSize != boardSize || g.pieces < 2)
            break;
        const double ratio = g.tries / perfectTries(g.pieces / 2);
        const bool isGood = ratio <= 1.5;
        const bool isPoor = ratio > 3;
        if ((isGood && poor) || (isPoor && good) || (!isGood && !isPoor))
            break;
        good += isGood;
        poor += isPoor;
    }
    // Every third like game, never again at each one after.
    if (good > 0 && good % 3 == 0 && boardSize < largest)
        return Suggestion::Larger;
    if (poor > 0 && poor % 3 == 0 && boardSize > 0)
        return Suggestion::Smaller;
    return Suggestion::None;
}

} // namespace quendo::players
