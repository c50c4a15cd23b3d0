// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers see of the board: the surface is a list whose focused
// item is the keyboard's piece, and each piece is a button that can be
// pressed (through the same press as a click) and says its place and state.

#include <QString>

class QWidget;

namespace quendo {

// Installs the interfaces of the board's pieces and surface; once is enough.
void installBoardAccessibility();

// Tells screen readers that a control's name changed (also when the new text
// is the same, so a repeated count is read again).
void announceName(QWidget* w, const QString& text);
void announceDescription(QWidget* w, const QString& text);

} // namespace quendo
