// SPDX-License-Identifier: GPL-3.0-or-later
// The few stanzas this page needs, over XMPP on a WebSocket (strophe.js):
// logging in (anonymously, or with the person's own account), the seat
// request to the host, the host's answer and invitation, the room's
// presence and its game messages.

import { $msg, $pres, Strophe } from 'strophe.js';
import { GAME_NS } from './payload.js';

const MUC = 'http://jabber.org/protocol/muc';
const MUC_USER = 'http://jabber.org/protocol/muc#user';
const CONFERENCE = 'jabber:x:conference';
const DELAY = 'urn:xmpp:delay';

export const bare = (jid) => (jid || '').split('/')[0].toLowerCase();
const child = (el, name, ns) => Array.from(el.children).find((c) => c.localName === name && c.namespaceURI === ns);

export class XmppLink {
  // on: {status(state, condition), answer(result), invited(room), occupant(nick, realBare, present, self),
  //      payload(nick, text)}
  constructor(on) {
    this.on = on;
    this.conn = null;
  }

  get jid() {
    return this.conn?.jid ?? '';
  }

  connect(ws, jid, password) {
    this.close();
    const conn = new Strophe.Connection(ws, { protocol: ws.startsWith('wss:') ? 'wss' : 'ws' });
    this.conn = conn;
    conn.addHandler((el) => this.message(el), null, 'message');
    conn.addHandler((el) => this.presence(el), null, 'presence');
    conn.connect(jid, password, (status, condition) => {
      if (this.conn !== conn) return;
      const S = Strophe.Status;
      const name = { [S.CONNECTED]: 'online', [S.AUTHFAIL]: 'authfail', [S.CONNFAIL]: 'connfail',
        [S.DISCONNECTED]: 'offline', [S.ERROR]: 'error' }[status];
      // Available, so that what is sent to the bare address reaches us.
      if (status === S.CONNECTED) conn.send($pres());
      if (name) this.on.status(name, condition);
    });
  }

  close() {
    const conn = this.conn;
    this.conn = null;
    if (conn) {
      try {
        conn.disconnect('leaving');
      } catch { /* already closed */ }
    }
  }

  askSeat(host, token, name) {
    this.conn?.send($msg({ to: host, type: 'chat' }).c('seat', { xmlns: GAME_NS, token, name }));
  }

  joinRoom(room, nick, name) {
    this.conn?.send($pres({ to: `${room}/${nick}` })
      .c('x', { xmlns: MUC }).c('history', { maxstanzas: '0' }).up().up()
      .c('hello', { xmlns: GAME_NS, name }));
  }

  leaveRoom(room, nick) {
    this.conn?.send($pres({ to: `${room}/${nick}`, type: 'unavailable' }));
  }

  sendToRoom(room, payloadText) {
    const el = new DOMParser().parseFromString(payloadText, 'text/xml').documentElement;
    this.conn?.send($msg({ to: room, type: 'groupchat' }).cnode(el));
  }

  message(el) {
    const from = el.getAttribute('from') || '';
    const type = el.getAttribute('type') || 'normal';
    if (type === 'groupchat') {
      const game = child(el, 'game', GAME_NS);
      // History carries a delay stamp: only what happens now counts.
      if (game && !child(el, 'delay', DELAY)) {
        const slash = from.indexOf('/');
        if (slash > 0) this.on.payload(bare(from), from.slice(slash + 1), new XMLSerializer().serializeToString(game));
      }
      return true;
    }
    const answer = child(el, 'seat-answer', GAME_NS);
    if (answer) this.on.answer(bare(from), answer.getAttribute('result') || '');
    const direct = child(el, 'x', CONFERENCE);
    if (direct?.getAttribute('jid')) this.on.invited(bare(from), bare(direct.getAttribute('jid')));
    const mediated = child(el, 'x', MUC_USER);
    const invite = mediated && child(mediated, 'invite', MUC_USER);
    if (invite) this.on.invited(bare(invite.getAttribute('from')), bare(from));
    return true;
  }

  presence(el) {
    const from = el.getAttribute('from') || '';
    const slash = from.indexOf('/');
    const x = child(el, 'x', MUC_USER);
    if (slash < 0 || !x) return true;
    const item = child(x, 'item', MUC_USER);
    const self = Array.from(x.children).some((c) => c.localName === 'status' && c.getAttribute('code') === '110');
    const present = el.getAttribute('type') !== 'unavailable';
    if (el.getAttribute('type') === 'error') {
      this.on.occupant(bare(from), from.slice(slash + 1), '', false, self, true);
      return true;
    }
    this.on.occupant(bare(from), from.slice(slash + 1), bare(item?.getAttribute('jid')), present, self, false);
    return true;
  }
}
