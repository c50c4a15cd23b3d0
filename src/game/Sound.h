// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of sound: PlayWave(id) for the effects 101..123. The
// audio folder installs the real player; tests install a recorder.

#include <QByteArray>

namespace quendo {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void PlayWave(int id) = 0;
    // A spoken word: mono signed 16-bit samples at `sampleRate`. It cuts off
    // an effect like any other sound; players without a voice stay silent.
    virtual void playVoice(const QByteArray& samples, int sampleRate)
    {
        (void)samples;
        (void)sampleRate;
    }
};

// Plays an effect through the installed player; silent when none is installed.
// Callers test SoundOn first.
void PlayWave(int id);
void setWavePlayer(WavePlayer* player);
// A spoken word through the installed player, whatever the effects' switch
// (the word is the card's face).
void PlayVoice(const QByteArray& samples, int sampleRate);

} // namespace quendo
