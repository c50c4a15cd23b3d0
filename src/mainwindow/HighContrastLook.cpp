// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/HighContrastLook.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quendo::contrast {

// Rounds 9% of the smaller side and keeps at least 3: a 100×140 card gives 9, a 30×40 card gives
// 2.7, which rounds to 3.
double backFrameWidth(QSizeF card)
{
    // Thick on every size: a tenth of the smaller side, never under 3 pixels.
    return std::max(3.0, std::round(std::min(card.width(), card.height()) * 0.09));
}

QPixmap framedBack(const QPixmap& back)
{
    // A null back has nothing to frame and comes back as it is.
    if (back.isNull())
        return back;
    QPixmap framed = back.copy();
    // With the source's ratio, the painter below works in device-independent units, so the frame
    // width is in window pixels at any scale.
    framed.setDevicePixelRatio(back.devicePixelRatio());
    const QSizeF size = back.deviceIndependentSize();
    const double w = backFrameWidth(size);
    QPainter p(&framed);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), size);
    p.setPen(Qt::NoPen);
    p.setBrush(Light);
    QPainterPath frame;
    // Odd-even fill makes the inner rectangle a hole, so only a ring w wide is painted and the
    // back's picture stays inside it.
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(r);
    frame.addRect(r.adjusted(w, w, -w, -w));
    p.drawPath(frame);
    // The dark line is a third of the frame, at least 1, and is inset by half its width so the
    // whole stroke lies inside the ring. For w = 9 the line is 3 and the rectangle is inset by
    // 10.5.
    const double line = std::max(1.0, w / 3);
    p.setPen(QPen(Dark, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(w + line / 2, w + line / 2, -w - line / 2, -w - line / 2));
    return framed;
}

void paintEmptyPlace(QPainter& p, const QRect& place)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The dashed outline is a third of a back's frame width, never under 2.
    const double w = std::max(2.0, backFrameWidth(place.size()) / 3);
    p.setPen(QPen(EmptyPlace, w, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen so the stroke is not clipped at the place's edges.
    p.drawRect(QRectF(place).adjusted(w / 2, w / 2, -w / 2, -w / 2));
    p.restore();
}

QImage whiteOnBlack(const QImage& picture)
{
    // Non-premultiplied ARGB32 lets each scanline be read as QRgb with true channel values.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a == 0)
                continue;
            // Unpremultiplied: how white the pixel is by its weakest channel.
            // The signs are pure white; the lightest tints and gloss of the
            // coloured grounds stay below 215.
            const int weakest = std::min({qRed(c), qGreen(c), qBlue(c)});
            // A weakest channel of 215 or less turns black, 250 or more turns white, and between
            // them it grades: 232 gives t = 17/35 ≈ 0.49 and v = 124.
            const double t = std::clamp((weakest - 215) / 35.0, 0.0, 1.0);
            const int v = int(std::lround(255 * t));
            line[x] = qRgba(v, v, v, a);
        }
    }
    // Carries the picture's ratio over so the result draws at the same size.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

} // namespace quendo::contrast
