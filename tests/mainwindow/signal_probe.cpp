// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with a driver that plays it into one state and then prints
// "ready" on its standard output; test_signals sends the signal from outside.
// States: splash, error (an error window, whichever comes first), idle, miss
// (a wrong try on display), prompt (the highscore name prompt), highscore
// (the highscore window), again (the question whether to play again).

#include "game/GameState.h"
#include "mainwindow/Main.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "support/ProbeSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMap>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace quendo;
using namespace quendo::test;

namespace {

class Driver : public ProbeDriver {
public:
    explicit Driver(QString state) : m_state(std::move(state))
    {
        connect(&m_tick, &QTimer::timeout, this, &Driver::tick);
        m_tick.start(50);
    }

private:
    void ready()
    {
        if (m_ready)
            return;
        m_ready = true;
        say(QStringLiteral("ready"));
    }

    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_state == QLatin1String("splash")) {
            if (!shownMainWindow() && !modal)
                ready();
            return;
        }
        if (m_state == QLatin1String("error")) {
            if (modal && modal->objectName() == QLatin1String("Trapwell"))
                ready();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->button(QMessageBox::Yes)) {
                if (m_state == QLatin1String("again"))
                    ready();
            } else if (box->button(QMessageBox::Ok)) {
                box->button(QMessageBox::Ok)->click(); // the winner or a tie
            }
            return;
        }
        if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
            if (m_state == QLatin1String("prompt")) {
                ready();
            } else {
                prompt->setTextValue(QStringLiteral("Tester"));
                prompt->accept();
            }
            return;
        }
        if (modal && modal->objectName() == QLatin1String("frmHighscore")) {
            if (m_state == QLatin1String("highscore"))
                ready();
            return;
        }
        frmQuendo* w = shownMainWindow();
        if (!w || modal || busy())
            return;
        if (m_state == QLatin1String("idle")) {
            ready();
        } else if (m_state == QLatin1String("miss")) {
            if (m_missShown) {
                ready();
                return;
            }
            const auto [a, b] = missingPair(openPieces(w));
            if (!a)
                return;
            later([this, a = a, b = b] {
                click(a);
                m_missShown = true; // from the second click on, the miss is on display for its time
                click(b);
            });
        } else {
            // One pair a call, until the end of the game asks something.
            if (const auto [a, b] = matchingPair(openPieces(w)); a)
                tryPieces(a, b);
        }
    }

    QString m_state;
    QTimer m_tick;
    bool m_ready = false;
    bool m_missShown = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication();
    Driver driver(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    return Main(app);
}
