// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared tools of the picture generator: a seeded random source, colour emoji
// taken from the installed emoji font, card faces, backs and empty places, and
// the strip builder that hands every cell to a painter.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace art {

// Deterministic on every machine (no library distribution is involved).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int integer(int lo, int hi);            // lo..hi inclusive
private:
    std::uint64_t m_state;
};

// The text of a sequence of code points.
QString cps(std::initializer_list<char32_t> points);

// One emoji rendered at the font's native size and trimmed to its visible
// pixels. Stops the generator when the text does not shape to exactly one
// glyph of the colour emoji font (a missing glyph would otherwise go unseen).
QImage emoji(const QString& text);

// Draws an image centred in box, scaled so that it covers about `fill` of the
// box's area, never beyond the box and never above its own size.
void drawFitted(QPainter& p, const QImage& img, const QRectF& box, double fill = 0.55);
void drawEmoji(QPainter& p, const QString& text, const QRectF& box, double fill = 0.55);

// The emoji's shape filled with one colour (for pictograms on signs).
QImage silhouette(const QImage& img, const QColor& colour);

// A rounded card with a soft shade from top to bottom and a border.
QPainterPath rounded(const QRectF& r, double radius);
void cardFace(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, double radius = -1);

// The card back: a coloured card, a frame line and a lattice of small
// diamonds, with an optional emblem (an emoji or a letter) in the middle.
void cardBack(QPainter& p, const QRectF& r, const QColor& base, const QColor& accent,
              const QString& emblem = {});

// An empty place on the table: a faint sunken outline.
void emptyPlace(QPainter& p, const QRectF& r);

// 10 x 4 cells; paint is called with the painter clipped to each cell.
QImage strip(QSize size, const std::function<void(QPainter&, const QRectF&, int)>& paint);

// The pictures for screens of twice the density: every canvas gets this many
// pixels per unit of its size, so the same drawing code makes both.
void setPictureScale(int scale);
int pictureScale();

// A fresh transparent ARGB image of size units (pictureScale() pixels each)
// and a painter with antialiasing.
QImage canvas(QSize size, const QColor& fill = Qt::transparent);
void smooth(QPainter& p);

// Text fitted into a box (largest pixel size that fits), centred.
void fittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& colour,
                const QColor& outline = Qt::transparent, double outlineWidth = 0);

QColor mix(const QColor& a, const QColor& b, double t);

// Writes a PNG, stopping the generator on failure.
void save(const QImage& img, const QString& dir, const QString& name);

} // namespace art
