// SPDX-License-Identifier: GPL-3.0-or-later
// The effects module's entries, looked up by name once the module is loaded.

#include "audio/AudioWavePlayer.h"
#include "audio/QtMicrophone.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT quendo::WavePlayer* quendo_make_effects()
{
    return new quendo::AudioWavePlayer;
}

extern "C" Q_DECL_EXPORT quendo::Microphone* quendo_make_microphone()
{
    return new quendo::QtMicrophone;
}
