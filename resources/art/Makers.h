// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture the generator makes, one function each.

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace art {

QSize stripSize(int theme);
QSize cellSize(int theme);

// Card-set strips, grouped by how their motifs are made.
QImage stripToys(); // 1
QImage stripWindows(); // 2
QImage stripFish(); // 3
QImage stripShapes(); // 4
QImage stripFlags(); // 5
QImage stripLetters(); // 6
QImage stripFramed(); // 7
QImage stripAnimals(); // 8
QImage stripFlowers(); // 9
QImage stripTrains(); // 10
QImage stripDrawings(); // 11
QImage stripTiles(); // 12
QImage stripWords(); // 13
QImage stripSigns(); // 14
QImage stripClocks(); // 15
QImage stripDominoes(); // 16
QImage stripDinosaurs(); // 17
QImage stripBirds(); // 18
QImage stripOrange(); // 19

QImage makeStrip(int theme);

// The emoji each motif of a theme is made of, in cell order; empty for the
// themes whose motifs are drawn.
std::vector<QString> emojiMotifs(int theme);
// Checks the motif names table against the motif lists: a row for every motif
// of every theme, each with its five names, emoji where the list has them.
// Returns the first fault, or nothing.
QString checkMotifNames(const QString& tablePath);
QImage makeBackground(int theme);
QImage makeThumbnail(int theme, const QImage& strip, const QImage& background);
QImage makeUserThumbnail();

QImage makeLogo();
QImage makePanel();
QImage makeButton(int index);
QImage makeFlag(int languageIndex);
QImage makeInfoPicture(int number);
QImage makeAppIcon(int size);

} // namespace art
