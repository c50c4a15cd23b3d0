// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/BoardMoves.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace quendo {

namespace {

// Row and column band of a centre; a degenerate grid puts everything in band 0.
int band(double v, double origin, double pitch) { return pitch > 0 ? int(std::floor((v - origin) / pitch)) : 0; }

// A piece's place in the order a move walks: the band first, then along it.
struct Place {
    int band;
    double along;
};

Place placeOf(const BoardSpot& s, const BoardGrid& g, bool byColumns)
{
    if (byColumns)
        return {band(s.centre.x(), g.origin.x(), g.cell.width()), s.centre.y()};
    return {band(s.centre.y(), g.origin.y(), g.cell.height()), s.centre.x()};
}

bool before(const Place& a, const Place& b) { return std::tie(a.band, a.along) < std::tie(b.band, b.along); }

} // namespace

int pieceAfterMove(const std::vector<BoardSpot>& spots, const BoardGrid& grid, int from, BoardMove move)
{
    const int n = int(spots.size());
    const bool byColumns = move == BoardMove::Up || move == BoardMove::Down;
    const bool forward = move == BoardMove::Right || move == BoardMove::Down || move == BoardMove::First;
    // Forward walks the reading order (rows, or columns for Up and Down) to the
    // next open piece after `from` and wraps to the first; backward mirrors it.
    const bool haveFrom = from >= 0 && from < n && move != BoardMove::First && move != BoardMove::Last;
    const Place start = haveFrom ? placeOf(spots[std::size_t(from)], grid, byColumns) : Place{};
    int best = -1;     // the nearest beyond `from` in walking order
    int extreme = -1;  // the first in walking order, for the wrap
    Place bestPlace{}, extremePlace{};
    for (int i = 0; i < n; ++i) {
        const BoardSpot& s = spots[std::size_t(i)];
        if (!s.open || (haveFrom && i == from))
            continue;
        const Place p = placeOf(s, grid, byColumns);
        const auto earlier = [&](const Place& a, const Place& b) { return forward ? before(a, b) : before(b, a); };
        if (extreme < 0 || earlier(p, extremePlace)) {
            extreme = i;
            extremePlace = p;
        }
        if (haveFrom && earlier(start, p) && (best < 0 || earlier(p, bestPlace))) {
            best = i;
            bestPlace = p;
        }
    }
    if (best >= 0)
        return best;
    if (extreme >= 0)
        return extreme;
    // Nothing else open: the piece stays where it is if it takes keys.
    return haveFrom && spots[std::size_t(from)].open ? from : -1;
}

int nearestOpenPiece(const std::vector<BoardSpot>& spots, int from)
{
    const int n = int(spots.size());
    if (from >= 0 && from < n && spots[std::size_t(from)].open)
        return from;
    const QPointF c = from >= 0 && from < n ? spots[std::size_t(from)].centre : QPointF();
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < n; ++i) {
        const BoardSpot& s = spots[std::size_t(i)];
        if (!s.open)
            continue;
        const QPointF d = s.centre - c;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace quendo
