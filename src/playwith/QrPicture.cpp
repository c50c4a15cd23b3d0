// SPDX-License-Identifier: GPL-3.0-or-later
#include "playwith/QrPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quendo {

// Every module is the same whole number of device pixels: a 25-wide code plus 8 quiet modules is
// 33; side 280 at ratio 2 gives 560 pixels, 16 a module, a 528-pixel image shown at 264 logical
// pixels.
QImage drawQrCode(const remote::QrCode& code, int side, qreal devicePixelRatio)
{
    if (code.width <= 0 || side <= 0 || devicePixelRatio <= 0)
        return {};
    const int all = code.width + 2 * kQrQuietModules;
    const int devicePixels = int(std::floor(side * devicePixelRatio));
    // At least one pixel a module, so on a tiny side the image is larger than asked.
    const int modulePixels = std::max(1, devicePixels / all);
    QImage image(all * modulePixels, all * modulePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code.width; ++y)
        for (int x = 0; x < code.width; ++x)
            if (code.dark(x, y))
                p.fillRect((x + kQrQuietModules) * modulePixels, (y + kQrQuietModules) * modulePixels, modulePixels,
                           modulePixels, Qt::black);
    p.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace quendo
