// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/Referee.h"

#include <algorithm>

namespace quendo::remote {

// Token bucket: a sender first seen starts full at kFloodBurst (12). Tokens refill at 4 per second
// up to 12, and each allowed message costs one. After a burst of 12, a message 250 ms later finds
// exactly 1 token and passes.
bool FloodLimit::allow(const QString& sender, qint64 nowMs)
{
    auto it = m_buckets.find(sender);
    if (it == m_buckets.end())
        it = m_buckets.insert(sender, Bucket{kFloodBurst, nowMs});
    // A clock that went back counts as no time passed rather than draining the bucket.
    const qint64 elapsed = std::max<qint64>(0, nowMs - it->lastMs);
    // The refill is computed in milliseconds: elapsed 500 ms gives 500 × 4 / 1000 = 2 tokens.
    it->tokens = std::min(kFloodBurst, it->tokens + elapsed * kFloodPerSecond / 1000.0);
    it->lastMs = nowMs;
    if (it->tokens < 1)
        return false;
    it->tokens -= 1;
    return true;
}

Referee::Referee(const QString& game, const QList<QString>& seatHolders) : m_game(game), m_holders(seatHolders) { }

Referee::Verdict Referee::judge(const QString& sender, const Payload& p, const Situation& now, qint64 nowMs)
{
    // Occupants without a seat are not heard at all, not even counted.
    if (sender.isEmpty() || !m_holders.contains(sender))
        return Verdict::NotSeated;
    if (!m_flood.allow(sender, nowMs))
        return Verdict::Flood;
    if (p.game != m_game)
        return Verdict::WrongGame;
    if (p.action != Action::Move)
        return Verdict::NotAMove;
    // Whatever it asked, a number once seen is not heard again.
    quint32& last = m_lastSeq[sender];
    if (p.seq <= last)
        return Verdict::Replay;
    // The number is recorded before the seat and turn checks, so a refused request still burns its
    // number and cannot be replayed.
    last = p.seq;
    // Seats played at the host have an empty holder, and an empty sender was already refused, so
    // no guest can claim them.
    if (p.seat < 0 || p.seat >= m_holders.size() || m_holders[p.seat] != sender)
        return Verdict::NotTheirSeat;
    if (p.seat != now.seatOnTurn)
        return Verdict::NotOnTurn;
    // Asked before the last change reached its sender: another request came first.
    if (p.after != now.hostSeq)
        return Verdict::Stale;
    if (!now.takesClick || !now.takesClick(p.place))
        return Verdict::NotOpen;
    return Verdict::Accepted;
}

void Referee::reseat(const QString& before, const QString& after)
{
    if (before.isEmpty() || after.isEmpty())
        return;
    for (QString& holder : m_holders)
        if (holder == before)
            holder = after;
}

HostOrder::Verdict HostOrder::take(const QString& sender, const Payload& p)
{
    if (sender != m_host)
        return Verdict::NotHost;
    // A deal with a new game id restarts the order at that deal's number. A deal repeating the
    // current id falls through to the ordinary sequence checks.
    if (p.action == Action::Deal && p.game != m_game) {
        m_game = p.game;
        m_last = p.seq;
        return Verdict::Next;
    }
    if (m_game.isEmpty() || p.game != m_game)
        return Verdict::WrongGame;
    if (p.seq <= m_last)
        return Verdict::Replay;
    // With m_last 5, a message numbered 7 is a Gap and m_last stays 5, so 6 is still accepted when
    // it arrives.
    if (p.seq != m_last + 1)
        return Verdict::Gap;
    m_last = p.seq;
    return Verdict::Next;
}

} // namespace quendo::remote
