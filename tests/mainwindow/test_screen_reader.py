# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind player's game, on a private desktop with the real accessibility bus:
the program's tree as pyatspi reads it (only the pieces in play on the board,
the side panel's named groups), then, where Orca is installed, a two-player
game on 12 pieces played with the keyboard only, remembering each motif as
Orca says it, and what Orca said for each step: a turned card's motif, a
miss, the turn passing, a found pair with its count, Tab to the panel's first
button, the end of the game and the winner.

    test_screen_reader.py QUENDO_EXECUTABLE [FOLDER_TO_KEEP]

Exit 77 (skipped) when the X server or the buses cannot start here."""

import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import Session, Unavailable, settle  # noqa: E402

SKIP = 77
NAMES = ["Ada", "Bo"]
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def find_app(pyatspi, name, timeout=40):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.3)
    return None


def find(root, predicate, depth=0):
    if root is None or depth > 12:
        return None
    try:
        if predicate(root):
            return root
        for i in range(root.childCount):
            hit = find(root.getChildAtIndex(i), predicate, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


PLACE = re.compile(r"^Row (\d+), column (\d+), ([a-z ]+)(?:, (.+))?$")


class Player:
    """Plays by ear: knows only what the tree's names and Orca say."""

    def __init__(self, session, pyatspi, board):
        self.s = session
        self.pyatspi = pyatspi
        self.board = board
        self.known = {}  # place -> motif, for cards seen and still face down

    def pieces(self):
        return [(c.name, c) for c in children(self.board)]

    def place(self, name):
        m = PLACE.match(name)
        return (int(m.group(1)), int(m.group(2))) if m else None

    def focused(self):
        for name, c in self.pieces():
            if c.getState().contains(self.pyatspi.STATE_FOCUSED):
                return self.place(name)
        return None

    def name_of(self, place):
        return next((n for n, _ in self.pieces() if self.place(n) == place), "")

    def wait(self, condition, timeout=40.0):
        end = time.time() + timeout
        while time.time() < end:
            if condition():
                return True
            time.sleep(0.2)
        return False

    def go_to(self, place):
        # Home, then Right in reading order: the board's list is that order.
        order = [self.place(n) for n, _ in self.pieces()]
        self.s.key("Home", delay=0.1)
        for _ in range(order.index(place)):
            self.s.key("Right", delay=0.1)
        if not self.wait(lambda: self.focused() == place):
            raise AssertionError("the keyboard did not reach %s (at %s)" % (place, self.focused()))

    def turn(self, place):
        """Turns the card at `place`; its motif as the tree names it, and what
        Orca said of it (None when it said nothing)."""
        self.go_to(place)
        heard = len(self.s.speech())
        self.s.key("Return", delay=0.1)
        self.wait(lambda: (PLACE.match(self.name_of(place)) or [None] * 5)[4] is not None)
        m = PLACE.match(self.name_of(place))
        motif = m.group(4) if m and m.group(4) else None
        said = self.s.wait_speech("Row %d, column %d, face up, %s" % (place + (motif,)), heard) if motif else None
        return motif, said

    def next_try(self, miss=False):
        """Two places to turn: a pair already known, else an unseen card first;
        with `miss`, a second card known not to match where there is one."""
        down = [self.place(n) for n, _ in self.pieces() if ", face down" in n]
        seen = {}
        for p in down:
            if p in self.known:
                seen.setdefault(self.known[p], []).append(p)
        for motif, places in seen.items():
            if len(places) == 2 and not miss:
                return places[0], lambda first_motif: places[1]
        unseen = [p for p in down if p not in self.known]
        first = unseen[0] if unseen else down[0]

        def second(first_motif):
            if miss:
                other = [p for p in down if p != first and p in self.known and self.known[p] != first_motif]
                if other:
                    return other[0]
            for p, m in self.known.items():
                if m == first_motif and p != first and p in down:
                    return p
            rest = [p for p in down if p != first and p not in self.known]
            return rest[0] if rest else next(p for p in down if p != first)
        return first, second


class OutOfTime(Exception):
    pass


def out_of_time(signum, frame):
    raise OutOfTime()


def main():
    program = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    s = Session(program, keep)
    # Ends well before CTest's limit, so what was started is ended and the
    # failures so far are reported.
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(300)
    try:
        try:
            s.start_x()
            s.start_bus()
        except Unavailable as e:
            print("SKIP: %s" % e)
            return SKIP
        try:
            import pyatspi
        except ImportError:
            print("SKIP: python3-pyatspi is not installed")
            return SKIP
        # Orca's speech may go through speech-dispatcher, which answers only
        # with a sound device: a null sink of the session's own.
        s.start_sound()
        with_orca = s.start_orca()
        if not with_orca:
            print("note: Orca is not installed, or another Orca runs for this user and no process namespace "
                  "of its own could be made; only the tree is checked")
        s.write_settings([("Sprache", "1"), ("numPlayers", "2"), ("numSize", "0"), ("PlayMusic", "0"),
                          ("PlaySound", "1"), ("wTime", "1"), ("GameIndex", "8"), ("remPiece", "-1"),
                          ("Spieler1", NAMES[0]), ("Spieler2", NAMES[1])])
        s.start_game()
        app = find_app(pyatspi, "Quendo")
        if app is None:
            print("SKIP: the program did not appear on the accessibility bus")
            return SKIP
        board = None
        end = time.time() + 30
        while time.time() < end:
            board = find(app, lambda o: o.getRole() == pyatspi.ROLE_LIST and o.childCount == 12)
            if board is not None:
                break
            time.sleep(0.3)
        check(board is not None, "the board lists exactly its 12 pieces")
        if board is None:
            return 1
        names = [c.name for c in children(board)]
        check(all(PLACE.match(n) and n.endswith(", face down") for n in names),
              "every piece is named by its place, face down, without its motif: %s" % names[:2])
        check(all(c.getRole() == pyatspi.ROLE_PUSH_BUTTON for c in children(board)), "every piece is a button")
        for group in ("Commands", "Players", "Side panel"):
            g = find(app, lambda o, group=group: o.name == group)
            check(g is not None and g.getRole() != pyatspi.ROLE_FRAME,
                  "the panel's group %r is there and no window of its own" % group)
        players = find(app, lambda o: o.name == "Players")
        labels = [c.name for c in children(players)] if players else []
        check("%s: 0 pairs" % NAMES[0] in labels and NAMES[1] in labels,
              "flat review reaches the players and their scores: %s" % labels[:4])
        if not with_orca:
            return 1 if failures else 0

        settle(s, limit=30)
        # Tab from the board to the panel's first button, and back.
        heard = len(s.speech())
        s.key("Tab")
        check(s.wait_speech("New game", heard) is not None, "Tab reaches the first panel button and Orca reads it")
        s.key("shift+Tab")
        s.wait_speech("Board", heard + 1)

        player = Player(s, pyatspi, board)
        s.key("Right")  # the first key shows where the keyboard is
        counts = {"pairs": 0, "misses": 0}
        for _ in range(40):
            if not [n for n, _ in player.pieces() if ", face down" in n]:
                break
            # The first player misses whenever she can, so the game has a winner.
            on_turn = find(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name in NAMES
                           and o.description.startswith("On turn"))
            first, choose_second = player.next_try(miss=on_turn is not None and on_turn.name == NAMES[0])
            motif, said = player.turn(first)
            check(said is not None, "Orca says the turned card's motif: %s" % said)
            player.known[first] = motif
            second = choose_second(motif)
            heard = len(s.speech())
            motif2, said = player.turn(second)
            player.known[second] = motif2
            check(said is not None, "Orca says the second card's motif: %s" % said)
            if motif == motif2:
                found = s.wait_speech("Pair found.", heard)
                check(found is not None, "Orca says the pair is found, with the score: %s" % found)
                counts["pairs"] += 1
                player.known.pop(first, None)
                player.known.pop(second, None)
                if found and "has won" in found:
                    break
            else:
                check(s.wait_speech("No pair.", heard) is not None, "Orca says the miss")
                turn = s.wait_speech("On turn: ", heard)
                check(turn is not None, "Orca says whose turn it is now: %s" % turn)
                counts["misses"] += 1
                # The two cards are covered again before the next try.
                player.wait(lambda: ", face up" not in player.name_of(first) + player.name_of(second))
        end = s.wait_speech("Game over.")
        check(end is not None and ("has won" in end or "tie" in end),
              "Orca says the end of the game and the winner: %s" % end)
        check(counts["pairs"] == 6, "all six pairs were found by ear: %s" % counts)
        spoken = s.speech()
        # The question to play again: No ends the program.
        s.key("Escape")
        settle(s)
        s.key("Escape")
        try:
            s.game.wait(10)
        except Exception:
            pass
        print("--- what Orca said ---")
        for t in spoken:
            print("  " + t)
        return 1 if failures else 0
    except OutOfTime:
        print("FAIL  the game was not played to its end within 300 seconds")
        return 1
    finally:
        signal.alarm(0)
        s.stop()


if __name__ == "__main__":
    sys.exit(main())
