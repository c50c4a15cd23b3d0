// SPDX-License-Identifier: GPL-3.0-or-later
// A hand-made host for the page's tests: an XMPP client over WebSocket
// (RFC 7395) that logs in, makes a members-only room, answers seat requests,
// invites, deals a sealed board and reveals what it chooses, true or false.
import WebSocket from 'ws';
import { readXml } from '../../src/xml.js';
import { commitment } from '../../src/commitment.js';
import { GAME_NS, parsePayload, serializePayload } from '../../src/payload.js';

const FRAMING = 'urn:ietf:params:xml:ns:xmpp-framing';
const SASL = 'urn:ietf:params:xml:ns:xmpp-sasl';
const BIND = 'urn:ietf:params:xml:ns:xmpp-bind';
const MUC = 'http://jabber.org/protocol/muc';
const MUC_USER = 'http://jabber.org/protocol/muc#user';
const MUC_OWNER = 'http://jabber.org/protocol/muc#owner';
const MUC_ADMIN = 'http://jabber.org/protocol/muc#admin';

export const esc = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
export const attr = (el, name) => el.attributes.find((a) => a.name === name && a.ns === '')?.value;
export const child = (el, name, ns) => el.children.find((c) => c.name === name && (ns === undefined || c.ns === ns));
export const bare = (jid) => (jid || '').split('/')[0].toLowerCase();

export class RawXmpp {
  constructor() {
    this.inbox = [];
    this.waiters = [];
    this.id = 0;
  }

  async connect(url, user, domain, password) {
    this.domain = domain;
    this.ws = new WebSocket(url, 'xmpp');
    this.ws.on('message', (data) => this.frame(String(data)));
    await new Promise((resolve, reject) => { this.ws.once('open', resolve); this.ws.once('error', reject); });
    this.open();
    await this.next((e) => e.name === 'features');
    const token = Buffer.from(`\0${user}\0${password}`).toString('base64');
    this.send(`<auth xmlns="${SASL}" mechanism="PLAIN">${token}</auth>`);
    const result = await this.next((e) => e.ns === SASL && (e.name === 'success' || e.name === 'failure'));
    if (result.name !== 'success') throw new Error(`${user} could not log in`);
    this.open();
    await this.next((e) => e.name === 'features');
    const bound = await this.iq(`<iq type="set" id="ID"><bind xmlns="${BIND}"/></iq>`);
    this.jid = child(child(bound, 'bind', BIND), 'jid').children[0].text;
    this.send('<presence/>');
  }

  open() {
    this.send(`<open xmlns="${FRAMING}" to="${this.domain}" version="1.0"/>`);
  }

  send(text) {
    this.ws.send(text.replace(/^<(iq|message|presence)(?=[\s/>])/, '<$1 xmlns="jabber:client"'));
  }

  close() {
    try {
      this.send(`<close xmlns="${FRAMING}"/>`);
    } catch { /* closed */ }
    this.ws?.close();
  }

  frame(text) {
    let el;
    try {
      el = readXml(text);
    } catch {
      return;
    }
    const w = this.waiters.findIndex((x) => x.match(el));
    if (w >= 0) {
      const [x] = this.waiters.splice(w, 1);
      clearTimeout(x.timer);
      x.resolve(el);
      return;
    }
    this.inbox.push(el);
    this.onStanza?.(el);
  }

  // The next stanza that matches, from what came already or what comes.
  next(match, ms = 30000) {
    const i = this.inbox.findIndex(match);
    if (i >= 0) return Promise.resolve(this.inbox.splice(i, 1)[0]);
    return new Promise((resolve, reject) => {
      const w = { match, resolve };
      w.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        reject(new Error(`no stanza came within ${ms} ms`));
      }, ms);
      this.waiters.push(w);
    });
  }

  async iq(text) {
    const id = `h${++this.id}`;
    this.send(text.replace('id="ID"', `id="${id}"`));
    const r = await this.next((e) => e.name === 'iq' && attr(e, 'id') === id);
    if (attr(r, 'type') !== 'result') throw new Error(`iq ${id} failed`);
    return r;
  }
}

// The host: its room, its seats and its sealed deal.
export class Host extends RawXmpp {
  async makeRoom(room) {
    this.room = room;
    this.send(`<presence to="${room}/host"><x xmlns="${MUC}"><history maxstanzas="0"/></x></presence>`);
    await this.next((e) => e.name === 'presence' && bare(attr(e, 'from')) === room);
    const fields = [['FORM_TYPE', 'http://jabber.org/protocol/muc#roomconfig'], ['muc#roomconfig_membersonly', '1'],
      ['muc#roomconfig_publicroom', '0'], ['muc#roomconfig_persistentroom', '0'], ['muc#roomconfig_whois', 'anyone'],
      ['muc#roomconfig_allowinvites', '0']];
    await this.iq(`<iq type="set" id="ID" to="${room}"><query xmlns="${MUC_OWNER}"><x xmlns="jabber:x:data" type="submit">${fields.map(([v, val]) => `<field var="${v}"><value>${val}</value></field>`).join('')}</x></query></iq>`);
    this.seq = 0;
  }

  // The page's seat request: {from, token, name}.
  async seatRequest() {
    const m = await this.next((e) => e.name === 'message' && child(e, 'seat', GAME_NS));
    const seat = child(m, 'seat', GAME_NS);
    return { from: attr(m, 'from'), token: attr(seat, 'token'), name: attr(seat, 'name') };
  }

  answer(to, result) {
    this.send(`<message to="${esc(to)}" type="chat"><seat-answer xmlns="${GAME_NS}" result="${result}"/></message>`);
  }

  async admit(to) {
    await this.iq(`<iq type="set" id="ID" to="${this.room}"><query xmlns="${MUC_ADMIN}"><item affiliation="member" jid="${esc(bare(to))}"/></query></iq>`);
    this.answer(to, 'ok');
    this.send(`<message to="${esc(bare(to))}"><x xmlns="jabber:x:conference" jid="${this.room}"/></message>`);
  }

  // An occupant's presence: {nick, jid, hello}.
  async entered(jidBare) {
    const p = await this.next((e) => e.name === 'presence' && bare(attr(e, 'from')) === this.room &&
      attr(e, 'type') !== 'unavailable' && bare(attr(child(child(e, 'x', MUC_USER) ?? { children: [] }, 'item', MUC_USER) ?? { attributes: [] }, 'jid')) === jidBare);
    const hello = child(p, 'hello', GAME_NS);
    return { nick: attr(p, 'from').split('/')[1], hello: hello && attr(hello, 'name') };
  }

  async deal({ motifs, seats, theme = 1, wait = 300, remove = true, swap = false, first = 0, game = 'g1' }) {
    this.game = game;
    this.seq = 0;
    this.motifs = [...motifs];
    this.salts = motifs.map(() => crypto.getRandomValues(new Uint8Array(16)));
    this.cards = motifs.map((_, i) => i);
    const commitments = await Promise.all(motifs.map((m, i) => commitment(this.salts[i], i, m)));
    this.log = [];
    this.post({ action: 'deal', rules: { pieces: motifs.length, theme, displayMs: wait, removeFound: remove, swapMisses: swap, first }, seats, commitments });
  }

  post(payload) {
    const text = serializePayload({ game: this.game, seq: ++this.seq, ...payload });
    this.log.push(text);
    this.send(`<message to="${this.room}" type="groupchat">${text}</message>`);
    return text;
  }

  resend() {
    for (const text of this.log) this.send(`<message to="${this.room}" type="groupchat">${text}</message>`);
  }

  reveal(seat, place, motif = this.motifs[place]) {
    return this.post({ action: 'reveal', seat, opening: { place, motif, salt: this.salts[this.cards[place]] } });
  }

  end(places) {
    return this.post({ action: 'end', openings: places.map((p) => ({ place: p, motif: this.motifs[p], salt: this.salts[this.cards[p]] })) });
  }

  // A move request from the room.
  async move(ms = 30000) {
    const m = await this.next((e) => e.name === 'message' && attr(e, 'type') === 'groupchat' && child(e, 'game', GAME_NS) &&
      child(child(e, 'game', GAME_NS), 'move', GAME_NS), ms);
    const g = child(m, 'game', GAME_NS);
    const mv = child(g, 'move', GAME_NS);
    return { seat: Number(attr(mv, 's')), place: Number(attr(mv, 'p')), after: Number(attr(mv, 'after')), seq: Number(attr(g, 'seq')) };
  }
}

export { parsePayload };
