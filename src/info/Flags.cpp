// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/Flags.h"

#include "pictures/PictureFile.h"

namespace quendo {

// Index 3 gives ":/pictures/flag_3.png", the same path whatever the scale.
QString flagResource(int index) { return QStringLiteral(":/pictures/flag_%1.png").arg(index); }

// The scale passes unchanged to builtInPixmap.
QPixmap flagPixmap(int index, int scale) { return builtInPixmap(flagResource(index), scale); }

} // namespace quendo
