// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer as a player: it remembers what it saw turned face up, forgets
// like a person does, and picks the next piece from that memory alone. It
// plays through the game's own moves; it never draws, plays or waits.
//
// Memory: one entry per piece it saw (the motif and the try when it saw it).
// At the first pick of a try it tries to recall every remembered piece still
// face down. The chance to recall a piece exactly falls with the tries that
// passed since it was seen, faster on a larger board:
//
//     chance = sharpness * exp(-triesAgo * (pieces / 30) / span)
//
// A failed recall still knows roughly where the piece lay (nearChance of
// the failures): going for it, the computer picks a piece next to it. The
// rest is forgotten for this try. A pair recalled exactly is taken (easy
// and medium sometimes pick at random instead: blunder); a first piece whose
// partner is recalled gets that partner; otherwise it turns a piece it has
// never seen, which teaches it most.

#include "game/Game.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace quendo {

// Who plays a seat, as stored: 0 person, 1 easy, 2 medium, 3 hard.
enum class Strength : std::uint8_t { Person = 0, Easy = 1, Medium = 2, Hard = 3 };
inline constexpr int kStrengthCount = 4;

// A stored value; anything but 1..3 is a person.
Strength strengthFrom(int value);

// The numbers of a strength's memory (see above).
struct MemoryModel {
    double sharpness = 1; // chance to recall a piece seen in this very try
    double span = 1e9; // tries on a 30-piece board until the chance has fallen to 1/e of it
    double nearChance = 0; // of the failed recalls, the share that still knows roughly where
    double blunder = 0; // chance to pick at random although a pair is known
    double swapFollow = 1; // chance to follow in memory the swap of a miss's two pieces
};
const MemoryModel& memoryModel(Strength s);
// A memory that never fades, for measuring the others against.
MemoryModel perfectMemory();

// The chance to recall a piece seen `triesAgo` tries ago on a board of `pieces`.
double recallChance(const MemoryModel& m, int triesAgo, int pieces);

enum class Recall : std::uint8_t {
    Sure, // the piece and its motif
    Near, // the motif and roughly where: a piece next to it
    Gone, // nothing, for this try
};
// One recall: a uniform draw in [0, 1) against the chance.
Recall recallOf(const MemoryModel& m, double chance, double draw);

// The board as it lies on the table. A face-down piece's motif is there, as
// on a card's underside; the computer never looks at it.
class Tabletop {
public:
    virtual ~Tabletop() = default;
    virtual int pieceCount() const = 0;
    virtual bool takesClick(int index) const = 0;
    virtual const Piece& piece(int index) const = 0;
};

class GameTabletop final : public Tabletop {
public:
    explicit GameTabletop(const Game& g) : m_game(g) { }
    int pieceCount() const override { return m_game.pieceCount(); }
    bool takesClick(int index) const override { return m_game.takesClick(index); }
    const Piece& piece(int index) const override { return m_game.piece(index); }

private:
    const Game& m_game;
};

class ComputerPlayer {
public:
    // columns: the board's grid, for the pieces next to a half-remembered one.
    ComputerPlayer(const MemoryModel& model, int columns, std::uint32_t seed);
    // Replaces the seeded draws by a source of uniform values in [0, 1) (tests).
    void setRandomSource(std::function<double()> source) { m_source = std::move(source); }

    // A piece was turned face up, by anyone, when the game had counted `tries`.
    void saw(int index, int motif, int tries);
    // The two face-down pieces of a miss exchanged their motifs.
    void swapped(int a, int b);
    // What a move showed: the pieces it turned up, the swap of a miss.
    void seen(const Game& g, const Happened& h);

    struct Recalled {
        int index = -1;
        int motif = 0;
        Recall how = Recall::Gone;
        friend bool operator==(const Recalled&, const Recalled&) = default;
    };
    // What it recalls now of the remembered pieces still face down, by index.
    std::vector<Recalled> recall(const Tabletop& t, int tries);

    // The piece it turns next: the first or the second of its try; -1 when
    // no piece takes a click.
    int pick(const Tabletop& t, int tries);

private:
    struct Memory {
        int motif = 0; // 0: never seen
        int seenAt = 0;
    };
    double draw();
    int anyOf(const std::vector<int>& candidates);
    int explore(const Tabletop& t, int except);
    int nextTo(const Tabletop& t, int meant, int except);

    MemoryModel m_model;
    int m_columns;
    std::mt19937 m_engine;
    std::function<double()> m_source;
    std::vector<Memory> m_memory;
    std::vector<Recalled> m_recalled; // of this try's first pick
    int m_recalledAt = -1;
    int m_plan = -1; // the partner of a pair taken at the first pick
};

// The computers of a game, one per seat a computer plays, each with a
// memory of its own; all of them see every piece that turns face up.
class Computers {
public:
    // A new board: empty memories for the seats that computers play.
    void deal(const std::array<Strength, kMaxPlayers>& seats, int players, int columns, std::uint32_t seed);
    // The player of a seat, or nothing for a person.
    ComputerPlayer* at(int seat);
    Strength strength(int seat) const;
    bool any() const;
    // What a move showed: the pieces turned up, the swap of a miss.
    void seen(const Game& g, const Happened& h);

private:
    std::array<std::optional<ComputerPlayer>, kMaxPlayers> m_players;
    std::array<Strength, kMaxPlayers> m_strengths{};
};

} // namespace quendo
