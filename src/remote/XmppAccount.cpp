// SPDX-License-Identifier: GPL-3.0-or-later
// The account and server helpers of XmppLink.h, apart from the link itself:
// the network module uses them too, without the link's own code.
#include "remote/XmppLink.h"

#include <algorithm>

namespace quendo::remote {

// Server text that does not parse is dropped, not reported: host stays empty and port 0, the same
// as giving no server at all.
XmppAccount accountOf(const QString& jid, const QString& password, const QString& server)
{
    XmppAccount a{jid, password, QString(), 0};
    if (!server.trimmed().isEmpty() && !parseServer(server, &a.host, &a.port)) {
        a.host.clear();
        a.port = 0;
    }
    return a;
}

bool parseServer(const QString& text, QString* host, quint16* port)
{
    QString h = text.trimmed();
    QString p;
    // Brackets hold an IPv6 literal whose colons would break the port split; after ']' only
    // nothing or ':port' is allowed, e.g. "[::1]:5223" gives ::1 and 5223.
    if (h.startsWith(QLatin1Char('['))) {
        const qsizetype close = h.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        p = h.mid(close + 1);
        h = h.mid(1, close - 1);
        if (!p.isEmpty() && !p.startsWith(QLatin1Char(':')))
            return false;
        p = p.mid(1);
    } else if (h.count(QLatin1Char(':')) == 1) {
        p = h.section(QLatin1Char(':'), 1);
        h = h.section(QLatin1Char(':'), 0, 0);
    } else if (h.contains(QLatin1Char(':'))) {
        return false;
    }
    if (h.isEmpty() || h.contains(QLatin1Char(' ')) || h.contains(QLatin1Char('/')))
        return false;
    // 5222 is the usual XMPP client port, used when no port is given; "host:" and "[::1]:" get it
    // too.
    quint16 number = 5222;
    if (!p.isEmpty()) {
        bool ok = false;
        const uint value = p.toUInt(&ok);
        // Non-digits, 0 and anything above 65535 are refused; host and port are written only on
        // success.
        if (!ok || value == 0 || value > 65535)
            return false;
        number = quint16(value);
    }
    *host = h;
    *port = number;
    return true;
}

bool isLoopbackHost(const QString& host)
{
    const QString h = host.toLower();
    if (h == QLatin1String("localhost") || h == QLatin1String("::1"))
        return true;
    const QStringList parts = h.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts[0] != QLatin1String("127"))
        return false;
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        bool ok = false;
        // toUInt fails on an empty part, so "127..0.1" is refused.
        return part.toUInt(&ok) <= 255 && ok;
    });
}

} // namespace quendo::remote
