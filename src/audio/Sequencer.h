// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music device: one piece at a time, opened from a MIDI file. Length and
// position share one unit (milliseconds at the piece's tempo).

#include <QString>
#include <optional>

namespace quendo {

class Sequencer {
public:
    virtual ~Sequencer() = default;
    // Opens the file. Fails, leaving the open piece as it was, while a piece
    // is open; fails too when the file is no playable MIDI file.
    virtual bool open(const QString& path) = 0;
    // Starts from the current position. A playing piece goes on, a piece at
    // its end stays silent, without an open piece nothing happens.
    virtual void play() = 0;
    // Stops and closes; harmless when nothing is open.
    virtual void close() = 0;
    // Nothing while no piece is open.
    virtual std::optional<qint64> length() const = 0;
    virtual std::optional<qint64> position() const = 0;
    // The music plays lower for so many seconds from now (a word is spoken
    // over it); devices without a mix of their own ignore it.
    virtual void duck(double seconds) { (void)seconds; }
};

// The device the main window's music uses. Until the program installs the
// synthesizer, a device that opens nothing: no music, no sound, no threads.
Sequencer& sequencer();
void setSequencer(Sequencer* device); // nullptr restores the silent one

} // namespace quendo
