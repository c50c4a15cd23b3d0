// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nine commands of the side panel, by their buttons' index (vbeButton_<i>),
// with the texts of their captions and of what they do.

#include "language/TextIds.h"

#include <array>

namespace quendo {

enum class Command : int {
    NewGame = 0, // a new deal with the same card set
    Quit = 1,
    Themes = 2, // the theme chooser, then a new deal
    Options = 3, // the options, then a new deal
    Music = 4, // the music menu
    Sound = 5, // the sound menu
    Highscores = 6,
    Info = 7,
    Help = 8,
};

inline constexpr int kCommandCount = 9;

// The caption of each button (also its tool tip and accessible name), in button order.
inline constexpr std::array<int, kCommandCount> CommandCaptions = {
    text::NewGame,      text::Quit,       text::ChooseTheme, text::Options, text::Music,
    text::SoundEffects, text::Highscores, text::About,       text::Help,
};

// What a button does, for screen readers: text::NewGameDoes + index.
inline constexpr int commandDescription(Command c) { return text::NewGameDoes + static_cast<int>(c); }

} // namespace quendo
