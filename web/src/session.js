// SPDX-License-Identifier: GPL-3.0-or-later
// This page's part of a game with other homes, without the network: it
// takes the host's payloads in order (HostOrder), checks every reveal and
// every opening against the deal's promises (DealLedger) before the table
// plays it, and turns this seat's clicks into move requests. Anything it
// hears goes through one queue, so the promises are checked in the order
// the host sent them even though hashing is asynchronous.

import { DealLedger } from './commitment.js';
import { GuestGame } from './game.js';
import { HostOrder, Verdict } from './order.js';
import { parsePayload, serializePayload } from './payload.js';

export const REQUEST_PATIENCE_MS = 3000;

export class GuestSession {
  // send(text): a payload for the room; listener(kind, detail) hears the
  // game's events and the session's own (dealt, broken, stopped, paused,
  // resumed, ignored).
  constructor({ host, me, send, listener, timer }) {
    this.host = host.toLowerCase();
    this.me = me.toLowerCase();
    this.send = send;
    this.listener = listener;
    this.timer = timer ?? { set: (fn, ms) => setTimeout(fn, ms), clear: (h) => clearTimeout(h) };
    this.order = new HostOrder(this.host);
    this.game = new GuestGame((kind, detail) => this.listener(kind, detail), this.timer);
    this.queue = Promise.resolve();
    this.deal = null;
    this.ownSeat = -1;
    this.seq = 0;
    this.request = null;
    this.stopped = false;
    this.hostPaused = false;
    this.offline = false;
  }

  // The address this page plays with changed (a new login).
  setMe(me) {
    this.me = me.toLowerCase();
  }

  // A payload's text from the room, with its sender's real bare address.
  heard(sender, text) {
    this.queue = this.queue.then(() => this.take((sender || '').toLowerCase(), text)).catch((e) => {
      this.listener('ignored', { why: String(e) });
    });
    return this.queue;
  }

  async take(sender, text) {
    const { payload: p, why } = parsePayload(text);
    if (!p) {
      this.listener('ignored', { why });
      return;
    }
    const verdict = this.order.take(sender, p);
    if (verdict !== Verdict.Next) {
      this.listener('ignored', { why: `a message out of order (${verdict})` });
      return;
    }
    if (this.stopped && p.action !== 'deal') return;
    switch (p.action) {
      case 'deal': {
        this.deal = p;
        this.stopped = false;
        this.seq = 0;
        this.clearRequest();
        this.ownSeat = p.seats.findIndex((s) => s.jid.toLowerCase().split('/')[0] === this.me);
        this.ledger = new DealLedger(p.commitments);
        this.tryFirst = null;
        this.hostPaused = false;
        this.game.deal(p.rules, p.seats.length);
        this.updatePause();
        this.listener('session-dealt', { deal: p, ownSeat: this.ownSeat });
        return;
      }
      case 'reveal': {
        if (!this.ledger) return;
        if (!(await this.ledger.keeps(p.opening))) {
          this.broken();
          return;
        }
        this.followSwap(p.opening);
        if (p.seat === this.ownSeat) this.clearRequest();
        this.game.reveal(p.seat, p.opening.place, p.opening.motif);
        return;
      }
      case 'end':
        if (!this.ledger) return;
        for (const o of p.openings) {
          if (!(await this.ledger.keeps(o))) {
            this.broken();
            return;
          }
        }
        this.listener('opened', { openings: p.openings });
        return;
      case 'pause':
        this.hostPaused = true;
        this.updatePause();
        this.listener('paused', { why: p.reason });
        return;
      case 'resume':
        this.hostPaused = false;
        this.updatePause();
        this.listener('resumed', {});
        return;
      case 'stop':
        this.stopped = true;
        this.game.stop();
        this.clearRequest();
        this.listener('stopped', { broken: p.reason === 'commitment' });
        return;
      default:
        this.listener('ignored', { why: 'a move sent to a guest' });
    }
  }

  // Under the swap rule a miss's two cards change places once covered; every
  // later reveal comes after that, so the promises follow them at once.
  followSwap(opening) {
    if (!this.tryFirst) {
      this.tryFirst = opening;
      return;
    }
    if (this.deal.rules.swapMisses && this.tryFirst.motif !== opening.motif)
      this.ledger.swap(this.tryFirst.place, opening.place);
    this.tryFirst = null;
  }

  broken() {
    this.stopped = true;
    this.game.stop();
    this.clearRequest();
    this.listener('stopped', { broken: true });
  }

  setOffline(offline) {
    this.offline = offline;
    this.updatePause();
  }

  updatePause() {
    const paused = this.offline || this.hostPaused;
    if (paused === this.game.paused) return;
    this.game.setPaused(paused);
    this.listener('table-paused', { paused });
  }

  // This seat may turn a card now.
  mayMove(place) {
    const g = this.game;
    return !this.stopped && this.ownSeat >= 0 && g.player === this.ownSeat && !g.waiting && !g.paused &&
      g.pending.length === 0 && this.request === null && g.takesClick(place);
  }

  // The person here turns place: a request to the host, played when its reveal comes.
  move(place) {
    if (!this.mayMove(place)) return false;
    const text = serializePayload({
      game: this.deal.game, seq: ++this.seq, action: 'move', seat: this.ownSeat, place, after: this.order.last,
    });
    this.request = this.timer.set(() => {
      this.request = null;
      this.listener('request-expired', { place });
    }, REQUEST_PATIENCE_MS);
    this.send(text);
    this.listener('requested', { place });
    return true;
  }

  clearRequest() {
    if (this.request !== null) this.timer.clear(this.request);
    this.request = null;
  }
}
