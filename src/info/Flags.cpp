// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/Flags.h"

namespace quendo {

QPixmap flagPixmap(int index) { return QPixmap(QStringLiteral(":/pictures/flag_%1.png").arg(index)); }

} // namespace quendo
