// SPDX-License-Identifier: GPL-3.0-or-later
// The invitation link's fragment (never sent to a server):
//   #room=ROOMJID&host=HOSTJID&ws=WSURL&token=TOKEN[&anon=ANONDOMAIN]
// each value percent-encoded. Nothing, with why, for a fragment that is not
// a whole invitation.

const JID = /^[^\s@/<>"'&]+@[^\s@/<>"'&]+$/;

export function parseLink(fragment) {
  const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  const values = {};
  for (const part of text.split('&')) {
    const eq = part.indexOf('=');
    if (eq <= 0) continue;
    try {
      values[part.slice(0, eq)] = decodeURIComponent(part.slice(eq + 1));
    } catch {
      return { why: 'a value is not percent-encoded' };
    }
  }
  const { room, host, ws, token, anon } = values;
  if (!room || !JID.test(room)) return { why: 'no room' };
  if (!host || !JID.test(host)) return { why: 'no host' };
  if (!token || token.length > 200 || /[\s<>"'&]/.test(token)) return { why: 'no token' };
  let url;
  try {
    url = new URL(ws);
  } catch {
    return { why: 'no WebSocket address' };
  }
  if (url.protocol !== 'ws:' && url.protocol !== 'wss:') return { why: 'no WebSocket address' };
  const domain = anon && /^[^\s@/<>"'&]+$/.test(anon) ? anon : url.hostname;
  return { link: { room: room.toLowerCase(), host: host.toLowerCase(), ws: url.href, token, anon: domain } };
}

export function linkText(pageUrl, { room, host, ws, token, anon }) {
  const e = encodeURIComponent;
  return `${pageUrl}#room=${e(room)}&host=${e(host)}&ws=${e(ws)}&token=${e(token)}${anon ? `&anon=${e(anon)}` : ''}`;
}
