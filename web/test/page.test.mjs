// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's chromium against the tests' own Prosody and a
// hand-made host: joining by link, playing to the end, a false reveal, the
// refusals, markup in a name, every card inside the viewport, the network
// taken away mid-game, and an accessibility audit.
import { after, afterEach, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { linkText } from '../src/link.js';
import { chromiumMissing, launch } from './support/browser.mjs';
import { bare, Host } from './support/host.mjs';
import { GUESTS, ROOMS, prosodyInstalled, startProsody } from './support/prosody.mjs';
import { startRelay } from './support/proxy.mjs';

const dist = process.env.QUENDO_WEB_DIST ?? fileURLToPath(new URL('../dist', import.meta.url));
const shots = process.env.QUENDO_WEB_SCREENSHOTS;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const english = JSON.parse(readFileSync(`${dist}/lang/en.json`, 'utf8'));
const missing = chromiumMissing() || (!prosodyInstalled() && 'prosody is not installed (scripts/deps installs it)');
if (missing) console.log(`# the page's browser tests are skipped: ${missing}`);
const WAIT = 60000;

let server;
let browser;
let rooms = 0;

before(async () => {
  if (missing) return;
  server = await startProsody({ files: dist, accounts: [['anna', 'anna-pw'], ['ben', 'ben-pw']] });
  browser = await launch();
});

// What a test opened is closed after it, also when it failed.
const opened = [];
const closing = (fn) => opened.push(fn);
afterEach(async () => {
  for (const close of opened.splice(0).reverse()) await Promise.resolve().then(close).catch(() => {});
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function newHost() {
  const host = new Host();
  closing(() => host.close());
  await host.connect(server.ws, 'anna', 'localhost', 'anna-pw');
  await host.makeRoom(`game${++rooms}@${ROOMS}`);
  return host;
}

// The pages share the browser's storage: each starts in the language it asks for.
async function openPage(host, { token = 'token-1', viewport = { width: 1280, height: 800 }, ws = server.ws, lang = 'en', anon = GUESTS } = {}) {
  const page = await browser.context.newPage();
  closing(() => page.close());
  await page.setViewportSize(viewport);
  page.setDefaultTimeout(WAIT);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  if (process.env.QUENDO_WEB_DEBUG) page.on('console', (m) => console.log(`page: ${m.text()}`));
  page.errors = errors;
  await page.goto(linkText(server.page, { room: host.room, host: 'anna@localhost', ws, token, anon }));
  await page.click(`#flags button[data-code="${lang}"]`);
  await page.waitForFunction((c) => document.documentElement.lang === c, lang);
  return page;
}

// The page asks for its seat with the link's token; the host lets it in.
async function seat(host, page, name) {
  await page.fill('#name', name);
  await page.click('#joinButton');
  const request = await host.seatRequest();
  assert.equal(request.token, 'token-1');
  assert.equal(request.name, name);
  await host.admit(request.from);
  const entered = await host.entered(bare(request.from));
  assert.equal(entered.hello, name, 'the join presence carries the name');
  return bare(request.from);
}

const pairsOf = (n) => Array.from({ length: n }, (_, i) => 1 + Math.floor(i / 2)).sort((a, b) => ((a * 7919) % 13) - ((b * 7919) % 13));

// The host's table for its own seat: it reveals what its seat turns and the
// page's requested moves, and keeps the scores as the game's rules do.
class HostTable {
  constructor(host, motifs, seats) {
    Object.assign(this, { host, motifs, seats: seats.length, down: new Set(motifs.keys()), scores: seats.map(() => 0), turn: 0, first: null });
  }

  reveal(seat, place) {
    assert.equal(seat, this.turn, 'a move of the seat on turn');
    assert.ok(this.down.has(place), `place ${place} is face down`);
    this.host.reveal(seat, place);
    if (this.first === null) {
      this.first = place;
      return;
    }
    if (this.motifs[this.first] === this.motifs[place]) {
      this.down.delete(this.first);
      this.down.delete(place);
      this.scores[seat]++;
    } else {
      this.turn = (this.turn + 1) % this.seats;
    }
    this.first = null;
  }

  // The host's seat misses whenever it can, so the page wins.
  playOwnTurn() {
    const places = [...this.down];
    const a = places[0];
    const b = places.find((p) => this.motifs[p] !== this.motifs[a]) ?? places.find((p) => p !== a);
    this.reveal(0, a);
    this.reveal(0, b);
  }

  get over() {
    return this.down.size === 0;
  }
}

// The page plays as a person: it reads the faces it has seen from the cards'
// names and turns a pair it knows, else a card it has not seen.
async function playPage(page, table, ownSeat, clicks = Infinity) {
  const seen = new Map(); // place -> motif name
  const learn = async () => {
    for (const { place, label } of await page.$$eval('.card', (cards) => cards.map((c) => ({ place: Number(c.dataset.place), label: c.getAttribute('aria-label') })))) {
      const m = /: (.+)$/.exec(label);
      if (m) seen.set(place, m[1]);
    }
  };
  const click = async (place) => {
    await page.waitForSelector(`.card[data-place="${place}"][aria-disabled="false"]`);
    await page.click(`.card[data-place="${place}"]`);
    const move = await table.host.move();
    assert.deepEqual([move.seat, move.place], [ownSeat, place]);
    assert.equal(move.after, table.host.seq, 'the request names the latest host message');
    table.reveal(ownSeat, place);
    await page.waitForSelector(`.card[data-place="${place}"].up, .card[data-place="${place}"].removed`);
    await learn();
  };
  let left = clicks;
  while (!table.over && left > 0) {
    if (table.turn !== ownSeat) {
      table.playOwnTurn();
      continue;
    }
    left -= 2;
    const downs = [...table.down];
    const byName = new Map();
    let pair = null;
    for (const p of downs) {
      const name = seen.get(p);
      if (name === undefined) continue;
      if (byName.has(name)) pair = [byName.get(name), p];
      byName.set(name, p);
    }
    const unseen = downs.filter((p) => !seen.has(p));
    const first = pair ? pair[0] : unseen[0];
    await click(first);
    const name = seen.get(first);
    const match = downs.find((p) => p !== first && seen.get(p) === name);
    await click(match ?? unseen.find((p) => p !== first));
  }
}

const cardsInside = (page) => page.$$eval('.card', (cards) => {
  const vw = document.documentElement.clientWidth;
  const vh = document.documentElement.clientHeight;
  const area = document.querySelector('#boardArea').getBoundingClientRect();
  return cards.map((c) => {
    const r = c.getBoundingClientRect();
    return { w: r.width, h: r.height, r: [r.left, r.top, r.right, r.bottom, vw, vh], inside: r.left >= 0 && r.top >= 0 && r.right <= vw + 0.5 && r.bottom <= vh + 0.5,
      inArea: r.left >= area.left - 0.5 && r.right <= area.right + 0.5 };
  });
});

// After the browser has laid the page out again (and the board followed its area).
const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function audit(page, what) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => globalThis.axe.run(document, { resultTypes: ['violations'] }));
  assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), [], what);
}

async function shot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: `${shots}/${name}.png` });
}

for (const [code, viewport] of [['en', { width: 360, height: 640 }], ['de', { width: 1280, height: 800 }]]) {
  test(`a relative joins by the link, plays to the end and sees the host's scores and winner (${code}, ${viewport.width}x${viewport.height})`, { skip: missing }, async () => {
    const texts = JSON.parse(readFileSync(`${dist}/lang/${code}.json`, 'utf8'));
    const host = await newHost();
    const page = await openPage(host, { viewport, lang: code });
    const jid = await seat(host, page, 'Ben');
    const motifs = pairsOf(20);
    const seats = [{ jid: 'anna@localhost', name: 'Anna', computer: true }, { jid, name: 'Ben' }];
    await host.deal({ motifs, seats, wait: 200, first: 1, theme: code === 'en' ? 8 : 9 });
    const table = new HostTable(host, motifs, seats);
    table.turn = 1;
    await page.waitForSelector('#game:not([hidden]) .card');
    await audit(page, 'the board');
    await playPage(page, table, 1, 6);
    await shot(page, `game-${code}-${viewport.width}x${viewport.height}`);
    await playPage(page, table, 1);
    host.end([]);
    await page.waitForSelector('#end:not([hidden])');
    assert.equal(await page.textContent('#endText'), `${table.scores[1] > table.scores[0] ? 'Ben' : 'Anna'} ${texts.texts[130]}`);
    const shown = await page.$$eval('#players li .score', (s) => s.map((e) => Number(/\d+/.exec(e.textContent)[0])));
    assert.deepEqual(shown, table.scores);
    await audit(page, 'the end');
    await shot(page, `end-${code}-${viewport.width}x${viewport.height}`);
    assert.deepEqual(page.errors, []);
  });
}

test('a reveal that breaks the host\'s promise stops the page with the host\'s words', { skip: missing }, async () => {
  const host = await newHost();
  const page = await openPage(host);
  const jid = await seat(host, page, 'Ben');
  const motifs = pairsOf(12);
  await host.deal({ motifs, seats: [{ jid: 'anna@localhost', name: 'Anna' }, { jid, name: 'Ben' }] });
  await page.waitForSelector('#game:not([hidden]) .card');
  host.reveal(0, 0);
  await page.waitForSelector('.card[data-place="0"].up');
  await audit(page, 'a turned card');
  host.reveal(0, 1, motifs[1] === 38 ? 37 : motifs[1] + 1);
  await page.waitForSelector('#stopped:not([hidden])');
  assert.equal(await page.textContent('#stoppedText'), english.texts[721]);
  assert.equal(english.texts[721], "The host's cards do not match what it promised");
  assert.equal(await page.getAttribute('.card[data-place="1"]', 'class'), 'card', 'the false face is not shown');
});

for (const result of ['used', 'wrong', 'expired', 'full']) {
  test(`a seat refused as ${result}: a clear sentence and no seat`, { skip: missing }, async () => {
    const host = await newHost();
    const page = await openPage(host);
    await page.fill('#name', 'Ben');
    await page.click('#joinButton');
    const request = await host.seatRequest();
    host.answer(request.from, result);
    await page.waitForSelector('#stopped:not([hidden])');
    assert.equal(await page.textContent('#stoppedText'), english.page[result]);
    assert.equal(await page.isVisible('#game'), false);
  });
}

test('markup in a name is shown as text', { skip: missing }, async () => {
  const host = await newHost();
  const page = await openPage(host);
  const jid = await seat(host, page, 'Ben');
  const evil = '<img src=x onerror="f()">';
  await host.deal({ motifs: pairsOf(12), seats: [{ jid: 'anna@localhost', name: evil }, { jid, name: 'Ben' }] });
  await page.waitForSelector('#game:not([hidden]) .card');
  assert.equal(await page.textContent('#players li:first-child .name'), evil);
  assert.equal(await page.$('#players img'), null);
  assert.ok(evil.length <= 32);
});

test('every card is inside the viewport, large enough on a phone; a large board scrolls along one side', { skip: missing }, async () => {
  const host = await newHost();
  const page = await openPage(host, { viewport: { width: 360, height: 640 } });
  const jid = await seat(host, page, 'Ben');
  const seats = [{ jid: 'anna@localhost', name: 'Anna' }, { jid, name: 'Ben' }];
  for (const [theme, pieces] of [[1, 42], [3, 42], [10, 40], [1, 20]]) {
    await host.deal({ motifs: pairsOf(pieces), seats, theme, game: `t${theme}p${pieces}` });
    await page.waitForFunction((n) => document.querySelectorAll('.card').length === n, pieces);
    for (const viewport of [{ width: 360, height: 640 }, { width: 640, height: 360 }, { width: 1280, height: 800 }, { width: 3840, height: 2160 }]) {
      await page.setViewportSize(viewport);
      await frames(page);
      const cards = await cardsInside(page);
      if (theme === 1) await shot(page, `board-${pieces}-${viewport.width}x${viewport.height}`);
      const where = `theme ${theme}, ${pieces} places, ${viewport.width}x${viewport.height}: ${JSON.stringify(cards.find((c) => !c.inside))}`;
      assert.ok(cards.every((c) => c.inside), `a card outside the viewport: ${where}`);
      if (viewport.width === 360) assert.ok(cards.every((c) => c.w >= 40 && c.h >= 40), `a card under 40 px: ${where}`);
    }
  }
  await page.setViewportSize({ width: 360, height: 640 });
  for (const pieces of [56, 72]) {
    await host.deal({ motifs: pairsOf(pieces), seats, game: `big${pieces}` });
    await page.waitForFunction((n) => document.querySelectorAll('.card').length === n, pieces);
    await frames(page);
    const cards = await cardsInside(page);
    assert.ok(cards.every((c) => c.inArea && c.w >= 40 && c.h >= 40), `${pieces} places: a card outside the board's width or too small`);
    await shot(page, `board-${pieces}-360x640`);
    const scroll = await page.$eval('#boardArea', (a) => ({ x: a.scrollWidth > a.clientWidth + 1, y: a.scrollHeight > a.clientHeight + 1 }));
    assert.ok(!(scroll.x && scroll.y), `${pieces} places scroll along both sides`);
  }
});

test('the network taken away for 10 s mid-game: the page comes back to its seat and the game ends', { skip: missing }, async () => {
  const relay = await startRelay(server.http);
  closing(() => relay.close());
  const host = await newHost();
  const page = await openPage(host, { ws: `ws://127.0.0.1:${relay.port}/xmpp-websocket` });
  const jid = await seat(host, page, 'Ben');
  const motifs = pairsOf(12);
  const seats = [{ jid: 'anna@localhost', name: 'Anna', computer: true }, { jid, name: 'Ben' }];
  await host.deal({ motifs, seats, wait: 200, first: 1 });
  const table = new HostTable(host, motifs, seats);
  table.turn = 1;
  await page.waitForSelector('#game:not([hidden]) .card');
  await playPage(page, table, 1, 2);
  relay.cut();
  await page.waitForFunction((text) => document.querySelector('#note').textContent === text, english.texts[726]);
  await new Promise((resolve) => setTimeout(resolve, 10000));
  relay.restore();
  // A new login with the same token, seated again in the same seat.
  const again = await host.seatRequest();
  assert.equal(again.token, 'token-1');
  await host.admit(again.from);
  await host.entered(bare(again.from));
  host.resend();
  await playPage(page, table, 1);
  host.end([]);
  await page.waitForSelector('#end:not([hidden])');
  const shown = await page.$$eval('#players li .score', (s) => s.map((e) => Number(/\d+/.exec(e.textContent)[0])));
  assert.deepEqual(shown, table.scores);
});

test('the link opened again in the same browser plays the seat it played', { skip: missing }, async () => {
  const host = await newHost();
  const first = await openPage(host);
  const jid = await seat(host, first, 'Ben');
  const motifs = pairsOf(12);
  const seats = [{ jid: 'anna@localhost', name: 'Anna', computer: true }, { jid, name: 'Ben' }];
  await host.deal({ motifs, seats, wait: 200, first: 1 });
  const table = new HostTable(host, motifs, seats);
  table.turn = 1;
  await first.waitForSelector('#game:not([hidden]) .card');
  await playPage(first, table, 1, 2);
  await first.close();
  const again = await openPage(host);
  assert.equal(await again.inputValue('#name'), 'Ben', 'the name is remembered');
  const newJid = await seat(host, again, 'Ben');
  assert.notEqual(newJid, jid);
  host.resend();
  await playPage(again, table, 1);
  host.end([]);
  await again.waitForSelector('#end:not([hidden])');
  assert.equal(await again.textContent('#players li:nth-child(2) .name'), `Ben (${english.page.you})`);
});

test('two pages and the host: three seats, each page plays its own and all see one winner', { skip: missing }, async () => {
  const host = await newHost();
  const ben = await openPage(host, { viewport: { width: 360, height: 640 } });
  const benJid = await seat(host, ben, 'Ben');
  const cleo = await openPage(host, { viewport: { width: 640, height: 360 }, lang: 'fr' });
  const cleoJid = await seat(host, cleo, 'Cleo');
  const motifs = pairsOf(12);
  const seats = [{ jid: 'anna@localhost', name: 'Anna', computer: true }, { jid: benJid, name: 'Ben' }, { jid: cleoJid, name: 'Cleo' }];
  await host.deal({ motifs, seats, wait: 200, first: 1 });
  const table = new HostTable(host, motifs, seats);
  table.turn = 1;
  for (const page of [ben, cleo]) await page.waitForSelector('#game:not([hidden]) .card');
  // Each page plays its seat when it is on turn; the host's seat misses.
  const pages = { 1: ben, 2: cleo };
  while (!table.over) {
    if (table.turn === 0) {
      table.playOwnTurn();
      continue;
    }
    await playPage(pages[table.turn], table, table.turn, 2);
  }
  host.end([]);
  const best = Math.max(...table.scores);
  const winners = table.scores.flatMap((s, i) => (s === best ? [seats[i].name] : []));
  for (const [page, texts] of [[ben, english], [cleo, JSON.parse(readFileSync(`${dist}/lang/fr.json`, 'utf8'))]]) {
    await page.waitForSelector('#end:not([hidden])');
    const shown = await page.$$eval('#players li .score', (s) => s.map((e) => Number(/\d+/.exec(e.textContent)[0])));
    assert.deepEqual(shown, table.scores);
    assert.equal(await page.textContent('#endText'), winners.length > 1 ? texts.texts[129] : `${winners[0]} ${texts.texts[130]}`);
  }
  assert.ok(await cleo.$eval('#players li:nth-child(3) .name', (e) => e.textContent.startsWith('Cleo (')));
});

test('without a host for guests the page asks for the person\'s own account and plays with it', { skip: missing }, async () => {
  const host = await newHost();
  const page = await openPage(host, { anon: '' });
  await page.fill('#name', 'Ben');
  await page.click('#joinButton');
  await page.waitForSelector('#accountFields:not([hidden])');
  assert.equal(await page.textContent('#accountNote'), english.page.account);
  await page.fill('#address', 'ben@localhost');
  await page.fill('#password', 'wrong');
  await page.click('#joinButton');
  await page.waitForFunction((text) => document.querySelector('#joinError').textContent === text, english.page.loginFailed);
  await page.fill('#password', 'ben-pw');
  await page.click('#joinButton');
  const request = await host.seatRequest();
  assert.equal(bare(request.from), 'ben@localhost');
  await host.admit(request.from);
  await host.entered('ben@localhost');
  await host.deal({ motifs: pairsOf(12), seats: [{ jid: 'anna@localhost', name: 'Anna' }, { jid: 'ben@localhost', name: 'Ben' }], first: 1 });
  await page.waitForSelector('.card[data-place="0"][aria-disabled="false"]');
  await page.click('.card[data-place="0"]');
  assert.equal((await host.move()).place, 0);
});

test('keyboard play, reduced motion and the remembered mute', { skip: missing }, async () => {
  const host = await newHost();
  const page = await openPage(host);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const jid = await seat(host, page, 'Ben');
  await host.deal({ motifs: pairsOf(20), seats: [{ jid: 'anna@localhost', name: 'Anna' }, { jid, name: 'Ben' }], first: 1 });
  await page.waitForSelector('.card[data-place="0"][aria-disabled="false"]');
  const cols = await page.$eval('#board', (b) => Number(getComputedStyle(b).getPropertyValue('--cols')));
  // Arrow keys move among the cards, Enter turns one: a request for that place.
  await page.focus('.card[data-place="0"]');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.place), String(1 + cols));
  assert.equal(await page.$$eval('.card[tabindex="0"]', (c) => c.length), 1, 'one card in the tab order');
  await page.keyboard.press('Enter');
  assert.equal((await host.move()).place, 1 + cols);
  host.reveal(1, 1 + cols);
  await page.waitForSelector(`.card[data-place="${1 + cols}"].up`);
  assert.match(await page.getAttribute(`.card[data-place="${1 + cols}"]`, 'aria-label'), /^Row 2, column 2, face up: .+/);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press(' ');
  assert.equal((await host.move()).place, cols);
  assert.equal(await page.$eval('.card .face', (f) => getComputedStyle(f).transitionDuration), '0s');
  // The live region says what happened.
  host.reveal(1, cols);
  await page.waitForFunction(() => document.querySelector('#live').textContent.length > 0);
  // Muting is remembered by the next visit.
  assert.equal(await page.getAttribute('#mute', 'aria-pressed'), 'false');
  await page.click('#mute');
  await page.reload();
  assert.equal(await page.getAttribute('#mute', 'aria-pressed'), 'true');
  await page.click('#mute');
});
