// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time for the game: a monotonic clock for the one-player clock, and timers
// that end the waits of a try (a miss stays up for the display time, a found
// pair leaves the board). The window stays live while a timer runs; nothing
// waits inside a nested event loop. Tests install a fake clock whose timers
// end at once.

#include <functional>
#include <memory>

namespace quendo {

// One wait at a time: `done` runs once, `seconds` after start, unless the
// timer is stopped or started anew first.
class WaitTimer {
public:
    virtual ~WaitTimer() = default;
    virtual void start(double seconds, std::function<void()> done) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class GameClock {
public:
    virtual ~GameClock() = default;
    // Seconds on a clock that never jumps (no midnight, no daylight saving).
    virtual double now() = 0;
    virtual std::unique_ptr<WaitTimer> newTimer() = 0;
};

GameClock& gameClock();
void setGameClock(GameClock* clock); // nullptr restores the real one

// A timer that asks whichever clock is installed when it starts, so a test's
// fake clock also drives a window made before it.
class TryTimer : public WaitTimer {
public:
    void start(double seconds, std::function<void()> done) override;
    void stop() override;
    bool isActive() const override;

private:
    GameClock* m_owner = nullptr;
    std::unique_ptr<WaitTimer> m_timer;
};

} // namespace quendo
