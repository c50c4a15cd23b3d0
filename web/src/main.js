// SPDX-License-Identifier: GPL-3.0-or-later
// The page: it reads the invitation link, asks for the name to show, logs
// in, asks the host for a seat with the link's token, joins the room it is
// invited to and shows the host's game, whose moves it checks (session.js).
// Everything shown from the network or the person is set as text, never as
// markup.

import { chooseLanguage, fill, LANGUAGES, loadLanguage } from './i18n.js';
import { BOARD_GAP, boardLayout, cellAspect } from './layout.js';
import { parseLink } from './link.js';
import { MAX_NAME_LENGTH, validText } from './payload.js';
import { GuestSession } from './session.js';
import { pick, Sounds } from './sound.js';
import { bare, XmppLink } from './xmpp.js';

const $ = (id) => document.getElementById(id);
const SEAT_MARKS = ['●', '▲', '■', '◆'];
const ANSWER_PATIENCE_MS = 20000;
const HOST_ABSENCE_MS = 30000;
const NOTE_MS = 5000;
const RETRY_SEAT_MS = 3000;

const storage = (() => {
  try {
    return globalThis.localStorage;
  } catch {
    return null;
  }
})();
const sounds = new Sounds(storage);

const state = {
  lang: null, code: 'en', link: null, name: '', account: null, xmpp: null, session: null,
  room: '', nick: '', occupants: new Map(), inRoom: false, joined: false, layout: null, focus: 0,
  reconnectDelay: 1000, timers: {},
};

const t = (id, ...args) => fill(state.lang?.texts[id] ?? '', ...args);
const p = (key, ...args) => fill(state.lang?.page[key] ?? '', ...args);

function later(name, fn, ms) {
  clearTimeout(state.timers[name]);
  state.timers[name] = ms === null ? undefined : setTimeout(fn, ms);
}

function show(section) {
  for (const id of ['join', 'waiting', 'game']) $(id).hidden = id !== section;
}

function say(text) {
  // The same words twice are still said: the region is emptied first.
  const live = $('live');
  live.textContent = '';
  requestAnimationFrame(() => { live.textContent = text; });
}

function note(text, ms = NOTE_MS) {
  $('note').textContent = text;
  $('note').hidden = !text;
  if (text && ms) later('note', () => { $('note').hidden = true; }, ms);
  else later('note', null, null);
}

function waiting(text) {
  $('waitingText').textContent = text;
  show('waiting');
}

function joinError(text) {
  $('joinError').textContent = text;
  show('join');
  $('joinButton').disabled = false;
}

// --- language -------------------------------------------------------------

async function setLanguage(code) {
  state.lang = await loadLanguage(code);
  state.code = code;
  document.documentElement.lang = code;
  try {
    storage?.setItem('quendo.language', code);
  } catch { /* remembered for this visit only */ }
  $('nameLabel').textContent = p('yourName');
  $('joinButton').textContent = p('join');
  $('addressLabel').textContent = p('address');
  $('passwordLabel').textContent = p('password');
  $('muteLabel').textContent = p('sound');
  $('flags').setAttribute('aria-label', p('language'));
  $('board').setAttribute('aria-label', t(405));
  $('players').setAttribute('aria-label', t(436));
  for (const b of $('flags').children) b.setAttribute('aria-pressed', String(b.dataset.code === code));
  if (state.session?.deal) {
    renderPlayers();
    renderCounts();
    for (let i = 0; i < state.session.game.pieces.length; i++) renderCard(i);
  }
}

function makeFlags() {
  for (const l of LANGUAGES) {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.code = l.code;
    b.lang = l.code;
    const img = document.createElement('img');
    img.src = `pictures/flag_${l.flag}.png`;
    img.srcset = `pictures/flag_${l.flag}.png 1x, pictures/flag_${l.flag}@2x.png 2x`;
    img.alt = l.name;
    b.append(img);
    b.addEventListener('click', () => setLanguage(l.code));
    $('flags').append(b);
  }
}

// --- joining --------------------------------------------------------------

function login() {
  const link = state.link;
  state.xmpp.connect(link.ws, state.account?.jid ?? link.anon, state.account?.password ?? null);
}

// What the server says when it has no host for guests at the link's domain.
const NO_GUESTS = ['host-unknown', 'host-gone', 'improper-addressing', 'policy-violation', 'not-authorized'];

function askForAccount() {
  state.xmpp.close();
  $('accountNote').textContent = p('account');
  $('accountFields').hidden = false;
  joinError('');
  $('address').focus();
}

function onStatus(status, condition) {
  console.debug(`status ${status} ${condition ?? ''}`);
  if (status === 'online') {
    state.reconnectDelay = 1000;
    const me = bare(state.xmpp.jid);
    if (!state.session) {
      state.session = new GuestSession({
        host: state.link.host, me, listener: gameEvent,
        send: (text) => state.xmpp.sendToRoom(state.room, text),
      });
    } else {
      state.session.setMe(me);
    }
    state.xmpp.askSeat(state.link.host, state.link.token, state.name);
    if (!state.joined) waiting(p('askingHost'));
    later('answer', () => {
      if (!state.inRoom) joinError(p('noAnswer'));
    }, ANSWER_PATIENCE_MS);
    return;
  }
  if (status === 'authfail' && !state.joined) {
    if (!state.account) askForAccount();
    else {
      state.xmpp.close();
      joinError(p('loginFailed'));
    }
    return;
  }
  if (status === 'connfail' || status === 'offline' || status === 'error') {
    if (!state.joined) {
      if (!state.account && NO_GUESTS.includes(condition)) {
        askForAccount();
        return;
      }
      state.xmpp.close();
      if (!$('join').hidden) return;
      joinError(p('unreachable'));
      return;
    }
    // A phone that slept or lost the network: the game waits, and the page
    // logs in again with the same token for the same seat.
    lostConnection();
  }
}

function lostConnection() {
  if (state.timers.reconnect) return;
  state.inRoom = false;
  state.session?.setOffline(true);
  note(t(726), 0);
  say(t(726));
  const delay = state.reconnectDelay;
  state.reconnectDelay = Math.min(60000, delay * 2);
  state.timers.reconnect = setTimeout(() => {
    state.timers.reconnect = undefined;
    login();
  }, delay);
}

function onAnswer(from, result) {
  if (from !== state.link.host) return;
  later('answer', null, null);
  if (result === 'ok') {
    if (!state.joined) waiting(p('waitingDeal'));
    return;
  }
  // Back after a lost connection: the server may still keep our earlier
  // address in the room for a while, and the seat moves once it has gone.
  if (result === 'used' && state.joined && !state.session?.stopped) {
    later('askAgain', () => state.xmpp.askSeat(state.link.host, state.link.token, state.name), RETRY_SEAT_MS);
    return;
  }
  const sentence = { used: 'used', wrong: 'wrong', expired: 'expired', full: 'full' }[result] ?? 'wrong';
  state.xmpp.close();
  state.joined = false;
  state.session?.game.stop();
  $('stoppedText').textContent = p(sentence);
  $('stopped').hidden = false;
  show(null);
  say(p(sentence));
}

function onInvited(from, room) {
  if (from !== state.link.host) return;
  // The host moved the game to a new room (its server restarted): follow it.
  if (state.room && state.room !== room && state.inRoom) state.xmpp.leaveRoom(state.room, state.nick);
  state.room = room;
  state.occupants.clear();
  state.nick ||= `web-${Array.from(crypto.getRandomValues(new Uint8Array(4)), (b) => b.toString(16).padStart(2, '0')).join('')}`;
  state.xmpp.joinRoom(room, state.nick, state.name);
}

function nameOf(realBare) {
  const seats = state.session?.deal?.seats ?? [];
  const seat = seats.find((s) => s.jid.toLowerCase() === realBare);
  if (seat) return seat.name;
  if (realBare === state.link.host) return seats[0]?.name ?? realBare.split('@')[0];
  return '';
}

function onOccupant(room, nick, real, present, self, error) {
  console.debug(`presence ${room}/${nick} ${real} present=${present} self=${self} error=${error}`);
  if (room !== state.room) return;
  if (error) {
    if (self || nick === state.nick) lostConnection();
    return;
  }
  if (self || nick === state.nick) {
    state.inRoom = present;
    if (present) {
      state.joined = true;
      if (state.session) state.session.setOffline(false);
      if ($('note').textContent === t(726)) note(t(728), 3000);
      if (!state.session?.deal) waiting(p('waitingDeal'));
    }
    return;
  }
  const had = state.occupants.get(nick);
  if (present) state.occupants.set(nick, real);
  else state.occupants.delete(nick);
  const who = real || had;
  if (!who) return;
  const isHost = who === state.link.host;
  if (!isHost && !(state.session?.deal?.seats ?? []).some((s) => s.jid.toLowerCase() === who)) return;
  const name = nameOf(who) || who;
  if (present && !had) {
    note(t(723, name));
    say(t(723, name));
    if (isHost && state.hostGone) {
      state.hostGone = false;
      state.session.hostPaused = false;
      state.session.updatePause();
      note(t(728), 3000);
    }
    if (isHost) later('hostAway', null, null);
  } else if (!present && had) {
    note(t(724, name));
    say(t(724, name));
    if (isHost && state.session?.deal) {
      later('hostAway', () => {
        state.hostGone = true;
        state.session.hostPaused = true;
        state.session.updatePause();
        note(t(727), 0);
        say(t(727));
      }, HOST_ABSENCE_MS);
    }
  }
}

function onPayload(room, nick, text) {
  // Our own requests come back from the room: they are not the host's.
  if (room !== state.room || !state.session || nick === state.nick) return;
  state.session.heard(state.occupants.get(nick) ?? '', text);
}

// --- the game ---------------------------------------------------------------

function seatName(seat) {
  return state.session.deal.seats[seat]?.name ?? '';
}

function motifName(motif) {
  const theme = themeOf();
  return state.lang?.motifs[theme]?.[motif - 1] || `${motif}`;
}

function themeOf() {
  const theme = state.session?.deal?.rules.theme;
  return theme >= 1 && theme <= 19 ? theme : 1;
}

function gameEvent(kind, d) {
  const s = state.session;
  const g = s.game;
  switch (kind) {
    case 'session-dealt':
      keepSeat(d.deal.game);
      $('end').hidden = true;
      $('stopped').hidden = true;
      show('game');
      buildBoard();
      note('');
      sounds.play(pick([107, 108]));
      announceTurn();
      break;
    case 'turned': {
      renderCard(d.place);
      sounds.play(d.second ? 102 : 101);
      say(`${placeName(d.place)}: ${motifName(d.motif)}`);
      break;
    }
    case 'missShown':
      say(t(432));
      sounds.play(pick([105, 106, 117]));
      break;
    case 'missCovered':
      renderCard(d.first);
      renderCard(d.second);
      sounds.play(116);
      break;
    case 'pairShown':
      sounds.play(111);
      break;
    case 'pairLeaving':
      renderCard(d.first);
      renderCard(d.second);
      sounds.play(112);
      break;
    case 'pairFound':
      renderCard(d.first);
      renderCard(d.second);
      sounds.play(pick([110, 118, 119, 120, 121, 122]));
      say(`${t(433)} ${seatName(d.seat)}`);
      break;
    case 'turnPassed':
      announceTurn();
      break;
    case 'gameOver': {
      const text = d.tie ? t(129) : `${seatName(d.winner)} ${t(130)}`;
      $('endText').textContent = text;
      $('endNext').textContent = t(730);
      $('end').hidden = false;
      sounds.play(d.tie ? 104 : pick([113, 114, 115]));
      say(`${t(138)}. ${text}`);
      break;
    }
    case 'stopped':
      if (d.broken) {
        $('stoppedText').textContent = t(721);
        $('stopped').hidden = false;
        say(t(721));
      } else {
        $('endText').textContent = t(138);
        $('endNext').textContent = t(730);
        $('end').hidden = false;
      }
      break;
    case 'paused':
      note(d.why === 'host' ? t(727) : t(725, '…'), 0);
      say($('note').textContent);
      break;
    case 'resumed':
      note(t(728), 3000);
      break;
    case 'ignored':
    case 'refused':
      // For whoever looks into a game that went wrong; never shown.
      console.debug(`ignored: ${d.why ?? `a reveal that does not fit (${d.seat}, ${d.place})`}`);
      break;
    case 'request-expired':
    case 'requested':
    case 'opened':
    default:
      break;
  }
  if (s.deal && kind !== 'ignored') {
    renderPlayers();
    renderCounts();
    if (!g.over) markClickable();
  }
}

// The seat this page plays, kept with the link's token: a page opened again
// (a phone that dropped the tab) logs in with a new address, which the deal
// does not name, and still plays the seat it played.
function keepSeat(game) {
  const s = state.session;
  const key = `quendo.seat.${state.link.token}`;
  try {
    if (s.ownSeat >= 0) {
      storage?.setItem(key, JSON.stringify({ game, seat: s.ownSeat }));
      return;
    }
    const kept = JSON.parse(storage?.getItem(key) ?? 'null');
    if (kept?.game === game && Number.isInteger(kept.seat) && kept.seat < s.deal.seats.length) s.ownSeat = kept.seat;
  } catch { /* nothing kept */ }
}

function announceTurn() {
  const s = state.session;
  if (!s.deal || s.game.over) return;
  renderPlayers();
  say(s.game.player === s.ownSeat ? p('yourTurn') : `${t(407)} ${seatName(s.game.player)}`);
}

function buildBoard() {
  const s = state.session;
  const board = $('board');
  board.textContent = '';
  const theme = themeOf();
  board.style.setProperty('--strip', `image-set(url("pictures/strip_${theme}.png") 1x, url("pictures/strip_${theme}@2x.png") 2x)`);
  for (let i = 0; i < s.deal.rules.pieces; i++) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'card';
    b.dataset.place = String(i);
    b.tabIndex = i === 0 ? 0 : -1;
    const face = document.createElement('span');
    face.className = 'face';
    face.setAttribute('aria-hidden', 'true');
    b.append(face);
    board.append(b);
  }
  state.focus = 0;
  layoutBoard();
  renderPlayers();
  renderCounts();
}

function layoutBoard() {
  const s = state.session;
  if (!s?.deal) return;
  const area = $('boardArea');
  const style = getComputedStyle(area);
  const w = area.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const h = area.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  const theme = themeOf();
  const l = boardLayout(theme, s.deal.rules.pieces, Math.max(w, 40), Math.max(h, 40));
  state.layout = l;
  const board = $('board');
  const cellW = Math.floor(l.cellW);
  const cellH = Math.floor(l.cellH);
  board.style.setProperty('--cols', String(l.cols));
  board.style.setProperty('--card-w', `${cellW}px`);
  board.style.setProperty('--card-h', `${cellH}px`);
  board.style.setProperty('--gap', `${BOARD_GAP}px`);
  const aspect = cellAspect(theme);
  const picW = Math.min(cellW, cellH * aspect);
  board.style.setProperty('--pic-w', `${Math.floor(picW)}px`);
  board.style.setProperty('--pic-h', `${Math.floor(picW / aspect)}px`);
  area.classList.toggle('scroll-y', l.scroll === 'y');
  area.classList.toggle('scroll-x', l.scroll === 'x');
  for (let i = 0; i < s.game.pieces.length; i++) renderCard(i);
}

function placeName(place) {
  const cols = state.layout?.cols ?? 1;
  return `${t(400)} ${Math.floor(place / cols) + 1}, ${t(401)} ${(place % cols) + 1}`;
}

function cellPosition(cell) {
  return `${((cell % 10) / 9) * 100}% ${(Math.floor(cell / 10) / 3) * 100}%`;
}

function renderCard(place) {
  const b = $('board').children[place];
  const piece = state.session.game.pieces[place];
  if (!b || !piece) return;
  const face = b.firstChild;
  const shown = piece.face === 'up' || piece.face === 'found';
  face.style.backgroundPosition = cellPosition(shown ? piece.motif - 1 : 38);
  b.classList.toggle('up', piece.face === 'up');
  b.classList.toggle('found', piece.face === 'found');
  b.classList.toggle('removed', piece.face === 'removed');
  let label = `${placeName(place)}, `;
  if (piece.face === 'down') label += t(402);
  else if (piece.face === 'up') label += `${t(403)}: ${motifName(piece.motif)}`;
  else label += t(404);
  b.setAttribute('aria-label', label);
}

function markClickable() {
  const s = state.session;
  for (const b of $('board').children) b.setAttribute('aria-disabled', String(!s.mayMove(Number(b.dataset.place))));
}

function renderPlayers() {
  const s = state.session;
  const list = $('players');
  list.textContent = '';
  s.deal.seats.forEach((seat, i) => {
    const li = document.createElement('li');
    const onTurn = !s.game.over && s.game.player === i;
    if (onTurn) li.setAttribute('aria-current', 'true');
    const turn = document.createElement('span');
    turn.className = 'turn';
    turn.textContent = onTurn ? '▶' : '';
    turn.setAttribute('aria-hidden', 'true');
    const mark = document.createElement('span');
    mark.textContent = SEAT_MARKS[i];
    mark.setAttribute('aria-hidden', 'true');
    const who = document.createElement('span');
    who.className = 'name';
    who.textContent = i === s.ownSeat ? `${seat.name} (${p('you')})` : seat.name;
    const score = document.createElement('span');
    score.className = 'score';
    score.textContent = `– ${s.game.scores[i]} ${s.game.scores[i] === 1 ? t(430) : t(408)}`;
    if (onTurn) {
      const sr = document.createElement('span');
      sr.className = 'sr-only';
      sr.textContent = `${t(407)} `;
      li.append(sr);
    }
    li.append(turn, mark, who, score);
    list.append(li);
  });
}

function renderCounts() {
  const s = state.session;
  const g = s.game;
  const seconds = (s.deal.rules.displayMs / 1000).toLocaleString(state.code);
  $('counts').textContent = `${p('foundPairs')}: ${g.groupsFound} / ${g.groupCount} · ${t(121)} ${g.tries} · ${p('displayTime')}: ${seconds} ${p('seconds')}`;
}

function boardKeys(event) {
  const cards = $('board').children;
  if (!cards.length) return;
  const cols = state.layout?.cols ?? 1;
  const at = Number(document.activeElement?.dataset?.place ?? state.focus);
  const step = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -cols, ArrowDown: cols, Home: -at, End: cards.length - 1 - at }[event.key];
  if (step === undefined) return;
  event.preventDefault();
  const next = Math.max(0, Math.min(cards.length - 1, at + step));
  cards[state.focus].tabIndex = -1;
  state.focus = next;
  cards[next].tabIndex = 0;
  cards[next].focus();
}

function boardClick(event) {
  const b = event.target.closest('.card');
  if (!b || !state.session) return;
  const place = Number(b.dataset.place);
  const cards = $('board').children;
  cards[state.focus].tabIndex = -1;
  state.focus = place;
  b.tabIndex = 0;
  sounds.unlock();
  if (state.session.move(place)) markClickable();
}

// --- start --------------------------------------------------------------------

async function start() {
  makeFlags();
  let stored = null;
  try {
    stored = storage?.getItem('quendo.language');
  } catch { /* none */ }
  await setLanguage(chooseLanguage(stored, navigator.languages));
  $('mute').setAttribute('aria-pressed', String(sounds.muted));
  $('muteIcon').textContent = sounds.muted ? '🔇' : '🔊';
  $('mute').addEventListener('click', () => {
    sounds.setMuted(!sounds.muted);
    sounds.unlock();
    $('mute').setAttribute('aria-pressed', String(sounds.muted));
    $('muteIcon').textContent = sounds.muted ? '🔇' : '🔊';
  });
  $('board').addEventListener('click', boardClick);
  $('board').addEventListener('keydown', boardKeys);
  // The board follows its area (a turned phone, a wrapped header), told by the browser.
  new ResizeObserver(() => layoutBoard()).observe($('boardArea'));

  const { link } = parseLink(location.hash);
  if (!link) {
    $('stoppedText').textContent = p('badLink');
    $('stopped').hidden = false;
    return;
  }
  state.link = link;
  state.xmpp = new XmppLink({
    status: onStatus, answer: onAnswer, invited: onInvited, occupant: onOccupant, payload: onPayload,
  });
  try {
    $('name').value = storage?.getItem('quendo.name') ?? '';
  } catch { /* none */ }
  show('join');
  $('joinForm').addEventListener('submit', (event) => {
    event.preventDefault();
    const name = $('name').value.trim();
    if (!validText(name, MAX_NAME_LENGTH, true)) {
      joinError(p('badName'));
      $('name').focus();
      return;
    }
    if (!$('accountFields').hidden) {
      const jid = $('address').value.trim();
      if (!/^[^\s@/]+@[^\s@/]+$/.test(jid) || !$('password').value) {
        joinError(p('loginFailed'));
        return;
      }
      state.account = { jid, password: $('password').value };
    }
    state.name = name;
    try {
      storage?.setItem('quendo.name', name);
    } catch { /* remembered for this visit only */ }
    sounds.unlock();
    $('joinButton').disabled = true;
    $('joinError').textContent = '';
    waiting(p('connecting'));
    login();
  });
}

start();
