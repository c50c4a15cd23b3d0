// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/InviteLink.h"

#include "app/PlayAddress.h"
#include "remote/XmppLink.h"

#include <QUrl>

namespace quendo::remote {

namespace {

// Every byte except the unreserved ones is percent-encoded, so an '&', '=' or '#' inside a value
// cannot split the fragment.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

LinkPlaces linkPlacesFor(const QString& accountJid, const QString& server, const LinkPlaces& given)
{
    QString host;
    quint16 port = 0;
    // When the server gives no host, the host is taken from the JID: "name@host/res" gives "host".
    if (server.isEmpty() || !parseServer(server, &host, &port))
        host = accountJid.section(QLatin1Char('@'), 1).section(QLatin1Char('/'), 0, 0);
    // A literal IPv6 address needs its brackets in an address.
    const QString domain = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    LinkPlaces p = given;
    // Given addresses are kept; only empty ones get the default on port 5281.
    if (p.pageUrl.isEmpty())
        p.pageUrl = QStringLiteral("https://%1:5281/quendo/").arg(domain);
    if (p.webSocketUrl.isEmpty())
        p.webSocketUrl = QStringLiteral("wss://%1:5281/xmpp-websocket").arg(domain);
    return p;
}

QString inviteLinkText(const InviteLink& link)
{
    // Everything after the '#' is the fragment, with room, host, ws and token always written and
    // anon only when there is a guest domain.
    QString text = link.pageUrl + QStringLiteral("#room=") + encoded(link.room) + QStringLiteral("&host=")
        + encoded(link.host) + QStringLiteral("&ws=") + encoded(link.webSocketUrl) + QStringLiteral("&token=")
        + encoded(link.token);
    if (!link.guestDomain.isEmpty())
        text += QStringLiteral("&anon=") + encoded(link.guestDomain);
    return text;
}

std::optional<InviteLink> parseInviteLink(const QString& text)
{
    // The first '#' splits the page address from the parameters; a text without one is no link.
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return std::nullopt;
    InviteLink link;
    link.pageUrl = text.left(hash);
    bool room = false, host = false, ws = false, token = false;
    for (const QString& pair : text.mid(hash + 1).split(QLatin1Char('&'))) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        // The key is the text before the first '=', and the value is everything after it,
        // percent-decoded.
        const QString value = QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 1).toLatin1());
        // A key seen a second time makes take() fail, so the whole link is rejected.
        auto take = [&](bool& seen, QString& into) {
            if (seen)
                return false;
            seen = true;
            into = value;
            return true;
        };
        // Since values must not be empty, a guest domain already set means anon has been seen.
        bool anon = !link.guestDomain.isEmpty();
        bool ok = key == QLatin1String("room")    ? take(room, link.room)
            : key == QLatin1String("host")        ? take(host, link.host)
            : key == QLatin1String("ws")          ? take(ws, link.webSocketUrl)
            : key == QLatin1String("token")       ? take(token, link.token)
            : key == QLatin1String("anon")        ? take(anon, link.guestDomain)
                                                  : false;
        // An unknown key, a repeated key or an empty value rejects the whole link.
        if (!ok || value.isEmpty())
            return std::nullopt;
    }
    // Room, host, ws and token are all required, and anon is optional; both addresses must also
    // pass their checks.
    if (!room || !host || !ws || !token || !isPageUrl(link.pageUrl) || !isWebSocketUrl(link.webSocketUrl))
        return std::nullopt;
    return link;
}

} // namespace quendo::remote
