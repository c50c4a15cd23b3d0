// SPDX-License-Identifier: GPL-3.0-or-later
// The game's messages (docs/REMOTE.md) as plain values, read with every
// check the desktop's reader makes: size, known elements and attributes
// only, numbers in range, strict base64, exactly one action. A payload is
// taken whole or refused whole with why; nothing of a refused one is used.

import { readXml, XmlError } from './xml.js';

export const GAME_NS = 'urn:x-quendo:game:1';
export const MAX_PAYLOAD_BYTES = 4096;
export const MAX_SEATS = 4;
export const MIN_PIECES = 2;
export const MAX_PIECES = 76;
export const MAX_MOTIF = 38;
export const SALT_BYTES = 16;
export const COMMITMENT_BYTES = 32;
export const MAX_NAME_LENGTH = 32;
export const MAX_JID_LENGTH = 96;
const MAX_GAME_ID = 32;
const MAX_DISPLAY_MS = 60000;
const MAX_THEME = 99;
const MAX_SEQ = 0xffffffff;

const ACTIONS = ['deal', 'move', 'reveal', 'end', 'pause', 'resume', 'stop'];
const REASONS = ['commitment', 'left', 'host', 'other'];

class Refused extends Error {}
const refuse = (why) => { throw new Refused(why); };

const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;
const SPACE = /[\s\u0085]/;

// A name or an address as a seat may carry it.
export function validText(text, longest, spaces) {
  return typeof text === 'string' && text.length > 0 && text.length <= longest && !CONTROL.test(text) &&
    (spaces || !SPACE.test(text));
}

// Standard base64, padding optional but whole when present, nothing else.
export function strictBase64(text) {
  const m = /^([A-Za-z0-9+/]*)(={0,2})$/.exec(text);
  if (!m) return null;
  const body = m[1];
  if (m[2] && (body.length + m[2].length) % 4 !== 0) return null;
  if (body.length % 4 === 1) return null;
  const bytes = [];
  let bits = 0;
  let value = 0;
  for (const ch of body) {
    const v = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'.indexOf(ch);
    value = (value << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push((value >> bits) & 0xff);
    }
  }
  return Uint8Array.from(bytes);
}

export function toBase64(bytes) {
  const a = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  let out = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    out += a[(n >> 18) & 63] + a[(n >> 12) & 63] + (i + 1 < bytes.length ? a[(n >> 6) & 63] : '=') +
      (i + 2 < bytes.length ? a[n & 63] : '=');
  }
  return out;
}

function number(text, low, high) {
  if (typeof text !== 'string' || !/^[0-9]{1,10}$/.test(text)) return null;
  const v = Number(text);
  return v >= low && v <= high ? v : null;
}

const isWhitespace = (child) => child.text !== undefined && /^[ \t\r\n]*$/.test(child.text);

// The element children of a node; text other than white space is refused.
function elements(node) {
  const out = [];
  for (const child of node.children) {
    if (child.text !== undefined) {
      if (!isWhitespace(child)) refuse('text where none belongs');
      continue;
    }
    if (child.ns !== GAME_NS) refuse('an element of another namespace');
    out.push(child);
  }
  return out;
}

function attrs(node, known) {
  const map = new Map();
  for (const a of node.attributes) {
    if (a.ns !== '' || !known.includes(a.name)) refuse(`an unknown attribute ${a.name}`);
    map.set(a.name, a.value);
  }
  return map;
}

function attrNumber(map, name, low, high, required = true) {
  if (!map.has(name)) {
    if (required) refuse(`the attribute ${name} is missing`);
    return undefined;
  }
  const v = number(map.get(name), low, high);
  if (v === null) refuse(`the attribute ${name} is out of range`);
  return v;
}

const attrFlag = (map, name, fallback) => {
  const v = attrNumber(map, name, 0, 1, false);
  return v === undefined ? fallback : v === 1;
};

function empty(node) {
  if (elements(node).length > 0) refuse('an element where none belongs');
}

function opening(node, withSeat) {
  const map = attrs(node, withSeat ? ['s', 'p', 'm', 'salt'] : ['p', 'm', 'salt']);
  const seat = withSeat ? attrNumber(map, 's', 0, MAX_SEATS - 1) : undefined;
  const place = attrNumber(map, 'p', 0, MAX_PIECES - 1);
  const motif = attrNumber(map, 'm', 1, MAX_MOTIF);
  const salt = strictBase64(map.get('salt') ?? '');
  if (!salt || salt.length !== SALT_BYTES) refuse('a salt is malformed');
  empty(node);
  return { seat, opening: { place, motif, salt } };
}

function readDeal(node, p) {
  const map = attrs(node, ['pieces', 'theme', 'wait', 'remove', 'swap', 'first']);
  const first = attrNumber(map, 'first', 0, MAX_SEATS - 1, false) ?? 0;
  p.rules = {
    pieces: attrNumber(map, 'pieces', MIN_PIECES, MAX_PIECES),
    theme: attrNumber(map, 'theme', 1, MAX_THEME),
    displayMs: attrNumber(map, 'wait', 0, MAX_DISPLAY_MS),
    removeFound: attrFlag(map, 'remove', true),
    swapMisses: attrFlag(map, 'swap', false),
    first,
  };
  p.seats = [];
  p.commitments = null;
  for (const child of elements(node)) {
    if (child.name === 'seat') {
      if (p.seats.length === MAX_SEATS) refuse('more than four seats');
      const s = attrs(child, ['jid', 'name', 'computer']);
      const computer = attrFlag(s, 'computer', false);
      p.seats.push({ jid: s.get('jid') ?? '', name: s.get('name') ?? '', computer });
      empty(child);
    } else if (child.name === 'commit' && !p.commitments) {
      attrs(child, []);
      let text = '';
      for (const c of child.children) {
        if (c.text === undefined) refuse('the commitments are malformed');
        text += c.text;
      }
      const all = strictBase64(text.trim());
      if (!all || all.length === 0 || all.length % COMMITMENT_BYTES !== 0) refuse('the commitments are malformed');
      p.commitments = [];
      for (let i = 0; i < all.length; i += COMMITMENT_BYTES) p.commitments.push(all.slice(i, i + COMMITMENT_BYTES));
    } else {
      refuse('an unknown or repeated element in the deal');
    }
  }
  if (!p.commitments) refuse('the deal has no commitments');
}

function readEnd(node, p) {
  attrs(node, []);
  p.openings = [];
  for (const child of elements(node)) {
    if (child.name !== 'open' || p.openings.length === MAX_PIECES)
      refuse('an unknown element or too many openings at the end');
    p.openings.push(opening(child, false).opening);
  }
}

function validGameId(id) {
  return typeof id === 'string' && /^[A-Za-z0-9_-]{1,32}$/.test(id) && id.length <= MAX_GAME_ID;
}

// What one payload may hold, beyond its form.
function validate(p) {
  if (!validGameId(p.game)) refuse("the game's id is missing or malformed");
  switch (p.action) {
    case 'deal': {
      const r = p.rules;
      if (r.pieces % 2 !== 0) refuse('the number of pieces is out of range');
      if (r.displayMs > MAX_DISPLAY_MS) refuse('a rule is out of range');
      if (p.seats.length === 0) refuse('there must be one to four seats');
      if (r.first >= p.seats.length) refuse('the first seat is not one of the seats');
      for (const s of p.seats)
        if (!validText(s.jid, MAX_JID_LENGTH, false) || !validText(s.name, MAX_NAME_LENGTH, true))
          refuse("a seat's address or name is malformed");
      if (p.commitments.length !== r.pieces) refuse('there must be one commitment for every place');
      break;
    }
    case 'end': {
      const places = new Set();
      for (const o of p.openings) {
        if (places.has(o.place)) refuse('a place is opened twice');
        places.add(o.place);
      }
      break;
    }
    default:
      break;
  }
}

function readPayload(root) {
  if (root.ns !== GAME_NS) refuse('an element of another namespace');
  if (root.name !== 'game') refuse('the payload element is not a game');
  const rootAttrs = attrs(root, ['id', 'seq']);
  const p = { game: rootAttrs.get('id') ?? '', seq: attrNumber(rootAttrs, 'seq', 1, MAX_SEQ) };
  const children = elements(root);
  if (children.length === 0) refuse('no action');
  const action = children[0];
  if (!ACTIONS.includes(action.name)) refuse(`an unknown action ${action.name}`);
  p.action = action.name;
  switch (p.action) {
    case 'deal': readDeal(action, p); break;
    case 'move': {
      const m = attrs(action, ['s', 'p', 'after']);
      p.seat = attrNumber(m, 's', 0, MAX_SEATS - 1);
      p.place = attrNumber(m, 'p', 0, MAX_PIECES - 1);
      p.after = attrNumber(m, 'after', 0, MAX_SEQ);
      empty(action);
      break;
    }
    case 'reveal': {
      const { seat, opening: o } = opening(action, true);
      p.seat = seat;
      p.place = o.place;
      p.opening = o;
      break;
    }
    case 'end': readEnd(action, p); break;
    case 'pause':
    case 'stop': {
      const m = attrs(action, ['why']);
      p.reason = 'none';
      if (m.has('why')) {
        if (!REASONS.includes(m.get('why'))) refuse('an unknown reason');
        p.reason = m.get('why');
      }
      empty(action);
      break;
    }
    case 'resume': attrs(action, []); empty(action); break;
  }
  if (children.length > 1) refuse('more than one action');
  validate(p);
  return p;
}

const utf8 = new TextEncoder();

// {payload} or {why}: bytes (Uint8Array) or the text of the game element.
export function parsePayload(input) {
  let text = input;
  let size;
  if (typeof input === 'string') {
    size = utf8.encode(input).length;
  } else {
    size = input.length;
    if (size <= MAX_PAYLOAD_BYTES) {
      try {
        text = new TextDecoder('utf-8', { fatal: true }).decode(input);
      } catch {
        return { why: 'not UTF-8' };
      }
    }
  }
  if (size > MAX_PAYLOAD_BYTES) return { why: `the payload is larger than ${MAX_PAYLOAD_BYTES} bytes` };
  try {
    return { payload: readPayload(readXml(text)) };
  } catch (e) {
    if (e instanceof Refused || e instanceof XmlError) return { why: e.message };
    throw e;
  }
}

const escapeAttr = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;')
  .replace(/\t/g, '&#9;').replace(/\n/g, '&#10;').replace(/\r/g, '&#13;');

// The text of a payload, as the desktop writes it (used by tests and the
// page's own move requests).
export function serializePayload(p) {
  const open = `<game xmlns="${GAME_NS}" id="${escapeAttr(p.game)}" seq="${p.seq}">`;
  const op = (o) => `p="${o.place}" m="${o.motif}" salt="${toBase64(o.salt)}"`;
  let action;
  switch (p.action) {
    case 'deal': {
      const r = p.rules;
      const seats = p.seats.map((s) => `<seat jid="${escapeAttr(s.jid)}" name="${escapeAttr(s.name)}"${s.computer ? ' computer="1"' : ''}/>`).join('');
      const all = new Uint8Array(p.commitments.length * COMMITMENT_BYTES);
      p.commitments.forEach((c, i) => all.set(c, i * COMMITMENT_BYTES));
      action = `<deal pieces="${r.pieces}" theme="${r.theme}" wait="${r.displayMs}" remove="${r.removeFound ? 1 : 0}" swap="${r.swapMisses ? 1 : 0}"${r.first ? ` first="${r.first}"` : ''}>${seats}<commit>${toBase64(all)}</commit></deal>`;
      break;
    }
    case 'move': action = `<move s="${p.seat}" p="${p.place}" after="${p.after}"/>`; break;
    case 'reveal': action = `<reveal s="${p.seat}" ${op(p.opening)}/>`; break;
    case 'end': action = `<end>${p.openings.map((o) => `<open ${op(o)}/>`).join('')}</end>`; break;
    case 'pause':
    case 'stop': action = `<${p.action}${p.reason && p.reason !== 'none' ? ` why="${p.reason}"` : ''}/>`; break;
    case 'resume': action = '<resume/>'; break;
    default: throw new Error(`unknown action ${p.action}`);
  }
  return `${open}${action}</game>`;
}
