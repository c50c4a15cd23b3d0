// SPDX-License-Identifier: GPL-3.0-or-later
// A guest takes the host's messages only from the host, only of the game its
// last deal started, each sequence number once and in order; after a gap
// nothing is taken until the host sends the game again from its start.

export const Verdict = Object.freeze({
  Next: 'next', NotHost: 'not-host', WrongGame: 'wrong-game', Replay: 'replay', Gap: 'gap',
});

export class HostOrder {
  constructor(host) {
    this.host = host;
    this.game = '';
    this.last = 0;
  }

  take(sender, payload) {
    if (sender !== this.host) return Verdict.NotHost;
    if (payload.action === 'deal' && payload.game !== this.game) {
      this.game = payload.game;
      this.last = payload.seq;
      return Verdict.Next;
    }
    if (!this.game || payload.game !== this.game) return Verdict.WrongGame;
    if (payload.seq <= this.last) return Verdict.Replay;
    if (payload.seq !== this.last + 1) return Verdict.Gap;
    this.last = payload.seq;
    return Verdict.Next;
  }
}
