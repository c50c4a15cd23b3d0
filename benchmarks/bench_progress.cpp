// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window on a history of 10,000 games (docs/PERFORMANCE.md):
// from the click to the window drawn, in its first range (this month) and
// with every game (all), beside the same window on an empty history as the
// reference; medians of repeated runs, in a scratch data folder.
//   bench_progress [RUNS]     (on an X server, or QT_QPA_PLATFORM=offscreen)

#include "game/GameState.h"
#include "players/History.h"
#include "progress/ChartModule.h"
#include "progress/frmProgress.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quendo;
using namespace quendo::players;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Two years of games, newest now, on every board size.
GameRecord game(int i)
{
    GameRecord g;
    g.ended = QDateTime::currentDateTimeUtc().addSecs(-6300LL * (kMaxGames - 1 - i));
    g.lengthSeconds = 120 + i % 60;
    g.boardSize = i % 6;
    g.pieces = 12 + 8 * (i % 6);
    g.theme = QString::number(1 + i % 19);
    g.tries = g.pieces / 2 + i % 20;
    g.pairs = g.pieces / 2;
    g.seconds = g.lengthSeconds;
    return g;
}

// From the command to the window drawn, as the panel's menu opens it.
double openOnce(const QString& player, bool all)
{
    QElapsedTimer t;
    t.start();
    progress::frmProgress w({player}, player);
    w.resize(1100, 720);
    if (all)
        w.chooseRange(progress::Range::All);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return -1;
    QCoreApplication::processEvents(); // what the exposure asked to be drawn
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    resetProgramState();
    program().LangFiles[1] = QCoreApplication::applicationDirPath() + QStringLiteral("/../lang/english.lng");
    program().LangIndex = 1;
    // BENCH_NO_CHART: the window as it is without the chart's module.
    progress::setChartModuleDirs({qEnvironmentVariableIsSet("BENCH_NO_CHART")
                                      ? QStringLiteral("/nonexistent")
                                      : QCoreApplication::applicationDirPath() + QStringLiteral("/..")});
    QList<GameRecord> games;
    for (int i = 0; i < kMaxGames; ++i)
        games << game(i);
    exportHistory(historyFile(playerKey(QStringLiteral("Many"))), games);

    QElapsedTimer cold;
    cold.start();
    const bool chart = progress::chartModule().make != nullptr;
    std::printf("chart module %s, loaded in %.1f ms\n", chart ? "found" : "MISSING", cold.nsecsElapsed() / 1e6);
    std::vector<double> empty, month, all;
    for (int r = 0; r < runs; ++r) {
        empty.push_back(openOnce(QStringLiteral("Nobody"), true));
        month.push_back(openOnce(QStringLiteral("Many"), false));
        all.push_back(openOnce(QStringLiteral("Many"), true));
    }
    std::printf("runs: %d\n", runs);
    std::printf("reference, empty history:        %7.1f ms\n", median(empty));
    std::printf("10,000 games, this month:        %7.1f ms\n", median(month));
    std::printf("10,000 games, all on the chart:  %7.1f ms\n", median(all));
    return 0;
}
