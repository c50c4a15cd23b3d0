// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound effects through Web Audio, loaded when first played;
// muting is remembered.

export class Sounds {
  constructor(storage) {
    this.storage = storage;
    this.muted = storage?.getItem('quendo.muted') === '1';
    this.buffers = new Map();
    this.context = null;
  }

  setMuted(muted) {
    this.muted = muted;
    try {
      this.storage?.setItem('quendo.muted', muted ? '1' : '0');
    } catch { /* a private window may refuse: the choice lasts this visit */ }
  }

  // Called from a person's gesture: browsers start audio only then.
  unlock() {
    if (!this.context && globalThis.AudioContext) this.context = new AudioContext();
    this.context?.resume?.();
  }

  async play(id) {
    if (this.muted || !this.context) return;
    try {
      let buffer = this.buffers.get(id);
      if (!buffer) {
        const data = await (await fetch(`sounds/${id}.wav`)).arrayBuffer();
        buffer = await this.context.decodeAudioData(data);
        this.buffers.set(id, buffer);
      }
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      source.start();
    } catch { /* a sound that cannot play is left out */ }
  }
}

export const pick = (ids) => ids[Math.floor(Math.random() * ids.length)];
