// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/DialogGrowth.h"

#include "game/GameState.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quendo {

// The smallest of three ratios, raised to at least 1. Example: screen 2048 wide, dialog 400 x 300,
// room 1900 x 1000 gives 2.0, 4.75 and 3.33, so 2.0. A screen 1024 wide or less gives at most 1,
// so 1. An empty dialog returns 1 before any division by its zero size.
double dialogGrowth(int screenWidth, QSize dialog, QSize available)
{
    if (dialog.width() <= 0 || dialog.height() <= 0)
        return 1;
    const double f = std::min({screenWidth / 1024.0, double(available.width()) / dialog.width(),
                               double(available.height()) / dialog.height()});
    return std::max(1.0, f);
}

namespace {

// Scales whichever size the font was set with, points or pixels; a font with neither keeps its
// size.
QFont grown(QFont font, double f)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * f);
    else if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * f)));
    return font;
}

// Scales the edges, not the size, so widgets that touched before still touch after rounding.
// Example: left 3, width 5, f 1.5 gives left lround(4.5) = 5, right lround(8 x 1.5) = 12, width 7.
QRect grown(const QRect& r, double f)
{
    const int left = static_cast<int>(std::lround(r.left() * f));
    const int top = static_cast<int>(std::lround(r.top() * f));
    return QRect(left, top, static_cast<int>(std::lround((r.left() + r.width()) * f)) - left,
                 static_cast<int>(std::lround((r.top() + r.height()) * f)) - top);
}

} // namespace

void growWithScreen(QWidget* dialog, QSize within)
{
    if (!dialog || !program().BigCards)
        return;
    // The dialog's own screen is preferred, so it grows for the screen it opens on; without any
    // screen it keeps its size.
    const QScreen* s = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    // `within` only narrows the room, never widens it past the screen's available area.
    const QSize room = within.isValid() ? available.size().boundedTo(within) : available.size();
    const double f = dialogGrowth(s->size().width(), dialog->size(), room);
    if (f <= 1)
        return;
    // Every font and place as designed, read before any changes: a parent's
    // new font would otherwise reach its children a second time.
    struct Designed {
        QWidget* w;
        QFont font;
        QRect geometry;
    };
    std::vector<Designed> designed;
    // Child windows are left out; they get their own growth when they open.
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (!w->isWindow())
            designed.push_back({w, w->font(), w->geometry()});
    const QFont dialogFont = dialog->font();
    const QSize size = dialog->size();
    // With a layout only fonts, margins and spacing grow and adjustSize finds the new size.
    // Without one, each child's place and the dialog's size are scaled directly.
    const bool laidOut = dialog->layout() != nullptr;
    dialog->setFont(grown(dialogFont, f));
    for (const Designed& d : designed) {
        d.w->setFont(grown(d.font, f));
        if (!laidOut)
            d.w->setGeometry(grown(d.geometry, f));
    }
    if (laidOut) {
        for (QLayout* l : dialog->findChildren<QLayout*>()) {
            const QMargins m = l->contentsMargins();
            l->setContentsMargins(
                static_cast<int>(std::lround(m.left() * f)), static_cast<int>(std::lround(m.top() * f)),
                static_cast<int>(std::lround(m.right() * f)), static_cast<int>(std::lround(m.bottom() * f)));
            // A negative spacing means the style's default; only a spacing that was set is scaled.
            if (l->spacing() > 0)
                l->setSpacing(static_cast<int>(std::lround(l->spacing() * f)));
        }
        dialog->adjustSize();
    } else {
        const QSize bigger(static_cast<int>(std::lround(size.width() * f)),
                           static_cast<int>(std::lround(size.height() * f)));
        // A dialog whose minimum equals its maximum stays fixed, only at the larger size.
        if (dialog->minimumSize() == dialog->maximumSize())
            dialog->setFixedSize(bigger);
        else
            dialog->resize(bigger);
    }
    // Centres on the screen's available area, not on the `within` window.
    dialog->move(available.center() - dialog->rect().center());
}

} // namespace quendo
