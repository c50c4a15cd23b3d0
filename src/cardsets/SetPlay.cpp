// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/SetPlay.h"

#include "cardsets/OggVoice.h"
#include "game/Speech.h"
#include "game/Themes.h"
#include "pictures/MotifNames.h"
#include "pictures/PhotoCardSet.h"

#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include <random>

namespace quendo::sets {

namespace {

// Decoded once per side: the built-in strip is read for nothing else here.
const std::pair<QImage, QImage>& backAndEmptyPlace(int side)
{
    // A single-slot cache. The pair is rebuilt only when `side` differs from the previous call, so
    // the returned reference stays valid until a call with another side replaces it.
    static int madeFor = 0;
    static std::pair<QImage, QImage> cells;
    if (madeFor != side) {
        cells = ourBackAndEmptyPlace(side);
        madeFor = side;
    }
    return cells;
}

// These read the little-endian fields of a WAV header at any byte alignment.
quint32 le32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const char* p) { return qFromLittleEndian<quint16>(p); }

} // namespace

// Only the suffix decides, in any case: "Words.QUENDOSET" counts too.
bool isSetFile(const QString& path) { return path.endsWith(SetSuffix, Qt::CaseInsensitive); }

int langIndexOfTag(const QString& tag)
{
    // Only the first two letters count, in any case, so "EN-us" and "en" both give 1. A tag
    // shorter than two letters matches none.
    const QString code = tag.left(2).toLower();
    if (code == QLatin1String("de"))
        return 0;
    if (code == QLatin1String("en"))
        return 1;
    if (code == QLatin1String("it"))
        return 3;
    if (code == QLatin1String("es"))
        return 5;
    if (code == QLatin1String("fr"))
        return 6;
    return -1;
}

bool cardPlays(const Card& c, PairKind kind, bool voice)
{
    const bool picture = !c.picture.isEmpty();
    switch (kind) {
    case PairKind::Pictures: return picture;
    case PairKind::PictureWord: return picture && !c.word.isEmpty();
    case PairKind::WordTranslation: return !c.word.isEmpty() && !c.translation.isEmpty();
    // A recording is enough on its own. Without one, the card needs a word and a voice that can
    // say it.
    case PairKind::PictureSound: return picture && (!c.recording.isEmpty() || (voice && !c.word.isEmpty()));
    }
    // This is reached only for a value outside the four kinds.
    return false;
}

QList<int> cardsPlaying(const CardSet& set, PairKind kind, bool voice)
{
    QList<int> out;
    for (int i = 0; i < set.cards.size(); ++i)
        if (cardPlays(set.cards.at(i), kind, voice))
            out << i;
    return out;
}

PairKindsAvailable setPairKinds(const CardSet& set, bool voice)
{
    PairKindsAvailable a;
    a.ownSet = true;
    a.speech = voice;
    // Kinds are walked by their values 0..kPairKinds-1. A kind is available once at least
    // kMinCards (6) cards can play it, so 5 playable cards leave it off.
    for (int k = 0; k < kPairKinds; ++k)
        a.setKinds[std::size_t(k)] = cardsPlaying(set, PairKind(k), voice).size() >= kMinCards;
    return a;
}

QList<int> chooseCards(const QList<int>& eligible, int count, std::uint32_t seed)
{
    // This is a copy, because the shuffle works in place.
    QList<int> pool = eligible;
    std::mt19937 rng(seed);
    // A partial shuffle: only the cards taken are drawn.
    const int n = std::min<int>(count, int(pool.size()));
    for (int i = 0; i < n; ++i) {
        // Each step swaps a random entry of the untaken tail into place i, so the taken indices
        // are distinct. The same list and seed always give the same choice.
        std::uniform_int_distribution<int> pick(i, int(pool.size()) - 1);
        std::swap(pool[i], pool[pick(rng)]);
    }
    // This drops the untaken tail.
    pool.resize(n);
    return pool;
}

QImage setStrip(const CardSet& set, const QList<int>& chosen, int side)
{
    const auto& [back, emptyPlace] = backAndEmptyPlace(side);
    // Cells that nothing is drawn on stay black.
    QImage strip(side * kStripColumns, side * kStripRows, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    auto place = [&](int cell, const QImage& picture) {
        p.drawImage(QPoint((cell % kStripColumns) * side, (cell / kStripColumns) * side), picture);
    };
    for (int cell = 0; cell < kMotifCount; ++cell) {
        QImage picture;
        // An index that is absent or outside the set leaves the picture null, so the cell gets the
        // empty place.
        if (cell < chosen.size() && chosen.at(cell) >= 0 && chosen.at(cell) < set.cards.size())
            picture = decodeCardPicture(set.cards.at(chosen.at(cell)).picture, side);
        if (picture.isNull()) {
            place(cell, emptyPlace);
            continue;
        }
        // Transparent parts show white, as on a photo card.
        p.fillRect(QRect((cell % kStripColumns) * side, (cell / kStripColumns) * side, side, side), Qt::white);
        place(cell, picture);
    }
    // These are drawn last, so they replace whatever the motif loop put in these two cells.
    place(kBackCell, back);
    place(kEmptyCell, emptyPlace);
    p.end();
    return strip;
}

bool recordingSamples(const QByteArray& wav, QByteArray& samples, int& rate)
{
    // Ogg is handed over whole. Anything that is neither Ogg nor WAV is refused before any chunk
    // is read.
    if (recordingKind(wav) == QLatin1String("ogg"))
        return decodeOggVoice(wav, samples, rate);
    if (recordingKind(wav) != QLatin1String("wav"))
        return false;
    int channels = 0, bits = 0;
    // Chunks start after the 12-byte RIFF header. Each is a 4-byte id, a little-endian 32-bit size
    // and its body, padded to an even length.
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const char* head = wav.constData() + at;
        const qint64 size = le32(head + 4);
        const qsizetype body = at + 8;
        // A chunk running past the end refuses the file. The data chunk is the exception: its
        // samples are cut to the bytes present.
        if (body + size > wav.size() && QByteArrayView(head, 4) != "data")
            return false;
        if (QByteArrayView(head, 4) == "fmt " && size >= 16) {
            // Offsets are from the chunk head: format tag at +8, channels at +10, rate at +12,
            // bits per sample at +22. A tag other than 1 refuses the file.
            if (le16(head + 8) != 1)
                return false; // PCM only
            channels = le16(head + 10);
            rate = int(le32(head + 12));
            bits = le16(head + 22);
        } else if (QByteArrayView(head, 4) == "data") {
            // A data chunk before any fmt chunk leaves channels and bits at 0, so it is refused
            // here.
            if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < 4000 || rate > 192000)
                return false;
            const QByteArrayView data = QByteArrayView(wav).sliced(body, std::min<qint64>(size, wav.size() - body));
            // The checks above keep this at 1, 2 or 4 bytes.
            const int frameBytes = channels * bits / 8;
            const qsizetype frames = data.size() / frameBytes;
            samples.resize(frames * 2);
            auto* out = reinterpret_cast<qint16*>(samples.data());
            for (qsizetype f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const char* s = data.data() + f * frameBytes + c * (bits / 8);
                    // 8-bit samples are unsigned, so they are centred and scaled by 256. 16-bit
                    // samples are read as signed.
                    sum += bits == 8 ? (int(uchar(*s)) - 128) * 256 : int(qint16(le16(s)));
                }
                // Channels are averaged into mono: a stereo frame of 1000 and -2000 gives -500.
                out[f] = qint16(sum / channels);
            }
            // A data chunk too short for one frame counts as failure.
            return frames > 0;
        }
        // Odd-sized chunks carry one pad byte: a size of 5 moves on by 14 bytes past the head.
        at = body + size + (size & 1);
    }
    return false;
}

bool PlayingSet::load(const QString& path, QString* problem)
{
    const QFileInfo info(path);
    // The same path, modification time and size keep the held set, and with it the current choice,
    // without reading the file again.
    if (path == m_path && info.lastModified() == m_modified && info.size() == m_size)
        return true;
    ReadResult r = readSetFile(path);
    if (r.problem != Problem::None) {
        *this = PlayingSet();
        if (problem)
            *problem = problemText(r);
        return false;
    }
    m_path = path;
    m_modified = info.lastModified();
    m_size = info.size();
    m_set = std::move(r.set);
    // The old choice indexed the old set's cards, so it is dropped.
    m_chosen.clear();
    return true;
}

int PlayingSet::wordLanguage(int gameLanguage) const
{
    const int index = langIndexOfTag(m_set.wordLanguage);
    // An unknown or empty tag falls back to the game's language.
    return index >= 0 ? index : gameLanguage;
}

PairKindsAvailable PlayingSet::kinds(int gameLanguage) const
{
    return setPairKinds(m_set, canSpeak(wordLanguage(gameLanguage)));
}

int PlayingSet::motifs(PairKind kind, int gameLanguage) const
{
    // This is capped at kMotifCount, even when more cards could play.
    const int n = int(cardsPlaying(m_set, kind, canSpeak(wordLanguage(gameLanguage))).size());
    return std::min(n, kMotifCount);
}

void PlayingSet::choose(PairKind kind, int gameLanguage, int pairs, std::uint32_t seed)
{
    const QList<int> eligible = cardsPlaying(m_set, kind, canSpeak(wordLanguage(gameLanguage)));
    // `pairs` is held to 1..kMotifCount. With fewer playable cards the choice is shorter, matching
    // what motifs() reports.
    m_chosen = chooseCards(eligible, std::clamp(pairs, 1, kMotifCount), seed);
    m_chosenFor = kind;
}

const Card* PlayingSet::motifCard(int motif) const
{
    // Motifs count from 1, so motif m is entry m-1 of the choice.
    if (motif < 1 || motif > m_chosen.size())
        return nullptr;
    const int index = m_chosen.at(motif - 1);
    return index >= 0 && index < m_set.cards.size() ? &m_set.cards.at(index) : nullptr;
}

QStringList PlayingSet::words() const
{
    QStringList out;
    for (int m = 1; m <= m_chosen.size(); ++m)
        out << motifCard(m)->word;
    return out;
}

QStringList PlayingSet::translations() const
{
    QStringList out;
    for (int m = 1; m <= m_chosen.size(); ++m)
        out << motifCard(m)->translation;
    return out;
}

PlayingSet& playingSet()
{
    // The set is created on the first call and shared by every caller afterwards.
    static PlayingSet set;
    return set;
}

PairKindsAvailable boardPairKinds(int theme, const QString& cardSetFile, int langIndex)
{
    // Other themes, and card sets that are pictures, go to the general function.
    if (theme != kUserTheme || !isSetFile(cardSetFile))
        return pairKindsAvailable(theme, cardSetFile, langIndex);
    PlayingSet& set = playingSet();
    if (!set.load(cardSetFile))
        return PairKindsAvailable{false, true, false}; // read as a damaged card set: equal pictures of theme 1
    return set.kinds(langIndex);
}

} // namespace quendo::sets
