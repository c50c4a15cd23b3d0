// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameClock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>

namespace quendo {

namespace {

// A single-shot precise timer; a timer that fires a little early waits again
// for the rest, so a try never shows for less than its display time.
class QtWaitTimer : public WaitTimer {
public:
    explicit QtWaitTimer(GameClock& clock) : m_clock(clock)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fired(); });
    }
    void start(double seconds, std::function<void()> done) override
    {
        m_done = std::move(done);
        m_end = m_clock.now() + std::max(0.0, seconds);
        arm(seconds);
    }
    void stop() override
    {
        m_timer.stop();
        m_done = nullptr;
    }
    bool isActive() const override { return m_timer.isActive(); }

private:
    void arm(double seconds) { m_timer.start(static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0))); }
    void fired()
    {
        const double left = m_end - m_clock.now();
        if (left > 0) {
            arm(left);
            return;
        }
        // The step may start the next wait; it gets a fresh callback.
        auto done = std::move(m_done);
        m_done = nullptr;
        if (done)
            done();
    }

    GameClock& m_clock;
    QTimer m_timer;
    std::function<void()> m_done;
    double m_end = 0;
};

class SteadyClock : public GameClock {
public:
    SteadyClock() { m_started.start(); }
    double now() override { return m_started.nsecsElapsed() / 1e9; }
    std::unique_ptr<WaitTimer> newTimer() override { return std::make_unique<QtWaitTimer>(*this); }

private:
    QElapsedTimer m_started;
};

SteadyClock& realClock()
{
    static SteadyClock clock;
    return clock;
}

GameClock* g_clock = nullptr;

} // namespace

GameClock& gameClock() { return g_clock ? *g_clock : realClock(); }
void setGameClock(GameClock* clock) { g_clock = clock; }

void TryTimer::start(double seconds, std::function<void()> done)
{
    // One timer per clock: a step run by the timer may start the next wait on it.
    if (!m_timer || m_owner != &gameClock()) {
        stop();
        m_owner = &gameClock();
        m_timer = m_owner->newTimer();
    }
    m_timer->start(seconds, std::move(done));
}

void TryTimer::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool TryTimer::isActive() const { return m_timer && m_timer->isActive(); }

} // namespace quendo
