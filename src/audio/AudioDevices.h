// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the two sound modules, loaded at run time so that the
// program itself links neither Qt Multimedia nor FluidSynth: "quendo_sound"
// makes the effects player, "quendo_music" the music device (silent ones
// without a sound device). The caller owns what they make.

namespace quendo {

class WavePlayer;
class Sequencer;

using MakeEffects = WavePlayer* (*)();
using MakeMusic = Sequencer* (*)();
inline constexpr char kMakeEffects[] = "quendo_make_effects";
inline constexpr char kMakeMusic[] = "quendo_make_music";

} // namespace quendo
