// SPDX-License-Identifier: GPL-3.0-or-later
// The set file: what is written comes back the same, and a damaged or
// hostile archive (made here, entry by entry) is refused whole, with its
// problem named.

#include "cardsets/SetFile.h"
#include "cardsets/ZipArchive.h"
#include "support/BombPng.h"
#include "support/Wav.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/stat.h>
#include <zip.h>

using namespace quendo;
using namespace quendo::sets;

// Builds set files and raw archives in memory, some written by quendo::zip::writeArchive and some
// patched or built with libzip. It checks that readSet and readSetFile return either the whole set
// or no cards, with a named sets::Problem and, for archive faults, a zip::Problem. It also checks
// that writeSetFile refuses invalid sets without touching an existing file, that readArchive
// applies its entry-count and total limits, and that cardPicture makes a centred square. Both
// problem enums are declared as metatypes so they can serve as QTest data columns.
Q_DECLARE_METATYPE(quendo::sets::Problem)
Q_DECLARE_METATYPE(quendo::zip::Problem)

namespace {

// Encodes the image into bytes in the named Qt image format through an in-memory QBuffer.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray smallPng(int i)
{
    QImage image(16, 16, QImage::Format_RGB32);
    // The hue moves 40 degrees per index, so pictures of neighbouring indices differ in colour.
    image.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
    return encoded(image, "PNG");
}

// Eight cards: non-ASCII words and set name, one card without a translation, PNG and JPEG
// pictures, a WAV recording, a recording that begins with OggS followed by filler, and a last card
// with only a picture and no word.
CardSet sampleSet()
{
    CardSet set;
    set.name = QStringLiteral("Tiere – Ünsere");
    set.wordLanguage = QStringLiteral("de");
    set.translationLanguage = QStringLiteral("en");
    const QStringList words = {QStringLiteral("Hund"), QStringLiteral("Katze"), QStringLiteral("Bär"),
                               QStringLiteral("Möwe"), QStringLiteral("Igel"), QStringLiteral("Fuchs"),
                               QStringLiteral("Ente")};
    for (int i = 0; i < words.size(); ++i) {
        Card c;
        c.word = words[i];
        if (i != 3)
            c.translation = QStringLiteral("animal %1").arg(i);
        if (i % 2 == 0)
            c.picture = smallPng(i);
        if (i == 1)
            c.picture = encoded(QImage(20, 20, QImage::Format_RGB32), "JPEG");
        if (i == 2)
            c.recording = test::monoWav(800);
        if (i == 5)
            c.recording = QByteArray("OggS\0\x02", 6) + QByteArray(100, 'x');
        set.cards << c;
    }
    Card onlyPicture;
    onlyPicture.picture = smallPng(9);
    set.cards << onlyPicture;
    return set;
}

// For example, manifest(2) gives {"format":1,"name":"n","cards":[{"word":"w"},{"word":"w"}]}.
// cardJson is inserted verbatim, so rows can pass invalid card objects.
QByteArray manifest(int cards, const QString& cardJson = QStringLiteral("{\"word\":\"w\"}"), int format = 1)
{
    QStringList list;
    for (int i = 0; i < cards; ++i)
        list << cardJson;
    return QStringLiteral("{\"format\":%1,\"name\":\"n\",\"cards\":[%2]}").arg(format).arg(list.join(',')).toUtf8();
}

// An archive of these entries as written by the game's own writer.
QByteArray archive(const QList<quendo::zip::Entry>& entries) { return quendo::zip::writeArchive(entries); }

// An archive whose entries are renamed after writing, so that names the writer
// would never make (and duplicates) reach the reader: each `from` becomes `to`
// of the same length in the local and the central headers.
QByteArray renamed(const QList<quendo::zip::Entry>& entries, const QByteArray& from, const QByteArray& to)
{
    // Equal lengths keep every header length and offset valid. replace swaps each occurrence
    // anywhere in the bytes, and qFatal stops the whole run when the lengths differ.
    if (from.size() != to.size())
        qFatal("renamed: %s and %s differ in length", from.constData(), to.constData());
    return archive(entries).replace(from, to);
}

// An archive whose second entry is a symbolic link.
QByteArray withLink()
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Holding an extra reference lets the buffer source outlive zip_close, which writes the
    // archive into it. The bytes are then read back from that same source.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &error);
    const QByteArray man = manifest(6);
    zip_file_add(za, "manifest.json", zip_source_buffer(za, man.constData(), zip_uint64_t(man.size()), 0), 0);
    const zip_int64_t link = zip_file_add(za, "cards/x", zip_source_buffer(za, "/etc/passwd", 11, 0), 0);
    // The high 16 bits of the external attributes carry the Unix mode, here a symbolic link with
    // all permissions. The entry's data is the link target.
    zip_file_set_external_attributes(za, zip_uint64_t(link), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    zip_close(za);
    QByteArray out;
    zip_stat_t st;
    zip_source_open(src);
    zip_source_stat(src, &st);
    // zip_source_stat gives the archive's final size, so the output is sized once and filled by
    // one read.
    out.resize(qsizetype(st.size));
    zip_source_read(src, out.data(), st.size);
    zip_source_close(src);
    zip_source_free(src);
    zip_error_fini(&error);
    return out;
}

// An archive whose entry of `real` zero bytes says in both headers it has 100.
QByteArray lyingSizes(qsizetype real)
{
    const QByteArray zeros(real, '\0');
    QByteArray bytes = archive({{ManifestName, manifest(6)}, {QStringLiteral("cards/001.png"), zeros}});
    const quint32 claimed = 100;
    const char* sigs[] = {"PK\x03\x04", "PK\x01\x02"};
    const int sizeOffset[] = {22, 24}; // uncompressed size in the local and the central header
    for (int k = 0; k < 2; ++k) {
        qsizetype at = -1;
        // An occurrence is changed only where the four bytes at the size offset equal real, which
        // leaves the manifest's headers alone. For 20 << 20 zeros, the headers then claim 100
        // bytes while inflating yields 20 MiB.
        while ((at = bytes.indexOf(sigs[k], at + 1)) >= 0) {
            quint32 size;
            std::memcpy(&size, bytes.constData() + at + sizeOffset[k], 4);
            if (size == quint32(real))
                std::memcpy(bytes.data() + at + sizeOffset[k], &claimed, 4);
        }
    }
    return bytes;
}

} // namespace

class TestSetFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quendo::zip::setZipModuleDirs({QStringLiteral(QUENDO_TEST_ZIP_DIR)}); }

    void roundTrip()
    {
        QTemporaryDir dir;
        const CardSet set = sampleSet();
        const QString path = dir.filePath(QStringLiteral("a") + SetSuffix);
        QVERIFY(writeSetFile(set, path));
        const ReadResult back = readSetFile(path);
        QCOMPARE(back.problem, Problem::None);
        QCOMPARE(back.set.name, set.name);
        QCOMPARE(back.set.wordLanguage, QStringLiteral("de"));
        QCOMPARE(back.set.translationLanguage, QStringLiteral("en"));
        QCOMPARE(back.set.cards.size(), set.cards.size());
        // Each card read back must compare equal to the one written, including the two recording
        // cards and the card with no word.
        for (int i = 0; i < set.cards.size(); ++i)
            QVERIFY2(back.set.cards[i] == set.cards[i], qPrintable(QString::number(i)));
    }

    void refusedToWrite_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("emptyCard");
        QTest::addColumn<Problem>("problem");
        // These rows bound the accepted card count: 5 is too few and 501 too many. Eight cards
        // with one word cleared are refused as an empty card.
        QTest::newRow("five cards") << 5 << false << Problem::TooFewCards;
        QTest::newRow("501 cards") << 501 << false << Problem::TooManyCards;
        QTest::newRow("an empty card") << 8 << true << Problem::EmptyCard;
    }
    void refusedToWrite()
    {
        QFETCH(int, cards);
        QFETCH(bool, emptyCard);
        QFETCH(Problem, problem);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s") + SetSuffix);
        const CardSet good = sampleSet();
        // A good file is written first, so the test can check afterwards that the refused write
        // left it untouched.
        QVERIFY(writeSetFile(good, path));
        CardSet set;
        set.name = QStringLiteral("x");
        for (int i = 0; i < cards; ++i)
            set.cards << Card{{}, QStringLiteral("w%1").arg(i), {}, {}};
        if (emptyCard)
            set.cards[3].word.clear();
        QCOMPARE(checkSet(set).problem, problem);
        QVERIFY(!writeSetFile(set, path));
        // What was there stays.
        QCOMPARE(readSetFile(path).set, readSet(writeSet(good)).set);
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<quendo::zip::Problem>("archiveProblem");
        const QByteArray m6 = manifest(6);
        const QByteArray png = smallPng(1);
        using quendo::zip::Entry;
        // Rows without an archive fault leave their zip::Problem at None, and hostile() compares
        // that too.
        auto row = [](const char* name, const QByteArray& bytes, Problem p, quendo::zip::Problem z = quendo::zip::Problem::None) {
            QTest::newRow(name) << bytes << p << z;
        };
        row("no zip at all", QByteArray("PK\x03\x04 not really"), Problem::Archive, quendo::zip::Problem::NotAZip);
        row("empty file", QByteArray(), Problem::Archive, quendo::zip::Problem::NotAZip);
        // Each renamed row swaps a harmless name for an unsafe one of the same length; xx/evil and
        // ../evil are both 7 bytes.
        row("entry above the set", renamed({{ManifestName, m6}, {QStringLiteral("xx/evil"), png}}, "xx/evil", "../evil"),
            Problem::Archive, quendo::zip::Problem::UnsafeName);
        row("entry deeper above the set",
            renamed({{ManifestName, m6}, {QStringLiteral("cards/xx/yy/e"), png}}, "cards/xx/yy/e", "cards/../../e"),
            Problem::Archive, quendo::zip::Problem::UnsafeName);
        row("absolute name", renamed({{ManifestName, m6}, {QStringLiteral("xetc/x"), png}}, "xetc/x", "/etc/x"),
            Problem::Archive, quendo::zip::Problem::UnsafeName);
        row("drive name", renamed({{ManifestName, m6}, {QStringLiteral("xxwin"), png}}, "xxwin", "C:win"),
            Problem::Archive, quendo::zip::Problem::UnsafeName);
        row("backslash", renamed({{ManifestName, m6}, {QStringLiteral("aa_x"), png}}, "aa_x", "..\\x"),
            Problem::Archive, quendo::zip::Problem::UnsafeName);
        // libzip itself refuses the archive's directory when two entries share a name.
        row("two entries of one name",
            renamed({{ManifestName, m6}, {QStringLiteral("cards/A"), png}, {QStringLiteral("cards/B"), png}},
                    "cards/B", "cards/A"),
            Problem::Archive, quendo::zip::Problem::NotAZip);
        row("link", withLink(), Problem::Archive, quendo::zip::Problem::Link);
        // 9 << 20 is 9 MiB of one byte for a card entry, and 2 << 20 is 2 MiB for the manifest.
        // Both rows expect the reader to refuse the entry as too large.
        row("entry too large", archive({{ManifestName, m6}, {QStringLiteral("cards/1.png"), QByteArray(9 << 20, 'a')}}),
            Problem::Archive, quendo::zip::Problem::EntryTooLarge);
        row("manifest too large", archive({{ManifestName, QByteArray(2 << 20, ' ')}}), Problem::Archive,
            quendo::zip::Problem::EntryTooLarge);
        // From here on the archive itself is sound and the fault lies in the manifest or the
        // entries it names, so the zip problem stays None.
        row("no manifest", archive({{QStringLiteral("cards/1.png"), png}}), Problem::NoManifest);
        row("manifest not UTF-8", archive({{ManifestName, "{\"format\":1,\"name\":\"\xff\xfe\",\"cards\":[]}"}}),
            Problem::ManifestNotUtf8);
        row("manifest not JSON", archive({{ManifestName, "{\"format\":1,"}}), Problem::ManifestNotJson);
        row("manifest an array", archive({{ManifestName, "[1,2]"}}), Problem::ManifestWrong);
        row("no name", archive({{ManifestName, "{\"format\":1,\"cards\":[]}"}}), Problem::ManifestWrong);
        row("newer format", archive({{ManifestName, manifest(6, QStringLiteral("{\"word\":\"w\"}"), 2)}}),
            Problem::NewerFormat);
        // manifest(5) and manifest(501) repeat the same one-word card, so only the count is wrong.
        // manifest(6) with {} gives cards with nothing in them.
        row("five cards", archive({{ManifestName, manifest(5)}}), Problem::TooFewCards);
        row("501 cards", archive({{ManifestName, manifest(501)}}), Problem::TooManyCards);
        row("an empty card", archive({{ManifestName, manifest(6, QStringLiteral("{}"))}}), Problem::EmptyCard);
        row("a word that is a number", archive({{ManifestName, manifest(6, QStringLiteral("{\"word\":5}"))}}),
            Problem::ManifestWrong);
        row("missing picture",
            archive({{ManifestName, manifest(6, QStringLiteral("{\"picture\":\"cards/9.png\"}"))}}),
            Problem::MissingEntry);
        row("missing recording",
            archive({{ManifestName, manifest(6, QStringLiteral("{\"word\":\"a\",\"recording\":\"r.ogg\"}"))}}),
            Problem::MissingEntry);
        row("picture that is text",
            archive({{ManifestName, manifest(6, QStringLiteral("{\"picture\":\"p.png\"}"))},
                     {QStringLiteral("p.png"), "hello"}}),
            Problem::NotAPicture);
        row("picture over the ceiling",
            archive({{ManifestName, manifest(6, QStringLiteral("{\"picture\":\"p.png\"}"))},
                     {QStringLiteral("p.png"), test::bombPng()}}),
            Problem::PictureTooLarge);
        // The entry is a RIFF/WAVE header followed by 3 MiB of zeros, and the row expects it
        // refused for its size.
        row("recording of three megabytes",
            archive({{ManifestName, manifest(6, QStringLiteral("{\"word\":\"a\",\"recording\":\"r.wav\"}"))},
                     {QStringLiteral("r.wav"), QByteArray("RIFF\0\0\0\0WAVE", 12) + QByteArray(3 << 20, '\0')}}),
            Problem::RecordingTooLarge);
        row("recording that is a picture",
            archive({{ManifestName, manifest(6, QStringLiteral("{\"word\":\"a\",\"recording\":\"p.png\"}"))},
                     {QStringLiteral("p.png"), png}}),
            Problem::NotARecording);
    }
    void hostile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Problem, problem);
        QFETCH(quendo::zip::Problem, archiveProblem);
        const ReadResult r = readSet(bytes);
        QCOMPARE(r.problem, problem);
        QCOMPARE(r.archiveProblem, archiveProblem);
        QVERIFY(r.set.cards.isEmpty());
        QVERIFY(!problemText(r).isEmpty());
    }

    // A header that claims a small entry gains nothing: the bytes are counted as they inflate.
    void lyingHeaderIsRefused()
    {
        // 20 << 20 zeros deflate to a small entry whose headers now claim 100 bytes. Either the
        // count of inflated bytes or a size mismatch is expected to stop it.
        const ReadResult r = readSet(lyingSizes(20 << 20));
        QCOMPARE(r.problem, Problem::Archive);
        QVERIFY2(r.archiveProblem == quendo::zip::Problem::EntryTooLarge || r.archiveProblem == quendo::zip::Problem::Damaged,
                 qPrintable(problemText(r)));
    }

    void archiveCeilings()
    {
        QList<quendo::zip::Entry> entries;
        // Five entries of 400 KiB make 2000 KiB in all. Default limits accept them, a 1 MiB total
        // does not, and a limit of four entries is one too few.
        for (int i = 0; i < 5; ++i)
            entries.append({QStringLiteral("e%1").arg(i), QByteArray(400 * 1024, char('a' + i))});
        const QByteArray bytes = quendo::zip::writeArchive(entries);
        QCOMPARE(quendo::zip::readArchive(bytes).entries.size(), 5);
        quendo::zip::Limits limits;
        limits.maxTotal = 1 << 20;
        QCOMPARE(quendo::zip::readArchive(bytes, limits).problem, quendo::zip::Problem::TooLargeInAll);
        // Resetting to the defaults makes each check lower only one limit.
        limits = {};
        limits.maxEntries = 4;
        QCOMPARE(quendo::zip::readArchive(bytes, limits).problem, quendo::zip::Problem::TooManyEntries);
    }

    void damagedData()
    {
        QByteArray bytes = archive({{ManifestName, manifest(6)}});
        // Flip a byte inside the deflated manifest: the checksum no longer fits.
        const qsizetype data = 30 + ManifestName.size() + 5;
        bytes[data] = char(bytes[data] ^ 0x55);
        const ReadResult r = readSet(bytes);
        QCOMPARE(r.problem, Problem::Archive);
        // Depending on where the flipped byte lands, the reader reports either a damaged entry or
        // no valid archive.
        QVERIFY(r.archiveProblem == quendo::zip::Problem::Damaged || r.archiveProblem == quendo::zip::Problem::NotAZip);
    }

    void cardPictureIsSquare_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("kind");
        QTest::newRow("wide photo") << QSize(300, 200) << false << 200 << QStringLiteral("jpg");
        // 800 × 1200 crops to an 800 square and comes back kPictureSide wide, while 300 × 200
        // crops to 200 and keeps that size. The transparent drawing comes back as PNG and the
        // opaque photos as JPEG.
        QTest::newRow("tall large photo") << QSize(800, 1200) << false << kPictureSide << QStringLiteral("jpg");
        QTest::newRow("transparent drawing") << QSize(64, 64) << true << 64 << QStringLiteral("png");
    }
    void cardPictureIsSquare()
    {
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        QFETCH(int, side);
        QFETCH(QString, kind);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(transparent ? Qt::transparent : Qt::blue);
        // The centre is red, the edges blue: the centre square keeps red in its middle.
        QPainter(&image).fillRect(QRect(QPoint(0, 0), size).adjusted(size.width() / 3, size.height() / 3,
                                                                    -size.width() / 3, -size.height() / 3),
                                  Qt::red);
        const QByteArray bytes = cardPicture(image);
        QCOMPARE(pictureKind(bytes), kind);
        const QImage back = decodeCardPicture(bytes);
        QCOMPARE(back.size(), QSize(side, side));
        // A red channel above 200 at the centre shows the crop kept the middle rather than an
        // edge.
        QVERIFY(qRed(back.pixel(side / 2, side / 2)) > 200);
    }
};

QTEST_MAIN(TestSetFile)
#include "test_setfile.moc"
