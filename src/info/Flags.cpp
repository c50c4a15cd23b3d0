// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/Flags.h"

#include "pictures/PictureFile.h"

namespace quendo {

QPixmap flagPixmap(int index, int scale)
{
    return builtInPixmap(QStringLiteral(":/pictures/flag_%1.png").arg(index), scale);
}

} // namespace quendo
