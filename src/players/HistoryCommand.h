// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's export of a player's history, without a window: the
// CSV written, the number of games on standard output, every row skipped and
// any failure on standard error.

#include <QString>

class QTextStream;

namespace quendo::players {

// The exit status: 0 written, 1 nothing kept for the player or the file not written.
int exportHistoryCommand(const QString& player, const QString& file, QTextStream& out, QTextStream& err);

} // namespace quendo::players
