// SPDX-License-Identifier: GPL-3.0-or-later
// The page against the real program: `quendo --play-with-link` hosts (its
// own seat the hard computer, offscreen) through the tests' Prosody, prints
// the link, and the page in chromium opens it and plays its seat by
// clicking the cards it can see, turning pairs it has seen, to the end.
// Skipped when no built program with --play-with-link is found.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumMissing, launch } from './support/browser.mjs';
import { GUESTS, prosodyInstalled, startProsody } from './support/prosody.mjs';
import { startRelay } from './support/proxy.mjs';

const dist = process.env.QUENDO_WEB_DIST ?? fileURLToPath(new URL('../dist', import.meta.url));
const program = process.env.QUENDO_EXECUTABLE ?? (process.env.QUENDO_BUILD ? join(process.env.QUENDO_BUILD, 'quendo') : '');
const english = JSON.parse(readFileSync(`${dist}/lang/en.json`, 'utf8'));

function programMissing() {
  if (!program || !existsSync(program)) return 'no built quendo (scripts/test passes its build folder as QUENDO_BUILD)';
  const help = spawnSync(program, ['--help'], { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, timeout: 60000 });
  if (!`${help.stdout}${help.stderr}`.includes('--play-with-link')) return `${program} has no --play-with-link`;
  return false;
}
const missing = chromiumMissing() || (!prosodyInstalled() && 'prosody is not installed') || programMissing();
if (missing) console.log(`# the tests with the real program are skipped: ${missing}`);

const cleanups = [];
after(async () => {
  for (const c of cleanups.reverse()) await Promise.resolve().then(c).catch(() => {});
});

// A home of its own for the program: settings (one seat, the hard
// computer, no sound, no motion), data and runtime folders, the password file.
function home(name) {
  const dir = mkdtempSync(join(tmpdir(), 'quendo-web-host-'));
  cleanups.push(() => rmSync(dir, { recursive: true, force: true }));
  for (const d of ['config/Quendo', 'data', 'runtime', 'cache']) mkdirSync(join(dir, d), { recursive: true });
  chmodSync(join(dir, 'runtime'), 0o700);
  writeFileSync(join(dir, 'config/Quendo/Quendo.ini'), `[Optionen]\nSprache=1\nnumPlayers=1\nSpieler1=${name}\nComputer1=3\nnumSize=0\nGameIndex=1\nwTime=0\nPlaySound=0\nPlayMusic=0\nAnimation=0\nFullScreen=0\n`);
  writeFileSync(join(dir, 'password'), 'anna-pw\n', { mode: 0o600 });
  return {
    dir,
    env: { ...process.env, HOME: dir, XDG_CONFIG_HOME: join(dir, 'config'), XDG_DATA_HOME: join(dir, 'data'), XDG_RUNTIME_DIR: join(dir, 'runtime'), XDG_CACHE_HOME: join(dir, 'cache'), QT_QPA_PLATFORM: 'offscreen' },
  };
}

// The page remembers every face it is shown, as a person at the screen does.
function watchFaces() {
  globalThis.seen = {};
  new MutationObserver(() => {
    for (const c of document.querySelectorAll('.card')) {
      const m = /: (.+)$/.exec(c.getAttribute('aria-label') ?? '');
      if (m) globalThis.seen[c.dataset.place] = m[1];
      if (c.classList.contains('removed') || c.classList.contains('found')) delete globalThis.seen[c.dataset.place];
    }
  }).observe(document.querySelector('#board'), { subtree: true, attributes: true, attributeFilter: ['class', 'aria-label'] });
}

// The next card this seat turns: the other card of a face it has seen, else one it has not seen.
function pickCard() {
  const cards = [...document.querySelectorAll('.card[aria-disabled="false"]')].map((c) => c.dataset.place);
  if (cards.length === 0) return null;
  const up = document.querySelector('.card.up');
  const seen = globalThis.seen;
  if (up) {
    const face = seen[up.dataset.place];
    return cards.find((p) => seen[p] === face) ?? cards.find((p) => !(p in seen)) ?? cards[0];
  }
  for (const p of cards) if (cards.some((q) => q !== p && seen[q] !== undefined && seen[q] === seen[p])) return p;
  return cards.find((p) => !(p in seen)) ?? cards[0];
}

// The program hosting by link through a Prosody of its own; the page's
// WebSocket may go through a relay the test can cut.
async function hostByLink({ relayed = false } = {}) {
  const server = await startProsody({ files: dist, accounts: [['anna', 'anna-pw']] });
  cleanups.push(() => server.stop());
  let ws = server.ws;
  let relay = null;
  if (relayed) {
    relay = await startRelay(server.http);
    cleanups.push(() => relay.close());
    ws = `ws://127.0.0.1:${relay.port}/xmpp-websocket`;
  }
  const h = home('Anna');
  const args = ['--account', 'anna@localhost', '--password-file', join(h.dir, 'password'), '--server', `127.0.0.1:${server.c2s}`,
    '--play-with-link', '--page-url', server.page.replace('index.html', ''), '--websocket-url', ws, '--guest-domain', GUESTS];
  const quendo = spawn(program, args, { env: h.env, stdio: ['ignore', 'pipe', 'pipe'] });
  cleanups.push(() => { if (quendo.exitCode === null) quendo.kill('SIGTERM'); });
  let out = '';
  let err = '';
  quendo.stdout.on('data', (d) => { out += d; });
  quendo.stderr.on('data', (d) => { err += d; });
  const link = await new Promise((resolve, reject) => {
    const t = setInterval(() => {
      const m = /^(https?:\/\/\S+#room=\S+)$/m.exec(out);
      if (m) { clearInterval(t); resolve(m[1]); }
      if (quendo.exitCode !== null || quendo.signalCode) { clearInterval(t); reject(new Error(`quendo ended: ${out}${err}`)); }
    }, 100);
    setTimeout(() => { clearInterval(t); reject(new Error(`no link within 90 s: ${out}${err}`)); }, 90000);
  });
  const browser = await launch({ viewport: { width: 360, height: 640 } });
  cleanups.push(() => browser.close());
  return { link, relay, browser };
}

async function openLink(browser, link) {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(90000);
  await page.goto(link);
  await page.click('#flags button[data-code="en"]');
  await page.fill('#name', 'Ben');
  await page.click('#joinButton');
  return page;
}

// The page plays its seat until the end, or until `until` says to stop.
async function playSeat(page, until = async () => false) {
  let clicks = 0;
  for (;;) {
    await page.waitForSelector('.card[aria-disabled="false"], #end:not([hidden]), #stopped:not([hidden])');
    if (await page.isVisible('#end') || await page.isVisible('#stopped') || await until(clicks)) return clicks;
    const place = await page.evaluate(pickCard);
    if (place === null) continue;
    await page.click(`.card[data-place="${place}"]`);
    clicks++;
    // The request is answered with the host's reveal before the next click.
    await page.waitForFunction((p) => !document.querySelector(`.card[data-place="${p}"]`).matches('[aria-disabled="false"]:not(.up)') ||
      document.querySelector('#stopped:not([hidden])'), place);
    assert.ok(clicks < 200, 'the game does not end');
  }
}

async function checkEnd(page) {
  assert.equal(await page.isVisible('#stopped'), false, await page.textContent('#stoppedText'));
  const scores = await page.$$eval('#players li .score', (s) => s.map((e) => Number(/\d+/.exec(e.textContent)[0])));
  const pieces = await page.$$eval('.card', (c) => c.length);
  assert.equal(scores.reduce((a, b) => a + b, 0), pieces / 2, 'every pair counted for a seat');
  const names = ['Anna', 'Ben'];
  const best = Math.max(...scores);
  const winners = names.filter((_, i) => scores[i] === best);
  assert.equal(await page.textContent('#endText'), winners.length > 1 ? english.texts[129] : `${winners[0]} ${english.texts[130]}`);
}

test('the real program hosts by link, the page plays its seat to the end; the link again and a wrong token get no seat', { skip: missing, timeout: 300000 }, async () => {
  const { link, browser } = await hostByLink();
  const page = await openLink(browser, link);
  await page.waitForSelector('#game:not([hidden]) .card');
  await page.evaluate(watchFaces);
  assert.match(await page.textContent('#players'), /Anna.*Ben/s);
  for (const [result, url] of [['used', link], ['wrong', link.replace(/token=[^&]+/, 'token=AAAAAAAAAAAAAAAAAAAAAA')]]) {
    const other = await openLink(browser, url);
    await other.waitForSelector('#stopped:not([hidden])');
    assert.equal(await other.textContent('#stoppedText'), english.page[result]);
    assert.equal(await other.isVisible('#game'), false);
    await other.close();
  }
  assert.ok(await playSeat(page) > 0, 'the page played its seat');
  await checkEnd(page);
});

test('the real program\'s game survives the page\'s network cut for 10 s', { skip: missing, timeout: 300000 }, async () => {
  const { link, relay, browser } = await hostByLink({ relayed: true });
  const page = await openLink(browser, link);
  await page.waitForSelector('#game:not([hidden]) .card');
  await page.evaluate(watchFaces);
  await playSeat(page, async (clicks) => clicks >= 2);
  relay.cut();
  await page.waitForFunction((text) => document.querySelector('#note').textContent === text, english.texts[726]);
  await new Promise((resolve) => setTimeout(resolve, 10000));
  relay.restore();
  await playSeat(page);
  await checkEnd(page);
});
