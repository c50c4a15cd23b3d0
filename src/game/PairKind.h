// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes a pair: two equal pictures, or two cards that show one motif in
// two ways (a picture and its word, a word and its translation, a picture and
// its spoken word). The game still matches by motif; a card's side only
// decides how its face is shown and told.

#include <array>
#include <cstdint>

namespace quendo {

enum class PairKind : std::uint8_t {
    Pictures = 0, // two equal pictures
    PictureWord = 1, // a picture and its name in the game's language
    WordTranslation = 2, // the name in the game's language and in the second language
    PictureSound = 3, // a picture and its name spoken
};
inline constexpr int kPairKinds = 4;

enum class Side : std::uint8_t {
    Picture,
    Word, // the motif's name in the game's language
    Translation, // the motif's name in the second language
    Sound, // a loudspeaker; the name is spoken when it turns
};

// The stored setting: anything but 0..3 is the classic game, without a report.
PairKind pairKindFrom(int value);

// The two sides of every pair of a kind: each pair has one card of each.
std::array<Side, 2> pairSides(PairKind kind);

// What the board can play: spoken words need the speech synthesizer and its
// voice; a photo set has names in one language only (kinds 1 and 3), and
// without a names file none at all.
struct PairKindsAvailable {
    bool speech = false; // a voice for the game's language
    bool userTheme = false; // the user's card set (photos) instead of a built-in theme
    bool userNames = false; // the user's card set has a names file
    // A set of one's own: each kind where enough of its cards have what the kind needs.
    bool ownSet = false;
    std::array<bool, kPairKinds> setKinds{};
};
bool pairKindOffered(PairKind kind, const PairKindsAvailable& a);
// The kind a board is dealt with: the stored one where it is offered, else two
// equal pictures (a set of one's own: the first kind it offers).
PairKind playablePairKind(PairKind stored, const PairKindsAvailable& a);

} // namespace quendo
