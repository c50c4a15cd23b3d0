// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PhotoCardSet.h"

#include "errors/QuendoError.h"
#include "game/Themes.h"
#include "pictures/PictureFile.h"
#include "pictures/UserPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace quendo {

namespace {

// A file name may have 255 bytes; "cardset_" and ".png" take 12 of them.
constexpr int kMaxNameBytes = 200;
// Formats without a reduced decode (PNG, WebP …) are read whole; above this
// size only one such picture is decoded at a time, so the threads together
// hold one full picture at most, not one each.
constexpr qint64 kWholeDecodeAlone = 4'000'000;
// Shared by every thread running photoCell; it lets only one whole decode of a large picture run
// at a time.
std::mutex wholeDecode;

// The suffix is compared without case with each format Qt can read; "jpg" and "jpeg" are always
// accepted.
bool hasPictureExtension(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return false;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [&](const QByteArray& f) { return QString::fromLatin1(f) == suffix; })
        || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg");
}

// The centre square of a picture of this size.
QRect centreSquare(QSize size)
{
    // Example: 4000 x 3000 gives side 3000 at x 500, y 0.
    const int s = std::min(size.width(), size.height());
    return QRect((size.width() - s) / 2, (size.height() - s) / 2, s, s);
}

// One UTF-8 line per name, in cell order, so line i names cell i as cardSetNames reads it. Only
// opens and writes; committing is left to the caller.
bool writeNames(QSaveFile& file, const QStringList& names)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& n : names)
        file.write(n.toUtf8() + '\n');
    return file.error() == QFileDevice::NoError;
}

} // namespace

// Cuts the back and the empty place from theme 1's strip at its own pixels and scales each to a
// side x side square, so a photo set shows the game's own back.
std::pair<QImage, QImage> ourBackAndEmptyPlace(int side)
{
    const QImage strip = readPicture(stripResource(1), ErrFileNotFound);
    const int cw = strip.width() / kStripColumns;
    const int ch = strip.height() / kStripRows;
    auto cell = [&](int i) {
        return strip.copy((i % kStripColumns) * cw, (i / kStripColumns) * ch, cw, ch)
            .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    return {cell(kBackCell), cell(kEmptyCell)};
}

// Rejects names that are blank or only whitespace, "." and "..", longer than 200 UTF-8 bytes, or
// holding a slash, a backslash, a control or a format character. Example: "sea/sky" is rejected.
bool cardSetNameAllowed(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.toUtf8().size() > kMaxNameBytes)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format;
    });
}

// The name is used as given; callers check it with cardSetNameAllowed first.
QString cardSetFileName(const QString& name)
{
    return CardsetPrefix + QLatin1Char('_') + name + QStringLiteral(".png");
}

// Same folder and complete base name as the strip, with ".txt", which is where cardSetNames looks.
QString cardSetNamesFile(const QString& strip)
{
    const QFileInfo f(strip);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".txt"));
}

// A folder is listed one level deep, sorted by name, files only; its subfolders are not entered. A
// source that is neither a folder nor a file is skipped as NotAFile.
QStringList photoCandidates(const QStringList& sources, QList<SkippedPhoto>& skipped)
{
    QStringList photos;
    for (const QString& source : sources) {
        const QFileInfo info(source);
        if (info.isDir()) {
            // Hidden files, devices and pipes are left out by the listing.
            const QFileInfoList entries =
                QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo& e : entries) {
                if (e.isDir()) {
                    // An ordinary subfolder is not what was asked for; one
                    // named like a photo looks like one and is named.
                    if (hasPictureExtension(e.fileName()))
                        skipped.append({e.filePath(), PhotoProblem::NotAFile});
                    continue;
                }
                photos << e.filePath();
            }
        } else if (info.isFile()) {
            photos << source;
        } else {
            skipped.append({source, PhotoProblem::NotAFile});
        }
    }
    return photos;
}

// Each failure sets `problem` and returns a null picture; a success returns a side x side RGB32
// square. The declared size is checked before any decoding, and the clip rectangle and scaled size
// let a reader that supports them hand back the cell directly.
QImage photoCell(const QString& path, int side, PhotoProblem& problem)
{
    if (!QFileInfo(path).isFile()) {
        problem = PhotoProblem::NotAFile;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = PhotoProblem::Unreadable;
        return {};
    }
    QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
    QImageReader reader(&file);
    reader.setAutoTransform(true); // a photo taken upright stands upright
    if (!reader.canRead()) {
        problem = PhotoProblem::NotAPicture;
        return {};
    }
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (!pictureSizeAllowed(declared)) {
            problem = PhotoProblem::TooLarge;
            return {};
        }
        // The centre square of the stored picture is that of the upright one
        // too; JPEG decodes it at a fraction of its size.
        reader.setClipRect(centreSquare(declared));
        reader.setScaledSize(QSize(side, side));
    }
    // Only JPEG is treated as decoding at reduced size. Other formats take the shared lock when
    // their size is unknown or above 4 million pixels. Example: 3000 x 2000 is 6 million, so it
    // locks; 1920 x 1080 is about 2.1 million, so it does not.
    const bool reducedDecode = reader.format() == "jpeg";
    std::unique_lock<std::mutex> alone(wholeDecode, std::defer_lock);
    if (!reducedDecode && (!declared.isValid() || qint64(declared.width()) * declared.height() > kWholeDecodeAlone))
        alone.lock();
    QImage picture = reader.read(); // the lock is held until it is cell-sized
    if (picture.isNull()) {
        // A device error means the file could not be read; any other failure counts as a damaged
        // picture.
        problem = reader.error() == QImageReader::DeviceError ? PhotoProblem::Unreadable : PhotoProblem::Damaged;
        return {};
    }
    if (!pictureSizeAllowed(picture.size())) {
        problem = PhotoProblem::TooLarge;
        return {};
    }
    // Where the reader ignored the clip and the scaled size, the centre square is cut and scaled
    // here.
    if (picture.size() != QSize(side, side)) {
        picture = picture.copy(centreSquare(picture.size()));
        picture = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Transparent parts would show whatever colour they hide; they go white.
    QImage cell(side, side, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter p(&cell);
    p.drawImage(0, 0, picture);
    return cell;
}

// Only the last suffix goes: "beach.day.jpg" gives "beach.day". Control characters are removed;
// format characters stay.
QString photoCellName(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return name;
}

// Square cell i sits at column i % 10, row i / 10. Example: side 256 gives a 2560 x 1024 strip,
// with cell 12 at (512, 256). Motif cells beyond the photos show the empty place, then the back
// and empty place cells are painted. A picture of another size is scaled to fill its square.
QImage photoStrip(const QList<QImage>& photos, const QImage& back, const QImage& emptyPlace, int side)
{
    QImage strip(side * kStripColumns, side * kStripRows, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    auto place = [&](int cell, const QImage& picture) {
        const QRect target((cell % kStripColumns) * side, (cell / kStripColumns) * side, side, side);
        if (picture.size() == target.size())
            p.drawImage(target.topLeft(), picture);
        else
            p.drawImage(target, picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    for (int i = 0; i < kMotifCount; ++i)
        place(i, i < photos.size() ? photos.at(i) : emptyPlace);
    place(kBackCell, back);
    place(kEmptyCell, emptyPlace);
    return strip;
}

int motifsOfCardSet(const QImage& strip)
{
    bool ok = false;
    const int n = strip.text(MotifsKey).toInt(&ok);
    // Absent, non-numeric or out-of-range text means a full set of motifs.
    return ok && n >= kMinPhotos && n <= kMotifCount ? n : kMotifCount;
}

// Short English texts for the command line's error stream.
QString photoProblemText(PhotoProblem problem)
{
    switch (problem) {
    case PhotoProblem::NotAFile: return QStringLiteral("not a file");
    case PhotoProblem::Unreadable: return QStringLiteral("cannot be read");
    case PhotoProblem::NotAPicture: return QStringLiteral("not a picture");
    case PhotoProblem::TooLarge: return QStringLiteral("too large");
    case PhotoProblem::Damaged: return QStringLiteral("damaged");
    }
    return {};
}

// The steps run in order: check the name, build both paths, refuse an existing strip unless
// `replace` is set, gather candidates, decode in parallel, then write both files. Every early
// return still carries the skipped list gathered so far.
PhotoCardSetResult makePhotoCardSet(const PhotoCardSetRequest& request, const PhotoProgress& progress)
{
    using Outcome = PhotoCardSetResult::Outcome;
    PhotoCardSetResult result;
    if (!cardSetNameAllowed(request.name)) {
        result.outcome = Outcome::BadName;
        return result;
    }
    result.file = QDir(request.folder).filePath(cardSetFileName(request.name));
    result.namesFile = cardSetNamesFile(result.file);
    if (!request.replace && QFileInfo::exists(result.file)) {
        result.outcome = Outcome::Exists;
        return result;
    }

    const QStringList candidates = photoCandidates(request.sources, result.skipped);
    const int n = static_cast<int>(candidates.size());
    // At most one photo per motif is used.
    const int wanted = std::min(n, kMotifCount);

    // Beyond 38 photos a new choice every time: the photos are tried in a
    // random order until 38 could be read.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A nonzero seed repeats the same order; zero draws a fresh seed.
    std::mt19937 random(request.seed ? request.seed : std::random_device{}());
    std::shuffle(order.begin(), order.end(), random);

    // Indexed by candidate position, not by when a photo finished, so the strip and its names
    // follow the candidates' order whichever thread was faster.
    std::vector<std::optional<QImage>> cells(static_cast<std::size_t>(n));
    std::vector<std::optional<PhotoProblem>> problems(static_cast<std::size_t>(n));
    std::mutex lock;
    std::condition_variable changed;
    int next = 0, good = 0, tried = 0, running = 0;
    bool cancelled = false;

    // Each worker takes the next index under the lock, decodes without it, and records the result
    // under it again. The second `good < wanted` check drops cells that arrive after enough were
    // found; such a photo is neither used nor listed as skipped. A worker stops on cancel, when
    // enough cells are good, or when no candidate is left.
    auto work = [&] {
        for (;;) {
            int index;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (cancelled || good >= wanted || next >= n)
                    break;
                index = order[static_cast<std::size_t>(next++)];
            }
            PhotoProblem problem = PhotoProblem::Damaged;
            QImage cell = photoCell(candidates.at(index), kPhotoCellSide, problem);
            std::lock_guard<std::mutex> guard(lock);
            ++tried;
            if (cell.isNull())
                problems[static_cast<std::size_t>(index)] = problem;
            else if (good < wanted) {
                cells[static_cast<std::size_t>(index)] = std::move(cell);
                ++good;
            }
            changed.notify_all();
        }
        std::lock_guard<std::mutex> guard(lock);
        --running;
        changed.notify_all();
    };

    // Decoding is most of the time; each core decodes photos of its own.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> workers;
    // Set before any thread starts, so the wait loop below cannot see zero too early.
    running = threads;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    {
        std::unique_lock<std::mutex> guard(lock);
        int told = -1;
        // Wakes on each change but calls `progress` only when the count of good cells has moved,
        // and without the lock held, so a slow callback does not stall the workers. A false return
        // sets `cancelled`, and each worker stops after its current photo.
        while (running > 0) {
            changed.wait(guard);
            if (progress && good != told) {
                told = good;
                const int done = good;
                guard.unlock();
                const bool goOn = progress(done, wanted);
                guard.lock();
                if (!goOn)
                    cancelled = true;
            }
        }
    }
    for (std::thread& w : workers)
        w.join();

    // Problems are reported in candidate order.
    for (int i = 0; i < n; ++i)
        if (problems[static_cast<std::size_t>(i)])
            result.skipped.append({candidates.at(i), *problems[static_cast<std::size_t>(i)]});
    if (cancelled) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    QList<QImage> photos;
    QStringList names;
    for (int i = 0; i < n; ++i)
        if (cells[static_cast<std::size_t>(i)]) {
            photos << *cells[static_cast<std::size_t>(i)];
            result.used << candidates.at(i);
            names << photoCellName(candidates.at(i));
        }
    if (photos.size() < kMinPhotos) {
        result.outcome = Outcome::TooFewPhotos;
        return result;
    }

    try {
        // Any QuendoError thrown in this block, from reading our strip to committing, ends as
        // WriteFailed.
        const auto [back, emptyPlace] = ourBackAndEmptyPlace(kPhotoCellSide);
        const QImage strip = photoStrip(photos, back, emptyPlace, kPhotoCellSide);
        ensureFolder(request.folder);
        QSaveFile stripFile(result.file);
        QSaveFile namesFile(result.namesFile);
        if (!stripFile.open(QIODevice::WriteOnly))
            throw QuendoError(ErrFileAccess, result.file);
        QImageWriter writer(&stripFile, "png");
        // The number of photos is stored in the picture, where motifsOfCardSet reads it back.
        writer.setText(MotifsKey, QString::number(photos.size()));
        // Photos hardly compress further; a quick level saves most of the time.
        writer.setQuality(70);
        if (!writer.write(strip) || !writeNames(namesFile, names))
            throw QuendoError(ErrFileAccess, result.file);
        // The last chance to cancel comes after both temporary files are written but before either
        // is committed.
        if (progress && !progress(wanted, wanted)) {
            result.outcome = Outcome::Cancelled;
            return result; // the temporary files go with the savers
        }
        if (!stripFile.commit())
            throw QuendoError(ErrFileAccess, result.file);
        // The names go last: a names file never stands without its strip.
        if (!namesFile.commit()) {
            // Removes the strip just committed, so a failed names file leaves no strip without its
            // names.
            QFile::remove(result.file);
            throw QuendoError(ErrFileAccess, result.namesFile);
        }
    } catch (const QuendoError&) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    result.outcome = Outcome::Written;
    return result;
}

} // namespace quendo
