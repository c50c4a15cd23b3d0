// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table a game is played at: one Game (game/Game.h) with its Rules, the
// seats (table/Seat.h) and the pace. It takes a move from the seat on turn and
// refuses any other with the reason; it times what a try shows (a miss or a
// pair stays up for the display time, a leaving pair pauses before it is
// counted), the computer's picks (one a second) and the one-player clock's
// second, all on the game clock (game/GameClock.h). It tells its observers
// what happened, in order, as plain data (happened()); it never draws, plays
// or speaks, and it never asks a window anything: a view tells it how long
// its showing of a change takes (showingTakes) and whether the game is held
// (setHold).
//
// One try, as observers hear it:
//   PieceTurned (first)
//   PieceTurned (second), then one of
//     MissShown  ... display time ... MissCovered, TurnPassed (several players)
//     PairShown  ... display time ... PairLeaving ... pause ... PairFound [, GameOver]
//     PairFound [, GameOver]   (found pairs stay on the board)
// A deal is heard as Dealt; the clock's seconds as ClockSecond while it runs.
//
// A game dealt in another home (setForward): this home's seats ask the
// dealer for their moves, and every move is played when the dealer reveals
// it (reveal), with the face it learns then; the waits and events are this
// table's own, so every home sees the same events in the same order.

#include "game/Game.h"
#include "game/GameClock.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quendo {

class Seat;

// Why a move was not taken.
enum class Refusal : std::uint8_t {
    None, // taken
    NoGame, // nothing dealt, or the game is over
    NotOnTurn, // another seat is on turn (or no one at this screen plays the seat on turn)
    Waiting, // a shown pair or miss waits to be covered or counted
    NoSuchPiece, // not a piece of this board
    AlreadyUp, // the piece is the try's first, face up
    Gone, // the piece was found (and stays face up) or removed
    Requested, // sent to the home that deals; played when its reveal comes back
};

struct TableEvent {
    enum class Kind : std::uint8_t {
        Dealt, // a new board; with several players the turn was passed on
        PieceTurned, // `piece` turned face up by `seat`; `second`: the try's second
        PairShown, // the try's pieces match and wait to leave the board
        PairLeaving, // the pair left the board; a short pause before it is counted
        PairFound, // the pair counted for `seat` (`left`: it had left the board)
        MissShown, // the try's pieces differ and wait to be covered
        MissCovered, // covered again (swapped by the rule: happened.swapped)
        TurnPassed, // from seat `previous` to `seat`
        ClockSecond, // the one-player clock shows `seconds`
        GameOver, // the last pair was counted: `result`
    };
    Kind kind = Kind::Dealt;
    int seat = -1; // the seat that moved, found, or is on turn now
    int piece = -1; // PieceTurned
    bool second = false; // PieceTurned: the try's second piece
    bool left = false; // PairFound: after leaving the board
    int previous = -1; // TurnPassed
    std::int32_t seconds = 0; // ClockSecond
    GameResult result; // GameOver
    Happened happened; // the game's own account of the move (pieces, clock started, swap, game over)
};

// The pace of a game, in seconds on the game clock.
struct Pace {
    double displayTime = 0; // a shown miss or pair, counted from the end of its showing
    double leavePause = 0.1; // after a pair left the board, before it is counted
    double pickSeconds = 1.0; // before each pick of a seat that picks by itself
    double clockSeconds = 1.0; // the one-player clock's step
    // A miss or pair shown by a person at this screen stays up until the
    // next click or key (goOn); other seats' keep displayTime.
    bool untilClick = false;
    // A person's own pace where they have one (players with settings of their
    // own at one screen): their display time and their wait for a click.
    struct Own {
        double displayTime = 1;
        bool untilClick = false;
    };
    std::array<std::optional<Own>, kMaxPlayers> own{};
    double displayTimeOf(int seat) const;
    bool untilClickOf(int seat) const;
};

class Table : public QObject {
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    ~Table() override;

    // Who plays the seats of the next deals; seat i plays player i. Missing
    // seats (fewer than the rules' players) are people at this screen.
    void setSeats(std::vector<std::unique_ptr<Seat>> seats);
    void setPace(const Pace& pace) { m_pace = pace; }
    // The rules of the next moves (the options may change them during a game).
    void setRules(const Rules& rules) { m_rules = rules; }
    // While `held` answers true (a dialog over the view), a seat's own pick
    // waits another pace.
    void setHold(std::function<bool()> held) { m_held = std::move(held); }

    // A new game on a dealt board: every timer of the old one stops first.
    // columns: the board's grid, for the computer's sense of "next to".
    // firstSeat: the seat on turn first when the dealer says so (-1: the turn
    // passes on as at every deal). The seats' own picks begin with play(),
    // once the board is shown.
    void deal(const Deal& dealt, int groupSize, int columns, const Rules& rules, int firstSeat = -1);
    // The board is shown: the seat on turn may move (a seat that picks by
    // itself, after its pace).
    void play();
    // Every timer stops and nothing is timed again before the next deal; the
    // game stays as it is (a view closing). A wait stopped never ends.
    void stop();

    // A move of seat `seat` on piece `piece`: taken (Refusal::None) or refused.
    Refusal move(int seat, int piece);
    // A move of the person at this screen: the move of the seat on turn when
    // that seat is played here, else refused as NotOnTurn. During a wait for
    // the person's click it only goes on (goOn) and is refused as Waiting.
    Refusal moveHere(int piece);
    // What move() would answer, without moving.
    Refusal check(int seat, int piece) const;

    // The game is dealt and refereed elsewhere: a move of a seat of this home
    // is handed to `forward` (and answered Requested) instead of played; one
    // request at a time, a request unanswered for `patience` seconds may be
    // made again. An empty function plays moves here again.
    void setForward(std::function<void(int seat, int piece)> forward, double patience = 3.0);
    bool forwarding() const { return static_cast<bool>(m_forward); }
    // A paused game takes no move and no pick (reveals wait) until it goes on;
    // a shown pair or miss still ends.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    // A game kept from before, played again at once up to where it was: the
    // moves in order (seat, piece), without waits and without telling
    // anyone; a shown pair or miss at the end is over. False (and the game
    // as far as it went) when a move does not fit.
    bool replay(const std::vector<std::pair<int, int>>& moves);
    // The dealer's account of a move: seat `seat` turned `piece`, whose face
    // is `motif`. Played at once, or after the shown pair or miss of this
    // table (and reveals before it) are over; refused as move() would refuse
    // it (one refused later is told by revealRefused).
    Refusal reveal(int seat, int piece, int motif);

    // The view's showing of the change it was just told takes `seconds` more
    // (a piece turning over): the wait that follows counts from its end. Told
    // while handling PairShown or MissShown.
    void showingTakes(double seconds);

    const Game& game() const { return m_game; }
    const Rules& rules() const { return m_rules; }
    const Pace& pace() const { return m_pace; }
    int seatCount() const { return static_cast<int>(m_seats.size()); }
    const Seat* seat(int index) const;
    int seatOnTurn() const { return m_game.currentPlayer(); }
    // The seat on turn is played at this screen.
    bool onTurnHere() const;
    // Someone not at this screen is on turn in a game not over: the person
    // here waits.
    bool onTurnElsewhere() const;
    // The person here may move now: a game on, nothing shown waiting, not
    // paused, the seat on turn played here (a switch's scan runs only then).
    bool awaitsMoveHere() const;
    // The seat on turn picks by itself (and the game is not over).
    bool onTurnPicksItself() const;
    // Some seat is not played here (a game of people here enters highscores).
    bool anyPlayedElsewhere() const;

    // A shown pair or miss waits (the try's timer runs, or the person's click is awaited).
    bool waiting() const { return m_wait.isActive() || m_clickWait; }
    // A shown pair or miss waits for the person here to go on (Pace::untilClick).
    bool waitsForClick() const { return m_clickWait; }
    // The person's click or key ends a wait for it: the cards are covered (or
    // the pair leaves) and nothing is turned. False when nothing waited for
    // it, or while the cards are still turning up.
    bool goOn();
    // The next pick of a seat that picks by itself is timed.
    bool picking() const { return m_pick.isActive(); }
    // The one-player clock runs; clockTick reads it now (its timer does every second).
    bool clockTicking() const { return m_clock.isActive(); }
    void clockTick();

signals:
    // What happened, in order; seats hear it first.
    void happened(const quendo::TableEvent& e);
    // A reveal kept for after a wait did not fit the game when its turn came.
    void revealRefused(int seat, int piece, quendo::Refusal why);

private:
    void tell(TableEvent e);
    void moved(int seat, const Happened& h);
    void waitOver();
    void startWait(double seconds);
    void pairCounted(const Happened& h, bool left);
    void schedulePick();
    void pickNow();
    Seat* seatAt(int index) const;
    bool playedHere(int seat) const;
    // A seat played in this home, by its person or by itself.
    bool ofThisHome(int seat) const;
    Refusal play(int seat, int piece);
    Refusal playReveal(int seat, int piece, int motif);
    void playReveals();

    Game m_game;
    Rules m_rules;
    Pace m_pace;
    std::vector<std::unique_ptr<Seat>> m_seats;
    std::function<bool()> m_held;
    TryTimer m_wait;
    TryTimer m_pick;
    QTimer m_clock;
    double m_showing = 0;
    bool m_clickWait = false;
    double m_clickFrom = 0; // the game clock's time the awaited click counts from
    std::function<void(int, int)> m_forward;
    QTimer m_request; // a request of this home waits for its reveal
    struct Reveal {
        int seat, piece, motif;
    };
    std::vector<Reveal> m_reveals; // kept while a wait runs here
    bool m_dealt = false;
    bool m_stopped = true;
    bool m_paused = false;
};

} // namespace quendo
