// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The QR code of an invitation's link, as modules: libqrencode in the
// network module makes it, so the program maps it only once it goes online.
// playwith/QrPicture draws it.

#include <QByteArray>
#include <QString>

namespace quendo::remote {

struct QrCode {
    int width = 0; // modules a side; 0: none (no module, or the text too long)
    QByteArray modules; // width x width, row by row, 1 dark
    bool dark(int x, int y) const { return modules.at(qsizetype(y) * width + x) != 0; }
};

// The code of text (UTF-8), or an empty one with why.
QrCode qrCodeOf(const QString& text, QString* why = nullptr);

} // namespace quendo::remote
