// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/Seat.h"

#include "table/Table.h"

namespace quendo {

void ComputerSeat::dealt(const Game&, int columns, std::uint32_t seed)
{
    // An empty memory for every board.
    m_player.emplace(memoryModel(m_strength), columns, seed);
}

int ComputerSeat::pick(const Game& game) { return m_player ? m_player->pick(GameTabletop(game), game.tries()) : -1; }

void ComputerSeat::happened(const TableEvent& e, const Game& game)
{
    // A piece turned up (by anyone) and the swap of a covered miss: each
    // move's account once.
    if (m_player && (e.kind == TableEvent::Kind::PieceTurned || e.kind == TableEvent::Kind::MissCovered))
        m_player->seen(game, e.happened);
}

} // namespace quendo
