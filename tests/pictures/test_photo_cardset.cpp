// SPDX-License-Identifier: GPL-3.0-or-later
// A card set from photos: how many are taken and what is written, each EXIF
// orientation and the centre square, the cells in order with our back and
// empty place, the bad files skipped and named, nothing left behind when
// nothing is made or the work is cancelled.

#include "errors/QuendoError.h"
#include "game/Themes.h"
#include "pictures/PhotoCardSet.h"
#include "pictures/PictureFile.h"
#include "support/BombPng.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <unistd.h>

using namespace quendo;

namespace {

// Gives photo i its own colour: the hue steps by 47 degrees and the value cycles through four
// levels. Photo 0 is hue 0 at value 90, photo 3 is hue 141 at value 240, and photo 8 is hue 16 at
// value 90 again, so neighbouring indexes differ in both.
QColor photoColour(int i) { return QColor::fromHsv((i * 47) % 360, 220, 90 + (i % 4) * 50); }

// True when each of red, green and blue differs by no more than tolerance. Alpha is not compared,
// and the default of 24 leaves room for encoding loss and resampling.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// An APP1 segment that says the stored picture must be turned by orientation (1..8).
QByteArray exifOrientation(int orientation)
{
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, 1 value
    tiff += QByteArray(1, '\0') + char(orientation) + QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    QByteArray length(2, '\0');
    // The segment length counts its own two bytes plus the body, but not the two marker bytes, as
    // JPEG segments require.
    qToBigEndian(static_cast<quint16>(body.size() + 2), length.data());
    return segment + length + body;
}

// Writes picture at path in format; a JPEG gets the EXIF orientation when one is given.
bool writePicture(const QImage& picture, const QString& path, const char* format, int orientation = 0)
{
    // The picture is encoded into memory first, so the EXIF segment can be spliced into the bytes
    // before anything reaches the disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Formats without a quality setting ignore this value.
    writer.setQuality(95);
    if (!writer.write(picture))
        return false;
    // Orientation 0, the default, adds no EXIF segment at all; only JPEG callers pass another
    // value.
    if (orientation > 0)
        bytes.insert(2, exifOrientation(orientation)); // right after the start of image
    QFile f(path);
    // Fails when the file cannot be opened or when fewer bytes reach it than were encoded.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QImage flatPhoto(QSize size, QColor colour)
{
    // RGB32 has no alpha channel, so the photo is fully opaque.
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// n flat photos "photo_000.jpg".. of their own colours, landscape.
QStringList writePhotos(const QString& folder, int n, QSize size = QSize(64, 48))
{
    QStringList paths;
    for (int i = 0; i < n; ++i) {
        // The three-digit zero-padded numbers make the names sort in the order the photos were
        // made, for example photo_009 before photo_010.
        const QString path = QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        // A photo that fails to encode is left out of the list, which is why callers compare the
        // list's size with n.
        if (writePicture(flatPhoto(size, photoColour(i)), path, "jpeg"))
            paths << path;
    }
    return paths;
}

QColor cellColour(const QImage& strip, int cell, QPoint at = QPoint(128, 128))
{
    // Cells lie ten to a row, so cell 13 is read at column 3, row 1. The default point lies 128
    // pixels in from the cell's corner, which is the middle of a 256-pixel cell, as the 2560 x
    // 1024 strip implies.
    return strip.pixelColor((cell % 10) * kPhotoCellSide + at.x(), (cell / 10) * kPhotoCellSide + at.y());
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // A file that ends in a newline splits into one empty last element, and that element is
    // dropped so the names compare line for line. A file that cannot be opened gives an empty
    // list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestPhotoCardSet : public QObject {
    Q_OBJECT
private slots:
    void howManyAreTaken_data();
    void howManyAreTaken();
    void moreThan38AreChosenAnew();
    void cellsInOrderWithOurBackAndEmptyPlace();
    void orientationAndCentreSquare_data();
    void orientationAndCentreSquare();
    void formats_data();
    void formats();
    void badFilesAreSkippedAndNamed_data();
    void badFilesAreSkippedAndNamed();
    void names_data();
    void names();
    void existingSetIsKeptUnlessReplaced();
    void cancelLeavesNothing();
    void motifsAreReadBackFromTheStrip();
};

void TestPhotoCardSet::howManyAreTaken_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("motifs");
    // Below the six-photo minimum, nothing is written. With 200 photos, only 38 are taken, one for
    // each motif cell.
    QTest::newRow("5: too few, nothing written") << 5 << false << 0;
    QTest::newRow("6: the fewest") << 6 << true << 6;
    QTest::newRow("37") << 37 << true << 37;
    QTest::newRow("38: every cell") << 38 << true << 38;
    QTest::newRow("200: 38 of them") << 200 << true << 38;
}

void TestPhotoCardSet::howManyAreTaken()
{
    QFETCH(int, photos);
    QFETCH(bool, written);
    QFETCH(int, motifs);
    QTemporaryDir src, pics;
    const QStringList paths = writePhotos(src.path(), photos, QSize(24, 18));
    QCOMPARE(paths.size(), photos);
    const PhotoCardSetResult r = makePhotoCardSet({QStringLiteral("Holiday"), {src.path()}, pics.path()});
    // None of these good photos is skipped, whatever their count.
    QVERIFY(r.skipped.isEmpty());
    const QString strip = QDir(pics.path()).filePath(QStringLiteral("cardset_Holiday.png"));
    if (!written) {
        QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::TooFewPhotos);
        // Even when there are too few, used lists every photo that was found: here, all five.
        QCOMPARE(r.used.size(), photos);
        QVERIFY(QDir(pics.path()).isEmpty()); // no strip, no names, no temporary file
        return;
    }
    QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::Written);
    QCOMPARE(r.file, strip);
    QCOMPARE(r.used.size(), motifs);
    // Putting used into a set and counting again shows that no photo was taken twice.
    QCOMPARE(QSet<QString>(r.used.begin(), r.used.end()).size(), motifs); // no photo twice
    const QImage set = readPicture(strip, ErrInvalidPicture);
    // The strip is 2560 by 1024 pixels whatever the number of photos.
    QCOMPARE(set.size(), QSize(2560, 1024));
    // motifsOfCardSet reads the count back from the written strip itself.
    QCOMPARE(motifsOfCardSet(set), motifs);
    QStringList names;
    for (const QString& p : r.used)
        names << QFileInfo(p).completeBaseName();
    // The names file holds one line per used photo, in the same order, each being the file name
    // without its last extension.
    QCOMPARE(readLines(QDir(pics.path()).filePath(QStringLiteral("cardset_Holiday.txt"))), names);
    // Exactly the strip and the names file remain, so no temporary file was left behind.
    QCOMPARE(QDir(pics.path()).entryList(QDir::Files).size(), 2);
}

void TestPhotoCardSet::moreThan38AreChosenAnew()
{
    QTemporaryDir src, pics;
    QCOMPARE(writePhotos(src.path(), 60, QSize(16, 12)).size(), 60);
    QSet<QStringList> choices;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        // The fourth field is replace, set so that the second and third runs overwrite set "x"
        // instead of stopping at Exists. The fifth field is the seed for the random choice.
        PhotoCardSetRequest request{QStringLiteral("x"), {src.path()}, pics.path(), true, seed};
        const PhotoCardSetResult r = makePhotoCardSet(request);
        QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::Written);
        QCOMPARE(r.used.size(), 38);
        // Chosen at random, laid out in the order of the folder.
        QStringList sorted = r.used;
        sorted.sort();
        QCOMPARE(r.used, sorted);
        choices.insert(r.used);
    }
    // Three seeds giving three different sets of 38 out of 60 photos shows that the seed reaches
    // the choice.
    QCOMPARE(choices.size(), 3);
}

void TestPhotoCardSet::cellsInOrderWithOurBackAndEmptyPlace()
{
    QTemporaryDir src, pics;
    const QStringList paths = writePhotos(src.path(), 8);
    // Given in another order than their names: the cells follow the order given.
    const QStringList given{paths[3], paths[0], paths[7], paths[1], paths[6], paths[2], paths[5], paths[4]};
    const PhotoCardSetResult r = makePhotoCardSet({QStringLiteral("Order"), given, pics.path()});
    QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::Written);
    // used keeps the given order exactly, with no sorting by name.
    QCOMPARE(r.used, given);
    const QImage set = readPicture(r.file, ErrInvalidPicture);
    for (int cell = 0; cell < 8; ++cell) {
        // indexOf maps each cell back to the photo's creation index, whose colour photoColour
        // gives; for example, cell 0 holds photo 3.
        const int photo = paths.indexOf(given[cell]);
        QVERIFY2(near(cellColour(set, cell), photoColour(photo)), qPrintable(QString::number(cell)));
    }
    // Theme 1's built-in strip, with its 100-pixel cells, is the reference for the back and the
    // empty place.
    const QImage theme1 = readPicture(stripResource(1), ErrFileNotFound);
    auto builtIn = [&](int cell, QPoint at) {
        return theme1.pixelColor((cell % 10) * 100 + at.x(), (cell / 10) * 100 + at.y());
    };
    for (const QPoint at : {QPoint(50, 50), QPoint(30, 70), QPoint(3, 50)}) {
        // Each sample point in a 100-pixel cell is scaled to the photo strip's cells, so (50, 50)
        // lands in the middle and (3, 50) stays near the left edge. The integer division rounds
        // down.
        const QPoint big = at * kPhotoCellSide / 100;
        // The tolerance of 40 allows for the rescaled back differing slightly from the 100-pixel
        // original.
        QVERIFY(near(cellColour(set, kBackCell, big), builtIn(kBackCell, at), 40));
        // Cells 8 to 37 received no photo, so each must show the empty place.
        for (int cell = 8; cell < 38; ++cell)
            QVERIFY(near(cellColour(set, cell, big), builtIn(kEmptyCell, at), 40));
        QVERIFY(near(cellColour(set, kEmptyCell, big), builtIn(kEmptyCell, at), 40));
    }
}

void TestPhotoCardSet::orientationAndCentreSquare_data()
{
    // The centre square of the stored photo has four coloured quarters; the
    // margin outside it is magenta and must never show.
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("seen"); // quarters as shown: top left, top right, bottom left, bottom right
    // Each orientation maps the stored quarters (red, green, blue and yellow in reading order) to
    // what a viewer shows. Orientation 1 leaves them as stored, and 3 turns them half round, to
    // YBGR.
    const QList<std::pair<int, QString>> turns{{1, "RGBY"}, {2, "GRYB"}, {3, "YBGR"}, {4, "BYRG"},
                                               {5, "RBGY"}, {6, "BRYG"}, {7, "YGBR"}, {8, "GYRB"}};
    // Each orientation is tried on a landscape and a portrait photo, so the square is cut from the
    // middle both across and down.
    for (const QSize size : {QSize(400, 300), QSize(300, 400)})
        for (const auto& [orientation, seen] : turns)
            QTest::addRow("%s %d", size.width() > size.height() ? "landscape" : "portrait", orientation)
                << size << orientation << seen;
}

void TestPhotoCardSet::orientationAndCentreSquare()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QString, seen);
    const QMap<QChar, QColor> colours{{'R', QColor(220, 30, 30)},
                                      {'G', QColor(30, 200, 30)},
                                      {'B', QColor(30, 30, 220)},
                                      {'Y', QColor(230, 220, 30)}};
    QImage photo(stored, QImage::Format_RGB32);
    photo.fill(QColor(255, 0, 255));
    // s is the shorter side and o is the corner of the centred square. For 400 x 300, s is 300 and
    // o is (50, 0), which leaves 50-pixel magenta bands at the left and right.
    const int s = std::min(stored.width(), stored.height());
    const QPoint o((stored.width() - s) / 2, (stored.height() - s) / 2);
    QPainter p(&photo);
    // s is 300 for both sizes, so each quarter is 150 pixels square and together they fill the
    // centre square.
    p.fillRect(QRect(o, QSize(s / 2, s / 2)), colours['R']);
    p.fillRect(QRect(o + QPoint(s / 2, 0), QSize(s / 2, s / 2)), colours['G']);
    p.fillRect(QRect(o + QPoint(0, s / 2), QSize(s / 2, s / 2)), colours['B']);
    p.fillRect(QRect(o + QPoint(s / 2, s / 2), QSize(s / 2, s / 2)), colours['Y']);
    p.end();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.jpg"));
    // The EXIF segment is added after encoding, so the pixels stay as drawn and only the reader's
    // turn changes how they appear.
    QVERIFY(writePicture(photo, path, "jpeg", orientation));

    PhotoProblem problem{};
    // photoCell returns the turned, centre-cropped photo as a square with kPhotoCellSide pixels on
    // each side.
    const QImage cell = photoCell(path, kPhotoCellSide, problem);
    QCOMPARE(cell.size(), QSize(kPhotoCellSide, kPhotoCellSide));
    // far lies six pixels in from the far edge, matching the 5 used near the top and left.
    const int far = kPhotoCellSide - 6;
    // The quarter samples at 64 and 192 are the centres of the quarters in a 256-pixel cell. A
    // corner that shows magenta or a wrong colour means the margin leaked in or the crop was off.
    const QList<QPoint> quarters{{64, 64}, {192, 64}, {64, 192}, {192, 192}};
    const QList<QPoint> corners{{5, 5}, {far, 5}, {5, far}, {far, far}};
    for (int q = 0; q < 4; ++q) {
        const QColor want = colours[seen[q]];
        QVERIFY2(near(cell.pixelColor(quarters[q]), want), qPrintable(QStringLiteral("quarter %1").arg(q)));
        // Corners get a looser tolerance of 40 because they lie close to the cell's edge.
        QVERIFY2(near(cell.pixelColor(corners[q]), want, 40), qPrintable(QStringLiteral("corner %1").arg(q)));
    }
}

void TestPhotoCardSet::formats_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG landscape") << QByteArray("png") << QSize(90, 60);
    QTest::newRow("JPEG portrait") << QByteArray("jpeg") << QSize(60, 90);
    QTest::newRow("WebP square") << QByteArray("webp") << QSize(70, 70);
}

void TestPhotoCardSet::formats()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    // A Qt build without the writer for this format skips the row instead of failing it.
    if (!QImageWriter::supportedImageFormats().contains(format))
        QSKIP("this Qt has no writer for the format (qt6-image-formats-plugins)");
    QTemporaryDir src, pics;
    QStringList paths;
    // Six photos, the fewest that make a set, are enough to check each format decodes with the
    // right colour.
    for (int i = 0; i < 6; ++i) {
        // The files take the format's name as their extension, for example p0.png or p5.webp.
        paths << src.filePath(QStringLiteral("p%1.%2").arg(i).arg(QString::fromLatin1(format)));
        QVERIFY(writePicture(flatPhoto(size, photoColour(i)), paths.last(), format.constData()));
    }
    const PhotoCardSetResult r = makePhotoCardSet({QStringLiteral("f"), {src.path()}, pics.path()});
    QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::Written);
    const QImage set = readPicture(r.file, ErrInvalidPicture);
    for (int i = 0; i < 6; ++i)
        QVERIFY(near(cellColour(set, i), photoColour(i)));
}

void TestPhotoCardSet::badFilesAreSkippedAndNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    // Each row adds one bad file beside six good photos. The problem column stores the enum as an
    // int.
    QTest::newRow("damaged PNG") << "damaged"
                                 << "zz_damaged.png" << int(PhotoProblem::Damaged);
    QTest::newRow("text named .jpg") << "text"
                                     << "zz_letter.jpg" << int(PhotoProblem::NotAPicture);
    QTest::newRow("empty file") << "empty"
                                << "zz_empty.jpg" << int(PhotoProblem::NotAPicture);
    QTest::newRow("decompression bomb") << "bomb"
                                        << "zz_bomb.png" << int(PhotoProblem::TooLarge);
    QTest::newRow("folder named like a photo") << "folder"
                                               << "zz_folder.jpg" << int(PhotoProblem::NotAFile);
    QTest::newRow("no read permission") << "unreadable"
                                        << "zz_secret.jpg" << int(PhotoProblem::Unreadable);
    QTest::newRow("missing, given by name") << "missing"
                                            << "zz_gone.jpg" << int(PhotoProblem::NotAFile);
}

void TestPhotoCardSet::badFilesAreSkippedAndNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, problem);
    // An effective user id of 0 is root, which can read a file whatever its permission bits.
    if (kind == QLatin1String("unreadable") && geteuid() == 0)
        QSKIP("root reads every file; the permission cannot be taken away here");
    QTemporaryDir src, pics;
    // The bad files' names begin with zz_, so they sort after the good photos.
    QVERIFY(writePhotos(src.path(), 6).size() == 6);
    const QString bad = src.filePath(name);
    if (kind == QLatin1String("damaged")) {
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QImage noisy(200, 200, QImage::Format_RGB32);
        // The varied pattern is saved as a PNG and then cut to half its bytes, so the file starts
        // as a PNG but ends partway through.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                noisy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
        noisy.save(&b, "png");
        png.truncate(png.size() / 2);
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(png) > 0);
    } else if (kind == QLatin1String("text")) {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Dear grandma, the photos follow.\n") > 0);
    } else if (kind == QLatin1String("empty")) {
        QFile f(bad);
        // Opening for writing creates the file with no bytes in it.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("bomb")) {
        QVERIFY(test::writeBombPng(bad));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(src.path()).mkdir(name));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(writePicture(flatPhoto(QSize(20, 20), Qt::red), bad, "jpeg"));
        // Only owner write permission is left, so the owner can no longer read the file.
        QVERIFY(QFile::setPermissions(bad, QFileDevice::WriteOwner));
    }
    // The folder and, by name, the missing one.
    QStringList sources{src.path()};
    // The missing file is never created; naming it as a source beside the folder is what makes it
    // reported.
    if (kind == QLatin1String("missing"))
        sources << bad;
    const PhotoCardSetResult r = makePhotoCardSet({QStringLiteral("With bad"), sources, pics.path()});
    QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::Written);
    QCOMPARE(r.used.size(), 6);
    // Exactly one file is skipped, reported by its exact path, while all six good photos are still
    // used.
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(r.skipped[0].path, bad);
    QCOMPARE(int(r.skipped[0].problem), problem);
    // Each problem has a non-empty text to show the player.
    QVERIFY(!photoProblemText(r.skipped[0].problem).isEmpty());
}

void TestPhotoCardSet::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << "Holiday 2026" << true;
    QTest::newRow("letters of any language") << "Ferien am Meer – Ägäis 夏" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("a folder") << "../../etc/x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("newline") << "a\nb" << false;
    QTest::newRow("escape") << "a\x1b[2Jb" << false;
    // 201 characters is refused, while the next row shows that 200 characters is still allowed.
    QTest::newRow("too long") << QString(201, QLatin1Char('x')) << false;
    QTest::newRow("long enough") << QString(200, QLatin1Char('x')) << true;
}

void TestPhotoCardSet::names()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    QCOMPARE(cardSetNameAllowed(name), allowed);
    if (!allowed) {
        QTemporaryDir src, pics;
        writePhotos(src.path(), 6);
        // A refused name also stops makePhotoCardSet with BadName before anything reaches the
        // pictures folder.
        const PhotoCardSetResult r = makePhotoCardSet({name, {src.path()}, pics.path()});
        QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::BadName);
        QVERIFY(QDir(pics.path()).isEmpty());
    }
}

void TestPhotoCardSet::existingSetIsKeptUnlessReplaced()
{
    QTemporaryDir src, pics;
    writePhotos(src.path(), 7);
    const QString strip = QDir(pics.path()).filePath(QStringLiteral("cardset_Ours.png"));
    QFile old(strip);
    // The old strip is plain text, not a picture; its bytes are compared later to prove that
    // nothing touched it.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old set") > 0);
    old.close();
    PhotoCardSetRequest request{QStringLiteral("Ours"), {src.path()}, pics.path()};
    // Without replace, an existing strip with the set's name stops the work with Exists.
    QCOMPARE(makePhotoCardSet(request).outcome, PhotoCardSetResult::Outcome::Exists);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old set"));
    old.close();
    request.replace = true;
    // With replace set, the strip is rewritten and reads back with the seven new motifs.
    QCOMPARE(makePhotoCardSet(request).outcome, PhotoCardSetResult::Outcome::Written);
    QCOMPARE(motifsOfCardSet(readPicture(strip, ErrInvalidPicture)), 7);
}

void TestPhotoCardSet::cancelLeavesNothing()
{
    QTemporaryDir src, pics;
    writePhotos(src.path(), 12);
    // Cancelled while decoding, and at the last moment before the files are put in place.
    for (const int at : {1, 12}) {
        QList<int> told;
        const PhotoCardSetResult r =
            makePhotoCardSet({QStringLiteral("c"), {src.path()}, pics.path()}, [&](int done, int total) {
                told << done;
                // Only a report whose total is 12 can cancel; a report with any other total lets
                // the work go on.
                return !(done >= at && total == 12);
            });
        QCOMPARE(r.outcome, PhotoCardSetResult::Outcome::Cancelled);
        QVERIFY(!told.isEmpty());
        // Hidden entries are counted too, so a hidden temporary file left behind would fail the
        // check. The same pics folder is reused for both runs.
        QVERIFY(QDir(pics.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

void TestPhotoCardSet::motifsAreReadBackFromTheStrip()
{
    // This picture carries no motif text, as a set drawn by hand would not.
    QImage strip(100, 40, QImage::Format_RGB32);
    QCOMPARE(motifsOfCardSet(strip), 38); // a set drawn by hand
    for (const auto& [text, motifs] :
         QList<std::pair<QString, int>>{{"6", 6}, {"20", 20}, {"37", 37}, {"5", 38}, {"39", 38}, {"many", 38}}) {
        // MotifsKey is the picture text key from which motifsOfCardSet reads the count.
        strip.setText(MotifsKey, text);
        QCOMPARE(motifsOfCardSet(strip), motifs);
    }
}

QTEST_GUILESS_MAIN(TestPhotoCardSet)
#include "test_photo_cardset.moc"
