// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card set of one's own: one file "NAME.quendoset" in the data folder's
// Sets/, a zip of a small manifest (manifest.json: the set's name, its
// languages and its cards) and the cards' pictures and recordings. A file is
// read completely and checked before anything of it is used; a damaged or
// hostile one is refused whole, with the problem named.

#include "cardsets/ZipArchive.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace quendo::sets {

inline constexpr int kMinCards = 6;
inline constexpr int kMaxCards = 500;
// The side a card's picture is stored at: sharp on a big card of a dense screen.
inline constexpr int kPictureSide = 512;
inline constexpr qint64 kMaxManifestBytes = 1 << 20;
inline constexpr qint64 kMaxPictureBytes = 8 << 20;
// Five seconds of 48 kHz stereo 16-bit WAV and room to spare.
inline constexpr qint64 kMaxRecordingBytes = 2 << 20;
inline constexpr qint64 kMaxSetFileBytes = 512 << 20;
inline const QString SetSuffix = QStringLiteral(".quendoset");
inline const QString ManifestName = QStringLiteral("manifest.json");

// One card: any of a picture (PNG or JPEG, square), a word, its translation,
// and a recording of the word (Ogg or WAV), but never none of them.
struct Card {
    QByteArray picture; // the file's bytes as stored
    QString word;
    QString translation;
    QByteArray recording;

    bool operator==(const Card&) const = default;
};

struct CardSet {
    QString name;
    // The languages of the words and of the translations ("de", "en"); either may be empty.
    QString wordLanguage;
    QString translationLanguage;
    QList<Card> cards;

    bool operator==(const CardSet&) const = default;
};

enum class Problem {
    None,
    Unreadable, // the file cannot be opened or read
    FileTooLarge,
    Archive, // the zip itself: see archiveProblem
    NoManifest,
    ManifestNotUtf8,
    ManifestNotJson,
    ManifestWrong, // valid JSON without the set's fields, or a field of the wrong type
    NewerFormat,
    TooFewCards,
    TooManyCards,
    EmptyCard, // a card with nothing on it
    MissingEntry, // the manifest names an entry the archive lacks
    NotAPicture,
    PictureTooLarge, // over the ceiling of every picture the game reads
    NotARecording,
    RecordingTooLarge, // longer than any word is said
};

struct ReadResult {
    Problem problem = Problem::None;
    zip::Problem archiveProblem = zip::Problem::None;
    QString detail; // the entry or field the problem is about
    int card = 0; // 1.. the card it is about, 0 for none
    CardSet set; // empty unless problem is None
};

// The set in these bytes, or the first problem found.
ReadResult readSet(const QByteArray& bytes);
ReadResult readSetFile(const QString& path);

// English sentence naming the problem (the command line, the log).
QString problemText(const ReadResult& result);

// What a set may hold, before it is written: 6..500 cards, none empty, every
// picture and recording of a known kind. Problem::None when it may be written.
ReadResult checkSet(const CardSet& set);
// The file's bytes; empty when the set does not pass checkSet.
QByteArray writeSet(const CardSet& set);
// Writes the file whole (QSaveFile), or leaves what was there; false on any failure.
bool writeSetFile(const CardSet& set, const QString& path);

// The kind of a stored picture or recording by its first bytes: "png",
// "jpg", "ogg", "wav", or empty.
QString pictureKind(const QByteArray& bytes);
QString recordingKind(const QByteArray& bytes);

// A picture as a card stores it: turned as shown, its centre square at most
// kPictureSide pixels, JPEG (PNG where it is transparent).
QByteArray cardPicture(const QImage& image);
// The stored picture decoded, within the picture reader's ceiling; null when
// it cannot be. With a side, its centre square at side x side pixels (JPEG
// decodes it at a fraction of the work).
QImage decodeCardPicture(const QByteArray& bytes, int side = 0);

// Where sets live: the data folder's Sets/, and the file of a set's name.
QString setsFolder();
QString setFilePath(const QString& name);
// The names of the sets in a folder (file names without ".quendoset"), sorted.
QStringList setNames(const QString& folder);

} // namespace quendo::sets
