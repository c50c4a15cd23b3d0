// SPDX-License-Identifier: GPL-3.0-or-later
// How long the board takes: a resize's card set, geometry and deal of the
// largest board, and a click until the piece's face is painted, which must
// stay far below one frame (16 ms). Run it with QT_QPA_PLATFORM=offscreen.

#include "game/GameState.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quendo::frmQuendo w(1920);
    auto& s = quendo::program();
    s.NumPlayers = 1;
    s.BoardSize = 5;
    s.SoundOn = false;
    s.DisplayTime = 0.5;
    w.setGeometry(0, 0, 1920, 1080);
    w.show();
    for (int theme : {1, 2, 3, 7, 10, 12, 16}) {
        s.ThemeNo = static_cast<std::int16_t>(theme);
        const int rounds = 20;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < rounds; ++i)
            w.SetGame();
        std::printf("theme %2d: card set and deal of %d pieces: %.2f ms\n", theme, int(w.board.PieceCount),
                    t.nsecsElapsed() / 1e6 / rounds);
    }
    quendo::PieceImage* p = w.imgPiece[0];
    const int rounds = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i) {
        w.board.PieceState = 0;
        p->setEnabled(true);
        QTest::mouseClick(p, Qt::LeftButton);
        p->repaint();
    }
    std::printf("click until the face is painted: %.3f ms\n", t.nsecsElapsed() / 1e6 / rounds);
    return 0;
}
