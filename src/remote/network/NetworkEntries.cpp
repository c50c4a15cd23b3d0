// SPDX-License-Identifier: GPL-3.0-or-later
// The network module's entries, looked up by name once the module is loaded.

#include "remote/network/KeychainStore.h"
#include "remote/network/StropheLink.h"

#include <QtGlobal>
#include <qrencode.h>

extern "C" Q_DECL_EXPORT quendo::remote::XmppEngine* quendo_make_xmpp_engine(quendo::remote::XmppEvents* events)
{
    return new quendo::remote::StropheLink(*events);
}

extern "C" Q_DECL_EXPORT quendo::remote::SecretEngine* quendo_make_secret_engine(quendo::remote::SecretEvents* events)
{
    return new quendo::remote::KeychainStore(*events);
}

// The QR code of a link: width x width modules, row by row, 1 dark, 0 light;
// 0 when it cannot be made, minus the width when capacity is too small.
extern "C" Q_DECL_EXPORT int quendo_encode_qr(const char* utf8, unsigned char* modules, int capacity)
{
    // Level M: a phone reads it from a screen at an angle, and a link of
    // ~200 characters still fits a size a screen shows well.
    QRcode* code = QRcode_encodeString8bit(utf8, 0, QR_ECLEVEL_M);
    if (!code)
        return 0;
    const int width = code->width;
    if (width * width > capacity) {
        QRcode_free(code);
        return -width;
    }
    for (int i = 0; i < width * width; ++i)
        modules[i] = code->data[i] & 1;
    QRcode_free(code);
    return width;
}
