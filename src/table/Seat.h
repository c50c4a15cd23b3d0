// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who plays a seat at the table. The table never asks what kind of player a
// seat is: it asks the seat on turn to pick when the seat picks by itself
// (the computer, after the table's pace), and it takes a move from whoever
// brings one through Table::move (the person at this screen through the
// view's clicks and keys, a person in another home through the network).
// Every seat hears everything that happens at the table, in order.
//
// A new kind of player is a new subclass; the table stays as it is. A seat
// whose moves come from elsewhere keeps the table it joined (table(),
// index()) and calls table()->move(index(), piece) when its move arrives; the
// table refuses it, with the reason, when it is not that seat's turn.

#include "game/ComputerPlayer.h"

#include <cstdint>
#include <optional>

namespace quendo {

class Game;
class Table;
struct TableEvent;

class Seat {
public:
    virtual ~Seat() = default;

    // The person at this screen plays this seat: the view's clicks and keys
    // are its moves (Table::moveHere).
    virtual bool playedHere() const = 0;
    // The seat picks by itself: the table asks pick() once its pace has
    // passed (one pick a second), and plays the piece as the seat's move.
    virtual bool picksItself() const { return false; }
    // The piece it turns next, or -1 when it has none now (asked again a
    // pace later). Only called while picksItself().
    virtual int pick(const Game&) { return -1; }
    // The computer's strength for a seat the computer plays, Person otherwise
    // (the view marks the computer's seats; a game of computers alone enters
    // no highscore).
    virtual Strength strength() const { return Strength::Person; }

    // A new board of `columns` columns, before its first move: seed is this
    // seat's own for its draws, so a game of computers replays exactly.
    virtual void dealt(const Game&, int /*columns*/, std::uint32_t /*seed*/) { }
    // What happened at the table, in the order it happened; the game already
    // has it when the seat hears it.
    virtual void happened(const TableEvent&, const Game&) { }
    // The seat is on turn and the table takes a move now.
    virtual void onTurn() { }

    // Where the seat sits, set by the table when the seat takes its place.
    Table* table() const { return m_table; }
    int index() const { return m_index; }

private:
    friend class Table;
    Table* m_table = nullptr;
    int m_index = -1;
};

// A person at this screen.
class PersonSeat final : public Seat {
public:
    bool playedHere() const override { return true; }
};

// A person, or the computer at a strength, in another home: its moves come
// through the network (Table::move on the dealer's table, Table::reveal on
// the others).
class ElsewhereSeat final : public Seat {
public:
    explicit ElsewhereSeat(Strength s = Strength::Person) : m_strength(s) { }
    bool playedHere() const override { return false; }
    Strength strength() const override { return m_strength; }

private:
    Strength m_strength;
};

// The computer at a strength (game/ComputerPlayer.h): it remembers every
// piece it saw turned up and picks from that memory.
class ComputerSeat final : public Seat {
public:
    explicit ComputerSeat(Strength s) : m_strength(s) { }
    bool playedHere() const override { return false; }
    bool picksItself() const override { return true; }
    int pick(const Game& game) override;
    Strength strength() const override { return m_strength; }
    void dealt(const Game& game, int columns, std::uint32_t seed) override;
    void happened(const TableEvent& e, const Game& game) override;
    // Replaces its seeded draws (tests).
    ComputerPlayer* player() { return m_player ? &*m_player : nullptr; }

private:
    Strength m_strength;
    std::optional<ComputerPlayer> m_player;
};

} // namespace quendo
