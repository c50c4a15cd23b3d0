// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card set made from the family's photos: up to 38 of them, each turned
// upright, cut to its centre square and laid out as the 10 x 4 strip of the
// game with our card back and empty place in the last two cells. Written
// whole, with a text file naming each photo cell, or not at all.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

namespace quendo {

// Side of one cell of a photo set in pixels: large enough to stay sharp when
// the board shows it big or on a screen of twice the density.
inline constexpr int kPhotoCellSide = 256;
// Fewer photos would not fill the smallest board.
inline constexpr int kMinPhotos = 6;
// The number of motifs of a set with fewer than 38 photos, kept in the strip
// itself (a PNG text), so the game never deals a cell without a photo.
inline const QString MotifsKey = QStringLiteral("Motifs");

enum class PhotoProblem {
    NotAFile, // a folder, or nothing at all
    Unreadable, // no permission, or the read failed
    NotAPicture, // no picture format recognises it
    TooLarge, // declares more pixels than any picture the game reads
    Damaged, // recognised, but its pixels cannot be decoded
};

struct SkippedPhoto {
    QString path;
    PhotoProblem problem;
};

struct PhotoCardSetRequest {
    QString name; // the set's own part of "cardset_<name>.png"
    QStringList sources; // photos and folders of photos
    QString folder; // where the set is written (the user's picture folder)
    bool replace = false; // write over a set of the same name
    std::uint32_t seed = 0; // of the random choice among more than 38 photos; 0: a new one each time
};

struct PhotoCardSetResult {
    enum class Outcome { Written, TooFewPhotos, BadName, Exists, WriteFailed, Cancelled };
    Outcome outcome = Outcome::TooFewPhotos;
    QString file; // the strip written (or the one that exists)
    QString namesFile; // its cells' names, one a line
    QStringList used; // the photos of cells 0.. in order
    QList<SkippedPhoto> skipped;
};

// Told the photos decoded so far and how many there are to decode; returning
// false cancels. Called on the thread that makes the set.
using PhotoProgress = std::function<bool(int done, int total)>;

// Whether name can stand in "cardset_<name>.png": not empty, no folder
// separator or control character, not "." or "..", and short enough for a file name.
bool cardSetNameAllowed(const QString& name);
QString cardSetFileName(const QString& name); // "cardset_<name>.png"
QString cardSetNamesFile(const QString& strip); // the same path ending in ".txt"

// The photos among sources: files as given (in that order), a folder's
// visible entries sorted by name. What is no file is skipped and named.
QStringList photoCandidates(const QStringList& sources, QList<SkippedPhoto>& skipped);

// One cell: the photo at path turned by its EXIF orientation, its centre
// square, side x side pixels. Decoded at the size needed where the format can
// (JPEG), never above the ceiling of every picture the game reads. A null
// picture when it cannot be used, with the reason in problem.
QImage photoCell(const QString& path, int side, PhotoProblem& problem);

// What a cell of the set is called: the file's name without its extension,
// without control characters.
QString photoCellName(const QString& path);

// The 10 x 4 strip of cells of `side` pixels: the photos in cells 0.., the
// empty place in the cells no photo fills and in cell 39, the back in cell 38.
QImage photoStrip(const QList<QImage>& photos, const QImage& back, const QImage& emptyPlace, int side);

// The back and the empty place of every card set of one's own (theme 1's),
// side x side pixels. Throws when the built-in strip is missing.
std::pair<QImage, QImage> ourBackAndEmptyPlace(int side);

// How many motifs a card set offers: the number a photo set keeps, else 38.
int motifsOfCardSet(const QImage& strip);

// Chooses up to 38 photos (at random among more), decodes them on several
// threads and writes "cardset_<name>.png" and its names file into the folder,
// both whole or neither. Cancelling through progress leaves nothing behind.
PhotoCardSetResult makePhotoCardSet(const PhotoCardSetRequest& request, const PhotoProgress& progress = {});

// English description of a problem, for the command line.
QString photoProblemText(PhotoProblem problem);

} // namespace quendo
