// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's tests share: a clock whose waits end at once, and
// the user's picture files that make a board without built-in pictures.

#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <functional>

namespace quendo::test {

// Waits end at once and move the fake time on; `during` runs inside the next
// wait; each wait is written to `log` when one is given.
class FakeClock : public GameClock {
public:
    explicit FakeClock(QStringList* log = nullptr) : log(log) { setGameClock(this); }
    ~FakeClock() override { setGameClock(nullptr); }
    double now() override { return t; }
    void wait(double seconds) override
    {
        if (log)
            *log << QStringLiteral("wait %1").arg(seconds);
        t += seconds;
        if (during) {
            auto f = std::move(during);
            during = nullptr;
            f();
        }
    }
    double t = 5000;
    std::function<void()> during;
    QStringList* log;
};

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
}

} // namespace quendo::test
