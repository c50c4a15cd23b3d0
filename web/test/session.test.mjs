// SPDX-License-Identifier: GPL-3.0-or-later
// The page's guest session without a network: promises checked (also after
// swaps), the host's messages taken once and in order, a gap stops the
// taking, the page's own moves go out as requests, and a game plays to its
// winner.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { commitment } from '../src/commitment.js';
import { serializePayload } from '../src/payload.js';
import { GuestSession } from '../src/session.js';

const HOST = 'host@example.org';
const ME = 'guest@anon.example.org';

// Timers that run only when the test says so.
function manualTimer() {
  const due = new Map();
  let next = 1;
  return {
    set(fn, ms) { due.set(next, { fn, ms }); return next++; },
    clear(h) { due.delete(h); },
    runAll() {
      while (due.size > 0) {
        const [h, { fn }] = due.entries().next().value;
        due.delete(h);
        fn();
      }
    },
  };
}

// A host of our own: a sealed deal and its messages.
async function hostOf(motifs, { swap = false, remove = true, seats = 2 } = {}) {
  const salts = motifs.map((_, i) => new Uint8Array(16).fill(i + 1));
  const commitments = await Promise.all(motifs.map((m, i) => commitment(salts[i], i, m)));
  const cards = motifs.map((_, i) => i); // which dealt card lies at each place
  const board = [...motifs];
  let seq = 0;
  const h = {
    game: 'g1',
    deal: () => serializePayload({
      game: h.game, seq: ++seq, action: 'deal',
      rules: { pieces: motifs.length, theme: 1, displayMs: 500, removeFound: remove, swapMisses: swap, first: 0 },
      seats: [{ jid: HOST, name: 'Anna' }, { jid: ME, name: 'Ben' }, { jid: 'c@x.org', name: 'Cleo' }].slice(0, seats),
      commitments,
    }),
    reveal: (seat, place, motif = board[place]) => serializePayload({
      game: h.game, seq: ++seq, action: 'reveal', seat, opening: { place, motif, salt: salts[cards[place]] },
    }),
    missSwapped(a, b) {
      [cards[a], cards[b]] = [cards[b], cards[a]];
      [board[a], board[b]] = [board[b], board[a]];
    },
    end: (openings) => serializePayload({
      game: h.game, seq: ++seq, action: 'end', openings: openings.map((p) => ({ place: p, motif: board[p], salt: salts[cards[p]] })),
    }),
    other: (action, extra = {}) => serializePayload({ game: h.game, seq: ++seq, action, ...extra }),
    skip: () => ++seq,
  };
  return h;
}

function guest() {
  const events = [];
  const sent = [];
  const timer = manualTimer();
  const s = new GuestSession({
    host: HOST, me: ME, send: (t) => sent.push(t), timer,
    listener: (kind, detail) => events.push({ kind, ...detail }),
  });
  return { s, events, sent, timer, kinds: () => events.map((e) => e.kind) };
}

test('a whole game: reveals played with their waits, scores, winner', async () => {
  const host = await hostOf([1, 2, 1, 2]);
  const g = guest();
  await g.s.heard(HOST, host.deal());
  assert.equal(g.s.ownSeat, 1);
  await g.s.heard(HOST, host.reveal(0, 0));
  await g.s.heard(HOST, host.reveal(0, 1)); // a miss: the turn passes after the wait
  assert.equal(g.s.game.player, 0);
  // A reveal during the wait waits for it.
  await g.s.heard(HOST, host.reveal(1, 0));
  assert.equal(g.s.game.pending.length, 1);
  assert.equal(g.s.game.phase, 'missShown');
  g.timer.runAll();
  assert.equal(g.s.game.player, 1);
  assert.equal(g.s.game.pieces[0].face, 'up');
  await g.s.heard(HOST, host.reveal(1, 2));
  g.timer.runAll();
  await g.s.heard(HOST, host.reveal(1, 1));
  await g.s.heard(HOST, host.reveal(1, 3));
  g.timer.runAll();
  assert.deepEqual(g.s.game.scores, [0, 2]);
  const over = g.events.find((e) => e.kind === 'gameOver');
  assert.deepEqual({ winner: over.winner, tie: over.tie }, { winner: 1, tie: false });
  await g.s.heard(HOST, host.end([]));
  assert.ok(!g.kinds().includes('stopped'));
});

test('a reveal that breaks its promise stops the page', async () => {
  for (const lie of ['motif', 'salt of another card']) {
    const host = await hostOf([1, 2, 1, 2]);
    const g = guest();
    await g.s.heard(HOST, host.deal());
    const text = lie === 'motif' ? host.reveal(0, 0, 2)
      : host.reveal(0, 0).replace(/salt="[^"]*"/, `salt="${Buffer.from(new Uint8Array(16).fill(2)).toString('base64')}"`);
    await g.s.heard(HOST, text);
    assert.deepEqual(g.events.at(-1), { kind: 'stopped', broken: true }, lie);
    assert.equal(g.s.game.pieces[0].face, 'down', 'a broken reveal is not shown');
    // Nothing more is played.
    await g.s.heard(HOST, host.reveal(0, 1));
    assert.equal(g.s.game.pieces[1].face, 'down');
  }
});

test('an opening at the end that breaks its promise stops the page', async () => {
  const host = await hostOf([1, 2, 1, 2]);
  const g = guest();
  await g.s.heard(HOST, host.deal());
  const end = host.end([0, 1]).replace(/m="1"/, 'm="3"');
  await g.s.heard(HOST, end);
  assert.deepEqual(g.events.at(-1), { kind: 'stopped', broken: true });
});

test('the promises follow the cards a miss swapped', async () => {
  const host = await hostOf([1, 2, 1, 2], { swap: true });
  const g = guest();
  await g.s.heard(HOST, host.deal());
  await g.s.heard(HOST, host.reveal(0, 0));
  await g.s.heard(HOST, host.reveal(0, 1));
  host.missSwapped(0, 1);
  g.timer.runAll();
  await g.s.heard(HOST, host.reveal(1, 0)); // now the card dealt to place 1
  assert.equal(g.s.game.pieces[0].motif, 2);
  assert.ok(!g.kinds().includes('stopped'));
  await g.s.heard(HOST, host.end([1, 2, 3]));
  assert.ok(!g.kinds().includes('stopped'));
});

test('host messages are taken once, in order, from the host only', async () => {
  const host = await hostOf([1, 2, 1, 2]);
  const g = guest();
  const deal = host.deal();
  await g.s.heard(HOST, deal);
  const first = host.reveal(0, 0);
  await g.s.heard('mallory@example.org', first);
  assert.equal(g.s.game.pieces[0].face, 'down', 'taken from another occupant');
  await g.s.heard(HOST, first);
  await g.s.heard(HOST, first); // a repeat
  await g.s.heard(HOST, deal); // the host sends its game again
  assert.equal(g.s.game.tries, 0);
  assert.equal(g.s.game.pieces[0].face, 'up');
  host.skip(); // a message lost: a gap
  const afterGap = host.reveal(0, 2);
  await g.s.heard(HOST, afterGap);
  assert.equal(g.s.game.pieces[2].face, 'down', 'taken after a gap');
  assert.match(g.events.at(-1).why, /gap/);
  // Host messages from another game are not taken.
  const other = await hostOf([1, 2, 1, 2]);
  other.game = 'g2';
  await g.s.heard(HOST, other.reveal(0, 1).replace('seq="1"', 'seq="3"'));
  assert.equal(g.s.game.pieces[1].face, 'down');
});

test('a new deal from the host is the next game', async () => {
  const host = await hostOf([1, 2, 1, 2]);
  const g = guest();
  await g.s.heard(HOST, host.deal());
  await g.s.heard(HOST, host.other('stop', { reason: 'host' }));
  assert.deepEqual(g.events.at(-1), { kind: 'stopped', broken: false });
  const next = await hostOf([2, 1, 1, 2]);
  next.game = 'g2';
  await g.s.heard(HOST, next.deal());
  await g.s.heard(HOST, next.reveal(0, 0));
  assert.equal(g.s.game.pieces[0].motif, 2);
});

test('this seat asks the host, once at a time, after the latest message', async () => {
  const host = await hostOf([1, 2, 1, 2]);
  const g = guest();
  await g.s.heard(HOST, host.deal());
  assert.equal(g.s.move(0), false, 'not on turn');
  await g.s.heard(HOST, host.reveal(0, 0));
  await g.s.heard(HOST, host.reveal(0, 1));
  assert.equal(g.s.move(2), false, 'during the wait');
  g.timer.runAll();
  assert.equal(g.s.move(2), true);
  assert.equal(g.s.move(3), false, 'a request is open');
  assert.equal(g.sent.length, 1);
  assert.match(g.sent[0], /<move s="1" p="2" after="3"\/>/);
  assert.match(g.sent[0], /id="g1" seq="1"/);
  await g.s.heard(HOST, host.reveal(1, 2));
  assert.equal(g.s.move(2), false, 'already up');
  assert.equal(g.s.move(0), true);
  assert.match(g.sent[1], /seq="2"><move s="1" p="0" after="4"\/>/);
});

test('a pause from the host holds the reveals until it goes on', async () => {
  const host = await hostOf([1, 2, 1, 2]);
  const g = guest();
  await g.s.heard(HOST, host.deal());
  await g.s.heard(HOST, host.other('pause', { reason: 'left' }));
  await g.s.heard(HOST, host.reveal(0, 0));
  assert.equal(g.s.game.pieces[0].face, 'down');
  await g.s.heard(HOST, host.other('resume'));
  assert.equal(g.s.game.pieces[0].face, 'up');
});
