// SPDX-License-Identifier: GPL-3.0-or-later
#include "Art.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

// Each call adds a fixed increment to the state and then mixes the sum with xor-shifts and
// multiplies. The output therefore depends only on the seed and the number of calls made so far.
std::uint64_t Rng::next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits and divides by 2^53, so each result is an exact double in [0, 1).
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Truncating uniform() * (hi - lo + 1) spreads the values evenly over lo..hi. For integer(0, 25),
// the product is below 26, so the result lies in 0..25.
int Rng::integer(int lo, int hi) { return lo + int(uniform() * double(hi - lo + 1)); }

// Each code point goes through fromUcs4, so points above 0xFFFF become surrogate pairs in the
// QString.
QString cps(std::initializer_list<char32_t> points)
{
    QString s;
    for (char32_t c : points)
        s += QString::fromUcs4(&c, 1);
    return s;
}

// Prints the reason and exits with status 1. No picture is written after a failure.
static void fail(const QString& what)
{
    std::fprintf(stderr, "art: %s\n", qPrintable(what));
    std::exit(1);
}

// Without font merging, Qt cannot fill a glyph from another family, so emoji() can detect a wrong
// font by its family name.
static QFont emojiFont()
{
    QFont f(QStringLiteral("Noto Color Emoji"));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setPixelSize(109); // the font's bitmap size: drawn larger it turns soft
    return f;
}

// Used in error messages, for example "1F600 200D 1F4BB" for a three-point sequence.
static QString hexOf(const QString& text)
{
    QStringList parts;
    for (char32_t c : text.toUcs4())
        parts << QString::number(uint(c), 16).toUpper();
    return parts.join(QLatin1Char(' '));
}

// Pixels with alpha 8 or below count as empty, so a faint fringe does not widen the box. An image
// with nothing visible gives an empty QRect.
static QRect visibleBounds(const QImage& img)
{
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) > 8) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The text is shaped first, without being drawn. It must give exactly one glyph, that glyph must
// not be index 0 (the missing glyph), and it must come from the colour emoji family. Only then is
// it drawn centred on a 200 x 200 transparent canvas, larger than the 109-pixel size, and cut to
// its visible box. The result is kept in a function-local cache by text, so a repeated emoji is
// shaped and drawn once.
QImage emoji(const QString& text)
{
    static QHash<QString, QImage> cache;
    if (auto it = cache.constFind(text); it != cache.constEnd())
        return *it;

    const QFont font = emojiFont();
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.rawFont().familyName() != QLatin1String("Noto Color Emoji"))
            fail(QStringLiteral("emoji %1 comes from %2").arg(hexOf(text), run.rawFont().familyName()));
        for (quint32 g : run.glyphIndexes()) {
            if (g == 0)
                fail(QStringLiteral("emoji %1 is missing from the font").arg(hexOf(text)));
            ++glyphs;
        }
    }
    if (glyphs != 1)
        fail(QStringLiteral("emoji %1 shapes to %2 glyphs").arg(hexOf(text)).arg(glyphs));

    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 200, 200), Qt::AlignCenter, text);
    }
    const QRect box = visibleBounds(img);
    if (box.isEmpty())
        fail(QStringLiteral("emoji %1 draws nothing").arg(hexOf(text)));
    QImage trimmed = img.copy(box);
    cache.insert(text, trimmed);
    return trimmed;
}

// The scale s = sqrt(fill × box area / image area) makes the drawn area about fill of the box. It
// is then capped by the box's width and height and by 1. For example, a 100 x 100 image in a 100 x
// 100 box with fill 0.55 gives s ≈ 0.742, drawn at 74 x 74. In a 200 x 200 box, s ≈ 1.48 is capped
// to 1, so the image is drawn at 100 x 100. The position is rounded to whole units.
void drawFitted(QPainter& p, const QImage& img, const QRectF& box, double fill)
{
    const double w = img.width(), h = img.height();
    double s = std::sqrt(fill * box.width() * box.height() / (w * h));
    s = std::min({s, box.width() / w, box.height() / h, 1.0});
    const QSize size(std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s))));
    const QPointF c = box.center();
    const QPointF at(std::round(c.x() - size.width() / 2.0), std::round(c.y() - size.height() / 2.0));
    // On a 2x canvas, 74 x 74 units would need 148 x 148 pixels. A 100 x 100 source is bounded to
    // its own 100 x 100 and drawn unscaled into the 74-unit rectangle.
    const int dpr = p.device() ? int(p.device()->devicePixelRatio()) : 1;
    if (dpr > 1) {
        // Resampled once, to the canvas's own pixels, never above the source's.
        const QSize pixels = (size * dpr).boundedTo(img.size());
        QImage scaled =
            pixels == img.size() ? img : img.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QRectF(at, QSizeF(size)), scaled);
        return;
    }
    // At 1x, s is at most 1, so s >= 1 means full size and the image is drawn as it is.
    const QImage scaled = s >= 1.0 ? img : img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(at, scaled);
}

void drawEmoji(QPainter& p, const QString& text, const QRectF& box, double fill)
{
    drawFitted(p, emoji(text), box, fill);
}

// SourceIn keeps each pixel's alpha and replaces its colour, so the emoji's outline and soft edges
// survive in one flat colour.
QImage silhouette(const QImage& img, const QColor& colour)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), colour);
    return out;
}

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A negative radius means 9% of the shorter side. The 1.5 inset keeps the 2-unit border inside r.
void cardFace(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, double radius)
{
    if (radius < 0)
        radius = std::min(r.width(), r.height()) * 0.09;
    const QRectF inner = r.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(inner.topLeft(), inner.bottomLeft());
    g.setColorAt(0, fill.lighter(106));
    g.setColorAt(1, fill.darker(104));
    p.setPen(QPen(border, 2));
    p.setBrush(g);
    p.drawPath(rounded(inner, radius));
}

// Layers in order: the gradient body, the diamond lattice clipped to a frame inset by 10% of the
// shorter side, the frame line over the lattice's edge, then the optional emblem disc. The lattice
// step is the shorter side divided by 6.5. Diamonds sit at half-step offsets from the frame's
// centre, and the clip trims those outside the frame.
void cardBack(QPainter& p, const QRectF& r, const QColor& base, const QColor& accent, const QString& emblem)
{
    const double radius = std::min(r.width(), r.height()) * 0.09;
    const QRectF inner = r.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(inner.topLeft(), inner.bottomRight());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(160), 2));
    p.setBrush(g);
    p.drawPath(rounded(inner, radius));

    const double m = std::min(r.width(), r.height()) * 0.1;
    const QRectF frame = inner.adjusted(m, m, -m, -m);
    p.save();
    p.setClipPath(rounded(frame, radius * 0.6));
    // Lattice of diamonds, centred so the pattern is symmetric.
    const double step = std::min(r.width(), r.height()) / 6.5;
    const QPointF c = frame.center();
    p.setPen(Qt::NoPen);
    p.setBrush(mix(base, accent, 0.45));
    for (int iy = -12; iy <= 12; ++iy)
        for (int ix = -20; ix <= 20; ++ix) {
            // For negative sums, % gives -1, which is still not 0, so odd positions are skipped on
            // both sides of the centre.
            if ((ix + iy) % 2 != 0)
                continue;
            const QPointF q(c.x() + ix * step / 2, c.y() + iy * step / 2);
            QPolygonF d;
            d << QPointF(q.x(), q.y() - step * 0.32) << QPointF(q.x() + step * 0.32, q.y())
              << QPointF(q.x(), q.y() + step * 0.32) << QPointF(q.x() - step * 0.32, q.y());
            p.drawPolygon(d);
        }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, std::max(1.5, m * 0.22)));
    p.drawPath(rounded(frame, radius * 0.6));

    if (!emblem.isEmpty()) {
        const double d = std::min(frame.width(), frame.height()) * 0.62;
        const QRectF e(c.x() - d / 2, c.y() - d / 2, d, d);
        p.setPen(QPen(accent, 2));
        p.setBrush(base.darker(125));
        p.drawEllipse(e);
        // Up to two UTF-16 units with a first unit below 0x2000 are drawn as bold serif text. An
        // emoji beyond the Basic Multilingual Plane is also two units long, but its first unit is
        // a surrogate of at least 0xD800, so it goes to drawEmoji.
        if (emblem.size() <= 2 && emblem.at(0).unicode() < 0x2000) {
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setBold(true);
            fittedText(p, e.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2), emblem, f, accent);
        } else {
            drawEmoji(p, emblem, e.adjusted(d * 0.15, d * 0.15, -d * 0.15, -d * 0.15), 0.5);
        }
    }
}

// The 3-unit inset and the translucent black fill make the place look sunk into the table, edged
// by a dashed white line.
void emptyPlace(QPainter& p, const QRectF& r)
{
    const double radius = std::min(r.width(), r.height()) * 0.09;
    const QRectF inner = r.adjusted(3, 3, -3, -3);
    p.setBrush(QColor(0, 0, 0, 60));
    QPen pen(QColor(255, 255, 255, 110), 2, Qt::DashLine);
    p.setPen(pen);
    p.drawPath(rounded(inner, radius));
}

// Cells are numbered row by row over 10 columns and 4 rows. For example, cell 13 is column 3 of
// row 1. Cell sizes may be fractional. save() and restore() around each call mean that a painter's
// pen, brush or transform cannot leak into the next cell.
QImage strip(QSize size, const std::function<void(QPainter&, const QRectF&, int)>& paint)
{
    QImage img = canvas(size);
    const double cw = size.width() / 10.0, ch = size.height() / 4.0;
    QPainter p(&img);
    smooth(p);
    for (int cell = 0; cell < 40; ++cell) {
        const QRectF r((cell % 10) * cw, (cell / 10) * ch, cw, ch);
        p.save();
        p.setClipRect(r);
        paint(p, r, cell);
        p.restore();
    }
    return img;
}

namespace {
// Read by canvas() at the moment each image is made, so it must be set before any drawing starts.
int g_pictureScale = 1;
}

void setPictureScale(int scale) { g_pictureScale = std::max(1, scale); }
int pictureScale() { return g_pictureScale; }

// The pixel size is size times the scale, and the device pixel ratio is set to the same scale.
// Painting coordinates and deviceIndependentSize() therefore stay in units. For example, 500 x 500
// at scale 2 has 1000 x 1000 pixels.
QImage canvas(QSize size, const QColor& fill)
{
    QImage img(size * g_pictureScale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(g_pictureScale);
    img.fill(fill);
    return img;
}

void smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The text is laid out at 100 pixels and its ink rectangle is measured. One uniform scale then
// makes the ink fit both sides of the box, and the ink's centre is moved onto the box's centre.
// The outline is drawn first, so the fill covers its inner half. Text with no ink, such as spaces,
// draws nothing.
void fittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& colour,
                const QColor& outline, double outlineWidth)
{
    // Size by the ink of the text, not by the font's line box.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty())
        return;
    const double s = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-ink.center().x(), -ink.center().y());
    const QPainterPath placed = t.map(path);
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(placed);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(placed);
}

// Straight per-channel interpolation, alpha included: t = 0 gives a, t = 1 gives b, and 0.45 lies
// a little nearer a.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The image is converted to unpremultiplied ARGB32 before PNG encoding. A failed write stops the
// generator through fail().
void save(const QImage& img, const QString& dir, const QString& name)
{
    const QString path = dir + QLatin1Char('/') + name;
    if (!img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(path));
}

} // namespace art
