// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"

#include "errors/QuendoError.h"
#include "game/Numbers.h"
#include "game/Turns.h"

#include <utility>

namespace quendo {

// The pieces are built in a local vector first, so a bad tag throws before any of the game's state
// changes. The side alternates by copy: 0 takes sides[0], 1 takes sides[1].
void Game::deal(const Deal& dealt, int groupSize, const Rules& rules)
{
    std::vector<Piece> pieces;
    pieces.reserve(dealt.pieces.size());
    const std::array<Side, 2> sides = pairSides(rules.pairKind);
    for (const DealtPiece& d : dealt.pieces) {
        Piece p;
        p.side = sides[static_cast<std::size_t>(d.copy % 2)];
        if (!motifOf(d.tag, p.motif))
            throw QuendoError(ErrTypeMismatch, d.tag);
        p.offset = QPoint(d.dx, d.dy);
        pieces.push_back(p);
    }
    m_pieces = std::move(pieces);
    m_phase = Phase::Ready;
    m_touched = false;
    m_first = m_second = -1;
    // E.g. 24 pieces in pairs give 12 groups. With a group size of 0 there are 0 groups, and the
    // first pair counted ends the game.
    m_groupCount = groupSize > 0 ? pieceCount() / groupSize : 0;
    m_groupsFound = 0;
    m_tries = 0;
    m_scores = {};
    m_pickPos = dealt.pickPos;
    m_clockRunning = false;
    m_elapsed = 0;
    // m_player is not reset, so the turn passes on from whoever held it. setFirstPlayer can still
    // override it until the first piece turns.
    if (rules.players > 1)
        passTurn(rules.players);
}

const Piece& Game::piece(int index) const
{
    if (index < 0 || index >= pieceCount())
        throw QuendoError(ErrSubscript, QStringLiteral("piece %1").arg(index));
    return m_pieces[static_cast<std::size_t>(index)];
}

int Game::score(int player) const
{
    if (player < 0 || player >= kMaxPlayers)
        throw QuendoError(ErrSubscript, QStringLiteral("player %1").arg(player));
    return m_scores[static_cast<std::size_t>(player)];
}

// Clicks are taken only in Ready or FirstUp, so nothing can be turned while a pair or a miss is
// shown.
bool Game::takesClick(int index) const
{
    if (index < 0 || index >= pieceCount())
        return false;
    if (m_phase != Phase::Ready && m_phase != Phase::FirstUp)
        return false;
    return m_pieces[static_cast<std::size_t>(index)].face == Face::Down;
}

// Found and Removed pieces are out of play.
bool Game::inPlay(int index) const
{
    if (index < 0 || index >= pieceCount())
        return false;
    const Face f = m_pieces[static_cast<std::size_t>(index)].face;
    return f == Face::Down || f == Face::Up;
}

bool Game::waiting() const
{
    return m_phase == Phase::PairShown || m_phase == Phase::PairLeaving || m_phase == Phase::MissShown;
}

// A piece that takes no click gives an empty Happened and changes nothing. Setting m_touched locks
// the first player.
Happened Game::turnUp(int index, const Rules& rules, double now)
{
    if (!takesClick(index))
        return {};
    m_touched = true;
    Happened h;
    auto& up = m_pieces[static_cast<std::size_t>(index)];
    up.face = Face::Up;
    if (m_phase == Phase::Ready) {
        m_first = index;
        m_second = -1;
        h.what = Event::FirstUp;
        h.first = index;
        // The clock starts only at the first piece of a one-player game.
        if (m_tries == 0 && rules.players == 1) {
            m_clockRunning = true;
            m_clockStart = now;
            h.clockStarted = true;
        }
        m_phase = Phase::FirstUp;
        return h;
    }

    m_second = index;
    // A try is counted when its second piece turns, whether pair or miss.
    m_tries = toInt16(static_cast<long long>(m_tries) + 1); // the counter's range
    h.first = m_first;
    h.second = m_second;
    if (piece(m_first).motif != up.motif) {
        m_phase = Phase::MissShown;
        h.what = Event::MissShown;
        return h;
    }
    // With removeFound the pair stays shown; two waitOver calls remove it and then count it.
    if (rules.removeFound) {
        m_phase = Phase::PairShown;
        h.what = Event::PairShown;
        return h;
    }
    m_pieces[static_cast<std::size_t>(m_first)].face = Face::Found;
    up.face = Face::Found;
    return pairCounted(h, rules);
}

// The player who found a pair keeps the turn; only a miss passes it. Scores count only with
// several players. The last group ends the game and stops the clock.
Happened Game::pairCounted(Happened h, const Rules& rules)
{
    h.what = Event::PairFound;
    ++m_groupsFound;
    if (rules.players > 1 && m_player >= 0 && m_player < kMaxPlayers)
        ++m_scores[static_cast<std::size_t>(m_player)];
    if (m_groupsFound >= m_groupCount) {
        m_phase = Phase::Over;
        m_clockRunning = false;
        h.gameOver = true;
    } else {
        m_phase = Phase::Ready;
    }
    return h;
}

// The order is PairShown, then PairLeaving, then counted; a miss goes MissShown, then MissCovered.
Happened Game::waitOver(const Rules& rules)
{
    if (!waiting())
        return {};
    Happened h;
    h.first = m_first;
    h.second = m_second;
    auto& a = m_pieces[static_cast<std::size_t>(m_first)];
    auto& b = m_pieces[static_cast<std::size_t>(m_second)];
    switch (m_phase) {
    case Phase::PairShown:
        a.face = b.face = Face::Removed;
        m_phase = Phase::PairLeaving;
        h.what = Event::PairLeaving;
        return h;
    case Phase::PairLeaving: return pairCounted(h, rules);
    case Phase::MissShown:
        a.face = b.face = Face::Down;
        if (rules.swapWrong) {
            // The whole card moves: a pair keeps one card of each side.
            std::swap(a.motif, b.motif);
            std::swap(a.side, b.side);
            h.swapped = true;
        }
        // previousPlayer tells listeners whose turn just ended.
        if (rules.players > 1) {
            h.previousPlayer = m_player;
            passTurn(rules.players);
        }
        m_phase = Phase::Ready;
        h.what = Event::MissCovered;
        return h;
    default: return {};
    }
}

// Rounded half to even: 12.5 s shows 12 and 13.5 s shows 14. Once the clock stops, the last value
// is returned unchanged.
std::int32_t Game::tick(double now)
{
    if (m_clockRunning)
        m_elapsed = static_cast<std::int32_t>(roundHalfEven(now - m_clockStart));
    return m_elapsed;
}

void Game::passTurn(int players) { m_player = nextPlayer(static_cast<std::int16_t>(m_player), players); }

// Ignored once any piece has been turned, or for a player outside 0..players-1.
void Game::setFirstPlayer(int player, int players)
{
    if (player >= 0 && player < players && !m_touched)
        m_player = player;
}

// Only a face-down piece can take a new motif, and only one within 1..kMotifCount; otherwise false
// and nothing changes.
bool Game::setMotif(int index, int motif)
{
    if (index < 0 || index >= pieceCount() || motif < 1 || motif > kMotifCount)
        return false;
    Piece& p = m_pieces[static_cast<std::size_t>(index)];
    if (p.face != Face::Down)
        return false;
    p.motif = motif;
    return true;
}

GameResult Game::result(const Rules& rules) const
{
    GameResult r;
    // The int scores are widened to the longs findWinner takes; only the first rules.players of
    // them are compared.
    std::array<long, kMaxPlayers> counts{};
    for (int i = 0; i < kMaxPlayers; ++i)
        counts[static_cast<std::size_t>(i)] = m_scores[static_cast<std::size_t>(i)];
    r.outcome = findWinner(counts, rules.players);
    r.tries = m_tries;
    r.seconds = m_elapsed;
    return r;
}

} // namespace quendo
