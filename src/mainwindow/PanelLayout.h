// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The side panel's geometry as plain numbers: the screen and window size and
// the design geometry in, the controls' geometry and fonts for this size out.
// The result depends on the size only, so any number of runs agree.

#include <QRect>
#include <QRectF>
#include <array>

namespace quendo {

// Controls inside the panel's frames measure in twips, 15 to a pixel.
inline constexpr double kTwipsPerPixel = 15;

// A rectangle in twips as whole pixels. Edges are rounded, not sizes, so
// neighbours that touch in twips touch on screen.
QRect twipsToPixels(const QRectF& twips);
// A rectangle in fractional pixels as whole pixels, edges rounded.
QRect wholePixels(const QRectF& pixels);

// Every control of the side panel in the unit of its container: pixels for
// the panel (in the window) and what lies directly on it, twips inside the
// frames fraTools, fraPunkte and fraPlayer.
struct PanelGeometry {
    QRectF picPanel;                   // px, in the window
    QRectF imgLogo;                    // px, in the panel
    QRectF fraTools;                   // px
    std::array<QRectF, 9> vbeButton;   // tw, in fraTools
    std::array<QRectF, 5> imgLang;     // tw, in fraTools; flags 0, 1, 3, 5, 6 in this order
    QRectF fraPunkte;                  // px
    QRectF lblTries, lblNumTries, lblTime, lblNumTime; // tw, in fraPunkte
    QRectF fraPlayer;                  // px
    std::array<QRectF, 4> lblName;     // tw, in fraPlayer
    std::array<QRectF, 4> lblFound;    // tw
    double nameFontPt = 14.25;         // font of lblName
    double foundFontPt = 12;           // font of lblFound
    double counterFontPt = 14.25; // font of the one-player counters
};

// The window's design geometry, from which every run scales.
PanelGeometry designPanelGeometry();

struct PanelInput {
    int screenWidth = 1024; // whole pixels
    int innerWidth = 1024;  // the window's inner size
    int innerHeight = 768;
    int panelWidth = 205;   // PanelWidth
    // Height in pixels of one line of the player labels' font per point of
    // its size; 0 leaves the labels' heights as they are.
    double lineHeightPerPoint = 0;
    // Above 1024 pixels the buttons and flags grow with the screen factor too,
    // and the tools sit in the middle of the panel (cards that fit the screen).
    bool growButtons = false;
    // The panel's factor (panelFactor); 0 takes the screen's, the width over
    // 1024. Given, it also chooses the arrangement (compact below 1), and below the smallest
    // screen's factor the buttons, flags and counters shrink with it, so a
    // small window holds them all.
    double factor = 0;
};

// The panel's factor for a window: the screen's (its width over 1024), but
// never more than the window's (its inner width over 1024, its height over
// 768), so a window smaller than the screen gets a panel that fits it.
double panelFactor(int screenWidth, QSize inner);
// The panel's width at that factor: a fifth of 1024 x factor, whole.
int panelWidthAt(double factor);
// The smallest window the game lays out: the largest board and four players fit.
QSize minimumWindowSize();

// Whether the window gets the compact arrangement (narrower than 1000 pixels).
bool compactPanel(int innerWidth);

// Lays out the panel for a screen and window size from the design geometry (positionieren).
//
// Beyond the arrangement of the frames, three things keep the player list
// readable at every screen size: a name label is never lower than a line of
// its font, nor narrower than its frame allows, and fraPlayer grows to hold
// the fourth player's count when the scaled labels need more room than it has.
PanelGeometry layoutPanel(const PanelInput& in);

} // namespace quendo
