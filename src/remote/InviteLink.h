// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link that seats someone with a browser (docs/REMOTE.md, "A seat by
// link"): the page's address, and in its fragment, which no browser sends
// to any server, the room, the host, the server's WebSocket address, the
// seat's token and the server's guest domain for anonymous log-in.

#include <QString>
#include <optional>

namespace quendo::remote {

// Where the page and the WebSocket are; empty parts take their defaults.
struct LinkPlaces {
    QString pageUrl; // default https://DOMAIN:5281/quendo/
    QString webSocketUrl; // default wss://DOMAIN:5281/xmpp-websocket
    QString guestDomain; // default none: the page asks for an account
};

// The places for an account (user@domain) on server ("HOST[:PORT]", empty:
// the address's domain): DOMAIN is the server's host, else the address's domain.
LinkPlaces linkPlacesFor(const QString& accountJid, const QString& server, const LinkPlaces& given);

struct InviteLink {
    QString pageUrl;
    QString room; // bare
    QString host; // bare
    QString webSocketUrl;
    QString token;
    QString guestDomain; // may be empty
    friend bool operator==(const InviteLink&, const InviteLink&) = default;
};

// PAGEURL#room=…&host=…&ws=…&token=…[&anon=…], the values percent-encoded.
QString inviteLinkText(const InviteLink& link);
// A link's parts again; nothing when a part is missing or unknown.
std::optional<InviteLink> parseInviteLink(const QString& text);

} // namespace quendo::remote
