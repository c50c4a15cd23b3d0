// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio layer's only output: at most one quiet line when there is no
// sound, and a filter that keeps the sound libraries' complaints about a
// missing sound server off the terminal.

#include <QString>

namespace quendo {

// Writes "quendo: <text>" once per run (later calls are dropped).
void audioLog(const QString& text);

// Installs, once, a message handler that swallows Qt Multimedia's warnings
// about an unreachable sound server and passes everything else on.
void installAudioMessageFilter();

} // namespace quendo
