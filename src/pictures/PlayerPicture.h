// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture a player is shown with: a card of a built-in theme, or a
// picture of their own. One of their own that cannot be read (gone, damaged,
// hostile) gives a built-in one instead: the player keeps a face.

#include <QImage>
#include <QString>

namespace quendo {

// The built-in picture that stands in for one that cannot be read.
QString fallbackPlayerPicture();

// The player's picture at `scale` (1, or 2 for dense screens), at most
// maxSide pixels on its longer side; nothing for a player without one.
QImage playerPicture(const QString& picture, int maxSide, int scale = 1);

} // namespace quendo
