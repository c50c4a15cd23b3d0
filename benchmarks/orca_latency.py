#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a blind player waits for a card: on a private desktop with Orca
(tests/mainwindow/orca_session.py), a one-player game on 72 pieces played
with the keyboard; for each of six tries the time from the Enter key to the
line of Orca's debug log that speaks the first card, and the same for the
second card. Prints every figure and the medians (docs/PERFORMANCE.md).

    orca_latency.py QUENDO_EXECUTABLE [TRIES]"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "mainwindow"))
from orca_session import Session, Unavailable, settle  # noqa: E402


def spoken_after(session, count, wanted, timeout=15.0):
    """Seconds until Orca speaks a text containing `wanted` after its first
    `count` texts, polled every 5 ms; None when it did not."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        for text in session.speech()[count:]:
            if wanted in text:
                return time.monotonic() - start
        time.sleep(0.005)
    return None


def press(session, key):
    heard = len(session.speech())
    t0 = time.monotonic()
    subprocess.run(["xdotool", "key", key], env=session.env, check=False)
    return heard, t0


def main():
    program = sys.argv[1]
    tries = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    s = Session(program, os.environ.get("QUENDO_ORCA_KEEP"))
    try:
        try:
            s.start_x()
            s.start_bus()
        except Unavailable as e:
            print("SKIP: %s" % e)
            return 77
        s.start_sound()
        if not s.start_orca():
            print("SKIP: Orca did not start")
            return 77
        s.write_settings([("Sprache", "1"), ("numPlayers", "1"), ("numSize", "5"), ("PlayMusic", "0"),
                          ("PlaySound", "0"), ("wTime", "1"), ("GameIndex", "8"), ("remPiece", "-1")])
        s.start_game()
        settle(s, quiet=2.0, limit=60)
        s.key("Right")
        settle(s)
        first, second = [], []
        for _ in range(tries):
            for key, into in (("Right", None), ("Return", first), ("Right", None), ("Return", second)):
                if into is None:
                    s.key(key, delay=0)
                    settle(s, quiet=0.5)
                    continue
                heard, t0 = press(s, key)
                start = time.monotonic()
                waited = spoken_after(s, heard, ", face up")
                into.append(None if waited is None else (waited + (start - t0)) * 1000)
                settle(s, quiet=0.8)
            time.sleep(1.5)  # the miss is covered or the pair leaves
            settle(s, quiet=0.8)
        for name, values in (("first card", first), ("second card", second)):
            got = [v for v in values if v is not None]
            print("%s ms: %s; median %s" % (name, " ".join("%.0f" % v if v is not None else "-" for v in values),
                                           "%.0f" % statistics.median(got) if got else "-"))
        return 0
    finally:
        s.stop()


if __name__ == "__main__":
    sys.exit(main())
