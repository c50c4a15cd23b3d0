// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window: one player's games over a date range, as a chart of
// tries per pair (from the chart module, when it is there), the chart said in
// sentences, the last games and the figures per board size as tables. Not
// modal; one at a time beside the game.

#include "players/History.h"
#include "progress/ProgressFigures.h"

#include <QDateTime>
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QTableView;

namespace quendo::progress {

class GamesModel;
class SizesModel;
class ProgressChart;

class frmProgress : public QDialog {
    Q_OBJECT
public:
    // names: the players to choose among; chosen is shown first. now: the
    // clock the ranges are counted from (the tests' own).
    frmProgress(const QStringList& names, const QString& chosen, QWidget* parent = nullptr,
                const QDateTime& now = QDateTime::currentDateTimeUtc());
    ~frmProgress() override;

    void choosePlayer(int index);
    void chooseRange(Range range);

    // What is shown, for the tests.
    const GamesModel* gamesModel() const { return m_games; }
    const SizesModel* sizesModel() const { return m_sizes; }
    QString summary() const;
    ProgressChart* chart() const { return m_chart.get(); }
    QStringList problems() const { return m_history.problems; }

private:
    void buildControls();
    void loadPlayer();
    void showRange();

    QDateTime m_now;
    QStringList m_names;
    players::HistoryRead m_history;
    Range m_range = Range::Month;
    std::unique_ptr<ProgressChart> m_chart; // its widget is this window's child

    QComboBox* cmbPlayer = nullptr;
    QComboBox* cmbRange = nullptr;
    QLabel* lblSummary = nullptr;
    QLabel* lblChartMissing = nullptr;
    QLabel* lblPerWeek = nullptr;
    QLabel* lblSkipped = nullptr;
    QTableView* tblGames = nullptr;
    QTableView* tblSizes = nullptr;
    GamesModel* m_games = nullptr;
    SizesModel* m_sizes = nullptr;
};

// The players whose progress can be shown: the list's players, and the
// names at the seats that are not on it; `current` first.
QStringList progressPlayers(const QString& current);

// Opens the window for `player` beside `parent`, or brings the open one forward.
void showProgressWindow(QWidget* parent, const QString& player);

} // namespace quendo::progress
