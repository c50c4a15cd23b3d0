// SPDX-License-Identifier: GPL-3.0-or-later
// How long the board takes, in the main window at 1920x1080 (or the size in
// QUENDO_BENCH_WINDOW, e.g. 2560x1440, on a screen that large): a resize's
// card set, geometry and deal (SetGame with its Init) for every theme, on the
// largest board with the classic card sizes and with cards that fit the
// screen, and on the largest board whose strip is not scaled; and a click
// until the piece's face is painted. A deal and a click must each stay below
// one frame (16 ms). scripts/bench runs it on an X server.

#include "game/GameState.h"
#include "game/Themes.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace quendo;

namespace {

// Made by the first benchmark, gone before the application object.
std::unique_ptr<frmQuendo> theWindow;

frmQuendo* window()
{
    if (!theWindow) {
        QSize size(1920, 1080);
        const QStringList asked = qEnvironmentVariable("QUENDO_BENCH_WINDOW").split(QLatin1Char('x'));
        if (asked.size() == 2 && asked[0].toInt() > 0 && asked[1].toInt() > 0)
            size = QSize(asked[0].toInt(), asked[1].toInt());
        theWindow = std::make_unique<frmQuendo>(size.width());
        ProgramState& s = program();
        s.NumPlayers = 1;
        s.SoundOn = false;
        s.DisplayTime = 0.5;
        theWindow->setGeometry(QRect(QPoint(0, 0), size));
        theWindow->show();
        if (!QTest::qWaitForWindowExposed(theWindow.get()))
            std::fprintf(stderr, "the window never showed\n");
    }
    return theWindow.get();
}

// Arguments: theme number; 1 for the largest board, 0 for the largest board
// whose strip keeps its size; 1 for cards that fit the screen, 0 for the classic sizes.
void BM_Deal(benchmark::State& state)
{
    frmQuendo* w = window();
    ProgramState& s = program();
    const int theme = static_cast<int>(state.range(0));
    const bool scaled = state.range(1) != 0;
    const int inner = w->width();
    int size = 5;
    if (!scaled)
        while (size >= 0 && stripIsScaled(theme, size, inner))
            --size;
    if (size < 0 || stripIsScaled(theme, size, inner) != scaled) {
        state.SkipWithError("no such board for this theme");
        return;
    }
    s.ThemeNo = static_cast<std::int16_t>(theme);
    s.BoardSize = static_cast<std::int16_t>(size);
    s.BigCards = state.range(2) != 0;
    for (auto _ : state)
        w->SetGame();
    state.counters["pieces"] = w->game().pieceCount();
    state.counters["BoardSize"] = size;
    state.counters["card"] = w->boardLayout().PieceWidth;
}

void dealArguments(benchmark::internal::Benchmark* b)
{
    for (int big : {0, 1})
        for (int theme = 1; theme <= kThemeCount; ++theme)
            b->Args({theme, 1, big});
    for (int theme = 1; theme <= kThemeCount; ++theme)
        if (!stripIsScaled(theme, 0, 1920))
            b->Args({theme, 0, 0});
}
BENCHMARK(BM_Deal)->Apply(dealArguments)->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_ClickUntilFacePainted(benchmark::State& state)
{
    frmQuendo* w = window();
    ProgramState& s = program();
    s.ThemeNo = 2;
    s.BoardSize = 5;
    w->SetGame();
    PieceImage* p = w->pieceImage(0);
    for (auto _ : state) {
        // A fresh deal each time, so the piece is the first of a try again.
        state.PauseTiming();
        w->Init();
        state.ResumeTiming();
        QTest::mouseClick(p, Qt::LeftButton);
        p->repaint();
    }
}
BENCHMARK(BM_ClickUntilFacePainted)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow.reset();
    return 0;
}
