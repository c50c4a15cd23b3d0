// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's tests share: a clock whose waits end at once, a log
// of the sounds played, a piece's motif as text, and the user's picture files
// that make a board without built-in pictures.

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "game/Themes.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

namespace quendo::test {

// Every sound played, by its number, into the test's log.
class LoggingWaves : public WavePlayer {
public:
    explicit LoggingWaves(QStringList& log) : log(log) { setWavePlayer(this); }
    ~LoggingWaves() override { setWavePlayer(nullptr); }
    void PlayWave(int id) override { log << QString::number(id); }
    QStringList& log;
};

// A try's waits end at once and move the fake time on; `during` runs inside
// the next wait, before it ends (a wait stopped there never ends); each wait
// is written to `log` when one is given. Queued (`queued`), a wait ends only
// when the test moves the time on to it (runNext), so timers that start
// again at every end (a switch's scan) take turns with the game's own.
class FakeClock : public GameClock {
public:
    explicit FakeClock(QStringList* log = nullptr) : log(log) { setGameClock(this); }
    ~FakeClock() override { setGameClock(nullptr); }
    double now() override { return t; }
    std::unique_ptr<WaitTimer> newTimer() override { return std::make_unique<Timer>(*this); }
    double t = 5000;
    std::function<void()> during;
    QStringList* log;
    bool queued = false;

    // Queued: the earliest wait ends, the time moved on to its end; false when none runs.
    bool runNext()
    {
        Timer* first = nullptr;
        for (Timer* w : m_pending)
            if (!first || w->m_due < first->m_due || (w->m_due == first->m_due && w->m_order < first->m_order))
                first = w;
        if (!first)
            return false;
        t = std::max(t, first->m_due);
        first->end();
        return true;
    }

private:
    class Timer : public WaitTimer {
    public:
        explicit Timer(FakeClock& clock) : m_clock(clock) { }
        ~Timer() override { unqueue(); }
        void start(double seconds, std::function<void()> done) override
        {
            if (m_clock.queued) {
                unqueue();
                m_active = true;
                m_due = m_clock.t + seconds;
                m_order = ++m_clock.m_orders;
                m_done = std::move(done);
                m_clock.m_pending.push_back(this);
                return;
            }
            const int started = ++m_starts;
            m_active = true;
            if (m_clock.log)
                *m_clock.log << QStringLiteral("wait %1").arg(seconds);
            m_clock.t += seconds;
            if (m_clock.during) {
                auto f = std::move(m_clock.during);
                m_clock.during = nullptr;
                f();
            }
            // Neither stopped nor started anew meanwhile: the wait is over.
            if (m_active && started == m_starts) {
                m_active = false;
                done();
            }
        }
        void stop() override
        {
            m_active = false;
            unqueue();
        }
        bool isActive() const override { return m_active; }
        void end()
        {
            unqueue();
            m_active = false;
            // The step may start the next wait; it gets a fresh callback.
            auto done = std::move(m_done);
            m_done = nullptr;
            if (done)
                done();
        }
        double m_due = 0;
        long m_order = 0;

    private:
        void unqueue() { std::erase(m_clock.m_pending, this); }
        FakeClock& m_clock;
        bool m_active = false;
        int m_starts = 0;
        std::function<void()> m_done;
    };
    std::vector<Timer*> m_pending;
    long m_orders = 0;
};

// A piece as the tests compare them: its motif number, "-1" once it was
// found and left face up (found pairs stay).
inline QString motifTag(const Game& g, int i)
{
    const Piece& p = g.piece(i);
    return p.face == Face::Found ? QStringLiteral("-1") : QString::number(p.motif);
}

// Every piece's motifTag, in place order.
inline QStringList motifTags(const Game& g)
{
    QStringList t;
    for (int i = 0; i < g.pieceCount(); ++i)
        t << motifTag(g, i);
    return t;
}

// Theme 99 with a colour strip and a dark green background written into dir,
// the players Ada, Bo, Cy and Di, display time 1 s, found pairs removed, sound on.
inline void useTestGame(const QDir& dir, int players)
{
    ProgramState& s = program();
    s.ThemeNo = kUserTheme;
    s.CsFile = dir.filePath(QStringLiteral("cardset.png"));
    s.BgFile = dir.filePath(QStringLiteral("background.png"));
    QVERIFY(colourStrip().save(s.CsFile));
    QImage bg(64, 48, QImage::Format_RGB32);
    bg.fill(Qt::darkGreen);
    QVERIFY(bg.save(s.BgFile));
    s.NumPlayers = std::int16_t(players);
    s.PlayerNames = {QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy"), QStringLiteral("Di")};
    s.DisplayTime = 1;
    s.RemoveFound = true;
    s.SoundOn = true;
    // The test's player has a history of every run before: no other board size is offered.
    s.Suggestions = false;
}

} // namespace quendo::test
