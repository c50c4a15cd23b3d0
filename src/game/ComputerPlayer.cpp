// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ComputerPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quendo {

namespace {

// The board the spans are measured on; larger boards fade faster.
constexpr double kReferencePieces = 30;

// Tuned with benchmarks/computer_strength; docs/COMPUTER.md has the figures.
const MemoryModel EasyMemory{0.75, 10.0, 0.50, 0.15, 0.80};
const MemoryModel MediumMemory{0.95, 25.0, 0.60, 0.03, 0.80};
const MemoryModel HardMemory{1.00, 400.0, 0.90, 0.00, 0.97};

} // namespace

// Only the stored values 1, 2 and 3 map onto a strength by the cast; 0, negatives and anything
// from 4 up give Person.
Strength strengthFrom(int value) { return value >= 1 && value <= 3 ? static_cast<Strength>(value) : Strength::Person; }

// Person has no case of its own and falls to the default branch, so it gets Hard's numbers.
const MemoryModel& memoryModel(Strength s)
{
    switch (s) {
    case Strength::Easy: return EasyMemory;
    case Strength::Medium: return MediumMemory;
    default: return HardMemory;
    }
}

// The defaults: sharpness 1, a span of 1e9 tries so the chance stays near 1, no blunders, and
// every swap followed.
MemoryModel perfectMemory() { return MemoryModel{}; }

// Worked example for Medium: 10 tries ago on 30 pieces gives crowd 1 and 0.95 * exp(-0.4) ≈ 0.64.
// On 120 pieces crowd is 2, giving 0.95 * exp(-0.8) ≈ 0.43. A negative age counts as 0 and fewer
// than one piece as one.
double recallChance(const MemoryModel& m, int triesAgo, int pieces)
{
    const double age = std::max(0, triesAgo);
    const double crowd = std::sqrt(std::max(1, pieces) / kReferencePieces);
    return std::clamp(m.sharpness * std::exp(-age * crowd / m.span), 0.0, 1.0);
}

// One draw splits [0, 1) into three bands. With chance 0.6 and nearChance 0.6, a draw below 0.6 is
// Sure, below 0.84 is Near, and from 0.84 on is Gone.
Recall recallOf(const MemoryModel& m, double chance, double draw)
{
    if (draw < chance)
        return Recall::Sure;
    if (draw < chance + (1 - chance) * m.nearChance)
        return Recall::Near;
    return Recall::Gone;
}

// At least one column, so the division and modulo in nextTo never divide by zero.
ComputerPlayer::ComputerPlayer(const MemoryModel& model, int columns, std::uint32_t seed)
    : m_model(model), m_columns(std::max(1, columns)), m_engine(seed)
{
}

// An injected value is clamped below 1 so anyOf's index stays inside its vector. The engine's
// 32-bit output divided by 2^32 lies in [0, 1).
double ComputerPlayer::draw()
{
    if (m_source)
        return std::clamp(m_source(), 0.0, std::nextafter(1.0, 0.0));
    // 32 random bits, the same on every standard library.
    return static_cast<double>(m_engine()) / 4294967296.0;
}

// Index is the draw scaled by the count, e.g. draw 0.5 over 3 candidates gives k 1. The min guards
// the last slot, and an empty list gives -1.
int ComputerPlayer::anyOf(const std::vector<int>& candidates)
{
    if (candidates.empty())
        return -1;
    const auto k = static_cast<std::size_t>(draw() * static_cast<double>(candidates.size()));
    return candidates[std::min(k, candidates.size() - 1)];
}

// Memory grows to index + 1; the gaps it leaves have motif 0 and count as never seen. A piece seen
// again is overwritten with its newer try.
void ComputerPlayer::saw(int index, int motif, int tries)
{
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= m_memory.size())
        m_memory.resize(static_cast<std::size_t>(index) + 1);
    m_memory[static_cast<std::size_t>(index)] = {motif, tries};
}

// Indices outside the memory are ignored without a draw. A failed follow leaves the two motifs
// remembered at each other's places.
void ComputerPlayer::swapped(int a, int b)
{
    const auto n = static_cast<int>(m_memory.size());
    if (a < 0 || b < 0 || a >= n || b >= n)
        return;
    // Following a swap in one's head is a step of its own, and it can fail.
    if (draw() < m_model.swapFollow)
        std::swap(m_memory[static_cast<std::size_t>(a)], m_memory[static_cast<std::size_t>(b)]);
}

// Each remembered face-down piece costs one draw, taken in index order, so a fixed seed repeats
// the same recalls. Never-seen pieces and pieces that take no click are skipped.
std::vector<ComputerPlayer::Recalled> ComputerPlayer::recall(const Tabletop& t, int tries)
{
    std::vector<Recalled> out;
    const int n = std::min(t.pieceCount(), static_cast<int>(m_memory.size()));
    for (int i = 0; i < n; ++i) {
        const Memory& m = m_memory[static_cast<std::size_t>(i)];
        if (m.motif == 0 || !t.takesClick(i))
            continue;
        const double chance = recallChance(m_model, tries - m.seenAt, t.pieceCount());
        out.push_back({i, m.motif, recallOf(m_model, chance, draw())});
    }
    return out;
}

// The face-up piece seen in the scan decides whether this is the first or the second pick of the
// try.
int ComputerPlayer::pick(const Tabletop& t, int tries)
{
    std::vector<int> open;
    int firstUp = -1;
    for (int i = 0; i < t.pieceCount(); ++i) {
        if (t.takesClick(i))
            open.push_back(i);
        else if (t.piece(i).face == Face::Up)
            firstUp = i;
    }
    // Nothing takes a click: the game is waiting or over.
    if (open.empty())
        return -1;

    // No piece face up: the first pick. Its recall list is kept with the try count so the second
    // pick of the same try reuses it.
    if (firstUp < 0) {
        m_plan = -1;
        m_recalled = recall(t, tries);
        m_recalledAt = tries;
        const Recalled* pairFirst = nullptr;
        const Recalled* pairSecond = nullptr;
        // The first Sure pair in index order; the outer loop stops once one is found.
        for (std::size_t a = 0; a < m_recalled.size() && !pairFirst; ++a)
            for (std::size_t b = a + 1; b < m_recalled.size(); ++b)
                if (m_recalled[a].how == Recall::Sure && m_recalled[b].how == Recall::Sure
                    && m_recalled[a].motif == m_recalled[b].motif) {
                    pairFirst = &m_recalled[a];
                    pairSecond = &m_recalled[b];
                    break;
                }
        if (pairFirst) {
            // A blunder turns a random open piece and leaves no plan, so the second pick falls
            // back on the recall list.
            if (draw() < m_model.blunder)
                return anyOf(open);
            m_plan = pairSecond->index;
            return pairFirst->index;
        }
        // No pair known: turn a piece worth learning.
        return explore(t, -1);
    }

    // The second piece: the planned partner, or the one the first piece's motif brings back.
    if (m_plan >= 0 && m_plan != firstUp && t.takesClick(m_plan)) {
        // The plan is used once and cleared.
        const int plan = m_plan;
        m_plan = -1;
        return plan;
    }
    m_plan = -1;
    // The list is reused only when this player's own first pick made it in this try; otherwise a
    // fresh recall takes new draws.
    if (m_recalledAt != tries)
        m_recalled = recall(t, tries); // a try it did not begin itself
    // Cleared, so a later try never reuses this list.
    m_recalledAt = -1;
    const int motif = t.piece(firstUp).motif; // face up: on the table for all to see
    // The first matching entry in index order decides; Gone entries fall through to the next.
    for (const Recalled& r : m_recalled) {
        if (r.index == firstUp || r.motif != motif || !t.takesClick(r.index))
            continue;
        if (r.how == Recall::Sure)
            return r.index;
        if (r.how == Recall::Near)
            return nextTo(t, r.index, firstUp);
    }
    return explore(t, firstUp);
}

int ComputerPlayer::explore(const Tabletop& t, int except)
{
    // A piece never seen teaches most; then one it cannot recall; then any.
    std::vector<int> unseen;
    std::vector<int> unsure;
    std::vector<int> any;
    for (int i = 0; i < t.pieceCount(); ++i) {
        if (i == except || !t.takesClick(i))
            continue;
        any.push_back(i);
        // Seen means a memory entry with a nonzero motif.
        const bool seen = static_cast<std::size_t>(i) < m_memory.size() && m_memory[static_cast<std::size_t>(i)].motif;
        if (!seen) {
            unseen.push_back(i);
            continue;
        }
        // Sure is judged by the recall list of the current try.
        const bool sure = std::any_of(m_recalled.begin(), m_recalled.end(),
                                      [i](const Recalled& r) { return r.index == i && r.how == Recall::Sure; });
        if (!sure)
            unsure.push_back(i);
    }
    if (!unseen.empty())
        return anyOf(unseen);
    if (!unsure.empty())
        return anyOf(unsure);
    return anyOf(any);
}

// Neighbours lie within one row and one column by grid arithmetic. With 6 columns, piece 8 (row 1,
// col 2) has 1, 2, 3, 7, 9, 13, 14 and 15. Piece 5 and piece 6 differ by 5 in column, so they are
// not neighbours across the row's end.
int ComputerPlayer::nextTo(const Tabletop& t, int meant, int except)
{
    std::vector<int> near;
    const int row = meant / m_columns;
    const int col = meant % m_columns;
    for (int i = 0; i < t.pieceCount(); ++i) {
        if (i == meant || i == except || !t.takesClick(i))
            continue;
        if (std::abs(i / m_columns - row) <= 1 && std::abs(i % m_columns - col) <= 1)
            near.push_back(i);
    }
    if (near.empty())
        return meant; // nothing around it: the meant piece itself
    return anyOf(near);
}

// Every seat is cleared. Seats from `players` on become Person. Seat i is seeded with seed + i *
// 7919, so seat 0 gets the seed itself.
void Computers::deal(const std::array<Strength, kMaxPlayers>& seats, int players, int columns, std::uint32_t seed)
{
    for (int i = 0; i < kMaxPlayers; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_players[k].reset();
        m_strengths[k] = i < players ? seats[k] : Strength::Person;
        if (m_strengths[k] != Strength::Person)
            m_players[k].emplace(memoryModel(m_strengths[k]), columns, seed + static_cast<std::uint32_t>(i) * 7919u);
    }
}

// Null for a seat out of range or one a person plays.
ComputerPlayer* Computers::at(int seat)
{
    if (seat < 0 || seat >= kMaxPlayers)
        return nullptr;
    auto& p = m_players[static_cast<std::size_t>(seat)];
    return p ? &*p : nullptr;
}

Strength Computers::strength(int seat) const
{
    return seat >= 0 && seat < kMaxPlayers ? m_strengths[static_cast<std::size_t>(seat)] : Strength::Person;
}

bool Computers::any() const
{
    return std::any_of(m_players.begin(), m_players.end(), [](const auto& p) { return p.has_value(); });
}

// The first piece is recorded at the try count before its try, the second after the count rose. In
// a fresh game they are seen at 0 and 1.
void ComputerPlayer::seen(const Game& g, const Happened& h)
{
    // Only what this move turned face up: a piece that is face down again is not looked at.
    auto shown = [&](int index) {
        if (index < 0 || index >= g.pieceCount())
            return;
        const Piece& p = g.piece(index);
        if (p.face != Face::Up && p.face != Face::Found)
            return;
        saw(index, p.motif, g.tries());
    };
    switch (h.what) {
    case Event::FirstUp: shown(h.first); break;
    case Event::PairShown:
    case Event::MissShown: shown(h.second); break;
    case Event::PairFound:
        // Without removeFound the pair is counted at once, with no PairShown, so its second piece
        // is recorded here. With removeFound the pieces are already Removed and nothing is
        // recorded.
        if (h.second >= 0 && g.piece(h.second).face == Face::Found)
            shown(h.second); // found pairs stay: counted the moment the second piece shows
        break;
    case Event::MissCovered:
        if (h.swapped)
            swapped(h.first, h.second);
        break;
    default: break;
    }
}

// Every computer sees the move, including the one that made it.
void Computers::seen(const Game& g, const Happened& h)
{
    for (auto& c : m_players)
        if (c)
            c->seen(g, h);
}

} // namespace quendo
