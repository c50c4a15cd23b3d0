// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Themes.h"

namespace quendo {
namespace {

// Square-ish cards on most themes: one column more than rows.
constexpr BoardLayout kStandard{{4, 5, 6, 7, 8, 9}, {3, 4, 5, 6, 7, 8}, 0.04, 0.04, 0.92, 0.92};
// The house front: the board starts below the roof; the largest board is 10 x 7.
constexpr BoardLayout kHouse{{4, 5, 6, 7, 8, 10}, {3, 4, 5, 6, 7, 7}, 0.04, 0.18, 0.91, 0.74};
// Wide, low cards (fish, flags): one row more than columns.
constexpr BoardLayout kFish{{3, 4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9}, 0.05, 0.05, 0.90, 0.85};
// The same grid as the fish, but with a taller board area: 0.90 of H instead of 0.85.
constexpr BoardLayout kFlags{{3, 4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9}, 0.05, 0.05, 0.90, 0.90};
// Very wide cards (trains, dominoes): few columns, many rows.
constexpr BoardLayout kLong{{3, 4, 5, 5, 6, 7}, {4, 5, 6, 8, 9, 10}, 0.0, 0.05, 0.95, 0.85};

// The strip scaling targets: square cards for most themes, low cards for fish and flags, and very
// wide cards for trains and dominoes.
constexpr QSize kSquareTarget{700, 280};
constexpr QSize kLowTarget{700, 210};
constexpr QSize kLongTarget{1125, 148};

// The defaults give the standard layout, square targets, scaling from BoardSize 4 in wide windows
// and from 2 in narrow ones, and pieces that are not pinned to the empty-place picture.
constexpr ThemeInfo theme(int n, QSize strip, QSize bg, BackgroundFill fill, const char* subject,
                          const char* name, const BoardLayout* layout = &kStandard,
                          QSize wide = kSquareTarget, QSize narrow = kSquareTarget, int fromWide = 4,
                          int fromNarrow = 2, bool onEmpty = false)
{
    return ThemeInfo{n, strip, bg, fill, subject, name, layout, wide, narrow, fromWide, fromNarrow, onEmpty};
}

constexpr auto S = BackgroundFill::Stretched;
constexpr auto T = BackgroundFill::Tiled;

// The order must follow the theme numbers, because themeInfo finds theme n at index n - 1, so
// entry k must carry number k + 1.
const std::array<ThemeInfo, kThemeCount> kThemes{{
    theme(1, {1000, 400}, {522, 480}, S, "everyday things and toys", "Spielsachen"),
    theme(2, {1000, 400}, {522, 480}, S, "faces in house windows", "Fenster", &kHouse, kSquareTarget,
          kSquareTarget, 3, 1, true),
    theme(3, {1000, 300}, {522, 480}, S, "fish", "Fische", &kFish, kLowTarget, kLowTarget),
    theme(4, {1000, 400}, {522, 480}, S, "coloured geometric shapes", "Formen"),
    theme(5, {1000, 280}, {522, 480}, S, "national flags", "Flaggen", &kFlags, kLowTarget, kLowTarget),
    theme(6, {1000, 400}, {505, 479}, S, "letters and digits", "Buchstaben"),
    theme(7, {1000, 400}, {100, 100}, T, "framed pictures", "Bilder"),
    theme(8, {1000, 400}, {522, 480}, S, "animals", "Tiere"),
    theme(9, {1000, 400}, {522, 480}, S, "flowers", "Blumen"),
    theme(10, {1500, 200}, {9, 9}, S, "railway cars and engines", "Eisenbahn", &kLong, kLongTarget,
          kLongTarget, 4, 2, true),
    theme(11, {1000, 400}, {522, 480}, S, "small drawings", "Zeichnungen"),
    theme(12, {640, 320}, {500, 480}, S, "tiles with Chinese characters", "Chinesische Steine",
          &kStandard, QSize{640, 320}, QSize{800, 400}),
    theme(13, {1000, 400}, {400, 400}, S, "short German words", "Wörter"),
    theme(14, {1000, 400}, {400, 400}, S, "road signs", "Verkehrszeichen"),
    theme(15, {1000, 400}, {30, 10}, T, "clocks", "Uhren"),
    theme(16, {1000, 200}, {500, 480}, S, "dominoes", "Dominosteine", &kLong, kLongTarget, kLongTarget),
    theme(17, {1000, 400}, {500, 480}, S, "dinosaurs", "Dinosaurier"),
    theme(18, {1000, 400}, {500, 480}, S, "birds", "Vögel"),
    theme(19, {1000, 400}, {512, 482}, S, "abstract orange textures", "Orange"),
}};

// The user's files: any strip size, stretched background, the standard layout.
const ThemeInfo kUser = theme(kUserTheme, {}, {}, S, "the user's own pictures", "Eigene Bilder");

} // namespace

// Returns the table itself, so callers walk the built-in themes in number order; the user theme is
// not part of it.
const std::array<ThemeInfo, kThemeCount>& builtInThemes() { return kThemes; }

// Built-in numbers index the array directly and 99 gives the user entry; 0, 20..98 and anything
// else give nullptr.
const ThemeInfo* themeInfo(int themeNo)
{
    if (themeNo >= 1 && themeNo <= kThemeCount)
        return &kThemes[static_cast<std::size_t>(themeNo - 1)];
    if (themeNo == kUserTheme)
        return &kUser;
    return nullptr;
}

int boardCols(int themeNo, int s)
{
    const ThemeInfo* t = themeInfo(themeNo);
    // An unknown theme or a size outside 0..5 gives 0 rather than reading past the layout arrays.
    if (!t || s < 0 || s >= kBoardSizes)
        return 0;
    // For example, theme 2 (house) at s = 5 gives 10 columns, and boardRows gives 7 for the same
    // pair.
    return t->layout->cols[static_cast<std::size_t>(s)];
}

int boardRows(int themeNo, int s)
{
    const ThemeInfo* t = themeInfo(themeNo);
    if (!t || s < 0 || s >= kBoardSizes)
        return 0;
    return t->layout->rows[static_cast<std::size_t>(s)];
}

bool stripIsScaled(int themeNo, int s, int innerWidth)
{
    const ThemeInfo* t = themeInfo(themeNo);
    if (!t)
        return false;
    // The 900-pixel inner width picks the cutoff: theme 1 at width 1000 scales from s = 4 and at
    // width 800 from s = 2; an unknown theme never scales.
    return s >= (innerWidth >= 900 ? t->scaleFromWide : t->scaleFromNarrow);
}

QSize stripScaleTarget(int themeNo, int innerWidth)
{
    const ThemeInfo* t = themeInfo(themeNo);
    if (!t)
        return {};
    // Uses the same 900-pixel split as stripIsScaled, so theme 12 gives 640 x 320 when wide and
    // 800 x 400 when narrow; an unknown theme gives an empty QSize.
    return innerWidth >= 900 ? t->scaleWide : t->scaleNarrow;
}

// Any number is formatted, unknown ones included; theme 5, for example, gives
// ":/pictures/bg_5.png".
QString backgroundResource(int themeNo) { return QStringLiteral(":/pictures/bg_%1.png").arg(themeNo); }
QString stripResource(int themeNo) { return QStringLiteral(":/pictures/strip_%1.png").arg(themeNo); }
QString thumbnailResource(int themeNo) { return QStringLiteral(":/pictures/thumb_%1.png").arg(themeNo); }

} // namespace quendo
