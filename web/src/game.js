// SPDX-License-Identifier: GPL-3.0-or-later
// The game as this page plays it: the host deals and reveals, this table
// plays each reveal as the desktop's table does (a miss or a pair stays up
// for the display time, a leaving pair pauses before it is counted, a miss
// is covered and maybe swapped and the turn passes) and tells its listener
// what happened, in order. A reveal that comes during a wait or a pause is
// played after it. Time comes from an injected timer, so a test runs at once.

export const LEAVE_PAUSE_MS = 100;

export function findWinner(scores) {
  let winner = 0;
  let highest = 0;
  scores.forEach((s, i) => {
    if (s > highest) {
      highest = s;
      winner = i;
    }
  });
  const tie = scores.some((s, i) => i !== winner && s === highest);
  return { winner, tie };
}

export class GuestGame {
  constructor(listener, timer = { set: (fn, ms) => setTimeout(fn, ms), clear: (h) => clearTimeout(h) }) {
    this.listener = listener;
    this.timer = timer;
    this.pieces = [];
    this.phase = 'idle';
    this.pending = [];
    this.paused = false;
    this.wait = null;
  }

  tell(kind, detail = {}) {
    this.listener(kind, detail);
  }

  deal(rules, seatCount) {
    if (this.wait !== null) this.timer.clear(this.wait);
    this.wait = null;
    this.rules = rules;
    this.pieces = Array.from({ length: rules.pieces }, () => ({ motif: 0, face: 'down' }));
    this.phase = 'ready';
    this.first = -1;
    this.second = -1;
    this.scores = new Array(seatCount).fill(0);
    this.player = rules.first;
    this.groupsFound = 0;
    this.groupCount = rules.pieces / 2;
    this.tries = 0;
    this.pending = [];
    this.tell('dealt');
  }

  // The game waits for a shown pair or miss, or for a reveal still to play.
  get waiting() {
    return this.wait !== null || this.phase === 'pairShown' || this.phase === 'pairLeaving' || this.phase === 'missShown';
  }

  get over() {
    return this.phase === 'over';
  }

  takesClick(place) {
    return (this.phase === 'ready' || this.phase === 'firstUp') && this.pieces[place]?.face === 'down';
  }

  setPaused(paused) {
    this.paused = paused;
    if (!paused) this.playPending();
  }

  stop() {
    if (this.wait !== null) this.timer.clear(this.wait);
    this.wait = null;
    this.pending = [];
    this.phase = this.phase === 'idle' ? 'idle' : 'stopped';
  }

  // The host's account of a move: played now or after the wait.
  reveal(seat, place, motif) {
    this.pending.push({ seat, place, motif });
    this.playPending();
  }

  playPending() {
    while (this.pending.length > 0 && !this.waiting && !this.paused && (this.phase === 'ready' || this.phase === 'firstUp')) {
      const r = this.pending.shift();
      if (r.seat !== this.player || !this.takesClick(r.place)) {
        this.tell('refused', r);
        continue;
      }
      this.turnUp(r);
    }
  }

  turnUp({ seat, place, motif }) {
    const piece = this.pieces[place];
    piece.motif = motif;
    piece.face = 'up';
    if (this.phase === 'ready') {
      this.first = place;
      this.phase = 'firstUp';
      this.tell('turned', { seat, place, motif, second: false });
      return;
    }
    this.second = place;
    this.tries++;
    this.tell('turned', { seat, place, motif, second: true });
    const a = this.pieces[this.first];
    if (a.motif !== motif) {
      this.phase = 'missShown';
      this.tell('missShown', { first: this.first, second: place });
      this.startWait(this.rules.displayMs, () => this.missCovered());
    } else if (this.rules.removeFound) {
      this.phase = 'pairShown';
      this.tell('pairShown', { first: this.first, second: place });
      this.startWait(this.rules.displayMs, () => {
        a.face = 'removed';
        piece.face = 'removed';
        this.phase = 'pairLeaving';
        this.tell('pairLeaving', { first: this.first, second: this.second });
        this.startWait(LEAVE_PAUSE_MS, () => this.pairCounted());
      });
    } else {
      a.face = 'found';
      piece.face = 'found';
      this.pairCounted();
    }
  }

  startWait(ms, then) {
    this.wait = this.timer.set(() => {
      this.wait = null;
      then();
      this.playPending();
    }, ms);
  }

  missCovered() {
    const a = this.pieces[this.first];
    const b = this.pieces[this.second];
    a.face = 'down';
    b.face = 'down';
    const swapped = this.rules.swapMisses;
    if (swapped) [a.motif, b.motif] = [b.motif, a.motif];
    this.phase = 'ready';
    this.tell('missCovered', { first: this.first, second: this.second, swapped });
    if (this.scores.length > 1) {
      const previous = this.player;
      this.player = (this.player + 1) % this.scores.length;
      this.tell('turnPassed', { previous, seat: this.player });
    }
  }

  pairCounted() {
    this.groupsFound++;
    if (this.scores.length > 1) this.scores[this.player]++;
    const over = this.groupsFound >= this.groupCount;
    this.phase = over ? 'over' : 'ready';
    this.tell('pairFound', { seat: this.player, first: this.first, second: this.second });
    if (over) this.tell('gameOver', findWinner(this.scores));
  }
}
