// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs grow with a large screen like the side panel: above 1024
// pixels every control, font and the dialog itself by the screen's factor,
// never beyond the screen's available area. At 1024 and below, and with
// "BigCards" off, they keep the size of their design.

#include <QSize>

class QWidget;

namespace quendo {

// The factor a dialog of this size grows by: the screen's (width over 1024),
// at most what the available area holds, and never below 1.
double dialogGrowth(int screenWidth, QSize dialog, QSize available);

// Grows the shown-to-be dialog and everything in it by dialogGrowth for its
// screen, and centres it there. A dialog laid out by a layout gets larger
// fonts, margins and spacing and lets its layout size it. With `within`, it
// grows no larger than that either (the window it opens over).
void growWithScreen(QWidget* dialog, QSize within = {});

} // namespace quendo
