// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Sound.h"

namespace quendo {

namespace {
// Null until setWavePlayer runs; both forwarding functions then do nothing.
WavePlayer* g_player = nullptr;
}

void PlayWave(int id)
{
    if (g_player)
        g_player->PlayWave(id);
}

void PlayVoice(const QByteArray& samples, int sampleRate)
{
    if (g_player)
        g_player->playVoice(samples, sampleRate);
}

// Stores the raw pointer without taking ownership; nullptr makes both functions silent again.
void setWavePlayer(WavePlayer* player) { g_player = player; }

} // namespace quendo
