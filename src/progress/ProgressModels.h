// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window's two tables as models, so that a screen reader reads
// real tables: the games of a range (newest first) and the figures per board size.

#include "players/History.h"
#include "progress/ProgressFigures.h"

#include <QAbstractTableModel>

namespace quendo::progress {

class GamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Pieces, Tries, Pairs, PerPair, Time, Result, Columns };
    using QAbstractTableModel::QAbstractTableModel;

    // The games in their file's order (oldest first); shown newest first.
    void setGames(const QList<players::GameRecord>& games);
    const players::GameRecord& game(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void takeTexts();

    QList<players::GameRecord> m_games;
    // The language's texts, taken once: a table asks for them at every paint.
    QStringList m_headers, m_results;
    QString m_mark;
};

class SizesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Pieces, Games, Best, Average, Columns };
    using QAbstractTableModel::QAbstractTableModel;

    void setFigures(const QList<SizeFigures>& figures);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<SizeFigures> m_figures;
    QStringList m_headers;
    QString m_mark;
};

// The game's time as minutes and seconds ("3:07"), hours when it took them.
QString clockText(qint64 seconds);

} // namespace quendo::progress
