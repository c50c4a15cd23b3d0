// SPDX-License-Identifier: GPL-3.0-or-later
// How sharp a card back is on screen: the variance of the Laplacian per
// device pixel of cell 38 as the board prepares it (CardSet), for theme 1 on
// a 1920 x 1080 window at 1x and at 2x, from the plain strip and from the
// strip drawn with twice the pixels. A soft, enlarged picture has a small
// variance; a sharp one at 2x about the variance it has at 1x.

#include "game/Board.h"
#include "game/Themes.h"
#include "pictures/CardSet.h"
#include "pictures/PictureFile.h"

#include <QGuiApplication>
#include <cstdio>

using namespace quendo;

namespace {

double laplacianVariance(const QImage& picture)
{
    const QImage g = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0, sumSq = 0;
    long n = 0;
    for (int y = 1; y + 1 < g.height(); ++y)
        for (int x = 1; x + 1 < g.width(); ++x) {
            auto at = [&](int px, int py) { return double(g.constScanLine(py)[px]); };
            const double l = at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) - 4 * at(x, y);
            sum += l;
            sumSq += l * l;
            ++n;
        }
    const double mean = sum / n;
    return sumSq / n - mean * mean;
}

void measure(const char* what, int scale, qreal dpr, bool bigCards)
{
    const QImage strip = readBuiltInPicture(stripResource(1), scale, 0);
    const QSize shown = shownStripSize(1, 2, QSize(1920, 1080), strip.deviceIndependentSize().toSize(), bigCards);
    CardSet set;
    set.prepare(strip, shown, dpr);
    const QImage back = set.cell(kBackCell).toImage();
    std::printf("%-46s card %3d, %3d device px: Laplacian variance %7.1f\n", what, set.cellSize().width(), back.width(),
                laplacianVariance(back));
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    measure("classic 1x (plain strip)", 1, 1, false);
    measure("classic 2x (plain strip enlarged)", 1, 2, false);
    measure("cards fit the screen 1x (plain strip)", 1, 1, true);
    measure("cards fit the screen 2x, plain strip enlarged", 1, 2, true);
    measure("cards fit the screen 2x, @2x strip", 2, 2, true);
    return 0;
}
