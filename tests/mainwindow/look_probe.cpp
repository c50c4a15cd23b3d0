// SPDX-License-Identifier: GPL-3.0-or-later
// The real program played into a board worth a picture, then "ready" on its
// standard output: PAIRS pairs found (argument 1, default 3), then with the
// keys a miss turned and left on display (with "WaitForClick" set it stays),
// the keyboard's frame on its second card. scripts/screenshots takes the
// screen from outside.

#include "game/GameState.h"
#include "mainwindow/Main.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "support/ProbeSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace quendo;
using namespace quendo::test;

namespace {

class Driver : public ProbeDriver {
public:
    explicit Driver(int pairs) : m_pairs(pairs)
    {
        connect(&m_tick, &QTimer::timeout, this, &Driver::tick);
        m_tick.start(100);
    }

private:
    void key(frmQuendo* w, Qt::Key k)
    {
        QWidget* surface = w->findChild<QWidget*>(QStringLiteral("boardSurface"));
        surface->setFocus();
        QTest::keyClick(surface, k);
    }

    void tick()
    {
        frmQuendo* w = shownMainWindow();
        if (m_done || !w || QApplication::activeModalWidget() || busy() || w->game().waiting())
            return;
        const Game& g = w->game();
        if (m_found < m_pairs) {
            if (const auto [a, b] = matchingPair(openPieces(w)); a) {
                ++m_found;
                tryPieces(a, b);
            }
            return;
        }
        if (m_first < 0) {
            // The first key shows the frame, the second turns that card.
            later([this, w] {
                key(w, Qt::Key_Right);
                m_first = w->keyPiece();
                key(w, Qt::Key_Space);
            });
            return;
        }
        later([this, w, &g] {
            // On to a card of another motif, and turn it: a miss.
            for (int k = 0; k < kPieceImages; ++k) {
                key(w, Qt::Key_Right);
                const Piece& p = g.piece(w->keyPiece());
                if (p.face == Face::Down && p.motif != g.piece(m_first).motif)
                    break;
            }
            key(w, Qt::Key_Space);
            m_done = true;
            say(QStringLiteral("ready"));
        });
    }

    int m_pairs;
    int m_found = 0;
    int m_first = -1;
    bool m_done = false;
    QTimer m_tick;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication();
    Driver driver(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3);
    return Main(app);
}
