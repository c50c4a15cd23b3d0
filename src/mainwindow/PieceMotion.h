// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a piece moves, as plain numbers over the game clock's seconds: a turn
// (it narrows to an edge, the other side widens), a found pair's moment (a
// glow that rises and falls), a removed piece's fade and a swapped piece's
// glide to its place. The view paints the frame of the moment it paints; the
// game never waits for any of it, except that a try's display time counts
// from the moment both faces are fully shown (turnEnd).

#include <QPointF>
#include <optional>

namespace quendo {

namespace motion {
inline constexpr double Turn = 0.2; // a piece turns over
inline constexpr double Moment = 0.3; // a found pair glows
inline constexpr double Fade = 0.25; // a removed piece fades out
inline constexpr double Glide = 0.3; // swapped pieces change places
} // namespace motion

// One frame of a turn.
struct TurnFrame {
    double width = 1; // of the piece's width, centred; 0 is the edge
    bool newSide = true; // the side it turns to, or the one it leaves
    double shade = 0; // darkening of a side seen at an angle, 0..1
};
// `elapsed` seconds after the turn began; before it, the old side at full width.
TurnFrame turnAt(double elapsed);

// The glow of a found pair's moment, 0..1: it rises, then falls back to 0.
double glowAt(double elapsed);
// A removed piece's opacity, 1 down to 0.
double fadeAt(double elapsed);
// How much of a glide's way is still to go, 1 down to 0; eased at both ends.
double glideLeftAt(double elapsed);

// What moves on one piece: each part from its own start on the game clock.
struct PieceMotion {
    std::optional<double> turn; // turning over to the present picture
    std::optional<double> moment; // a found pair's moment
    std::optional<double> fade; // fading out, removed
    std::optional<double> glide; // gliding to its place from glideFrom
    QPointF glideFrom; // where the glide starts, from the piece's place

    bool none() const { return !turn && !moment && !fade && !glide; }
    // When the last part is over; nothing moves from then on.
    double end() const;
    // When the present picture is fully shown (now, if it does not turn).
    double turnEnd(double now) const { return turn ? *turn + motion::Turn : now; }
};

// Everything of one piece's frame at `now`.
struct PieceFrame {
    TurnFrame turn;
    double glow = 0;
    double opacity = 1;
    double scale = 1; // a fading piece shrinks a little towards its centre
    QPointF shift; // from the piece's place
};
PieceFrame frameAt(const PieceMotion& m, double now);

} // namespace quendo
