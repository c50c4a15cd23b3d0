// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How pictures look to players who see colours differently, and how far two
// colours stand apart: dichromat vision simulated in linear RGB (Machado,
// Oliveira and Fernandes 2009, full severity), CIELAB differences, and the
// contrast ratio of two colours as the web's accessibility guidelines define it.

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace colourvision {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline QString visionName(Vision v)
{
    switch (v) {
    case Vision::Normal: return QStringLiteral("normal");
    case Vision::Protanopia: return QStringLiteral("protanopia");
    case Vision::Deuteranopia: return QStringLiteral("deuteranopia");
    case Vision::Tritanopia: return QStringLiteral("tritanopia");
    }
    return {};
}

inline double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct Rgb {
    double r = 0, g = 0, b = 0; // linear, 0..1
};

inline Rgb simulate(const Rgb& c, Vision v)
{
    using M = std::array<double, 9>;
    static const M protan = {0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                             0.099216, -0.003882, -0.048116, 1.051998};
    static const M deutan = {0.367322, 0.860646,  -0.227968, 0.280085, 0.672501,
                             0.047413, -0.011820, 0.042940,  0.968881};
    static const M tritan = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809,
                             0.147602, 0.004733,  0.691367,  0.303900};
    const M* m = v == Vision::Protanopia ? &protan
        : v == Vision::Deuteranopia      ? &deutan
        : v == Vision::Tritanopia        ? &tritan
                                         : nullptr;
    if (!m)
        return c;
    const auto clamp = [](double x) { return x < 0 ? 0.0 : x > 1 ? 1.0 : x; };
    const M& k = *m;
    return {clamp(k[0] * c.r + k[1] * c.g + k[2] * c.b), clamp(k[3] * c.r + k[4] * c.g + k[5] * c.b),
            clamp(k[6] * c.r + k[7] * c.g + k[8] * c.b)};
}

struct Lab {
    double L = 0, a = 0, b = 0;
};

inline Lab toLab(const Rgb& c)
{
    // sRGB primaries, D65 white.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

inline double deltaE(const Lab& p, const Lab& q)
{
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// A picture as a viewer of the given vision sees it, in CIELAB, one value per
// pixel: composed over white, softened by a small blur so that a pixel's step
// of antialiasing does not count as a difference.
struct LabPicture {
    int width = 0, height = 0;
    std::vector<Lab> pixels;
};

inline LabPicture seenAs(const QImage& picture, Vision v)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    std::vector<Rgb> lin(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const double a = qAlpha(line[x]) / 255.0;
            const auto over = [a](int ch) { return toLinear((ch / 255.0) * a + (1.0 - a)); };
            lin[std::size_t(y) * std::size_t(w) + std::size_t(x)] = {over(qRed(line[x])), over(qGreen(line[x])),
                                                                     over(qBlue(line[x]))};
        }
    }
    // Two passes of a 3x3 box blur: close to a Gaussian of about one pixel.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Rgb> out(lin.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb sum;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                            continue;
                        const Rgb& c = lin[std::size_t(yy) * std::size_t(w) + std::size_t(xx)];
                        sum.r += c.r;
                        sum.g += c.g;
                        sum.b += c.b;
                        ++n;
                    }
                out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = {sum.r / n, sum.g / n, sum.b / n};
            }
        lin.swap(out);
    }
    LabPicture result{w, h, {}};
    result.pixels.reserve(lin.size());
    for (const Rgb& c : lin)
        result.pixels.push_back(toLab(simulate(c, v)));
    return result;
}

// The mean CIELAB difference of two pictures of the same size, pixel by pixel.
inline double meanDeltaE(const LabPicture& p, const LabPicture& q)
{
    if (p.pixels.size() != q.pixels.size() || p.pixels.empty())
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        sum += deltaE(p.pixels[i], q.pixels[i]);
    return sum / double(p.pixels.size());
}

// How strongly two pictures of the same size differ where they differ most:
// the CIELAB difference that only one pixel in a thousand exceeds, so that a
// few stray pixels of antialiasing do not decide.
inline double strongestDifference(const LabPicture& p, const LabPicture& q)
{
    if (p.pixels.size() != q.pixels.size() || p.pixels.empty())
        return 0;
    std::vector<double> d(p.pixels.size());
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = deltaE(p.pixels[i], q.pixels[i]);
    const auto at = d.begin() + std::ptrdiff_t(double(d.size() - 1) * 0.999);
    std::nth_element(d.begin(), at, d.end());
    return *at;
}

// Relative luminance and contrast ratio (1..21) of opaque sRGB colours.
inline double relativeLuminance(const QColor& c)
{
    return 0.2126 * toLinear(c.redF()) + 0.7152 * toLinear(c.greenF()) + 0.0722 * toLinear(c.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace colourvision
