// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card's recording in Ogg (Vorbis or Opus) decoded to the samples the game
// plays. The work is the module quendo_ogg (libvorbisfile, libopusfile),
// loaded the first time an Ogg recording is played; a recording it cannot
// decode, damaged or hostile, gives nothing and the voice says the word.

#include <QByteArray>
#include <QStringList>

namespace quendo::sets {

// The longest a recording is decoded: beyond any word, so a file that claims
// hours costs no more than this.
inline constexpr int kMaxDecodedSeconds = 10;

// Mono signed 16-bit samples and their rate; false for anything but a
// sounding Ogg Vorbis or Opus stream (or without the module).
bool decodeOggVoice(const QByteArray& ogg, QByteArray& samples, int& rate);

// Where the module is looked for (tests: the build's folder); by default beside
// the executable, then in the installed modules' folder.
void setOggModuleDirs(const QStringList& dirs);

} // namespace quendo::sets
