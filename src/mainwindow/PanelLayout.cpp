// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PanelLayout.h"

#include "game/Numbers.h"

#include <algorithm>
#include <cmath>

namespace quendo {

namespace {

double whole(double v) { return roundHalfEven(v); }

// Made whole, then halved with the remainder dropped.
double half(double v) { return std::trunc(whole(v) / 2); }

} // namespace

QRect twipsToPixels(const QRectF& twips)
{
    return wholePixels(QRectF(twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel,
                              twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel));
}

QRect wholePixels(const QRectF& pixels)
{
    const int left = static_cast<int>(whole(pixels.left()));
    const int top = static_cast<int>(whole(pixels.top()));
    const int right = static_cast<int>(whole(pixels.left() + pixels.width()));
    const int bottom = static_cast<int>(whole(pixels.top() + pixels.height()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool compactPanel(int innerWidth) { return innerWidth < 1000; }

double panelFactor(int screenWidth, QSize inner)
{
    return std::max(0.0, std::min({screenWidth / 1024.0, inner.width() / 1024.0, inner.height() / 768.0}));
}

int panelWidthAt(double factor) { return static_cast<int>(whole(1024 * 0.2 * factor)); }

QSize minimumWindowSize() { return {640, 480}; }

PanelGeometry designPanelGeometry()
{
    PanelGeometry g;
    g.imgLogo = {48, 8, 140, 84};
    g.fraTools = {48, 392, 144, 185};
    for (int i = 0; i < 9; ++i)
        g.vbeButton[i] = {720.0 * (i % 3), 720.0 * (i / 3), 615, 615};
    g.imgLang = {QRectF{255, 2160, 480, 300}, QRectF{735, 2160, 480, 300}, QRectF{1215, 2160, 480, 300},
                 QRectF{525, 2460, 480, 300}, QRectF{1005, 2460, 480, 300}};
    g.fraPunkte = {136, 128, 105, 177};
    g.lblTries = {0, 240, 1455, 375};
    g.lblNumTries = {120, 720, 1200, 495};
    g.lblTime = {0, 1440, 1575, 375};
    g.lblNumTime = {120, 1920, 1200, 495};
    g.fraPlayer = {8, 120, 113, 241};
    for (int i = 0; i < 4; ++i) {
        g.lblName[i] = {0, 840.0 * i, 1575, 375};
        g.lblFound[i] = {360, 360 + 840.0 * i, 1200, 405};
    }
    return g;
}

PanelGeometry layoutPanel(const PanelInput& in)
{
    // Always from the design: a resize back to an earlier size gives that size's picture again.
    const PanelGeometry design = designPanelGeometry();
    PanelGeometry g = design;
    const bool byFactor = in.factor > 0;
    const double f = byFactor ? in.factor : in.screenWidth / 1024.0;
    // The smallest screen's factor (800 pixels); below it the tools and the
    // counters shrink too, else they would not fit the panel of a small window.
    const double shrink = byFactor ? std::min(1.0, f / (800 / 1024.0)) : 1.0;
    // The roomy buttons keep the design's size: a panel below it packs them.
    const bool compact = byFactor ? f < 1 : compactPanel(in.innerWidth);

    // The panel fills the right edge; its picture is stretched over it.
    g.picPanel = {double(in.innerWidth - in.panelWidth), 0, double(in.panelWidth), double(in.innerHeight)};
    const double panelWidth = g.picPanel.width();
    const double panelHeight = g.picPanel.height();
    const double m = whole(panelWidth * 0.1);

    // The logo, centred at the top.
    g.imgLogo.setWidth(design.imgLogo.width() * f);
    g.imgLogo.setHeight(design.imgLogo.height() * f);
    g.imgLogo.moveTop(30 * f);
    g.imgLogo.moveLeft(half(panelWidth - g.imgLogo.width()));

    auto& b = g.vbeButton;
    auto& flag = g.imgLang; // 0: flag 0, 1: flag 1, 2: flag 3, 3: flag 5, 4: flag 6
    if (compact) {
        // Three rows of three square buttons, a tenth smaller, without gaps.
        const double s = design.vbeButton[0].width() * 0.9 * shrink;
        for (int i = 0; i < 9; ++i)
            b[i] = {s * (i % 3), s * (i / 3), s, s};
        const double w0 = design.imgLang[0].width() * shrink;
        const double h0 = design.imgLang[0].height() * shrink;
        flag[0] = {b[0].left() + 100 * f, b[8].top() + 1.1 * b[8].height(), w0, h0};
        const double l0 = flag[0].left();
        const double t0 = flag[0].top();
        flag[1].moveTo(l0 + w0, t0);
        flag[2].moveTo(l0 + 2 * w0, t0);
        flag[3].moveTo(l0 + 0.5 * w0, t0 + h0);
        flag[4].moveTo(flag[1].left() + 0.5 * w0, flag[3].top());
        for (auto& fl : flag)
            fl.setSize({w0, h0});
        // One margin taller than scaled, its top as if it had kept its height.
        const double before = design.fraTools.height();
        g.fraTools.setWidth(design.fraTools.width() * f);
        g.fraTools.setHeight(before * f + m);
        g.fraTools.moveLeft(half(panelWidth - g.fraTools.width()));
        g.fraTools.moveTop(panelHeight - before - m);
    } else if (in.growButtons && f > 1) {
        // Buttons and flags scaled like the logo, a tenth of a button between
        // neighbours; the buttons' block and each row of flags centred.
        g.fraTools.setWidth(design.fraTools.width() * f);
        g.fraTools.setHeight(design.fraTools.height() * f);
        g.fraTools.moveLeft(half(panelWidth - g.fraTools.width()));
        g.fraTools.moveTop(panelHeight - g.fraTools.height() - m);
        const double inside = g.fraTools.width() * kTwipsPerPixel;
        const double w0 = design.vbeButton[0].width() * f;
        const double h0 = design.vbeButton[0].height() * f;
        const double x0 = (inside - 3.2 * w0) / 2;
        for (int i = 0; i < 9; ++i)
            b[i] = {x0 + w0 * (i % 3) * 1.1, h0 * (i / 3) * 1.1, w0, h0};
        const double fw = design.imgLang[0].width() * f;
        const double fh = design.imgLang[0].height() * f;
        const double l0 = (inside - 3.2 * fw) / 2;
        const double t0 = b[8].top() + 1.2 * h0;
        for (int k = 0; k < 3; ++k)
            flag[k] = {l0 + 1.1 * fw * k, t0, fw, fh};
        // The second row of two under the gaps of the first.
        for (int k = 3; k < 5; ++k)
            flag[k] = {l0 + 0.5 * fw + 1.1 * fw * (k - 3), t0 + 1.2 * fh, fw, fh};
    } else {
        // The buttons keep their size, a tenth of a button between neighbours.
        const double w0 = design.vbeButton[0].width();
        const double h0 = design.vbeButton[0].height();
        for (int i = 0; i < 9; ++i)
            b[i] = {w0 * (i % 3) * 1.1, h0 * (i / 3) * 1.1, w0, h0};
        const double fw = design.imgLang[0].width();
        const double fh = design.imgLang[0].height();
        flag[0].moveTo(b[0].left() + 100 * f, b[8].top() + 1.2 * b[8].height());
        const double l0 = flag[0].left();
        const double t0 = flag[0].top();
        flag[1].moveTo(l0 + 1.1 * fw, t0);
        flag[2].moveTo(l0 + 2.2 * fw, t0);
        flag[3].moveTo(l0 + 0.5 * fw, t0 + 1.2 * fh);
        flag[4].moveTo(flag[1].left() + 0.5 * fw, flag[3].top());
        g.fraTools.setWidth(design.fraTools.width() * f);
        g.fraTools.setHeight(design.fraTools.height() * f);
        g.fraTools.moveLeft(half(panelWidth - g.fraTools.width() + m));
        g.fraTools.moveTop(panelHeight - g.fraTools.height() - m);
    }

    // The player list: fonts and spacing follow the screen; player 0 keeps its tops.
    g.nameFontPt = 10 * f;
    g.foundFontPt = 10 * f;
    const double line = std::ceil(g.nameFontPt * in.lineHeightPerPoint) * kTwipsPerPixel;
    for (int i = 0; i < 4; ++i) {
        g.lblFound[i].setHeight(320 * f);
        g.lblName[i].moveLeft(60 * f);
        g.lblFound[i].moveLeft(g.lblName[i].left() + 15 * f);
        g.lblName[i].setHeight(std::max(g.lblName[i].height(), line));
    }
    // A name of a grown font would reach into its count at the design's top.
    if ((in.growButtons && f > 1) || byFactor)
        g.lblFound[0].moveTop(g.lblName[0].top() + g.lblName[0].height() + 30 * f);
    for (int i = 1; i < 4; ++i) {
        g.lblName[i].moveTop(g.lblFound[i - 1].top() + g.lblFound[i - 1].height() + 60 * f);
        g.lblFound[i].moveTop(g.lblName[i].top() + g.lblName[i].height() + 30 * f);
    }
    g.fraPlayer.moveLeft(g.fraTools.left());
    g.fraPlayer.setWidth(g.fraTools.width());
    g.fraPlayer.moveTop(half(g.fraTools.top() + g.imgLogo.height() - g.fraTools.height()));
    const double listBottom = (g.lblFound[3].top() + g.lblFound[3].height()) / kTwipsPerPixel;
    // A window's panel keeps the frame no higher than its list, so it ends above the tools.
    const double frameHeight =
        byFactor ? std::min(design.fraPlayer.height(), design.fraPlayer.height() * f) : g.fraPlayer.height();
    g.fraPlayer.setHeight(std::max(frameHeight, std::ceil(listBottom)));
    const double nameWidth = g.fraPlayer.width() * kTwipsPerPixel - g.lblName[0].left();
    for (auto& name : g.lblName)
        name.setWidth(byFactor ? nameWidth : std::max(name.width(), nameWidth));
    if (byFactor)
        for (auto& found : g.lblFound)
            found.setWidth(std::min(found.width(), nameWidth + g.lblName[0].left() - found.left()));

    // The one-player counters.
    g.lblNumTries.setWidth(design.lblNumTries.width() * f);
    g.lblNumTime.setWidth(design.lblNumTime.width() * f);
    g.fraPunkte.moveLeft(g.fraTools.left());
    g.fraPunkte.setWidth(g.fraTools.width());
    if (byFactor) {
        // Smaller with the panel of a small window, and never wider than their frame.
        const double inside = g.fraPunkte.width() * kTwipsPerPixel;
        for (QRectF* l : {&g.lblTries, &g.lblNumTries, &g.lblTime, &g.lblNumTime}) {
            *l = QRectF(l->left() * shrink, l->top() * shrink, l->width() * shrink, l->height() * shrink);
            l->setWidth(std::min(l->width(), inside - l->left()));
        }
        g.counterFontPt = design.counterFontPt * shrink;
        g.fraPunkte.setHeight(design.fraPunkte.height() * shrink);
    }
    g.fraPunkte.moveTop(half(g.fraTools.top() + g.imgLogo.height() - g.fraPunkte.height()));
    return g;
}

} // namespace quendo
