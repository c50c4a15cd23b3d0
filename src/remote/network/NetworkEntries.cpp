// SPDX-License-Identifier: GPL-3.0-or-later
// The network module's entries, looked up by name once the module is loaded.

#include "remote/network/KeychainStore.h"
#include "remote/network/StropheLink.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT quendo::remote::XmppEngine* quendo_make_xmpp_engine(quendo::remote::XmppEvents* events)
{
    return new quendo::remote::StropheLink(*events);
}

extern "C" Q_DECL_EXPORT quendo::remote::SecretEngine* quendo_make_secret_engine(quendo::remote::SecretEvents* events)
{
    return new quendo::remote::KeychainStore(*events);
}
