// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of one's own on the board: which cards can play which pair kind, the
// new random choice of every deal, and that choice as the 10 x 4 strip, the
// words and the recordings the board's motifs 1.. show and say.

#include "cardsets/SetFile.h"
#include "game/PairKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quendo::sets {

// The side of a cell of a set's strip: sharp on big cards and dense screens.
inline constexpr int kStripCellSide = 256;

// Whether a path names a set file rather than a card set picture.
bool isSetFile(const QString& path);

// The game's language of a set's language tag ("de" 0, "en" 1, "it" 3, "es" 5, "fr" 6); -1 for another.
int langIndexOfTag(const QString& tag);

// Whether a card can stand in a pair of this kind: pictures need a picture, a
// picture and its word both, a word and its translation both, a picture and
// its spoken word a picture and a recording, or a word where `voice` can say it.
bool cardPlays(const Card& card, PairKind kind, bool voice);
// The indices of the cards that can.
QList<int> cardsPlaying(const CardSet& set, PairKind kind, bool voice);
// Each kind the set can play on the smallest board.
PairKindsAvailable setPairKinds(const CardSet& set, bool voice);

// `count` different indices of `eligible` in a random order; all of them when there are fewer.
QList<int> chooseCards(const QList<int>& eligible, int count, std::uint32_t seed);

// The strip of a choice: the picture of chosen card i in cell i (the empty
// place where it has none or it cannot be decoded), our back and empty place
// in cells 38 and 39; cells of `side` pixels.
QImage setStrip(const CardSet& set, const QList<int>& chosen, int side = kStripCellSide);

// A recording (WAV, or Ogg Vorbis or Opus) as mono signed 16-bit samples and
// their rate; false for anything it cannot be decoded from (the voice then says the word).
bool recordingSamples(const QByteArray& recording, QByteArray& samples, int& rate);

// The set the board plays: read once per file (again when it changed), and
// the choice of the current deal.
class PlayingSet {
public:
    // The set of this file, read unless it is the one held; false with the
    // sentence naming the problem when it is refused.
    bool load(const QString& path, QString* problem = nullptr);
    bool loaded() const { return !m_path.isEmpty(); }
    const CardSet& set() const { return m_set; }
    QString path() const { return m_path; }

    // The game's language of the set's words, or gameLanguage where the set names none the game knows.
    int wordLanguage(int gameLanguage) const;
    // What the set can play, the voice being that of its words' language.
    PairKindsAvailable kinds(int gameLanguage) const;
    // How many motifs a board of this kind may have: the cards that can play it, at most 38.
    int motifs(PairKind kind, int gameLanguage) const;

    // A new random choice of as many cards as the board needs (`pairs`), among those that can play its kind.
    void choose(PairKind kind, int gameLanguage, int pairs, std::uint32_t seed);
    const QList<int>& chosen() const { return m_chosen; }
    PairKind chosenFor() const { return m_chosenFor; }
    // Motif m (1..) of the choice: its card, or nullptr.
    const Card* motifCard(int motif) const;
    QStringList words() const;
    QStringList translations() const;

private:
    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    CardSet m_set;
    QList<int> m_chosen;
    PairKind m_chosenFor = PairKind::Pictures;
};

// The one set the program plays (the board and the options dialog share it).
PlayingSet& playingSet();

// What the board of this theme and card set can pair: for a set of one's
// own its own kinds (reading it when needed), else as pairKindsAvailable.
PairKindsAvailable boardPairKinds(int theme, const QString& cardSetFile, int langIndex);

} // namespace quendo::sets
