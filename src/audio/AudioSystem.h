// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound for the length of a run: the effects player and the
// music device, installed where the game looks for them.

#include <memory>

namespace quendo {

class AudioWavePlayer;
class FluidSequencer;
class EspeakSpeaker;

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

private:
    std::unique_ptr<AudioWavePlayer> m_effects;
    std::unique_ptr<FluidSequencer> m_music;
    std::unique_ptr<EspeakSpeaker> m_speech; // ended first: it plays through the effects
};

} // namespace quendo
