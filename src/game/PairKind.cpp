// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PairKind.h"

namespace quendo {

PairKind pairKindFrom(int value)
{
    // Out-of-range stored values such as -1 or 7 give two equal pictures instead of an invalid
    // enum value.
    return value >= 0 && value < kPairKinds ? static_cast<PairKind>(value) : PairKind::Pictures;
}

std::array<Side, 2> pairSides(PairKind kind)
{
    switch (kind) {
    case PairKind::PictureWord: return {Side::Picture, Side::Word};
    case PairKind::WordTranslation: return {Side::Word, Side::Translation};
    case PairKind::PictureSound: return {Side::Picture, Side::Sound};
    case PairKind::Pictures: break;
    }
    // Pictures, and any value that matches no case above, give two picture sides.
    return {Side::Picture, Side::Picture};
}

bool pairKindOffered(PairKind kind, const PairKindsAvailable& a)
{
    // An own set decides by its per-kind flags alone; the bound check keeps a kind of 4 or more
    // from indexing past setKinds.
    if (a.ownSet)
        return int(kind) < kPairKinds && a.setKinds[std::size_t(kind)];
    switch (kind) {
    case PairKind::Pictures: return true;
    // A user photo set needs its names file for word cards; a built-in theme is offered it without
    // further checks.
    case PairKind::PictureWord: return !a.userTheme || a.userNames;
    case PairKind::WordTranslation: return !a.userTheme;
    // Spoken pairs need a voice as well as the names.
    case PairKind::PictureSound: return a.speech && (!a.userTheme || a.userNames);
    }
    return false;
}

PairKind playablePairKind(PairKind stored, const PairKindsAvailable& a)
{
    if (pairKindOffered(stored, a))
        return stored;
    // For an own set the fallback is its lowest offered kind; if it offers none, two equal
    // pictures.
    if (a.ownSet)
        for (int k = 0; k < kPairKinds; ++k)
            if (a.setKinds[std::size_t(k)])
                return PairKind(k);
    return PairKind::Pictures;
}

} // namespace quendo
