// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures shared by the picture and board tests.

#include "errors/QuendoError.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>

namespace quendo::test {

// The error number a call throws, 0 when it throws none.
inline int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const QuendoError& e) {
        return e.number();
    }
    return 0;
}

// A 1000 x 400 card set of 40 flat cells, each of its own colour.
inline QImage colourStrip()
{
    QImage img(1000, 400, QImage::Format_RGB32);
    QPainter p(&img);
    for (int i = 0; i < 40; ++i)
        p.fillRect((i % 10) * 100, (i / 10) * 100, 100, 100, QColor::fromHsv((i * 37) % 360, 255, 200));
    return img;
}

} // namespace quendo::test
