// SPDX-License-Identifier: GPL-3.0-or-later
// A player's history at its largest (docs/PERFORMANCE.md): keeping one
// game's end on a file of 10,000 games, reading it whole, and the suggestion
// over it; medians of repeated runs, in a scratch folder.
//   bench_history [RUNS]

#include "players/History.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quendo::players;

namespace {

// Takes the samples by value, so sorting leaves the caller's vector alone. With an even count it
// returns the upper of the two middle values: four samples give v[2]. An empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Builds the i-th game from i alone. The board cycles through 0..5, pieces through 12..52 in steps
// of 8, and the theme through "1".."19". Each game ends 3000 s after the one before, starting 400
// days back. For i=7: board 1, 20 pieces, 10 pairs, 17 tries, 127 s.
GameRecord game(int i)
{
    GameRecord g;
    g.ended = QDateTime::currentDateTimeUtc().addSecs(-86400LL * 400 + i * 3000);
    g.lengthSeconds = 120 + i % 60;
    g.boardSize = i % 6;
    g.pieces = 12 + 8 * (i % 6);
    g.theme = QString::number(1 + i % 19);
    g.tries = g.pieces / 2 + i % 20;
    g.pairs = g.pieces / 2;
    g.seconds = g.lengthSeconds;
    g.others = {QStringLiteral("Ben"), QStringLiteral("Computer (hard)")};
    return g;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for a non-number, which max raises to 1 run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("h.csv"));
    QList<GameRecord> games;
    for (int i = 0; i < kMaxGames; ++i)
        games << game(i);
    std::vector<double> keep, read, recent, suggest;
    for (int r = 0; r < runs; ++r) {
        // Exported anew in each run, so every keepGame starts from the same 10,000 games rather
        // than from the file the run before grew.
        exportHistory(file, games); // 10,000 games, as a player's file at its largest
        QElapsedTimer t;
        t.start();
        keepGame(file, game(r));
        keep.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const HistoryRead h = loadHistory(file);
        read.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // The path at a game's end: only the file's last 64 KiB is read, then the suggestion runs.
        // It is timed against the suggestion over the whole history below.
        const HistoryRead latest = loadRecentHistory(file, 64 * 1024);
        suggestionAfter(latest.games, 2, 5);
        recent.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        suggestionAfter(h.games, 2, 5);
        suggest.push_back(t.nsecsElapsed() / 1e6);
        // keepGame added one game to kMaxGames, so either count passes. Any other count is
        // reported on stderr and still counted.
        if (h.games.size() != kMaxGames + 1 && h.games.size() != kMaxGames)
            std::fprintf(stderr, "read %lld games\n", static_cast<long long>(h.games.size()));
    }
    std::printf("history of %d games, %d runs, medians:\n", kMaxGames, runs);
    std::printf("  keeping a game's end: %.2f ms\n", median(keep));
    std::printf("  reading the history:  %.2f ms\n", median(read));
    std::printf("  the latest 64 KiB and the suggestion at a game's end: %.2f ms\n", median(recent));
    std::printf("  the suggestion alone: %.3f ms\n", median(suggest));
    // The file as the last run's keepGame left it.
    std::printf("  file size:            %lld bytes\n", static_cast<long long>(QFile(file).size()));
    return 0;
}
