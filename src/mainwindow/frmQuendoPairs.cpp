// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part of learning pairs: which face a piece shows for its
// side, the board's word and sound faces, and the word a sound card says
// when it turns up. Kept apart from a try's steps, which only call in here.

#include "cardsets/SetPlay.h"
#include "game/GameState.h"
#include "game/PairKind.h"
#include "game/Sound.h"
#include "game/Speech.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/MotifNames.h"
#include "pictures/WordCard.h"

#include <set>

namespace quendo {

namespace {

QStringList listOf(const std::array<QString, kMotifCount>& names) { return QStringList(names.begin(), names.end()); }

} // namespace

const QPixmap& frmQuendo::faceOf(const Piece& pc)
{
    if (pc.face == Face::Down)
        return m_framedBack.isNull() ? PicClip1.cell(kBackCell) : m_framedBack;
    switch (pc.side) {
    case Side::Word: return m_pairFaces.word(pc.motif, false);
    case Side::Translation: return m_pairFaces.word(pc.motif, true);
    case Side::Sound: return m_pairFaces.sound();
    case Side::Picture: break;
    }
    return PicClip1.cell(pc.motif - 1);
}

void frmQuendo::preparePairFaces()
{
    const ProgramState& s = program();
    readPieceWords();
    // Only the cells of this deal's motifs stay prepared (a new deal may cut others again).
    std::array<bool, 40> shown{};
    for (int i = 0; i < m_game.pieceCount(); ++i)
        if (const int m = m_game.piece(i).motif; m >= 1 && m <= kMotifCount)
            shown[std::size_t(m - 1)] = true;
    // A board dealt in another home learns its faces only as they turn up.
    if (!m_table.forwarding())
        PicClip1.keepOnly(shown);
    if (s.PairKindDealt == 0 || PicClip1.isNull())
        return;
    m_pairFaces.reset(PicClip1.cellSize(), devicePixelRatioF(), cardLookFrom(PicClip1.cell(kBackCell)),
                      listOf(m_motifWords), listOf(m_translationWords));
    // Every word of the board ready before its card turns.
    if (pairKindFrom(s.PairKindDealt) == PairKind::PictureSound) {
        std::set<int> motifs;
        for (int i = 0; i < m_game.pieceCount(); ++i)
            motifs.insert(m_game.piece(i).motif);
        QStringList words;
        for (int m : motifs) {
            // A set's recording is played as it is; only the words without one are synthesised.
            const sets::Card* card = playsOwnSet() ? sets::playingSet().motifCard(m) : nullptr;
            if (m >= 1 && m <= kMotifCount && !(card && !card->recording.isEmpty()))
                words << m_motifWords[std::size_t(m - 1)];
        }
        prepareWords(words, speechLanguage());
    }
}

void frmQuendo::speakTurned(const Happened& h)
{
    const int index = h.what == Event::FirstUp ? h.first : h.second;
    if (index < 0 || index >= m_game.pieceCount())
        return;
    const Piece& pc = m_game.piece(index);
    if (pc.side != Side::Sound || pc.motif < 1 || pc.motif > kMotifCount)
        return;
    if (const sets::Card* card = playsOwnSet() ? sets::playingSet().motifCard(pc.motif) : nullptr) {
        QByteArray samples;
        int rate = 0;
        if (sets::recordingSamples(card->recording, samples, rate)) {
            PlayVoice(samples, rate);
            return;
        }
    }
    sayWord(m_motifWords[std::size_t(pc.motif - 1)], speechLanguage());
}

int frmQuendo::speechLanguage() const
{
    const int game = program().LangIndex;
    return playsOwnSet() ? sets::playingSet().wordLanguage(game) : game;
}

} // namespace quendo
