// SPDX-License-Identifier: GPL-3.0-or-later
#include "Makers.h"
#include "game/Themes.h"

#include <cstdio>
#include <cstdlib>

namespace art {

QSize stripSize(int theme) { return quendo::themeInfo(theme)->strip; }
QSize cellSize(int theme) { return quendo::themeInfo(theme)->cell(); }

// The table order must match the theme numbers in Makers.h, because theme 1 calls makers[0].
QImage makeStrip(int theme)
{
    using Maker = QImage (*)();
    static const Maker makers[] = {stripToys,     stripWindows,  stripFish,      stripShapes,    stripFlags,
                                   stripLetters,  stripFramed,   stripAnimals,   stripFlowers,   stripTrains,
                                   stripDrawings, stripTiles,    stripWords,     stripSigns,     stripClocks,
                                   stripDominoes, stripDinosaurs, stripBirds,    stripOrange};
    const QImage img = makers[theme - 1]();
    // Sizes are compared after dividing by the device pixel ratio. A mismatch stops the whole
    // generator with exit status 1.
    if (img.deviceIndependentSize().toSize() != stripSize(theme)) {
        std::fprintf(stderr, "art: strip %d has the wrong size\n", theme);
        std::exit(1);
    }
    return img;
}

} // namespace art
