// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each motif shows, in words, for screen readers: the built-in themes'
// names come from one table compiled into the program (resources/art/
// motif_names.tsv, beside the motif lists the pictures are drawn from); a
// user's card set may bring a text file of names beside its picture.

#include "game/PairKind.h"
#include "game/Themes.h"

#include <QString>
#include <QStringList>
#include <array>

namespace quendo {

// The languages of the table's columns, by language index (0, 1, 3, 5, 6).
inline constexpr std::array<int, 5> kMotifNameLanguages = {0, 1, 3, 5, 6};

// The table as read: names[theme - 1][motif - 1][column], or an error text
// naming the first line that is wrong (a test reads this, the game falls back).
struct MotifNameTable {
    std::array<std::array<std::array<QString, 5>, kMotifCount>, kThemeCount> names;
    QString error;
};
MotifNameTable parseMotifNames(const QByteArray& tsv);
// The compiled-in table, read once.
const MotifNameTable& motifNameTable();

// The name of motif 1..38 of a built-in theme in language `langIndex`; empty
// when the theme, motif or language has none.
QString builtInMotifName(int theme, int motif, int langIndex);

// The names beside a user's card set: "cardset_x.png" has "cardset_x.txt",
// line i naming cell i. Read as untrusted: at most 64 KiB, bad UTF-8 replaced,
// each line trimmed, control characters removed, cut to 60 characters. Empty
// when there is no such file or it cannot be read.
QStringList cardSetNames(const QString& cardSetFile);
// The most characters a name keeps.
inline constexpr int kMotifNameLength = 60;
QString cleanMotifName(const QString& line);

// The 38 names of the board's motifs: the theme's, or for the user's theme the
// card set's lines; where there is none, `pictureWord` and the motif's number
// ("picture 12").
std::array<QString, kMotifCount> motifNames(int theme, int langIndex, const QStringList& userNames,
                                            const QString& pictureWord);

// What the board of this theme and card set can pair in this language: a
// voice for it (game/Speech), and for the user's card set its names file.
PairKindsAvailable pairKindsAvailable(int theme, const QString& cardSetFile, int langIndex);

} // namespace quendo
