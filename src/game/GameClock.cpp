// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameClock.h"

#include "errors/Procedure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace quendo {

namespace {

class EventLoopClock : public GameClock {
public:
    EventLoopClock() { m_started.start(); }

    double now() override { return m_started.nsecsElapsed() / 1e9; }

    void wait(double seconds) override
    {
        if (!(seconds > 0))
            return;
        const double end = now() + seconds;
        // A timer may fire a little early; wait again for the rest.
        for (double left = seconds; left > 0; left = end - now()) {
            QEventLoop loop;
            QTimer timer;
            timer.setSingleShot(true);
            timer.setTimerType(Qt::PreciseTimer);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            timer.start(static_cast<int>(std::ceil(left * 1000.0)));
            // Ends early only when the application quits.
            if (loop.exec() != 0 || QCoreApplication::closingDown())
                return;
            if (timer.isActive())
                return;
        }
    }

private:
    QElapsedTimer m_started;
};

EventLoopClock& realClock()
{
    static EventLoopClock clock;
    return clock;
}

GameClock* g_clock = nullptr;

} // namespace

GameClock& gameClock() { return g_clock ? *g_clock : realClock(); }
void setGameClock(GameClock* clock) { g_clock = clock; }

void Verzoegerung(double seconds)
{
    Procedure p{QStringLiteral("Allgemein"), QStringLiteral("Verzoegerung")};
    p.run([&] { gameClock().wait(seconds); });
}

} // namespace quendo
