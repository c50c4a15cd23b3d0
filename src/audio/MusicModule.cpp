// SPDX-License-Identifier: GPL-3.0-or-later
// The music module's entry, looked up by name once the module is loaded.

#include "audio/FluidSequencer.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT quendo::Sequencer* quendo_make_music()
{
    return new quendo::FluidSequencer(quendo::FluidSequencer::Output::Automatic);
}
