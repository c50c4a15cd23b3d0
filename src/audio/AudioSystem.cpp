// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioSystem.h"

#include "audio/AudioLog.h"
#include "audio/AudioWavePlayer.h"
#include "audio/EspeakSpeaker.h"
#include "audio/FluidSequencer.h"
#include "game/Sound.h"
#include "game/Speech.h"

namespace quendo {

AudioSystem::AudioSystem()
{
    installAudioMessageFilter();
    m_effects = std::make_unique<AudioWavePlayer>();
    m_music = std::make_unique<FluidSequencer>(FluidSequencer::Output::Automatic);
    FluidSequencer* music = m_music.get();
    m_effects->onVoice = [music](double seconds) { music->duck(seconds); };
    setWavePlayer(m_effects.get());
    setSequencer(m_music.get());
    m_speech = std::make_unique<EspeakSpeaker>();
    setSpeaker(m_speech.get());
}

AudioSystem::~AudioSystem()
{
    setSpeaker(nullptr);
    m_speech.reset();
    setSequencer(nullptr);
    setWavePlayer(nullptr);
}

} // namespace quendo
