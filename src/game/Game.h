// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of memory as plain data: the pieces of the board with their motifs
// and faces, the try in progress, the counters, the players' scores, whose
// turn it is and the one-player clock. Each operation checks a move, carries
// it out and says what happened; it never draws, plays or waits. The main
// window shows the state and paces what the player sees, a computer player
// or an animation can ask the same questions.
//
// A try:
//
//   Ready --turnUp--> FirstUp --turnUp, same motif, found pairs stay----> Ready / Over
//                        |    --turnUp, same motif, found pairs leave--> PairShown
//                        |    --turnUp, other motif--------------------> MissShown
//   PairShown   --waitOver--> PairLeaving   (both pieces off the board)
//   PairLeaving --waitOver--> Ready / Over  (the pair is counted)
//   MissShown   --waitOver--> Ready         (covered, maybe swapped, the turn passes)

#include "game/Board.h"
#include "game/PairKind.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

namespace quendo {

enum class Face : std::uint8_t {
    Down,
    Up,
    Found, // found and left face up; it takes no clicks again
    Removed, // found and taken off the board
};

struct Piece {
    int motif = 0; // 1..kMotifCount
    Side side = Side::Picture; // how its face shows the motif; pairs match by motif alone
    Face face = Face::Down;
    QPoint offset; // the scatter from the middle of its cell, kept when the board is re-placed
};

enum class Phase : std::uint8_t { Ready, FirstUp, PairShown, PairLeaving, MissShown, Over };

// The rules a move is played by; the options may change between games.
struct Rules {
    int players = 1;
    bool removeFound = false;
    bool swapWrong = false;
    PairKind pairKind = PairKind::Pictures; // the sides a deal gives each pair
};

enum class Event : std::uint8_t {
    None, // the move was not possible (a piece already up, found, a wait running …)
    FirstUp, // the first piece of a try is up
    PairFound, // a pair was counted (after it left the board, or at once when found pairs stay)
    PairShown, // the second piece matches; the pair waits to leave the board
    PairLeaving, // the pair has left the board; a short pause before it is counted
    MissShown, // the second piece does not match; both wait to be covered
    MissCovered, // both covered again, swapped by the rule, the turn passed on
};

struct Happened {
    Event what = Event::None;
    int first = -1; // the try's pieces
    int second = -1;
    bool clockStarted = false; // the one-player clock started with this move
    bool gameOver = false; // the last pair was counted
    bool swapped = false; // the two pieces of a miss exchanged their motifs
    int previousPlayer = -1; // set when the turn passed on
};

// The end of a game: the winner or a tie for several players, tries and seconds for one.
struct GameResult {
    Outcome outcome;
    long tries = 0;
    long seconds = 0;
};

class Game {
public:
    // A new game on a dealt board: counters, scores and clock at zero. With
    // several players every deal passes the turn on by one. Each pair gets one
    // card of each side of the rules' kind.
    void deal(const Deal& dealt, int groupSize, const Rules& rules);

    // Turns piece `index` up as the first or the second of a try.
    Happened turnUp(int index, const Rules& rules, double now);
    // The wait of a shown pair or miss is over: the next step of the try.
    Happened waitOver(const Rules& rules);

    // Whether piece `index` takes a click now.
    bool takesClick(int index) const;
    // Whether a piece still takes part (face down or up, neither found nor removed).
    bool inPlay(int index) const;
    // No piece turned since the deal, or the game is over: a new deal loses nothing.
    bool idle() const { return !m_touched || m_phase == Phase::Over; }
    // Dealt, and no piece turned since.
    bool untouched() const { return !m_pieces.empty() && !m_touched; }
    // A shown pair or miss waits for waitOver.
    bool waiting() const;

    // The clock of a one-player game: whole seconds since the first piece.
    bool clockRunning() const { return m_clockRunning; }
    std::int32_t tick(double now);

    const Piece& piece(int index) const;
    int pieceCount() const { return static_cast<int>(m_pieces.size()); }
    int groupCount() const { return m_groupCount; }
    int groupsFound() const { return m_groupsFound; }
    int tries() const { return m_tries; }
    std::int32_t elapsedSeconds() const { return m_elapsed; }
    int currentPlayer() const { return m_player; }
    int score(int player) const;
    Phase phase() const { return m_phase; }
    int firstIndex() const { return m_first; }
    int secondIndex() const { return m_second; }
    int pickPos() const { return m_pickPos; }
    GameResult result(const Rules& rules) const;

    // The turn passes on without a try (the turn marker of a new deal).
    void passTurn(int players);
    // The seat on turn at the start of a game dealt elsewhere (its dealer says who begins).
    void setFirstPlayer(int player, int players);
    // The motif of face-down piece `index`, learnt when the home that dealt
    // it shows it: a game dealt elsewhere keeps its faces secret until then.
    // False for a piece that is not face down.
    bool setMotif(int index, int motif);

private:
    Happened pairCounted(Happened h, const Rules& rules);

    std::vector<Piece> m_pieces;
    Phase m_phase = Phase::Ready;
    bool m_touched = false;
    int m_first = -1;
    int m_second = -1;
    int m_groupCount = 0;
    int m_groupsFound = 0;
    int m_tries = 0;
    std::array<int, kMaxPlayers> m_scores{};
    int m_player = 0;
    int m_pickPos = 0;
    bool m_clockRunning = false;
    double m_clockStart = 0;
    std::int32_t m_elapsed = 0;
};

} // namespace quendo
