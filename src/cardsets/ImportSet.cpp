// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/ImportSet.h"

#include "app/CommandLine.h"
#include "cardsets/WordList.h"
#include "pictures/CardSetCommand.h"
#include "pictures/MotifNames.h"
#include "pictures/PhotoCardSet.h"
#include "pictures/PictureFile.h"
#include "errors/QuendoError.h"
#include "game/Themes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace quendo::sets {

// Each row the parser kept becomes a card with only its word and translation. Each row it skipped
// becomes a skip with that row's line number and no file, so the command reports it as "line N".
Imported importWordList(const QByteArray& bytes)
{
    const WordList list = parseWordList(bytes);
    Imported result;
    result.headerLine = list.headerLine;
    result.set.cards.reserve(list.rows.size());
    for (const ListRow& row : list.rows)
        result.set.cards.append(Card{{}, row.word, row.translation, {}});
    for (const SkippedRow& s : list.skipped)
        result.skipped.append({s.line, {}, rowProblemText(s)});
    return result;
}

Imported importPictureFolder(const QString& folder)
{
    Imported result;
    QList<SkippedPhoto> notFiles;
    const QStringList photos = photoCandidates({folder}, notFiles);
    for (const SkippedPhoto& s : notFiles)
        result.skipped.append({0, s.path, photoProblemText(s.problem)});
    QHash<QString, QString> seen; // case-folded word -> its file
    for (const QString& path : photos) {
        const QString word = cleanMotifName(photoCellName(path));
        const QString key = word.toCaseFolded();
        // Words match ignoring case: after "Hund.jpg", a later "hund.png" is skipped as "the same
        // word as Hund.jpg".
        if (seen.contains(key)) {
            result.skipped.append({0, path, QStringLiteral("the same word as %1").arg(seen.value(key))});
            continue;
        }
        if (result.set.cards.size() >= kMaxCards) {
            result.skipped.append({0, path, QStringLiteral("a set holds at most %1 cards").arg(kMaxCards)});
            continue;
        }
        // A null cell is reported with whatever problem holds after photoCell returns: Damaged,
        // unless photoCell set another.
        PhotoProblem problem = PhotoProblem::Damaged;
        const QImage cell = photoCell(path, kPictureSide, problem);
        if (cell.isNull()) {
            result.skipped.append({0, path, photoProblemText(problem)});
            continue;
        }
        // The word is recorded only once its picture was cut, so a damaged picture does not keep
        // out a later picture of the same word.
        seen.insert(key, QFileInfo(path).fileName());
        result.set.cards.append(Card{cardPicture(cell), word, {}, {}});
    }
    return result;
}

// Only the name is tested, ignoring case: "CardSet_Tiere.PNG" counts, whatever the file holds.
bool isPhotoCardSet(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1String("cardset_"), Qt::CaseInsensitive)
        && name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

// A strip that readPicture fails on with a QuendoError becomes one skip and an empty set.
// Otherwise the strip is cut into equal cells, and leftover pixels of the integer division are
// dropped. Card i takes column i % kStripColumns and row i / kStripColumns: with 10 columns, card
// 13 is column 3, row 1. A card with no name at its index gets an empty word.
Imported importPhotoCardSet(const QString& stripFile)
{
    Imported result;
    QImage strip;
    try {
        strip = readPicture(stripFile, ErrFileNotFound);
    } catch (const QuendoError&) {
        result.skipped.append({0, stripFile, QStringLiteral("cannot be read as a card set")});
        return result;
    }
    const int motifs = motifsOfCardSet(strip);
    const QStringList names = cardSetNames(stripFile);
    const int cw = strip.width() / kStripColumns;
    const int ch = strip.height() / kStripRows;
    for (int i = 0; i < motifs; ++i) {
        const QImage cell = strip.copy((i % kStripColumns) * cw, (i / kStripColumns) * ch, cw, ch);
        result.set.cards.append(Card{cardPicture(cell), names.value(i), {}, {}});
    }
    return result;
}

// The import's skips are dropped, and fewer than kMinCards cards gives an empty text. The eight
// letters of "cardset_" are cut from the base name, so "cardset_Tiere.png" gives "Tiere". When
// that name is taken, "Tiere (2)", "Tiere (3)" and so on are tried until no set file of that name
// exists.
QString convertPhotoCardSet(const QString& strip)
{
    Imported imported = importPhotoCardSet(strip);
    if (imported.set.cards.size() < kMinCards)
        return {};
    const QString base = QFileInfo(strip).completeBaseName().mid(int(qstrlen("cardset_")));
    QString name = base.isEmpty() ? QStringLiteral("Fotos") : base;
    for (int n = 2; QFileInfo::exists(setFilePath(name)); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    imported.set.name = name;
    const QString file = setFilePath(name);
    return writeSetFile(imported.set, file) ? file : QString();
}

// A folder is tested first, so a folder named "cardset_x.png" is still read as pictures. A file's
// size is checked before reading, and the read is also capped.
Imported importSet(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return importPictureFolder(path);
    if (isPhotoCardSet(path))
        return importPhotoCardSet(path);
    QFile file(path);
    Imported result;
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.skipped.append({0, path, QStringLiteral("cannot be read")});
        return result;
    }
    if (file.size() > kMaxListBytes) {
        result.skipped.append({0, path, QStringLiteral("larger than any word list")});
        return result;
    }
    return importWordList(file.read(kMaxListBytes));
}

// The name is checked before anything is read. Skips are printed even when the command then fails,
// and an existing set file is never overwritten. Only the written file's path goes to standard
// output.
int importSetCommand(const QString& path, const QString& name, QTextStream& out, QTextStream& err)
{
    if (!cardSetNameAllowed(name)) {
        err << "quendo: '" << printableName(name)
            << "' cannot name a set (empty, '.', '..', a '/' or a control character)\n";
        return ExitUsage;
    }
    Imported imported = importSet(path);
    for (const ImportSkip& s : imported.skipped) {
        err << "quendo: skipped ";
        if (s.line > 0)
            err << "line " << s.line;
        else
            err << "'" << printableName(s.file) << "'";
        err << ": " << s.reason << '\n';
    }
    const int usable = int(imported.set.cards.size());
    if (usable < kMinCards) {
        err << "quendo: " << usable << " usable cards found, a set needs at least " << kMinCards
            << "; nothing was written\n";
        return ExitFailed;
    }
    imported.set.name = name;
    const QString file = setFilePath(name);
    if (QFileInfo::exists(file)) {
        err << "quendo: " << printableName(file) << " already exists; choose another name\n";
        return ExitFailed;
    }
    if (!writeSetFile(imported.set, file)) {
        err << "quendo: " << printableName(file) << " could not be written\n";
        return ExitFailed;
    }
    out << printableName(file) << '\n';
    return ExitOk;
}

} // namespace quendo::sets
