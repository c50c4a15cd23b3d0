// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PieceMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace quendo {

namespace {

// The frame painted as the click arrives already shows the piece a little
// turned, so the click is answered at once rather than a frame later.
constexpr double TurnLead = 0.08;
// How far a gliding piece swings aside, of its way: two pieces that change
// places pass each other instead of crossing over.
constexpr double GlideSwing = 0.12;

double smoothstep(double p) { return p * p * (3 - 2 * p); }

} // namespace

TurnFrame turnAt(double elapsed)
{
    if (elapsed < 0)
        return {1, false, 0};
    const double p = std::min(1.0, TurnLead + (1 - TurnLead) * elapsed / motion::Turn);
    TurnFrame f;
    f.width = std::abs(std::cos(std::numbers::pi * p));
    f.newSide = p >= 0.5;
    f.shade = 0.35 * (1 - f.width);
    if (p >= 1) {
        f.width = 1;
        f.shade = 0;
    }
    return f;
}

double glowAt(double elapsed)
{
    if (elapsed <= 0 || elapsed >= motion::Moment)
        return 0;
    return std::sin(std::numbers::pi * elapsed / motion::Moment);
}

double fadeAt(double elapsed)
{
    if (elapsed <= 0)
        return 1;
    if (elapsed >= motion::Fade)
        return 0;
    return 1 - smoothstep(elapsed / motion::Fade);
}

double glideLeftAt(double elapsed)
{
    // Before the glide the piece is at its own place (it turns back there first).
    if (elapsed < 0 || elapsed >= motion::Glide)
        return 0;
    return 1 - smoothstep(elapsed / motion::Glide);
}

double PieceMotion::end() const
{
    double e = -std::numeric_limits<double>::infinity();
    if (turn)
        e = std::max(e, *turn + motion::Turn);
    if (moment)
        e = std::max(e, *moment + motion::Moment);
    if (fade)
        e = std::max(e, *fade + motion::Fade);
    if (glide)
        e = std::max(e, *glide + motion::Glide);
    return e;
}

PieceFrame frameAt(const PieceMotion& m, double now)
{
    PieceFrame f;
    if (m.turn)
        f.turn = turnAt(now - *m.turn);
    if (m.moment)
        f.glow = glowAt(now - *m.moment);
    if (m.fade) {
        f.opacity = fadeAt(now - *m.fade);
        f.scale = 1 - 0.15 * (1 - f.opacity);
    }
    if (m.glide) {
        const double left = glideLeftAt(now - *m.glide);
        const QPointF aside(-m.glideFrom.y(), m.glideFrom.x());
        f.shift = m.glideFrom * left + aside * (GlideSwing * std::sin(std::numbers::pi * left));
    }
    return f;
}

} // namespace quendo
