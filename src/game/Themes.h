// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of the built-in themes and the user's theme: picture sizes,
// how the background is drawn, the board layout and how the strip is scaled.
// Dealing, scaling, backgrounds, thumbnails and the picture generator all read
// it, so no size is written twice.

#include <QSize>
#include <QString>
#include <array>

namespace quendo {

inline constexpr int kThemeCount = 19;      // built-in themes 1..19
inline constexpr int kUserTheme = 99;       // the user's own picture files
inline constexpr int kStripColumns = 10;    // every strip is 10 x 4 cells
inline constexpr int kStripRows = 4;
inline constexpr int kMotifCount = 38;      // cells 0..37; motif n is cell n - 1
inline constexpr int kBackCell = 38;        // the card back
inline constexpr int kEmptyCell = 39;       // the picture of an empty place
inline constexpr int kBoardSizes = 6;       // BoardSize 0..5

enum class BackgroundFill { Stretched, Tiled };

// One row of the board layout: columns and rows for each BoardSize s = 0..5,
// and the board area as factors of W (inner width x 0.81) and H (inner height).
struct BoardLayout {
    std::array<int, kBoardSizes> cols;
    std::array<int, kBoardSizes> rows;
    double areaLeft;    // x W
    double areaTop;     // x H
    double areaWidth;   // x W
    double areaHeight;  // x H
};

struct ThemeInfo {
    int number;                 // 1..19, or 99 for the user's files
    QSize strip;                // built-in strip in pixels (empty for 99: any size)
    QSize background;           // built-in background in pixels (empty for 99)
    BackgroundFill fill;
    const char* subject;        // what the motifs show (English, for developers)
    const char* chooserName;    // UTF-8 German name shown in the theme chooser
    const BoardLayout* layout;
    QSize scaleWide;            // scaling target when the inner width W >= 900
    QSize scaleNarrow;          // scaling target when W < 900
    int scaleFromWide;          // smallest BoardSize that scales when W >= 900
    int scaleFromNarrow;        // ... when W < 900
    bool onEmptyPlaces;         // pieces stand exactly centred on the empty-place picture

    QSize cell() const { return QSize(strip.width() / kStripColumns, strip.height() / kStripRows); }
    QString name() const { return QString::fromUtf8(chooserName); }
};

// The theme's entry, or nullptr for a number that is neither 1..19 nor 99.
const ThemeInfo* themeInfo(int themeNo);

// All built-in themes, index 0 = theme 1.
const std::array<ThemeInfo, kThemeCount>& builtInThemes();

// Columns and rows of the board for the theme and BoardSize s (0..5); 0 when
// the theme or s is unknown.
int boardCols(int themeNo, int s);
int boardRows(int themeNo, int s);

// Whether the strip is stretched before cutting, for this theme, BoardSize and
// inner window width (not the 0.81 board width), and to which size.
bool stripIsScaled(int themeNo, int s, int innerWidth);
QSize stripScaleTarget(int themeNo, int innerWidth);

// The built-in pictures inside the program's resources.
QString backgroundResource(int themeNo);   // ":/pictures/bg_<n>.png"
QString stripResource(int themeNo);        // ":/pictures/strip_<n>.png"
QString thumbnailResource(int themeNo);    // ":/pictures/thumb_<n>.png"; 99 = the user tile

} // namespace quendo
