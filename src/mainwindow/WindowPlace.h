// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window goes when it is not full screen: as plain rectangles,
// so a kept place from a larger screen never leaves it out of sight.

#include <QRect>
#include <QSize>

namespace quendo {

// The window's first place: most of the available area, centred, never
// smaller than `minimum` (nor larger than the area).
QRect defaultWindowRect(const QRect& available, QSize minimum);

// A kept window rectangle moved and, where it must be, shrunk into the
// screen's available area; never smaller than `minimum` where the area allows.
QRect windowWithinScreen(const QRect& window, const QRect& available, QSize minimum);

} // namespace quendo
