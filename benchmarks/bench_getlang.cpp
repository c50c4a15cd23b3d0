// SPDX-License-Identifier: GPL-3.0-or-later
// How long one text lookup takes: the language file is read anew every time,
// which is fine as long as a lookup stays well below 0.1 ms.

#include "game/GameState.h"
#include "language/Lang.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    auto& s = quendo::program();
    s.LangFiles[0] = QStringLiteral(QUENDO_LANG_DIR "/deutsch.lng");
    s.LangIndex = 0;
    const int keys[] = {102, 110, 121, 125, 164};
    qsizetype total = 0;
    for (int i = 0; i < 200; ++i) // warm the file cache
        total += quendo::GetLang(keys[i % 5]).size();
    const int rounds = 20000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        total += quendo::GetLang(keys[i % 5]).size();
    const double us = t.nsecsElapsed() / 1000.0 / rounds;
    std::printf("GetLang: %.1f us per lookup over %d lookups (%lld characters)\n", us, rounds,
                static_cast<long long>(total));
    return 0;
}
