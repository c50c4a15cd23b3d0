// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures on loopback (a Prosody of its own, a hand-made host,
// Debian's chromium): from opening the link to the board shown, and from the
// host's reveal to the card shown face up, over several games. Prints
// medians and the 95th percentile; it asserts nothing.
//   node bench/page.mjs [GAMES]       (after scripts/web)
import { fileURLToPath } from 'node:url';
import { linkText } from '../src/link.js';
import { launch } from '../test/support/browser.mjs';
import { bare, Host } from '../test/support/host.mjs';
import { GUESTS, ROOMS, startProsody } from '../test/support/prosody.mjs';

const games = Number(process.argv[2] ?? 5);
const dist = process.env.QUENDO_WEB_DIST ?? fileURLToPath(new URL('../dist', import.meta.url));
const server = await startProsody({ files: dist, accounts: [['anna', 'anna-pw']] });
const browser = await launch({ viewport: { width: 1280, height: 800 } });
const toBoard = [];
const reveals = [];
try {
  for (let g = 0; g < games; g++) {
    const host = new Host();
    await host.connect(server.ws, 'anna', 'localhost', 'anna-pw');
    await host.makeRoom(`bench${g}@${ROOMS}`);
    const page = await browser.context.newPage();
    const opened = Date.now();
    await page.goto(linkText(server.page, { room: host.room, host: 'anna@localhost', ws: server.ws, token: 't', anon: GUESTS }));
    await page.fill('#name', 'Ben');
    await page.click('#joinButton');
    const request = await host.seatRequest();
    await host.admit(request.from);
    await host.entered(bare(request.from));
    const motifs = Array.from({ length: 36 }, (_, i) => 1 + (i % 18));
    await host.deal({ motifs, seats: [{ jid: 'anna@localhost', name: 'Anna' }, { jid: bare(request.from), name: 'Ben' }], remove: false, wait: 0 });
    await page.waitForSelector('#game:not([hidden]) .card');
    toBoard.push(Date.now() - opened);
    // The page notes when each card shows its face, on the same clock.
    await page.evaluate(() => {
      globalThis.shownAt = {};
      new MutationObserver((records) => {
        for (const r of records) if (r.target.classList?.contains('up') || r.target.classList?.contains('found')) globalThis.shownAt[r.target.dataset.place] ??= Date.now();
      }).observe(document.querySelector('#board'), { subtree: true, attributes: true, attributeFilter: ['class'] });
    });
    const sent = {};
    for (let i = 0; i < 18; i++) {
      for (const place of [i, i + 18]) {
        sent[place] = Date.now();
        host.reveal(0, place);
        await page.waitForSelector(`.card[data-place="${place}"].up, .card[data-place="${place}"].found`);
      }
    }
    const shown = await page.evaluate(() => globalThis.shownAt);
    for (const [place, t] of Object.entries(sent)) reveals.push(shown[place] - t);
    await page.close();
    host.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
const at = (list, q) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.ceil(q * list.length) - 1)];
console.log(`link opened to board shown (name typed at once, host deals on entry): median ${at(toBoard, 0.5)} ms, max ${Math.max(...toBoard)} ms (${toBoard.length} games)`);
console.log(`host's reveal to the card face up: median ${at(reveals, 0.5)} ms, 95th percentile ${at(reveals, 0.95)} ms, max ${Math.max(...reveals)} ms (${reveals.length} reveals)`);
