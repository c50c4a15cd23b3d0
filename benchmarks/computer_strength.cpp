// SPDX-License-Identifier: GPL-3.0-or-later
// How strong the computer's strengths are: thousands of games through the
// game's own moves on fixed seeds. Alone, each strength clears boards of 12,
// 30 and 72 pieces (the tries it needs, against a memory that never fades);
// against each other, two strengths play the same boards, each starting half
// of them. With and without the swap rule. Prints a Markdown table.
//
//   computer_strength [games per row, default 4000]

#include "game/ComputerPlayer.h"
#include "game/Game.h"

#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

using namespace quendo;

namespace {

// A board size for the tries and the matches: the number of pieces dealt and the number of columns
// handed to every ComputerPlayer on it.
struct Board {
    int pieces;
    int columns;
};
// The piece counts are even, so shuffled() can make every motif a pair: 12 pieces give motifs 1 to
// 6, 72 give 1 to 36.
constexpr std::array<Board, 3> Boards{Board{12, 4}, Board{30, 6}, Board{72, 9}};

// Puts each motif number in twice, then runs a Fisher–Yates shuffle from the last slot down,
// swapping slot i with a slot drawn from 0..i. The same seed always gives the same deal, so every
// strength in a row plays identical boards. The motif is stored as its decimal text, and position
// and the other fields are left at zero.
Deal shuffled(int pieces, std::uint32_t seed)
{
    std::vector<int> motifs;
    for (int m = 1; m <= pieces / 2; ++m)
        motifs.insert(motifs.end(), {m, m});
    std::mt19937 engine(seed);
    for (std::size_t i = motifs.size() - 1; i > 0; --i)
        std::swap(motifs[i], motifs[engine() % (i + 1)]);
    Deal d;
    for (int m : motifs)
        d.pieces.push_back({QPoint(), QString::number(m), 0, 0});
    return d;
}

// Plays one game to the end; the scores of the two seats, or the tries alone.
struct Played {
    int tries = 0;
    std::array<int, 2> score{};
};

// Each seat gets its own ComputerPlayer, seeded with seed * 31 + seat, so two seats on one deal do
// not pick alike. With one player the game is a solitaire and only the try count matters. A pick
// below zero, or a pick the game answers with Event::None, stops the whole program, because the
// loop could not get closer to Phase::Over.
Played play(const std::array<MemoryModel, 2>& models, int players, const Board& b, bool swap, std::uint32_t seed)
{
    const Rules rules{players, true, swap};
    Game g;
    g.deal(shuffled(b.pieces, seed), 2, rules);
    std::vector<ComputerPlayer> seats;
    for (int s = 0; s < players; ++s)
        seats.emplace_back(models[static_cast<std::size_t>(s)], b.columns, seed * 31u + static_cast<std::uint32_t>(s));
    // Every seat is told about every piece shown, including on the other seat's turns, so both
    // memories see the same table. FirstUp reveals the first piece and MissShown or PairShown
    // reveal the second. A covered miss under the swap rule moves two pieces, which each memory
    // must follow.
    auto seen = [&](const Happened& h) {
        auto shown = [&](int i) {
            for (auto& c : seats)
                c.saw(i, g.piece(i).motif, g.tries());
        };
        if (h.what == Event::FirstUp)
            shown(h.first);
        else if (h.what == Event::MissShown || h.what == Event::PairShown)
            shown(h.second);
        else if (h.what == Event::MissCovered && h.swapped)
            for (auto& c : seats)
                c.swapped(h.first, h.second);
    };
    while (g.phase() != Phase::Over) {
        // A fresh view of the game is built for every pick, so the seat always reads the current
        // state.
        const GameTabletop table(g);
        const int index = seats[static_cast<std::size_t>(g.currentPlayer())].pick(table, g.tries());
        if (index < 0) {
            std::fprintf(stderr, "no pick on a board in play\n");
            std::exit(1);
        }
        Happened h = g.turnUp(index, rules, 0);
        if (h.what == Event::None) {
            std::fprintf(stderr, "a pick the game refused: %d\n", index);
            std::exit(1);
        }
        seen(h);
        // Each step the game was waiting on is passed through seen() before the next pick, so
        // covers and swaps reach the memories in order.
        while (g.waiting())
            seen(g.waitOver(rules));
    }
    Played p;
    p.tries = g.tries();
    // In a solitaire the score stays {0, 0}.
    if (players > 1)
        p.score = {g.score(0), g.score(1)};
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    // A missing argument gives 4000 games. A non-number reads as 0 and is raised to 1, and the
    // seeds run from 1 to games.
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4000;
    std::printf("%d games per row, seeds 1..%d\n\n", games, games);
    for (bool swap : {false, true}) {
        std::printf("### %s\n\n", swap ? "Misses swap" : "Without swap");
        std::printf("| pieces | perfect | hard | medium | easy | hard/perfect | medium/perfect | easy/perfect |"
                    " hard beats easy | medium beats easy | hard beats medium |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
        for (const Board& b : Boards) {
            std::array<double, 4> mean{};
            // Person stands for a perfect memory, the baseline that every ratio column divides by.
            // For example, 20 tries for perfect and 30 for easy print 1.50.
            const std::array<Strength, 4> alone{Strength::Person, Strength::Hard, Strength::Medium, Strength::Easy};
            for (std::size_t k = 0; k < alone.size(); ++k) {
                const MemoryModel m = alone[k] == Strength::Person ? perfectMemory() : memoryModel(alone[k]);
                long total = 0;
                // Solitaire games: both array entries hold the same model and only seat 0 plays.
                for (int s = 1; s <= games; ++s)
                    total += play({m, m}, 1, b, swap, static_cast<std::uint32_t>(s)).tries;
                mean[k] = static_cast<double>(total) / games;
            }
            std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f |", b.pieces, mean[0], mean[1], mean[2],
                        mean[3], mean[1] / mean[0], mean[2] / mean[0], mean[3] / mean[0]);
            const std::array<std::pair<Strength, Strength>, 3> matches{std::pair{Strength::Hard, Strength::Easy},
                                                                       std::pair{Strength::Medium, Strength::Easy},
                                                                       std::pair{Strength::Hard, Strength::Medium}};
            for (const auto& [a, z] : matches) {
                int wins = 0;
                int ties = 0;
                for (int s = 1; s <= games; ++s) {
                    // Each starts half of the games: the deal hands the turn to the second seat.
                    const bool aSecond = s % 2 == 1;
                    const std::array<MemoryModel, 2> seats = aSecond ? std::array{memoryModel(z), memoryModel(a)}
                                                                     : std::array{memoryModel(a), memoryModel(z)};
                    const Played p = play(seats, 2, b, swap, static_cast<std::uint32_t>(s));
                    // Seat scores are mapped back to strengths a and z.
                    const int mine = p.score[aSecond ? 1 : 0];
                    const int theirs = p.score[aSecond ? 0 : 1];
                    wins += mine > theirs;
                    ties += mine == theirs;
                }
                // Wins and ties are shares of all games. Ties are printed only when there are any,
                // and losses are what remains.
                std::printf(" %.1f %%", 100.0 * wins / games);
                if (ties)
                    std::printf(" (ties %.1f %%)", 100.0 * ties / games);
                std::printf(" |");
            }
            std::printf("\n");
        }
        std::printf("\n");
    }
    return 0;
}
