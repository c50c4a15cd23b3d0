// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of sound: PlayWave(id) for the effects 101..122. The
// audio folder installs the real player; tests install a recorder.

namespace quendo {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void PlayWave(int id) = 0;
};

// Plays an effect through the installed player; silent when none is installed.
// Callers test SoundOn first.
void PlayWave(int id);
void setWavePlayer(WavePlayer* player);

} // namespace quendo
