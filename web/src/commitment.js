// SPDX-License-Identifier: GPL-3.0-or-later
// The deal's promises: a place's commitment is SHA-256(salt || "card:motif"),
// where the card keeps the place it was dealt to as its name. A miss under
// the swap rule swaps which card lies at its two places, so a later reveal
// of a place is checked against its card's own promise.

import { SALT_BYTES } from './payload.js';

const ascii = new TextEncoder();

export async function commitment(salt, card, motif) {
  const text = ascii.encode(`${card}:${motif}`);
  const data = new Uint8Array(salt.length + text.length);
  data.set(salt, 0);
  data.set(text, salt.length);
  return new Uint8Array(await globalThis.crypto.subtle.digest('SHA-256', data));
}

function equal(a, b) {
  if (a.length !== b.length) return false;
  let diff = 0;
  for (let i = 0; i < a.length; i++) diff |= a[i] ^ b[i];
  return diff === 0;
}

export class DealLedger {
  constructor(commitments) {
    this.commitments = commitments;
    this.cards = commitments.map((_, place) => place);
  }

  cardAt(place) {
    return Number.isInteger(place) && place >= 0 && place < this.cards.length ? this.cards[place] : -1;
  }

  // Whether an opening keeps the promise of the card at its place.
  async keeps(opening) {
    const card = this.cardAt(opening.place);
    if (card < 0 || !opening.salt || opening.salt.length !== SALT_BYTES) return false;
    return equal(await commitment(opening.salt, card, opening.motif), this.commitments[card]);
  }

  swap(a, b) {
    if (this.cardAt(a) < 0 || this.cardAt(b) < 0) return;
    [this.cards[a], this.cards[b]] = [this.cards[b], this.cards[a]];
  }
}
