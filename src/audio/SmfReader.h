// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a Standard MIDI File far enough to trust it: header, every track's
// events, the tempo map, and so the piece's length in ticks and in time.
// The sequencer refuses a file this reader rejects.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quendo {

struct SmfTrack {
    qint64 endTick = 0;  // tick of the end-of-track event
    int noteOns = 0;     // note-ons with a velocity above 0
    QList<int> channels; // channels that sound notes, 0..15, each once
    QList<int> programs; // program changes, in order
};

struct SmfInfo {
    int format = 0;
    int division = 0;      // ticks per quarter note
    QList<SmfTrack> tracks;
    qint64 lengthTicks = 0; // the last end-of-track of all tracks
    qint64 lengthMs = 0;    // the same, through the tempo map
    QList<QPair<qint64, int>> tempos; // (tick, microseconds per quarter note)
};

// The file's content, or nothing with a reason in *error when it is no valid
// SMF of format 0 or 1 with ticks-per-quarter timing.
std::optional<SmfInfo> readSmf(const QByteArray& bytes, QString* error = nullptr);

// Milliseconds from the start to `tick` under the tempo map.
qint64 ticksToMs(const SmfInfo& info, qint64 tick);

} // namespace quendo
