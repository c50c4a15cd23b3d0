// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide state: one instance for the whole run, shared by all
// windows. The game in progress is the main window's (game/Game.h).

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace quendo {

struct ProgramState {
    std::int16_t LangIndex = 0;             // current language, index into LangFiles
    std::array<QString, 11> LangFiles;      // full paths of the language files; empty where none
    bool SoundOn = false;                   // sound effects are on
    bool MusicOn = false;                   // background music is on
    bool MusicRepeat = false;               // music starts again when it ends
    QString MidiTempFile;                   // temporary file of the current music piece
    std::int16_t ThemeNo = 0;               // 1..19 built-in, 99 the user's pictures
    QString BgFile;                         // the user's background picture
    QString CsFile;                         // the user's card-set picture
    std::int16_t NumPlayers = 0;            // 1..4
    std::array<QString, 4> PlayerNames;
    double DisplayTime = 0;                 // seconds a wrong try stays uncovered
    std::int16_t BoardSize = 0;             // 0 is size 1 .. 5 is size 6
    std::int16_t MaxBoardSize = 0;          // board sizes offered on this screen: 4, 5 or 6
    std::int16_t MotifCount = 38;           // motifs of the prepared card set; a photo set may have fewer
    std::int16_t GroupSize = 0;             // pieces per motif
    std::int16_t BoardRows = 0;
    std::int16_t BoardCols = 0;
    bool RemoveFound = false;               // found pieces leave the board
    bool SwapWrong = false;                 // the pieces of a wrong try exchange their motifs
    bool Animation = false;                 // pieces turn, found pairs glow and fade, swaps glide
    std::array<std::int16_t, 4> Computer{}; // who plays each seat: 0 a person, 1..3 the computer, easy to hard
    bool BigCards = false; // cards fit the screen (else the classic sizes)
    std::int16_t PairKind = 0;        // what makes a pair as chosen (game/PairKind.h)
    std::int16_t SecondLanguage = 1;  // language index of the translation cards
    std::int16_t PairKindDealt = 0;   // the kind the board in play was dealt with
    bool WaitForClick = false;        // a person's shown miss or pair stays until the next click or key
    bool ClockShown = true;           // the one-player clock is shown (it always runs)
    bool Suggestions = true;          // the end of a game may suggest another board size
    std::optional<bool> HighContrast; // chosen on or off; none: as the desktop
    bool DesktopHighContrast = false; // the desktop's own high contrast, as last asked
    std::int16_t SwitchAccess = 0;    // play with switches: 0 off, 1 one switch, 2 two switches
    double ScanSeconds = 1.5;         // one switch: how long the frame rests on each step
    QString SecondSwitch;             // the second switch's key, as a key sequence's text ("Tab")
};

// Whether the windows show high contrast: the choice, else the desktop's.
inline bool highContrastShown(const ProgramState& s) { return s.HighContrast.value_or(s.DesktopHighContrast); }

// The one instance.
ProgramState& program();

// Back to the state before the settings are read (for tests).
void resetProgramState();

} // namespace quendo
