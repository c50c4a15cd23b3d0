// SPDX-License-Identifier: GPL-3.0-or-later
// The speech module's entry, looked up by name when spoken words are first needed.

#include "audio/EspeakSpeaker.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT quendo::Speaker* quendo_make_speaker(quendo::VoiceOutput output)
{
    return new quendo::EspeakSpeaker(output);
}
