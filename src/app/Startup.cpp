// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "game/Numbers.h"

namespace quendo {

bool screenTooNarrow(int screenWidth) { return screenWidth < 751; }

QString screenTooNarrowMessage()
{
    return QStringLiteral("Screen resolution 800x600\r\nor higher needed!\r\n\r\n"
                          "Bildschirmauflösung 800x600\r\noder besser erforderlich!");
}

std::int16_t maxBoardSizeFor(int screenWidth)
{
    // Example: 779 gives 4, 780 to 999 give 5, and 1000 or wider gives 6.
    if (screenWidth < 780)
        return 4;
    return screenWidth < 1000 ? 5 : 6;
}

// A fifth of the width: 800 gives 160, and 1024 gives 204.8, which rounds to 205.
std::int16_t panelWidthFor(int screenWidth) { return roundToInt16(screenWidth * 0.2); }

std::optional<std::int16_t> convertedLangIndex(std::int16_t stored)
{
    // Values up to 10 are already indices and need no writing back; 1033 becomes 1.033, which
    // rounds to 1.
    if (stored <= 10)
        return std::nullopt;
    return roundToInt16(stored / 1000.0);
}

std::array<QString, 11> languageFileTable(const QString& langDir)
{
    // Slots 2, 4 and 7 to 10 stay default-constructed QStrings.
    std::array<QString, 11> t;
    t[0] = langDir + QStringLiteral("/deutsch.lng");
    t[1] = langDir + QStringLiteral("/english.lng");
    t[3] = langDir + QStringLiteral("/italiano.lng");
    t[5] = langDir + QStringLiteral("/spanish.lng");
    t[6] = langDir + QStringLiteral("/french.lng");
    return t;
}

} // namespace quendo
