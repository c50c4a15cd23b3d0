// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set made from what a teacher or a family already has: a word list (see
// WordList) or a folder of pictures named after their words ("Hund.jpg" is the
// card "Hund"). What cannot be used is named and skipped.

#include "cardsets/SetFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quendo::sets {

// What was skipped: a row of a list (its line) or a picture of a folder (its file), and why in English.
struct ImportSkip {
    int line = 0;
    QString file;
    QString reason;
};

struct Imported {
    CardSet set; // named; may hold fewer cards than a set needs
    QList<ImportSkip> skipped;
    int headerLine = 0;
};

// The most a word list file may be: far beyond any list of 500 words.
inline constexpr qint64 kMaxListBytes = 64 << 20;

Imported importWordList(const QByteArray& bytes);
// Every picture of the folder, turned upright and cut to its centre square, in the order of their names.
Imported importPictureFolder(const QString& folder);
// A photo card set (its 10 x 4 strip and its names file) as a set: each photo
// a card with its name as the word. Nothing when the strip cannot be read.
Imported importPhotoCardSet(const QString& strip);
// The photo card set made a set file in the sets folder, named as the photo
// set (with a number where that name is taken); the file written, or an empty
// text when it cannot be made.
QString convertPhotoCardSet(const QString& strip);
// Whether a file is a photo card set's strip ("cardset_<name>.png").
bool isPhotoCardSet(const QString& path);
// A folder as pictures, a photo card set as its cards, any other file as a
// word list; a file that cannot be read is one skip.
Imported importSet(const QString& path);

// The command line's import: the set NAME written to the sets folder, its path on
// standard output, what was skipped on standard error. Exit 0 when written, 1
// when too little was usable or it cannot be written, 2 for a name no set can have.
int importSetCommand(const QString& path, const QString& name, QTextStream& out, QTextStream& err);

} // namespace quendo::sets
