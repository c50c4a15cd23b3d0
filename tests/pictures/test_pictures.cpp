// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures: every one is in the resources at its exact size, the
// card sets are complete and their motifs distinct, and the generator still
// draws the committed files (up to the rounding of the processor it runs on).
#include "errors/QuendoError.h"
#include "game/Themes.h"
#include "pictures/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

using namespace quendo;

namespace {

QImage cellOf(const QImage& strip, int index)
{
    const int w = strip.width() / kStripColumns, h = strip.height() / kStripRows;
    return strip.copy((index % kStripColumns) * w, (index / kStripColumns) * h, w, h);
}

// A cell as the player sees it at the smallest size the game shows it
// (700 x 280 strip and the like), laid on neutral grey and reduced to 12 x 12
// colour samples: what is left is the colour layout that tells motifs apart.
std::vector<int> signature(const QImage& cell, QSize shown)
{
    const QImage small = cell.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage flat(small.size(), QImage::Format_RGB32);
    flat.fill(QColor(128, 128, 128));
    QPainter(&flat).drawImage(0, 0, small);
    const QImage tiny = flat.scaled(12, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<int> v;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const QRgb px = tiny.pixel(x, y);
            v.insert(v.end(), {qRed(px), qGreen(px), qBlue(px)});
        }
    return v;
}

// Mean absolute difference of the samples, 0..255.
double distance(const std::vector<int>& a, const std::vector<int>& b)
{
    double sum = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        sum += std::abs(a[k] - b[k]);
    return sum / double(a.size());
}

// Tuned on the strips: pairs that differ only by a small detail measured
// 1.5 to 1.9 (a white rose beside white bells on a white card, speed limits 30
// and 50, the dominoes 0|0 and 0|1, the tiles six and nine of ten thousand in
// one colour); every pair of the committed strips measures 2.7 or more.
constexpr double kMotifThreshold = 2.2;
// The back and the empty place stand apart from every motif by far more
// (8.8 at the least, the closed shutter of theme 2 against a window).
constexpr double kBackThreshold = 5.0;

QSize shownCell(const ThemeInfo& t)
{
    return QSize(t.scaleWide.width() / kStripColumns, t.scaleWide.height() / kStripRows);
}

// Why two decoded pictures differ beyond rounding, or empty when they match:
// same size and format, every premultiplied channel within kChannelTolerance
// (premultiplied, so that a faint edge's colour does not count at full weight).
constexpr int kChannelTolerance = 2;

QString pictureDifference(const QImage& made, const QImage& expected)
{
    if (made.isNull() || expected.isNull())
        return QStringLiteral("unreadable");
    if (made.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(made.width())
            .arg(made.height())
            .arg(expected.width())
            .arg(expected.height());
    if (made.format() != expected.format())
        return QStringLiteral("format %1, expected %2").arg(made.format()).arg(expected.format());
    const QImage a = made.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
            if (d > kChannelTolerance)
                return QStringLiteral("pixel %1,%2 off by %3").arg(x).arg(y).arg(d);
        }
    }
    return {};
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void builtInPicturesNeedNoImagePlugin(); // first: nothing has loaded a plug-in yet
    void builtInPicturesDecodeAsQtsReader();
    void releasedFilesReadTheSame();
    void pictureSizes_data();
    void pictureSizes();
    void stripCellsAreDrawn_data();
    void stripCellsAreDrawn();
    void motifsAreDistinct_data();
    void motifsAreDistinct();
    void denserPicturesShowTheSame_data();
    void denserPicturesShowTheSame();
    void densityChosen_data();
    void densityChosen();
    void generatorDrawsTheCommittedFiles();
    void pictureComparison_data();
    void pictureComparison();
};

namespace {
// Qt's image plug-ins mapped into this process (their folder's libraries).
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/")) {
            const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            if (!found.contains(path))
                found << path;
        }
    return found;
}
} // namespace

// Every built-in picture, each way the game reads one, is decoded without
// loading an image plug-in (each would bring its libraries along); a missing
// one is still reported as missing, and the player's own pictures still load
// through the plug-ins.
void TestPictures::builtInPicturesNeedNoImagePlugin()
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("no /proc/self/maps here");
    QDir dir(QStringLiteral(":/pictures"));
    const QStringList files = dir.entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY(files.size() > 20);
    for (const QString& name : files) {
        const QString path = dir.filePath(name);
        QVERIFY2(!readPicture(path, ErrFileNotFound).isNull(), qPrintable(path));
        QVERIFY2(!readBuiltInPng(path).isNull(), qPrintable(path));
        if (!name.contains(QLatin1Char('@')))
            QVERIFY2(!builtInPixmap(path, 2).isNull(), qPrintable(path));
    }
    QVERIFY2(loadedImagePlugins().isEmpty(), qPrintable(loadedImagePlugins().join(QLatin1Char(' '))));

    QVERIFY(readBuiltInPng(QStringLiteral(":/pictures/none.png")).isNull());
    QVERIFY(builtInPixmap(QStringLiteral(":/pictures/none.png"), 1).isNull());
    try {
        readBuiltInPicture(QStringLiteral(":/pictures/none.png"), 1, ErrFileNotFound);
        QFAIL("a missing built-in picture was read");
    } catch (const QuendoError& e) {
        QCOMPARE(e.number(), ErrFileNotFound);
    }

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString photo = tmp.filePath(QStringLiteral("photo.jpg"));
    QImage made(64, 48, QImage::Format_RGB32);
    made.fill(QColor(200, 40, 40));
    if (!made.save(photo, "JPG"))
        QSKIP("no JPEG plug-in here");
    const QImage read = readPicture(photo, ErrFileNotFound);
    QCOMPARE(read.size(), made.size());
    QVERIFY(qAbs(qRed(read.pixel(10, 10)) - 200) < 12);
}

namespace {
// The largest difference of one colour channel or alpha between two pictures
// of the same size; -1 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    // Compared as painting sees them: colours premultiplied by their alpha.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            largest = std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
    }
    return largest;
}
} // namespace

// Our own PNGs bypass Qt's reader (decoded by libpng, or the splash's made
// into ready pixels at build time); every one must come out as that reader
// makes it: the same size, colours and transparency, and opaque ones opaque.
void TestPictures::builtInPicturesDecodeAsQtsReader()
{
    QDir dir(QStringLiteral(":/pictures"));
    for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        const QImage ours = readBuiltInPng(path);
        const QImage qts = QImage(path, "PNG");
        QVERIFY2(!qts.isNull(), qPrintable(path));
        const int difference = largestDifference(ours, qts);
        QVERIFY2(difference >= 0 && difference <= 1, qPrintable(QStringLiteral("%1: %2").arg(path).arg(difference)));
        QCOMPARE(ours.hasAlphaChannel(), qts.hasAlphaChannel());
    }
}

// Handing back the pages of the compiled-in files loses nothing: a ready
// picture and a decoded one read afterwards are what they were before.
void TestPictures::releasedFilesReadTheSame()
{
    const QString ready = QStringLiteral(":/pictures/info_1.png");
    const QString packed = QStringLiteral(":/pictures/logo.png");
    const QImage readyBefore = readBuiltInPng(ready).copy();
    const QImage packedBefore = readBuiltInPng(packed);
    QVERIFY(!readyBefore.isNull() && !packedBefore.isNull());
    QVERIFY(releaseBuiltInFiles() > 0);
    QCOMPARE(largestDifference(readBuiltInPng(ready), readyBefore), 0);
    QCOMPARE(largestDifference(readBuiltInPng(packed), packedBefore), 0);
}

void TestPictures::pictureSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const ThemeInfo& t : builtInThemes()) {
        QTest::addRow("strip %d", t.number) << stripResource(t.number) << t.strip;
        QTest::addRow("background %d", t.number) << backgroundResource(t.number) << t.background;
        QTest::addRow("thumbnail %d", t.number) << thumbnailResource(t.number) << QSize(125, 75);
    }
    QTest::addRow("user tile") << thumbnailResource(kUserTheme) << QSize(125, 75);
    QTest::addRow("logo") << QStringLiteral(":/pictures/logo.png") << QSize(280, 168);
    QTest::addRow("panel") << QStringLiteral(":/pictures/panel.png") << QSize(240, 900);
    for (int i = 0; i < 9; ++i)
        QTest::addRow("button %d", i) << QStringLiteral(":/pictures/button_%1.png").arg(i) << QSize(123, 123);
    for (int lang : {0, 1, 3, 5, 6})
        QTest::addRow("flag %d", lang) << QStringLiteral(":/pictures/flag_%1.png").arg(lang) << QSize(64, 40);
    QTest::addRow("info 1") << QStringLiteral(":/pictures/info_1.png") << QSize(280, 150);
    QTest::addRow("info 2") << QStringLiteral(":/pictures/info_2.png") << QSize(300, 110);
    for (int s : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", s) << QStringLiteral(":/pictures/icon_%1.png").arg(s) << QSize(s, s);
}

void TestPictures::pictureSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage img(path);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), size);
}

void TestPictures::stripCellsAreDrawn_data()
{
    QTest::addColumn<int>("theme");
    for (int n = 1; n <= kThemeCount; ++n)
        QTest::addRow("theme %d", n) << n;
}

void TestPictures::stripCellsAreDrawn()
{
    QFETCH(int, theme);
    const QImage strip = QImage(stripResource(theme)).convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < 40; ++i) {
        const QImage cell = cellOf(strip, i);
        // At least a quarter of the cell is drawn, and not in one flat colour;
        // the empty place may be a faint translucent outline.
        int opaque = 0, visible = 0;
        QRgb first = 0;
        bool varied = false;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb px = cell.pixel(x, y);
                if (qAlpha(px) > 0)
                    ++visible;
                if (qAlpha(px) < 128)
                    continue;
                if (opaque++ == 0)
                    first = px;
                else if (!varied && (std::abs(qRed(px) - qRed(first)) + std::abs(qGreen(px) - qGreen(first)) +
                                     std::abs(qBlue(px) - qBlue(first))) > 60)
                    varied = true;
            }
        QVERIFY2(opaque * 4 >= cell.width() * cell.height() || (i == kEmptyCell && visible * 2 >= cell.width() * cell.height()),
                 qPrintable(QStringLiteral("cell %1 is nearly empty").arg(i)));
        QVERIFY2(varied || i == kEmptyCell, qPrintable(QStringLiteral("cell %1 is one flat colour").arg(i)));
    }
}

void TestPictures::motifsAreDistinct_data() { stripCellsAreDrawn_data(); }

void TestPictures::motifsAreDistinct()
{
    QFETCH(int, theme);
    const ThemeInfo& t = *themeInfo(theme);
    const QImage strip(stripResource(theme));
    std::vector<std::vector<int>> sig;
    for (int i = 0; i < 40; ++i)
        sig.push_back(signature(cellOf(strip, i), shownCell(t)));
    for (int i = 0; i < kMotifCount; ++i)
        for (int j = i + 1; j < 40; ++j) {
            const double d = distance(sig[std::size_t(i)], sig[std::size_t(j)]);
            const double limit = j < kMotifCount ? kMotifThreshold : kBackThreshold;
            QVERIFY2(d >= limit, qPrintable(QStringLiteral("cells %1 and %2 look alike (%3)").arg(i).arg(j).arg(d)));
        }
    QVERIFY(distance(sig[kBackCell], sig[kEmptyCell]) >= kBackThreshold);
}

// Each picture for 2x screens has twice the pixels of the plain one and,
// brought down to its size, shows the same: nothing drawn at the wrong scale
// or place. Compared as decoded values with a tolerance, never as bytes.
void TestPictures::denserPicturesShowTheSame_data()
{
    QTest::addColumn<QString>("plain");
    for (int n = 1; n <= kThemeCount; ++n) {
        QTest::addRow("strip %d", n) << stripResource(n);
        QTest::addRow("thumbnail %d", n) << thumbnailResource(n);
    }
    QTest::addRow("user tile") << thumbnailResource(kUserTheme);
    QTest::addRow("logo") << QStringLiteral(":/pictures/logo.png");
    for (int i = 0; i < 9; ++i)
        QTest::addRow("button %d", i) << QStringLiteral(":/pictures/button_%1.png").arg(i);
    for (int lang : {0, 1, 3, 5, 6})
        QTest::addRow("flag %d", lang) << QStringLiteral(":/pictures/flag_%1.png").arg(lang);
}

void TestPictures::denserPicturesShowTheSame()
{
    QFETCH(QString, plain);
    const QImage one = QImage(plain).convertToFormat(QImage::Format_ARGB32);
    const QImage two = readBuiltInPicture(plain, 2, ErrFileNotFound);
    QVERIFY(!one.isNull());
    QCOMPARE(two.size(), one.size() * 2);
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QCOMPARE(two.deviceIndependentSize().toSize(), one.size());
    const QImage down =
        two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = down.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))
                + std::abs(qAlpha(a) - qAlpha(b));
        }
    const double mean = sum / (4.0 * one.width() * one.height());
    // Edges and emoji resample differently; a shifted or rescaled drawing differs by far more.
    QVERIFY2(mean < 6, qPrintable(QStringLiteral("mean difference %1 per channel").arg(mean)));
}

// Which pictures a screen gets: the dense ones from two device pixels per
// pixel on; the plain one where no dense one exists.
void TestPictures::densityChosen_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1.0 << 1;
    QTest::newRow("1.25x") << 1.25 << 1;
    QTest::newRow("1.5x") << 1.5 << 1;
    QTest::newRow("1.75x") << 1.75 << 2;
    QTest::newRow("2x") << 2.0 << 2;
    QTest::newRow("3x") << 3.0 << 2;
}

void TestPictures::densityChosen()
{
    QFETCH(qreal, ratio);
    QFETCH(int, scale);
    QCOMPARE(pictureScaleFor(ratio), scale);
    const QImage strip = readBuiltInPicture(stripResource(4), pictureScaleFor(ratio), ErrFileNotFound);
    QCOMPARE(strip.size(), QSize(1000, 400) * scale);
    QCOMPARE(strip.deviceIndependentSize().toSize(), QSize(1000, 400));
    // The panel's picture and the backgrounds come in both densities too.
    const QImage panel = readBuiltInPicture(QStringLiteral(":/pictures/panel.png"), scale, ErrFileNotFound);
    QCOMPARE(panel.size(), QSize(240, 900) * scale);
    QCOMPARE(panel.deviceIndependentSize().toSize(), QSize(240, 900));
    const QImage bunting = readBuiltInPicture(backgroundResource(5), scale, ErrFileNotFound);
    QCOMPARE(bunting.deviceIndependentSize().toSize(), themeInfo(5)->background);
    QCOMPARE(bunting.devicePixelRatio(), qreal(scale));
    // Theme 10's nine pixels are meant to be stretched soft: one density only.
    const QImage nine = readBuiltInPicture(backgroundResource(10), scale, ErrFileNotFound);
    QCOMPARE(nine.size(), QSize(9, 9));
    QCOMPARE(nine.devicePixelRatio(), 1.0);
    QCOMPARE(resourceAtScale(QStringLiteral(":/pictures/logo.png"), scale),
             scale == 2 ? QStringLiteral(":/pictures/logo@2x.png") : QStringLiteral(":/pictures/logo.png"));
}

void TestPictures::generatorDrawsTheCommittedFiles()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gen.setProcessEnvironment(env);
    gen.start(QStringLiteral(QUENDO_ART_EXE), {out.path()});
    QVERIFY(gen.waitForFinished(120000));
    QCOMPARE(gen.exitCode(), 0);

    const QDir committed(QStringLiteral(QUENDO_PICTURES_DIR));
    const QStringList made = QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(made, committed.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name));
    // Pixels, not file bytes: the raster engine and the font rasteriser round
    // differently from one processor to the next, by a step or so per channel.
    QStringList changed;
    for (const QString& name : made) {
        const QString why = pictureDifference(QImage(out.filePath(name)), QImage(committed.filePath(name)));
        if (!why.isEmpty())
            changed << name + QLatin1String(" (") + why + QLatin1Char(')');
    }
    QVERIFY2(changed.isEmpty(),
             qPrintable(QStringLiteral("regenerate the pictures (target quendo_regenerate_pictures): %1 differ")
                            .arg(changed.join(QLatin1String(", ")))));
}

void TestPictures::pictureComparison_data()
{
    QTest::addColumn<QImage>("changed");
    QTest::addColumn<bool>("same");
    const QImage base = QImage(stripResource(1)).convertToFormat(QImage::Format_ARGB32);

    QImage rounded = base;
    for (int y = 0; y < rounded.height(); y += 3)
        for (int x = y % 7; x < rounded.width(); x += 5) {
            const QRgb px = rounded.pixel(x, y);
            rounded.setPixel(x, y, qRgba(qMin(255, qRed(px) + 1), qMax(0, qGreen(px) - 1), qMin(255, qBlue(px) + 2),
                                         qAlpha(px)));
        }
    QTest::newRow("rounding steps everywhere") << rounded << true;

    QImage shifted(base.size(), base.format());
    shifted.fill(Qt::transparent);
    QPainter(&shifted).drawImage(1, 0, base);
    QTest::newRow("motifs shifted by a pixel") << shifted << false;

    QImage recoloured = base;
    recoloured.setPixel(base.width() / 2, base.height() / 2, qRgba(255, 0, 255, 255));
    QTest::newRow("one pixel of a new colour") << recoloured << false;

    QImage missingCell = base;
    const int w = base.width() / kStripColumns, h = base.height() / kStripRows;
    {
        QPainter p(&missingCell);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(3 * w, h, w, h, Qt::transparent);
    }
    QTest::newRow("a missing cell") << missingCell << false;
    QTest::newRow("another size") << base.copy(0, 0, base.width() - 1, base.height()) << false;
    QTest::newRow("another format") << base.convertToFormat(QImage::Format_RGB32) << false;
}

void TestPictures::pictureComparison()
{
    QFETCH(QImage, changed);
    QFETCH(bool, same);
    const QImage base = QImage(stripResource(1)).convertToFormat(QImage::Format_ARGB32);
    const QString why = pictureDifference(changed, base);
    QVERIFY2(why.isEmpty() == same, qPrintable(why.isEmpty() ? QStringLiteral("no difference found") : why));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
