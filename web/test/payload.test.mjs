// SPDX-License-Identifier: GPL-3.0-or-later
// The page's reader of the game's payloads: the fuzz target's seeds, the
// desktop reader's refusals and hostile payloads a broken host could send.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { parsePayload, serializePayload, toBase64 } from '../src/payload.js';

const NS = 'urn:x-quendo:game:1';
const seedDir = fileURLToPath(new URL('../../tests/fuzz/payload/', import.meta.url));
const seeds = Object.fromEntries(readdirSync(seedDir).map((f) => [f, new Uint8Array(readFileSync(seedDir + f))]));

// What the desktop's reader answers for each seed.
const seedVerdicts = {
  'deal.xml': 'deal', 'move.xml': 'move', 'reveal.xml': 'reveal', 'end.xml': 'end',
  'stop.xml': 'stop', 'pause.xml': 'pause', 'entities.xml': null, 'child-in-reveal.xml': null,
};

test('every seed of the payload fuzz target is read as the desktop reads it', () => {
  assert.deepEqual(Object.keys(seeds).sort(), Object.keys(seedVerdicts).sort(), 'a seed without a verdict here');
  for (const [name, bytes] of Object.entries(seeds)) {
    const { payload, why } = parsePayload(bytes);
    const expected = seedVerdicts[name];
    if (expected === null) assert.ok(!payload && why, `${name} accepted`);
    else {
      assert.ok(payload, `${name}: ${why}`);
      assert.equal(payload.action, expected);
      // Written and read again, it is the same payload.
      assert.deepEqual(parsePayload(serializePayload(payload)).payload, payload, name);
    }
  }
});

test('no prefix of an accepted seed is accepted', () => {
  for (const [name, bytes] of Object.entries(seeds)) {
    if (!seedVerdicts[name]) continue;
    const text = new TextDecoder().decode(bytes).trimEnd();
    for (let n = 0; n < text.length; n++) assert.ok(!parsePayload(text.slice(0, n)).payload, `${name} cut at ${n}`);
  }
});

const salt = (fill) => new Uint8Array(16).fill(fill);
const move = `<game xmlns="${NS}" id="g-7Kx2" seq="3"><move s="1" p="4" after="2"/></game>`;
const reveal = serializePayload({ game: 'g-7Kx2', seq: 1, action: 'reveal', seat: 0, opening: { place: 3, motif: 5, salt: salt(97) } });
const dealOf = (seats, pieces = 12) => serializePayload({
  game: 'g-7Kx2', seq: 1, action: 'deal',
  rules: { pieces, theme: 3, displayMs: 1500, removeFound: true, swapMisses: true, first: 0 },
  seats, commitments: Array.from({ length: pieces }, (_, i) => new Uint8Array(32).fill(i)),
});
const deal = dealOf([{ jid: 'anna@example.org', name: 'Anna' }, { jid: 'ben@example.org', name: 'Ben', computer: true }]);
const all = new Uint8Array(12 * 32).map((_, i) => Math.floor(i / 32));
const edit = (text, from, to) => {
  assert.ok(text.includes(from), from);
  return text.replace(from, to);
};

// The desktop reader's refusals, and what a hostile host could send.
const refusals = [
  ['empty', '', 'Premature end'],
  ['not XML', 'move 4', 'Start tag expected'],
  ['cut short', move.slice(0, -3), 'Premature end'],
  ['larger than 4 KiB', move + ' '.repeat(4096), 'larger than 4096'],
  ['one byte over 4 KiB, with the padding inside',
    move.replace('<move', `${' '.repeat(4097 - move.length)}<move`), 'larger than 4096'],
  ['another root', move.replace('<game', '<gamex').replace('</game>', '</gamex>'), 'not a game'],
  ['another namespace', move.replace(NS, 'urn:other'), 'another namespace'],
  ['child of another namespace', edit(move, '<move s="1" p="4" after="2"/>', '<x:move xmlns:x="urn:other" s="1" p="4" after="2"></x:move>'), 'another namespace'],
  ['unknown action', edit(move, '<move', '<jump'), 'unknown action'],
  ['unknown attribute', edit(move, '<move ', '<move extra="1" '), 'unknown attribute'],
  ['namespaced attribute', edit(move, '<move ', '<move xmlns:y="urn:y" y:s="1" '), 'unknown attribute'],
  ['two actions', edit(move, '</game>', '<resume/></game>'), 'more than one action'],
  ['no action', `<game xmlns="${NS}" id="g" seq="1"/>`, 'no action'],
  ['text in the payload', edit(move, '</game>', 'boo</game>'), 'text where none belongs'],
  ['something after it', `${move}<game/>`, 'Extra content'],
  ['a comment', edit(move, '</game>', '<!-- x --></game>'), 'comment'],
  ['an instruction', edit(move, '</game>', '<?pi x?></game>'), 'instruction'],
  ['entities from a document type', `<!DOCTYPE game [<!ENTITY a "aaaaaaaaaa">]>${move}`, 'declaration'],
  ['an undeclared entity', edit(move, 'id="g-7Kx2"', 'id="&x;"'), 'not declared'],
  ['sequence number 0', edit(move, 'seq="3"', 'seq="0"'), 'seq is out of range'],
  ['negative sequence number', edit(move, 'seq="3"', 'seq="-3"'), 'seq is out of range'],
  ['sequence number beyond 32 bits', edit(move, 'seq="3"', 'seq="4294967296"'), 'seq is out of range'],
  ['sequence number with a sign', edit(move, 'seq="3"', 'seq="+3"'), 'seq is out of range'],
  ['game id with a space', edit(move, 'id="g-7Kx2"', 'id="g 7"'), 'id is missing or malformed'],
  ['game id too long', edit(move, 'id="g-7Kx2"', `id="${'a'.repeat(33)}"`), 'id is missing or malformed'],
  ['seat 4', edit(move, 's="1"', 's="4"'), 's is out of range'],
  ['place 76', edit(move, 'p="4"', 'p="76"'), 'p is out of range'],
  ['missing place', edit(move, 'p="4" ', ''), 'p is missing'],
  ['an element inside the reveal', edit(reveal, '/></game>', '><resume/></reveal></game>'), 'an element where none belongs'],
  ['motif 0', edit(reveal, 'm="5"', 'm="0"'), 'm is out of range'],
  ['motif 39', edit(reveal, 'm="5"', 'm="39"'), 'm is out of range'],
  ['salt too short', edit(reveal, toBase64(salt(97)), toBase64(salt(97).slice(1))), 'salt is malformed'],
  ['salt not base64', edit(reveal, toBase64(salt(97)), '!!!!'), 'salt is malformed'],
  ['salt with a space inside', edit(reveal, toBase64(salt(97)), `${toBase64(salt(97)).slice(0, 4)} ${toBase64(salt(97)).slice(4)}`), 'salt is malformed'],
  ['salt with broken padding', edit(reveal, toBase64(salt(97)), `${toBase64(salt(97))}=`), 'salt is malformed'],
  ['odd number of pieces', edit(deal, 'pieces="12"', 'pieces="11"'), 'pieces is out of range'],
  ['fewer commitments than places', edit(deal, toBase64(all), toBase64(all.slice(0, 11 * 32))), 'one commitment for every place'],
  ['commitments cut inside one', edit(deal, toBase64(all), toBase64(all.slice(0, 12 * 32 - 1))), 'commitments are malformed'],
  ['commitments twice', edit(deal, '</deal>', `<commit>${toBase64(all)}</commit></deal>`), 'repeated element'],
  ['no seat', edit(deal, '<seat jid="anna@example.org" name="Anna"/><seat jid="ben@example.org" name="Ben" computer="1"/>', ''), 'one to four seats'],
  ['five seats', dealOf(Array.from({ length: 4 }, (_, i) => ({ jid: `p${i}@x.org`, name: `P${i}` }))).replace('<seat', '<seat jid="e@x.org" name="E"/><seat'), 'more than four seats'],
  ['a name with a control character', edit(deal, 'name="Anna"', 'name="&#9;Anna"'), 'address or name is malformed'],
  ['a name with an escape character', edit(deal, 'name="Anna"', 'name="An&#x1b;na"'), 'XML does not allow'],
  ['a name with a C1 control character', edit(deal, 'name="Anna"', 'name="An&#x9f;na"'), 'address or name is malformed'],
  ['a name of 33 characters', edit(deal, 'name="Anna"', `name="${'é'.repeat(33)}"`), 'address or name is malformed'],
  ['an address with a space', edit(deal, 'jid="anna@example.org"', 'jid="anna @example.org"'), 'address or name is malformed'],
  ['an empty name', edit(deal, 'name="Anna"', 'name=""'), 'address or name is malformed'],
  ['the first seat not a seat', edit(deal, '<deal ', '<deal first="2" '), 'first seat'],
  ['remove is no flag', edit(deal, 'remove="1"', 'remove="2"'), 'remove is out of range'],
  ['theme 100', edit(deal, 'theme="3"', 'theme="100"'), 'theme is out of range'],
  ['display time over a minute', edit(deal, 'wait="1500"', 'wait="60001"'), 'wait is out of range'],
  ['a place opened twice', `<game xmlns="${NS}" id="g" seq="5"><end><open p="1" m="2" salt="${toBase64(salt(1))}"/><open p="1" m="3" salt="${toBase64(salt(2))}"/></end></game>`, 'opened twice'],
  ['unknown reason', `<game xmlns="${NS}" id="g" seq="5"><stop why="bored"/></game>`, 'unknown reason'],
  ['not UTF-8', new Uint8Array([...new TextEncoder().encode(move.slice(0, 40)), 0xff, 0xfe, ...new TextEncoder().encode(move.slice(40))]), 'not UTF-8'],
  ['a NUL character', edit(move, 'g-7Kx2', 'g-\u00007Kx2'), 'XML does not allow'],
  ['mismatched end tag', edit(move, '</game>', '</gam>'), 'mismatch'],
  ['an attribute twice', edit(move, 's="1"', 's="1" s="2"'), 'redefined'],
];

test('hostile and damaged payloads are refused with why', () => {
  for (const [name, input, reason] of refusals) {
    const { payload, why } = parsePayload(input);
    assert.equal(payload, undefined, `${name} was accepted`);
    assert.ok(why.includes(reason), `${name}: "${why}" does not say "${reason}"`);
  }
});

test('the largest payloads the host sends are accepted whole', () => {
  const seats = Array.from({ length: 4 }, (_, i) => ({ jid: `person${i}@example.org`.padEnd(86, 'x'), name: 'é'.repeat(32) }));
  const big = parsePayload(dealOf(seats, 76)).payload;
  assert.equal(big.commitments.length, 76);
  assert.equal(big.seats[3].name.length, 32);
  const end = { game: 'g', seq: 99, action: 'end', openings: Array.from({ length: 76 }, (_, p) => ({ place: p, motif: 1 + (p % 38), salt: salt(p) })) };
  const text = serializePayload(end);
  assert.ok(new TextEncoder().encode(text).length <= 4096);
  assert.deepEqual(parsePayload(text).payload, end);
});

test('markup in a name is the name, never markup', () => {
  const text = edit(deal, 'name="Anna"', 'name="&lt;img src=x onerror=alert(1)&gt;"');
  const { payload } = parsePayload(text);
  assert.equal(payload.seats[0].name, '<img src=x onerror=alert(1)>');
});

test('what the desktop tolerates is accepted here too', () => {
  const cases = [
    ['single quotes and white space', `<?xml version="1.0"?>\n<game xmlns='${NS}' seq='3' id='g'>\n  <move p="4" s="1" after="2"/>\n</game>\n`],
    ['a prefixed game element', `<q:game xmlns:q="${NS}" id="g" seq="1"><q:resume/></q:game>`],
    ['salt without padding', edit(reveal, toBase64(salt(97)), toBase64(salt(97)).replace(/=+$/, ''))],
    ['commitments around white space', edit(deal, `<commit>${toBase64(all)}</commit>`, `<commit>\n ${toBase64(all)} \n</commit>`)],
    ['a literal tab in a name is a space', edit(deal, 'name="Anna"', 'name="An\tna"')],
  ];
  for (const [name, text] of cases) assert.ok(parsePayload(text).payload, `${name}: ${parsePayload(text).why}`);
  assert.equal(parsePayload(cases[4][1]).payload.seats[0].name, 'An na');
});
