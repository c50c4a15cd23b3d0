// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The faces of learning pairs, drawn at run time on the theme's card: a word
// (a motif's name) wrapped and shrunk until it fits, or a loudspeaker for a
// spoken word. The theme's colours come from its card back.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

namespace quendo {

// The smallest letters a word card uses, in window pixels: still readable
// to a child leaning in; every built-in name fits at this size or larger.
inline constexpr double kMinWordPixels = 7.0;

// The colours of a theme's card: its face, its edge and the writing.
struct CardLook {
    QColor face{250, 248, 240};
    QColor edge{120, 120, 120};
    QColor ink{30, 30, 30};
};
// The look of a card whose back is this picture: the back's mean colour as
// the edge, a light tint of it as the face, dark writing.
CardLook cardLookFrom(const QPixmap& back);

// The writing's font (Comic Neue, bold; DejaVu Sans where it is missing) at a pixel size.
QFont wordFont(double pixelSize);

// The part of a card the writing may take.
QRectF wordBox(QSizeF card);

// A word laid out for a box: the largest pixel size at which its lines
// (broken at blanks and hyphens) fit; where no size lets whole words fit, a
// long word is broken with a hyphen too. fits is false when even
// kMinWordPixels does not.
struct WordLayout {
    double pixelSize = 0;
    QStringList lines;
    bool fits = false;
};
WordLayout fitWord(const QString& word, QSizeF box);

// The word card, or the spoken word's card, at `card` window pixels for a
// screen of `devicePixelRatio`.
QPixmap drawWordCard(const QString& word, QSize card, qreal devicePixelRatio, const CardLook& look);
QPixmap drawSoundCard(QSize card, qreal devicePixelRatio, const CardLook& look);

// The word and sound faces of a board, drawn when first shown and kept
// until the card size, the look or the names change.
class PairFaces {
public:
    void reset(QSize card, qreal devicePixelRatio, const CardLook& look, const QStringList& words,
               const QStringList& translations);
    // Motif 1..n's name in the game's language, or in the second language.
    const QPixmap& word(int motif, bool translation);
    const QPixmap& sound();

private:
    QSize m_card;
    qreal m_ratio = 1;
    CardLook m_look;
    QStringList m_words[2];
    QList<QPixmap> m_faces[2];
    QPixmap m_sound;
};

} // namespace quendo
