// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioSystem.h"

#include "audio/AudioLog.h"
#include "audio/AudioWavePlayer.h"
#include "audio/FluidSequencer.h"
#include "game/Sound.h"

namespace quendo {

AudioSystem::AudioSystem()
{
    installAudioMessageFilter();
    m_effects = std::make_unique<AudioWavePlayer>();
    m_music = std::make_unique<FluidSequencer>(FluidSequencer::Output::Automatic);
    setWavePlayer(m_effects.get());
    setSequencer(m_music.get());
}

AudioSystem::~AudioSystem()
{
    setSequencer(nullptr);
    setWavePlayer(nullptr);
}

} // namespace quendo
