// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/frmProgress.h"

#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "players/PlayerList.h"
#include "progress/ChartModule.h"
#include "progress/ProgressModels.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quendo::progress {

using players::GameRecord;

namespace {

// Makes a word-wrapped label that never reads its text as markup.
QLabel* plainLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // names and file contents are never markup
    l->setWordWrap(true);
    return l;
}

// Makes a read-only table that selects whole rows, has no row numbers and sizes its columns to
// their contents, with the last column taking the rest of the width.
QTableView* tableView(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* t = new QTableView(parent);
    t->setObjectName(name);
    t->setModel(model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false); // Tab leaves the table, arrows move within it
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The widths from the first rows only: every row alike, and 10,000 of them would be measured at each change.
    t->horizontalHeader()->setResizeContentsPrecision(50);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The language's own way with numbers on the chart's axis.
QLocale languageLocale()
{
    // Each language index has its own locale; every index not listed falls back to English (United
    // Kingdom).
    switch (program().LangIndex) {
    case 0: return QLocale(QLocale::German, QLocale::Germany);
    case 3: return QLocale(QLocale::Italian, QLocale::Italy);
    case 5: return QLocale(QLocale::Spanish, QLocale::Spain);
    case 6: return QLocale(QLocale::French, QLocale::France);
    default: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    }
}

// Points on one line of the chart; more games than this are drawn as means.
constexpr int MostPoints = 300;

} // namespace

frmProgress::frmProgress(const QStringList& names, const QString& chosen, QWidget* parent, const QDateTime& now)
    : QDialog(parent), m_now(now), m_names(names)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(GetLang(text::ProgressTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    // A chosen name that is not on the list is put first, so it can still be selected.
    if (!m_names.contains(chosen) && !chosen.isEmpty())
        m_names.prepend(chosen);
    buildControls();
    // The blocker lasts until the constructor ends, so setting the index does not call
    // choosePlayer and loadPlayer runs once. A chosen name that is not found (indexOf gives -1)
    // selects row 0.
    const QSignalBlocker quiet(cmbPlayer);
    cmbPlayer->setCurrentIndex(std::max<int>(0, int(m_names.indexOf(chosen))));
    loadPlayer();
}

frmProgress::~frmProgress() = default;

void frmProgress::buildControls()
{
    auto* grid = new QGridLayout(this);
    auto* lblPlayer = new QLabel(GetLang(text::ProgressPlayer), this);
    cmbPlayer = new QComboBox(this);
    cmbPlayer->setObjectName(QStringLiteral("cmbPlayer"));
    cmbPlayer->addItems(m_names); // a combo box shows its items as plain text
    lblPlayer->setBuddy(cmbPlayer);
    auto* lblRange = new QLabel(GetLang(text::ProgressRange), this);
    cmbRange = new QComboBox(this);
    cmbRange->setObjectName(QStringLiteral("cmbRange"));
    // The range texts follow RangeWeek in the order of Range, so a combo index equals int(Range).
    for (int r = 0; r < kRanges; ++r)
        cmbRange->addItem(GetLang(text::RangeWeek + r));
    // The combo starts at m_range, which is Month by default.
    cmbRange->setCurrentIndex(int(m_range));
    lblRange->setBuddy(cmbRange);
    auto* top = new QHBoxLayout;
    top->addWidget(lblPlayer);
    top->addWidget(cmbPlayer, 1);
    top->addSpacing(16);
    top->addWidget(lblRange);
    top->addWidget(cmbRange);
    top->addStretch(1);
    grid->addLayout(top, 0, 0, 1, 2);

    lblSummary = plainLabel(this, QStringLiteral("lblSummary"));
    lblSummary->setFocusPolicy(Qt::StrongFocus); // the chart in words, reached with Tab
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    grid->addWidget(lblSummary, 1, 0, 1, 2);

    const ChartModule& module = chartModule();
    // make may be null; the window then shows module.problem in a label where the chart would be.
    if (module.make)
        m_chart.reset(module.make(this));
    if (m_chart) {
        m_chart->widget()->setAccessibleName(GetLang(text::TriesPerPair));
        grid->addWidget(m_chart->widget(), 2, 0, 1, 2);
        grid->setRowStretch(2, 3);
    } else {
        lblChartMissing = plainLabel(this, QStringLiteral("lblChartMissing"));
        lblChartMissing->setText(GetLang(text::ChartMissing).arg(module.problem));
        grid->addWidget(lblChartMissing, 2, 0, 1, 2);
    }

    lblPerWeek = plainLabel(this, QStringLiteral("lblPerWeek"));
    grid->addWidget(lblPerWeek, 3, 0, 1, 2);

    m_games = new GamesModel(this);
    m_sizes = new SizesModel(this);
    tblGames = tableView(this, QStringLiteral("tblGames"), m_games);
    tblSizes = tableView(this, QStringLiteral("tblSizes"), m_sizes);
    tblGames->setAccessibleName(GetLang(text::LastGames));
    tblSizes->setAccessibleName(GetLang(text::PerBoardSize));
    auto* lblGames = new QLabel(GetLang(text::LastGames), this);
    auto* lblSizes = new QLabel(GetLang(text::PerBoardSize), this);
    lblGames->setBuddy(tblGames);
    lblSizes->setBuddy(tblSizes);
    grid->addWidget(lblGames, 4, 0);
    grid->addWidget(lblSizes, 4, 1);
    grid->addWidget(tblGames, 5, 0);
    grid->addWidget(tblSizes, 5, 1);
    grid->setRowStretch(5, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    lblSkipped = plainLabel(this, QStringLiteral("lblSkipped"));
    lblSkipped->hide();
    grid->addWidget(lblSkipped, 6, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 7, 0, 1, 2);

    // The combos are connected only after they are filled, so building them calls neither handler.
    connect(cmbPlayer, &QComboBox::currentIndexChanged, this, &frmProgress::choosePlayer);
    connect(cmbRange, &QComboBox::currentIndexChanged, this, [this](int r) { chooseRange(Range(r)); });
}

// Serves both the combo's signal and direct calls; an index outside the names is ignored, and the
// combo is brought into line without signalling again.
void frmProgress::choosePlayer(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    if (cmbPlayer->currentIndex() != index) {
        const QSignalBlocker quiet(cmbPlayer);
        cmbPlayer->setCurrentIndex(index);
    }
    loadPlayer();
}

void frmProgress::chooseRange(Range range)
{
    // m_range is set first, because showRange reads it.
    m_range = range;
    if (cmbRange->currentIndex() != int(range)) {
        const QSignalBlocker quiet(cmbRange);
        cmbRange->setCurrentIndex(int(range));
    }
    showRange();
}

void frmProgress::loadPlayer()
{
    const QString name = m_names.value(cmbPlayer->currentIndex());
    // With no name, for example when the list is empty and the combo is at -1, the history is
    // empty and no file is read.
    m_history = name.isEmpty() ? players::HistoryRead{}
                               : players::loadHistory(players::historyFile(players::playerKey(name)), m_now);
    if (m_history.problems.isEmpty()) {
        lblSkipped->hide();
    } else {
        // Named, a few of them: the whole list of a badly damaged file would fill the window.
        QStringList shown = m_history.problems.mid(0, 5);
        if (m_history.problems.size() > 5)
            shown << QStringLiteral("…");
        lblSkipped->setText(GetLang(text::HistorySkipped) + QLatin1Char(' ') + shown.join(QStringLiteral("; ")));
        lblSkipped->show();
    }
    showRange();
}

void frmProgress::showRange()
{
    // The summary, the weekly rate, both tables and the chart are all drawn from this one filtered
    // list.
    const QList<GameRecord> games = gamesIn(m_history.games, m_range, m_now);
    const QStringList lines =
        m_names.isEmpty() ? QStringList{GetLang(text::ProgressNoPlayer)} : summaryLines(games, m_range);
    lblSummary->setText(lines.join(QLatin1Char('\n')));
    lblPerWeek->setText(GetLang(text::GamesPerWeek).arg(oneDecimal(gamesPerWeek(games, m_range, m_now), decimalMark()))
                        + QStringLiteral("    ") + GetLang(text::ProgressGames).arg(games.size()));
    m_games->setGames(games);
    m_sizes->setFigures(figuresBySize(games));
    if (m_chart) {
        // A QMap keyed by pieces gives one line per board size, fewest pieces first, holding only
        // games that show pace; x is milliseconds since the epoch, as the date axis reads it.
        QMap<int, ChartLine> bySize;
        for (const GameRecord& g : games)
            if (showsPace(g))
                bySize[g.pieces].points.append(QPointF(qreal(g.ended.toMSecsSinceEpoch()), triesPerPair(g)));
        QList<ChartLine> lines;
        for (auto it = bySize.begin(); it != bySize.end(); ++it) {
            it->name = GetLang(text::SizeSeries).arg(it.key());
            // Each line is cut to at most MostPoints points before it reaches the chart.
            it->points = thinnedPoints(it->points, MostPoints);
            lines.append(*it);
        }
        m_chart->show(lines, GetLang(text::ColumnDate), GetLang(text::TriesPerPair), languageLocale());
        // The chart's accessible description is the summary text, so a screen reader at the chart
        // hears the same sentences.
        m_chart->widget()->setAccessibleDescription(lblSummary->text());
    }
}

QString frmProgress::summary() const { return lblSummary->text(); }

// Current comes first only when nameAllowed accepts it; each listed player is added unless a name
// already taken matches it ignoring case, so "anna" as current and "Anna" on the list give one
// entry.
QStringList progressPlayers(const QString& current)
{
    QStringList names;
    if (players::nameAllowed(current))
        names << current;
    for (const players::Player& p : players::loadPlayers().players)
        if (!std::any_of(names.begin(), names.end(),
                         [&](const QString& n) { return n.compare(p.name, Qt::CaseInsensitive) == 0; }))
            names << p.name;
    return names;
}

void showProgressWindow(QWidget* parent, const QString& player)
{
    // The QPointer turns null once the window is deleted on close, so the next call opens a new
    // window.
    static QPointer<frmProgress> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    open = new frmProgress(progressPlayers(player), player, parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    // The window takes nine tenths of the parent, capped at 960 by 720: a 1200 by 700 parent gives
    // 960 by 630.
    if (parent)
        open->resize(std::min(parent->width() * 9 / 10, 960), std::min(parent->height() * 9 / 10, 720));
    open->show();
}

} // namespace quendo::progress
