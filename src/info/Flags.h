// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five language flags: their language indexes, tooltips and pictures.

#include <QPixmap>
#include <QString>
#include <array>

namespace quendo {

struct LanguageFlag {
    int index;       // language index and slot of LangFiles
    QString tooltip; // built in, never translated
};

inline const std::array<LanguageFlag, 5> LanguageFlags = {
    LanguageFlag{0, QStringLiteral("Deutsch")}, LanguageFlag{1, QStringLiteral("English")},
    LanguageFlag{3, QStringLiteral("Italiano")}, LanguageFlag{5, QStringLiteral("Español")},
    LanguageFlag{6, QStringLiteral("Français")}};

// The flag picture of a language index from the program's resources, at
// scale 2 the denser one where it exists (see readBuiltInPicture); null when missing.
// The flag's built-in picture (its plain density).
QString flagResource(int index);
QPixmap flagPixmap(int index, int scale = 1);

} // namespace quendo
