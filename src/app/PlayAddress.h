// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an address of a player (user@server) and a server (host[:port]) may
// look like, checked before anything is sent over the network: the command
// line and the play-with dialog both refuse the rest.

#include <QString>

namespace quendo {

// The longest address taken.
inline constexpr int MaxAddressLength = 96;

// A bare address: a local part of letters, digits and ". _ - +", "@", and a
// domain of dot-separated labels of letters, digits and "-"; no resource
// ("/..."), no blanks, at most MaxAddressLength characters.
bool isBareAddress(const QString& text);

// The name of the address's owner as people read it: its local part.
QString addressName(const QString& bareAddress);

// "host", "host:port" or "[ipv6]:port", port 1..65535: the same reading as the
// network layer's.
bool isServerText(const QString& text);

// A domain name: dot-separated labels of letters, digits and "-".
bool isDomainName(const QString& text);

// Where a page for a browser's guests may be (http or https, a host, no
// fragment, no user) and its server's WebSocket (ws or wss, likewise).
bool isPageUrl(const QString& text);
bool isWebSocketUrl(const QString& text);

} // namespace quendo
