// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/QrCode.h"

#include "remote/NetworkModule.h"


namespace quendo::remote {

// Returns an empty QrCode (width 0) on failure and sets why only when the caller passed a pointer.
QrCode qrCodeOf(const QString& text, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return QrCode{};
    };
    const EncodeQr encode = networkModule().encodeQr;
    if (!encode)
        return fail(QStringLiteral("no QR code without the network module: ") + networkModule().problem);
    // The largest code (version 40) has 177 modules a side.
    QByteArray modules(177 * 177, '\0');
    // The encoder writes one byte per module into the buffer, row by row, and returns the width. A
    // result of 0 or less means the text did not fit.
    const int width = encode(text.toUtf8().constData(), reinterpret_cast<unsigned char*>(modules.data()),
                             int(modules.size()));
    if (width <= 0)
        return fail(QStringLiteral("the text is too long for a QR code"));
    // The buffer is cut to width squared so that QrCode::dark's indexing holds. For example, width
    // 25 leaves 625 bytes.
    modules.truncate(qsizetype(width) * width);
    return QrCode{width, modules};
}

} // namespace quendo::remote
