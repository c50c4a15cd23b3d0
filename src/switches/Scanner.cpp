// SPDX-License-Identifier: GPL-3.0-or-later
#include "switches/Scanner.h"

#include <algorithm>

namespace quendo {

// Runs the scan as a state machine over m_frame. restart frames the first group with items, or
// item 0 when only one group has items. step moves the frame on, and press enters a framed group,
// steps with the second switch or hands the framed id to chosen. Every change of frame goes
// through show, which tells stepped, and every move ends in arm, which with one switch times the
// next step. setGroups, setMode and setPaused fall back to restart when the frame no longer fits.
Scanner::Scanner() = default;
// The timer is stopped first because its callback calls step on this.
Scanner::~Scanner() { m_timer.stop(); }

void Scanner::setMode(SwitchMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    restart();
}

// Kept between 0.5 and 5 seconds: 0.2 becomes 0.5 and 8 becomes 5.
void Scanner::setStepSeconds(double seconds) { m_stepSeconds = std::clamp(seconds, 0.5, 5.0); }

bool Scanner::running() const { return m_mode != SwitchMode::Off && !m_paused; }

bool Scanner::singleGroup() const
{
    return std::count_if(m_groups.begin(), m_groups.end(), [](const auto& g) { return !g.empty(); }) == 1;
}

int Scanner::nextGroup(int from) const
{
    const int n = static_cast<int>(m_groups.size());
    for (int k = 1; k <= n; ++k) {
        // A from of -1 starts at group 0, and k runs up to n so the search wraps and tries from
        // itself last: with n 3 and from 2 it tries 0, 1, then 2. With no groups the loop never
        // runs, so there is no modulo by zero.
        const int g = ((from < 0 ? -1 : from) + k) % n;
        if (!m_groups[static_cast<std::size_t>(g)].empty())
            return g;
    }
    return -1;
}

int Scanner::framedItem() const
{
    if (m_frame.group < 0 || m_frame.item < 0)
        return -1;
    return m_groups[static_cast<std::size_t>(m_frame.group)][static_cast<std::size_t>(m_frame.item)];
}

void Scanner::setGroups(std::vector<std::vector<int>> groups)
{
    // Read before the groups are replaced, while the frame's indices still point into the old
    // ones.
    const bool wasSingle = singleGroup();
    const int id = framedItem();
    m_groups = std::move(groups);
    if (!running())
        return;
    const int g = m_frame.group;
    const bool groupLeft = g >= 0 && g < static_cast<int>(m_groups.size()) && !m_groups[std::size_t(g)].empty();
    if (!groupLeft || wasSingle != singleGroup()) {
        restart();
        return;
    }
    if (m_frame.item < 0)
        return; // the group is still there; the frame keeps its time
    const auto& items = m_groups[std::size_t(g)];
    const auto at = std::find(items.begin(), items.end(), id);
    if (at != items.end()) {
        // The same id may sit at another index now; the frame follows it and the timer keeps
        // running.
        m_frame.item = static_cast<int>(at - items.begin());
        return;
    }
    // The framed item went (a card turned by someone else): the row again.
    show(singleGroup() ? Frame{g, 0} : Frame{g, -1});
    arm();
}

void Scanner::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    restart();
}

bool Scanner::press(Switch s)
{
    if (!running() || m_frame.group < 0)
        return false;
    if (m_mode == SwitchMode::Two && s == Switch::Move) {
        step();
        return true;
    }
    if (m_frame.item < 0) {
        show({m_frame.group, 0});
        arm();
        return true;
    }
    const int group = m_frame.group;
    const int id = framedItem();
    m_timer.stop();
    if (m_stay) {
        // Staying: the frame keeps its item and only the step time starts over.
        arm();
        if (chosen)
            chosen(group, id);
        return true;
    }
    // The frame goes before chosen runs, so the callback sees none and may frame something itself.
    show({});
    if (chosen)
        chosen(group, id);
    // What was chosen may have paused the scan or framed anew already.
    if (running() && m_frame.group < 0)
        restart();
    return true;
}

void Scanner::restart()
{
    m_timer.stop();
    const int g = running() ? nextGroup(-1) : -1;
    if (g < 0) {
        if (m_frame.group >= 0)
            show({});
        return;
    }
    show(singleGroup() ? Frame{g, 0} : Frame{g, -1});
    arm();
}

void Scanner::step()
{
    if (m_frame.group < 0) {
        restart();
        return;
    }
    if (m_frame.item < 0) {
        show({nextGroup(m_frame.group), -1});
    } else if (m_frame.item + 1 < static_cast<int>(m_groups[std::size_t(m_frame.group)].size())) {
        show({m_frame.group, m_frame.item + 1});
    } else if (singleGroup()) {
        // A lone group wraps to its first item, because there is no group frame to go back to.
        show({m_frame.group, 0});
    } else {
        // A whole pass through the group and nothing chosen: back to the groups.
        show({m_frame.group, -1});
    }
    arm();
}

void Scanner::show(Frame f)
{
    m_frame = f;
    if (stepped)
        stepped(f);
}

void Scanner::arm()
{
    m_timer.stop();
    // Only one switch steps by time; with two switches, step runs only on Move.
    if (m_mode == SwitchMode::One && running() && m_frame.group >= 0)
        m_timer.start(m_stepSeconds, [this] { step(); });
}

} // namespace quendo
