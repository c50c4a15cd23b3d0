// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time for the game: a monotonic clock for the one-player clock and a wait that
// keeps the window live. The program uses a local event loop with a timer;
// tests install a fake that advances its own time at once.

namespace quendo {

class GameClock {
public:
    virtual ~GameClock() = default;
    // Seconds on a clock that never jumps (no midnight, no daylight saving).
    virtual double now() = 0;
    // Returns after `seconds`, handling the window's events meanwhile without using the processor.
    virtual void wait(double seconds) = 0;
};

GameClock& gameClock();
void setGameClock(GameClock* clock); // nullptr restores the real one

// The clock value as a date-time count of days (StartTime).
inline double clockDays(double seconds) { return seconds / 86400.0; }

// Waits the display time of a try ("Allgemein"); errors go to the reporter.
void Verzoegerung(double seconds);

} // namespace quendo
