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
#include <functional>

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
// is written to `log` when one is given.
class FakeClock : public GameClock {
public:
    explicit FakeClock(QStringList* log = nullptr) : log(log) { setGameClock(this); }
    ~FakeClock() override { setGameClock(nullptr); }
    double now() override { return t; }
    std::unique_ptr<WaitTimer> newTimer() override { return std::make_unique<Timer>(*this); }
    double t = 5000;
    std::function<void()> during;
    QStringList* log;

private:
    class Timer : public WaitTimer {
    public:
        explicit Timer(FakeClock& clock) : m_clock(clock) { }
        void start(double seconds, std::function<void()> done) override
        {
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
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

    private:
        FakeClock& m_clock;
        bool m_active = false;
        int m_starts = 0;
    };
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
