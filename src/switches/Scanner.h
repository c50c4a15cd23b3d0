// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play with one or two switches: a frame steps through groups (the board's
// rows, then the panel) and, once a group is chosen, through its items. With
// one switch the frame steps by itself on the game clock and the switch
// chooses; with two, one switch steps and the other chooses. Qt Core only:
// the window draws the frame and does what was chosen.

#include "game/GameClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quendo {

enum class SwitchMode : std::uint8_t { Off, One, Two };

// The first switch chooses; the second (two switches only) moves the frame.
enum class Switch : std::uint8_t { Choose, Move };

class Scanner {
public:
    // What the frame is on: a whole group (item -1) or one of its items; none (-1, -1) while paused or empty.
    struct Frame {
        int group = -1;
        int item = -1; // an index into the group's items
        bool operator==(const Frame&) const = default;
    };

    Scanner();
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    void setMode(SwitchMode mode);
    SwitchMode mode() const { return m_mode; }
    // One switch: the seconds the frame rests on each step.
    void setStepSeconds(double seconds);
    double stepSeconds() const { return m_stepSeconds; }

    // The groups and their items (ids of the caller's). An empty group is
    // passed over. The frame stays on its group, and within a group on its
    // item's id, where they still have items; else the scan starts again at
    // the first group. A single group is scanned item by item at once.
    void setGroups(std::vector<std::vector<int>> groups);
    const std::vector<std::vector<int>>& groups() const { return m_groups; }

    // After a choice the frame stays on the chosen item (a dialog's list
    // chosen again and again) instead of starting at the first group.
    void setStayAfterChoice(bool stay) { m_stay = stay; }

    // Paused, the frame is gone and nothing steps; going on starts at the first group.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }

    // A switch was pressed. False when the scan took nothing (off, paused, nothing to frame).
    bool press(Switch s);

    Frame frame() const { return m_frame; }
    // The id of the framed item, or -1.
    int framedItem() const;

    // The frame moved, appeared or went (Frame{}).
    std::function<void(Frame)> stepped;
    // An item was chosen: its group and id. The scan starts again at the first group (or stays).
    std::function<void(int group, int id)> chosen;

private:
    bool running() const;
    bool singleGroup() const;
    int nextGroup(int from) const; // the next group with items after `from`, around; -1 when none
    void restart();
    void step();
    void show(Frame f);
    void arm();

    SwitchMode m_mode = SwitchMode::Off;
    double m_stepSeconds = 1.5;
    std::vector<std::vector<int>> m_groups;
    bool m_paused = false;
    bool m_stay = false;
    Frame m_frame;
    TryTimer m_timer;
};

} // namespace quendo
