// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How readable the texts of a window are as drawn: each text's colour against
// what lies behind it, read from two grabs of the window (with the text and
// without), and the contrast each needs (4.5:1, large text 3:1).

#include "support/ColourVision.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTextBrowser>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace quendo::test {

struct Finding {
    QString what;
    double ratio = 0;
    double needed = 0;
};

// The text's own colour against what lies behind it, read from two pictures of
// the window: with the text and without. The pixels that change most are the
// glyphs' cores; their median contrast is the text's.
inline double drawnContrast(QWidget* top, QWidget* w, const std::function<void(bool)>& showText)
{
    const QRect area(w->mapTo(top, QPoint(0, 0)), w->size());
    const QImage with = top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    showText(false);
    const QImage without = top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    showText(true);
    if (with.size() != without.size())
        return 0;
    struct Px {
        double diff;
        QRgb a, b;
    };
    std::vector<Px> px;
    double most = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            const double d =
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            most = std::max(most, d);
            if (d > 0)
                px.push_back({d, a, b});
        }
    if (most == 0)
        return -1; // nothing drawn: no text to judge
    std::vector<double> ratios;
    for (const Px& p : px)
        if (p.diff >= most * 0.85)
            ratios.push_back(colourvision::contrastRatio(QColor(p.a), QColor(p.b)));
    std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

// Large text (18 pt, or 14 pt in bold) needs 3:1, the rest 4.5:1.
inline double neededFor(const QFont& f)
{
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    return pt >= 18 || (pt >= 14 && f.bold()) ? 3.0 : 4.5;
}

// Every shown, enabled text of a window: labels, buttons, group titles.
inline std::vector<Finding> textsOf(QWidget* top)
{
    std::vector<Finding> found;
    const auto judge = [&](QWidget* w, const QString& text, const std::function<void(bool)>& showText) {
        if (text.trimmed().isEmpty() || !w->isVisibleTo(top) || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
            return;
        const double r = drawnContrast(top, w, showText);
        if (r >= 0)
            found.push_back({QStringLiteral("%1 \"%2\"").arg(w->objectName(), text.left(30)), r, neededFor(w->font())});
    };
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (l->pixmap().isNull() || !l->text().isEmpty()) {
            const QString text = l->text();
            judge(l, text, [l, text](bool on) { l->setText(on ? text : QString()); });
        }
    }
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        const QString text = b->text();
        judge(b, text, [b, text](bool on) { b->setText(on ? text : QString()); });
    }
    for (QTextBrowser* t : top->findChildren<QTextBrowser*>()) {
        const QString html = t->toHtml();
        judge(t->viewport(), t->toPlainText(), [t, html](bool on) {
            if (on)
                t->setHtml(html);
            else
                t->clear();
        });
    }
    for (QGroupBox* g : top->findChildren<QGroupBox*>()) {
        const QString text = g->title();
        judge(g, text, [g, text](bool on) { g->setTitle(on ? text : QString()); });
    }
    return found;
}

inline QString failures(const std::vector<Finding>& found)
{
    QStringList bad;
    for (const Finding& f : found)
        if (f.ratio < f.needed)
            bad << QStringLiteral("%1 %2:1").arg(f.what).arg(f.ratio, 0, 'f', 2);
    return bad.join(QLatin1String(", "));
}


} // namespace quendo::test
