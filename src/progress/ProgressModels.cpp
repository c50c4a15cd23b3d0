// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/ProgressModels.h"

#include "language/Lang.h"
#include "language/TextIds.h"

namespace quendo::progress {

using players::GameRecord;

namespace {

// A figure no game supports.
const QString None = QStringLiteral("–");

// Numbers sit to the right and text to the left, both centred vertically, wrapped as a QVariant of
// Qt::Alignment for the TextAlignmentRole.
QVariant alignment(bool number)
{
    return QVariant::fromValue(
        Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
}

} // namespace

QString clockText(qint64 seconds)
{
    // For 3725 seconds: h = 1, m = 62 % 60 = 2, s = 5; for 187 seconds: h = 0, m = 3, s = 7.
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    // Only the seconds are padded to two digits here, so 187 seconds gives "3:07".
    const QString ms = QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    // With hours, the minutes are padded too: "2:05" becomes "02:05", so 3725 seconds gives
    // "1:02:05".
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(ms.rightJustified(5, QLatin1Char('0'))) : ms;
}

void GamesModel::takeTexts()
{
    m_headers.clear();
    for (int id : {text::ColumnDate, text::ColumnPieces, text::ColumnTries, text::ColumnPairs, text::TriesPerPair,
                   text::ColumnTime, text::ColumnResult})
        m_headers << GetLang(id);
    m_results.clear();
    // One text for each GameEnd value from 0 to Left, taken from text ids that follow ResultAlone
    // in that order, so data() can index m_results by int(g.end).
    for (int i = 0; i <= int(players::GameEnd::Left); ++i)
        m_results << GetLang(text::ResultAlone + i);
    m_mark = decimalMark();
}

void GamesModel::setGames(const QList<GameRecord>& games)
{
    beginResetModel();
    // The texts are taken again at every reset, so a change of language shows at the next
    // setGames.
    takeTexts();
    m_games.clear();
    m_games.reserve(games.size());
    // The copy is reversed, so row 0 holds the last game given, which is the newest.
    for (auto it = games.crbegin(); it != games.crend(); ++it)
        m_games.append(*it);
    endResetModel();
}

// Row must lie within 0 and rowCount() - 1.
const GameRecord& GamesModel::game(int row) const { return m_games.at(row); }

int GamesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_games.size()); }

int GamesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant GamesModel::data(const QModelIndex& index, int role) const
{
    // An index beyond the rows held gives no data rather than an out-of-range read.
    if (!index.isValid() || index.row() >= m_games.size())
        return {};
    const GameRecord& g = m_games.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column() != Date && index.column() != Result);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Date: return g.ended.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Pieces: return QString::number(g.pieces);
    case Tries: return QString::number(g.tries);
    case Pairs: return QString::number(g.pairs);
    // A game not played alone to its end has no pace, so it shows the dash instead of a figure.
    case PerPair: return showsPace(g) ? oneDecimal(triesPerPair(g), m_mark) : None;
    case Time: return clockText(g.seconds);
    // An end with no text gives an empty string, because value() returns a default.
    case Result: return m_results.value(int(g.end));
    default: return {};
    }
}

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Sections beyond the taken headers give an empty QVariant.
    return section >= 0 && section < m_headers.size() ? m_headers[section] : QVariant();
}

void SizesModel::setFigures(const QList<SizeFigures>& figures)
{
    beginResetModel();
    m_headers.clear();
    // The headers are retaken at each reset, as in GamesModel.
    for (int id : {text::ColumnPieces, text::ColumnGames, text::ProgressBest, text::ProgressAverage})
        m_headers << GetLang(id);
    m_mark = decimalMark();
    m_figures = figures;
    endResetModel();
}

int SizesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_figures.size()); }

int SizesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant SizesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_figures.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignment(true);
    if (role != Qt::DisplayRole)
        return {};
    const SizeFigures& f = m_figures.at(index.row());
    switch (index.column()) {
    case Pieces: return QString::number(f.pieces);
    case Games: return QString::number(f.games);
    // With no paced game, best and average are still 0, so the dash stands in their place.
    case Best: return f.paced > 0 ? oneDecimal(f.best, m_mark) : None;
    case Average: return f.paced > 0 ? oneDecimal(f.average, m_mark) : None;
    default: return {};
    }
}

QVariant SizesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section >= 0 && section < m_headers.size() ? m_headers[section] : QVariant();
}

} // namespace quendo::progress
