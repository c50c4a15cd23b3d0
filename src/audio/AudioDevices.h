// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the sound modules, loaded at run time so that the program
// itself links neither Qt Multimedia nor FluidSynth nor espeak-ng:
// "quendo_sound" makes the effects player, "quendo_music" the music device
// (silent ones without a sound device), "quendo_speech" the speaker, which
// plays its words through the output it is given. The caller owns what they make.

#include <QByteArray>

namespace quendo {

class WavePlayer;
class Sequencer;
class Speaker;

using MakeEffects = WavePlayer* (*)();
using MakeMusic = Sequencer* (*)();
inline constexpr char kMakeEffects[] = "quendo_make_effects";
inline constexpr char kMakeMusic[] = "quendo_make_music";
using MakeSpeaker = Speaker* (*)(void (*output)(const QByteArray& samples, int sampleRate));
inline constexpr char kMakeSpeaker[] = "quendo_make_speaker";

} // namespace quendo
