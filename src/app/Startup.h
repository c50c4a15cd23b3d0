// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the start-up: screen check, board sizes and panel width for a
// screen, the stored language index, the table of language files.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace quendo {

// The screen must be at least 751 pixels wide.
bool screenTooNarrow(int screenWidth);
// Shown in both languages, whatever language is set, before the program ends.
QString screenTooNarrowMessage();

std::int16_t maxBoardSizeFor(int screenWidth);
std::int16_t panelWidthFor(int screenWidth);

// A stored index above 10 is a locale number (1031, 1033 …): divided by 1000
// and rounded half to even. Returns the value to write back, or nothing.
std::optional<std::int16_t> convertedLangIndex(std::int16_t stored);

// The language-file table: slots 0, 1, 3, 5 and 6 hold files in langDir.
std::array<QString, 11> languageFileTable(const QString& langDir);

} // namespace quendo
