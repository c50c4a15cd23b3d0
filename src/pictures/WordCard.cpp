// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/WordCard.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quendo {

namespace {

// Pieces a word may be broken into: after a blank (dropped) or a hyphen (kept).
QStringList breakPoints(const QString& word)
{
    QStringList parts;
    QString part;
    for (const QChar c : word) {
        if (c == QLatin1Char(' ')) {
            if (!part.isEmpty())
                parts << part;
            part.clear();
            continue;
        }
        part += c;
        if (c == QLatin1Char('-')) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

// A piece wider than `width` cut into pieces that fit, each but the last
// ending in a hyphen; none of them shorter than three letters where it can be
// helped. Empty when not even that fits.
QStringList hyphenate(const QString& part, const QFontMetricsF& fm, double width)
{
    QStringList out;
    QString rest = part;
    while (fm.horizontalAdvance(rest) > width) {
        int n = int(rest.size()) - 1;
        while (n > 0 && fm.horizontalAdvance(rest.left(n) + QLatin1Char('-')) > width)
            --n;
        if (n < 2)
            return {};
        if (rest.size() - n < 3 && n > 3)
            n = int(rest.size()) - 3;
        // Never between the halves of a surrogate pair.
        if (rest.at(n - 1).isHighSurrogate())
            --n;
        out << rest.left(n) + QLatin1Char('-');
        rest = rest.mid(n);
    }
    out << rest;
    return out;
}

// Greedy lines of at most `width`; empty when one piece alone is wider
// (and cannot be hyphenated, when `hyphens` allows it).
QStringList wrap(const QStringList& given, const QFontMetricsF& fm, double width, bool hyphens)
{
    QStringList parts;
    for (const QString& p : given) {
        if (fm.horizontalAdvance(p) <= width) {
            parts << p;
            continue;
        }
        if (!hyphens)
            return {};
        const QStringList cut = hyphenate(p, fm, width);
        if (cut.isEmpty())
            return {};
        parts << cut;
    }
    QStringList lines;
    QString line;
    for (const QString& p : parts) {
        const QString joined =
            line.isEmpty() ? p : (line.endsWith(QLatin1Char('-')) ? line + p : line + QLatin1Char(' ') + p);
        if (line.isEmpty() || fm.horizontalAdvance(joined) <= width) {
            line = joined;
        } else {
            lines << line;
            line = p;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

// The card itself: a rounded face with the theme's edge; returns the painter's pixmap.
QPixmap blankCard(QSize card, qreal dpr, const CardLook& look)
{
    const qreal ratio = dpr > 0 ? dpr : 1.0;
    QPixmap pm(QSize(std::max(1, int(std::lround(card.width() * ratio))),
                     std::max(1, int(std::lround(card.height() * ratio)))));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double edge = std::max(1.5, std::min(card.width(), card.height()) * 0.05);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(card)).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    const double radius = std::min(card.width(), card.height()) * 0.1;
    p.setPen(QPen(look.edge, edge));
    p.setBrush(look.face);
    p.drawRoundedRect(r, radius, radius);
    return pm;
}

} // namespace

CardLook cardLookFrom(const QPixmap& back)
{
    CardLook look;
    if (back.isNull())
        return look;
    // The mean of a 1 x 1 smooth scaling is enough for a colour.
    const QImage one = back.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QColor mean = one.pixelColor(0, 0);
    mean.setAlpha(255);
    // An edge light enough to vanish on the face is darkened.
    look.edge = mean.lightnessF() > 0.7 ? mean.darker(160) : mean;
    look.face = mix(QColor(255, 255, 255), mean, 0.10);
    look.ink = mix(QColor(20, 20, 20), look.edge, 0.15);
    return look;
}

QFont wordFont(double pixelSize)
{
    QFont f;
    f.setFamilies({QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::floor(pixelSize))));
    return f;
}

QRectF wordBox(QSizeF card)
{
    // Inside the edge, with a little air.
    const double m = std::max(2.0, std::min(card.width(), card.height()) * 0.08);
    return QRectF(QPointF(m, m), card).adjusted(0, 0, -2 * m, -2 * m);
}

WordLayout fitWord(const QString& word, QSizeF box)
{
    WordLayout out;
    const QStringList parts = breakPoints(word.simplified());
    if (parts.isEmpty() || box.width() <= 0 || box.height() <= 0) {
        out.fits = parts.isEmpty();
        return out;
    }
    // From a size that fills a short word's line down to the smallest, a
    // pixel at a time; breaking inside a word only where whole words fit no size.
    const int largest = std::max(int(kMinWordPixels), int(std::floor(box.height() * 0.42)));
    for (bool hyphens : {false, true})
        for (int px = largest; px >= int(kMinWordPixels); --px) {
            const QFontMetricsF fm(wordFont(px));
            const QStringList lines = wrap(parts, fm, box.width(), hyphens);
            if (lines.isEmpty())
                continue;
            if (lines.size() * fm.lineSpacing() - fm.leading() <= box.height()) {
                out.pixelSize = px;
                out.lines = lines;
                out.fits = true;
                return out;
            }
        }
    // Nothing fits: the smallest size, cut by the card's edge.
    out.pixelSize = kMinWordPixels;
    out.lines = parts;
    return out;
}

QPixmap drawWordCard(const QString& word, QSize card, qreal devicePixelRatio, const CardLook& look)
{
    QPixmap pm = blankCard(card, devicePixelRatio, look);
    const QRectF box = wordBox(QSizeF(card));
    const WordLayout layout = fitWord(word, box.size());
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(QRectF(QPointF(0, 0), QSizeF(card)));
    const QFont f = wordFont(layout.pixelSize);
    const QFontMetricsF fm(f);
    p.setFont(f);
    p.setPen(look.ink);
    const double height = layout.lines.size() * fm.lineSpacing() - fm.leading();
    double y = box.top() + (box.height() - height) / 2 + fm.ascent();
    for (const QString& line : layout.lines) {
        const double w = fm.horizontalAdvance(line);
        p.drawText(QPointF(box.left() + (box.width() - w) / 2, y), line);
        y += fm.lineSpacing();
    }
    return pm;
}

QPixmap drawSoundCard(QSize card, qreal devicePixelRatio, const CardLook& look)
{
    QPixmap pm = blankCard(card, devicePixelRatio, look);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = wordBox(QSizeF(card));
    // A loudspeaker with three waves, as large as the card's shorter side allows.
    const double s = std::min(box.width(), box.height()) * 0.8;
    const QPointF c = box.center();
    const double left = c.x() - s * 0.5;
    QPainterPath speaker;
    speaker.moveTo(left, c.y() - s * 0.14);
    speaker.lineTo(left + s * 0.18, c.y() - s * 0.14);
    speaker.lineTo(left + s * 0.42, c.y() - s * 0.36);
    speaker.lineTo(left + s * 0.42, c.y() + s * 0.36);
    speaker.lineTo(left + s * 0.18, c.y() + s * 0.14);
    speaker.lineTo(left, c.y() + s * 0.14);
    speaker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(look.ink);
    p.drawPath(speaker);
    QPen wave(look.ink, std::max(1.0, s * 0.06));
    wave.setCapStyle(Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 3; ++k) {
        const double r = s * (0.12 + 0.13 * k);
        const QRectF arc(left + s * 0.42 - r, c.y() - r, 2 * r, 2 * r);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
    return pm;
}

void PairFaces::reset(QSize card, qreal devicePixelRatio, const CardLook& look, const QStringList& words,
                      const QStringList& translations)
{
    m_card = card;
    m_ratio = devicePixelRatio;
    m_look = look;
    m_words[0] = words;
    m_words[1] = translations;
    for (auto& faces : m_faces) {
        faces.clear();
        faces.resize(words.size() > translations.size() ? words.size() : translations.size());
    }
    m_sound = QPixmap();
}

const QPixmap& PairFaces::word(int motif, bool translation)
{
    static const QPixmap none;
    const int k = translation ? 1 : 0;
    if (motif < 1 || motif > m_faces[k].size())
        return none;
    QPixmap& face = m_faces[k][motif - 1];
    if (face.isNull())
        face = drawWordCard(m_words[k].value(motif - 1), m_card, m_ratio, m_look);
    return face;
}

const QPixmap& PairFaces::sound()
{
    if (m_sound.isNull())
        m_sound = drawSoundCard(m_card, m_ratio, m_look);
    return m_sound;
}

} // namespace quendo
