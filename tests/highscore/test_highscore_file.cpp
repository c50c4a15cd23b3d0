// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore entry and file without a window: scrambling and encoding,
// names of every script, damaged files, ranking and qualification, and that a
// killed writer always leaves a complete list on disk.

#include "errors/QuendoError.h"
#include "highscore/HighscoreEntry.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreList.h"
#include "language/PrivateProfile.h"
#include "language/ProfileWriter.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstdio>

using namespace quendo;
using namespace quendo::highscore;

namespace {

// The ten entries of one list, told apart by their names.
QStringList sampleList(const QString& name)
{
    // Entry i has i * 3 tries and i * 40 seconds, then the name and i. For example,
    // sampleList("A") starts with "0000300040A1". Tries grow with i, so the list is already in
    // rank order.
    QStringList out;
    for (int i = 1; i <= Places; ++i)
        out << QStringLiteral("%1%2%3%4").arg(i * 3, 5, 10, QLatin1Char('0')).arg(i * 40, 5, 10, QLatin1Char('0')).arg(name).arg(i);
    return out;
}

// Builds the key–value pairs SaveHS takes: keys "1" to "n", with each value encoded by Conv.
QList<QPair<QString, QString>> storedPlaces(const QStringList& entries)
{
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < entries.size(); ++i)
        out.append({QString::number(i + 1), Conv(entries[i])});
    return out;
}

// Reads all Places keys in order. Missing or unreadable places come back as EmptySlot, the default
// passed in.
QStringList readList(const HighscoreFile& file)
{
    QStringList out;
    for (int i = 1; i <= Places; ++i)
        out << file.GetHSVal(QString::number(i), EmptySlot);
    return out;
}

// The twelve classic sections, matching sectionName(size, swap): sizes 0 to 5, each with suffix
// "0" for swap off and "-1" for swap on.
const QStringList AllSections{"m00", "m0-1", "m10", "m1-1", "m20", "m2-1", "m30", "m3-1", "m40", "m4-1", "m50", "m5-1"};

// The child of the kill test: writes list A and list B in turn, to every section at once.
int writeListsUntilKilled(const QString& fileName)
{
    // The loop never ends; the parent kills the process. Each round rereads the file, sets every
    // key in every section to list A or list B in turn, and saves everything in one
    // writeProfileLines call. "ready" is printed once, after the first complete write, and flushed
    // because stdout into a pipe is buffered.
    for (int round = 0;; ++round) {
        const QStringList entries = sampleList(round % 2 ? QStringLiteral("B") : QStringLiteral("A"));
        QStringList lines = readProfileLines(fileName);
        for (const QString& section : AllSections)
            for (const auto& [key, value] : storedPlaces(entries))
                setProfileValue(lines, section, key, value);
        writeProfileLines(fileName, lines);
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestHighscoreFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Each test works on its own file in the temporary folder, not on highscoreFileName().
    QString fileName() const { return dir.filePath("Quendo.hsc"); }

    // Truncates first, so the given bytes become the whole file.
    void writeFile(const QByteArray& bytes)
    {
        QFile f(fileName());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    // Removes the file so every test starts without one. The kill test's rounds are not separated
    // by this, so its later rounds start from whatever state the previous kill left.
    void cleanup() { QFile::remove(fileName()); }

    // highscoreFileName lies under XDG_DATA_HOME. sectionName builds "m", the size, then "0" or
    // "-1" for swap, and adds "k" and the kind when kind > 0. It adds "p" and the pace bits when
    // any is set: first flag 1, second 2, both 3. Kind 0 and an empty pace add nothing.
    void fileLivesInTheDataFolder()
    {
        QVERIFY(highscoreFileName().endsWith("/Quendo/Quendo.hsc"));
        QVERIFY(highscoreFileName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
        QCOMPARE(sectionName(2, true), QString("m2-1"));
        QCOMPARE(sectionName(2, false), QString("m20"));
        QCOMPARE(sectionName(0, false), QString("m00"));
        QCOMPARE(sectionName(2, false, 0), QString("m20"));
        QCOMPARE(sectionName(2, true, 1), QString("m2-1k1"));
        QCOMPARE(sectionName(5, false, 3), QString("m50k3"));
        QCOMPARE(sectionName(2, false, 0, {true, false}), QString("m20p1"));
        QCOMPARE(sectionName(2, true, 0, {false, true}), QString("m2-1p2"));
        QCOMPARE(sectionName(0, false, 1, {true, true}), QString("m00k1p3"));
        QCOMPARE(sectionName(2, false, 0, {}), QString("m20"));
    }

    // The lists of learning pairs and of the other paces lie beside the
    // classic ones: writing them, in any order with the classic lists, never
    // changes what a reader of the classic sections finds, line by line, and
    // each kind and pace reads back its own.
    void kindsKeepTheClassicListsUnchanged()
    {
        // classicLines switches inClassic on each section header, so it collects a classic
        // section's header and keys in file order. The loops then write every kind and pace except
        // kind 0 with pace 0. A SaveHS() without arguments deletes a list.
        for (const QString& s : AllSections)
            HighscoreFile(fileName(), s).SaveHS(storedPlaces(sampleList(s)));
        const auto classicLines = [&] {
            // What a reader of the classic sections sees: their lines, in order.
            QStringList out;
            bool inClassic = false;
            for (const QString& line : readProfileLines(fileName())) {
                if (line.startsWith(QLatin1Char('[')))
                    inClassic = AllSections.contains(line.mid(1, line.indexOf(QLatin1Char(']')) - 1));
                if (inClassic)
                    out << line;
            }
            return out;
        };
        const QStringList before = classicLines();
        for (int kind = 0; kind <= 3; ++kind)
            for (int pace = 0; pace <= 3; ++pace)
                for (int size : {0, 2, 5})
                    for (bool swap : {false, true})
                        if (kind > 0 || pace > 0)
                            HighscoreFile(fileName(), sectionName(size, swap, kind, {(pace & 1) != 0, (pace & 2) != 0}))
                                .SaveHS(storedPlaces(sampleList(QStringLiteral("k%1p%2").arg(kind).arg(pace))));
        HighscoreFile(fileName(), sectionName(2, false, 1)).SaveHS(); // a kind's list deleted
        HighscoreFile(fileName(), sectionName(0, true, 0, {true, true})).SaveHS(); // and a pace's
        QCOMPARE(classicLines(), before);
        for (const QString& s : AllSections)
            QCOMPARE(readList(HighscoreFile(fileName(), s)), sampleList(s));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(5, true, 3))), sampleList("k3p0"));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(5, true, 0, {true, false}))), sampleList("k0p1"));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(2, false, 2, {false, true}))), sampleList("k2p2"));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(0, true, 0, {true, true}))),
                 QStringList(Places, EmptySlot));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(2, false, 1))), QStringList(Places, EmptySlot));
        // A classic list written after them leaves theirs as they were.
        HighscoreFile(fileName(), "m20").SaveHS(storedPlaces(sampleList("new")));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(2, false, 2))), sampleList("k2p0"));
        QCOMPARE(readList(HighscoreFile(fileName(), sectionName(2, false, 0, {true, true}))), sampleList("k0p3"));
    }

    void cryptTwiceIsIdentity_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one character") << QByteArray("x");
        QTest::newRow("every character equals its key character") << QByteArray("QuendoQuendo");
        QTest::newRow("some equal their key character") << QByteArray("0uen00Q");
        QTest::newRow("entry") << QByteArray("0003400125P");
        QTest::newRow("30 characters") << QByteArray("000010000212345678901234567890");
        QTest::newRow("high bytes") << QByteArray("\xFF\x80\xD0\x90\xE4\x00\x01", 7);
    }
    // Crypt works in place and keeps the length. Wherever a byte equals the key character at i %
    // 6, the result is NUL. A second Crypt restores the input.
    void cryptTwiceIsIdentity()
    {
        QFETCH(QByteArray, text);
        QByteArray t = text;
        Crypt(t);
        QCOMPARE(t.size(), text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == QByteArray("Quendo")[i % 6])
                QCOMPARE(t[i], '\0');
        if (!text.isEmpty() && text != QByteArray("\0", 1))
            QVERIFY(t != text);
        Crypt(t);
        QCOMPARE(t, text);
    }

    // Values worked out by hand from the XOR with "Quendo", so files stay
    // readable by every version of the program.
    void storedValues_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("score and name") << "0003400125P" << "226145555D505F6144575B34";
        QTest::newRow("Western name as Windows-1252") << "0000500007Jörg" << "286145555E515F614555592E992312";
        QTest::newRow("Cyrillic name as UTF-8") << "0000500007Анна" << "366145555E515F61455559B4FF81C8B5D3B4DF";
        QTest::newRow("empty-slot marker") << EmptySlot << "22684C5C575D56684C5C5744";
    }
    // ConvBack must also accept lowercase hex. The replace lowercases everything, then restores
    // the first two characters, the count.
    void storedValues()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        QCOMPARE(Conv(entry), stored);
        QCOMPARE(ConvBack(stored), entry);
        QCOMPARE(ConvBack(stored.toLower().replace(0, 2, stored.left(2))), entry);
    }

    // Conv prefixes the number of hex digits that follow, as two decimal digits. Ten characters
    // give 20 hex digits, 22 characters in all.
    void scoreWithoutNameHasPrefix20()
    {
        const QString stored = Conv("0000100002");
        QVERIFY(stored.startsWith("20"));
        QCOMPARE(stored.size(), 22);
    }

    // cutName trims blanks and keeps at most 20 characters. fitEntry then shortens the entry until
    // its bytes fit MaxEntryBytes, never splitting a character, surrogate pair or combining mark.
    // As the row names say, a name entirely in Windows-1252 takes one byte per character, and any
    // other character makes the whole name UTF-8.
    void namesRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("25 characters keep 20") << "ABCDEFGHIJKLMNOPQRSTUVWXY" << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("blanks around removed") << "   Anna Maria  " << "Anna Maria";
        QTest::newRow("cancelled") << "" << "";
        QTest::newRow("only blanks") << "    " << "";
        QTest::newRow("20 Western characters fit as Windows-1252") << "ÄÖÜäöüßéèêàáâçñÆØÅæø" << "ÄÖÜäöüßéèêàáâçñÆØÅæø";
        QTest::newRow("20 Cyrillic characters with a blank fill 49 bytes")
            << "Александра Васильевна" << "Александра Васильевн";
        QTest::newRow("20 Cyrillic letters cut to 38 bytes, never inside a letter")
            << QString(20, QChar(0x0416)) << QString(19, QChar(0x0416));
        QTest::newRow("Greek") << "Αλέξανδρος" << "Αλέξανδρος";
        QTest::newRow("Chinese, three bytes a character") << "欧阳修欧阳修欧阳修欧阳修欧阳修" << "欧阳修欧阳修欧阳修欧阳修欧";
        QTest::newRow("emoji keep whole pairs") << "😀😀😀😀😀😀😀😀😀😀😀😀" << "😀😀😀😀😀😀😀😀😀";
        QTest::newRow("combining accent stays with its letter")
            << QString("Jose") + QChar(0x0301) + "Ω" + QString(17, 'x') << QString("Jose") + QChar(0x0301) + "Ω" + QString(15, 'x');
        QTest::newRow("one character beyond 1252 makes all UTF-8") << "Łukasz Żółkiewski-Nowak" << "Łukasz Żółkiewski-No";
        QTest::newRow("Windows-1252 look-alike of UTF-8") << "Ã©Ã©" << "Ã©Ã©";
    }
    void namesRoundTrip()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QString entry = fitEntry("0003400125" + cutName(typed));
        QCOMPARE(entry, "0003400125" + stored);
        QVERIFY(entryBytes(entry).size() <= MaxEntryBytes);
        const QString value = Conv(entry);
        QCOMPARE(value.left(2).toInt(), value.size() - 2);

        HighscoreFile file(fileName(), "m3-1");
        file.SaveHS("1", value);
        QCOMPARE(file.GetHSVal("1", EmptySlot), entry);
    }

    // Each row is a whole damaged file; "-" means no file is written at all.
    void damagedValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = "226145555D505F6144575B34";
        QTest::newRow("missing file") << QByteArray("-");
        QTest::newRow("empty value") << QByteArray("[m20]\n1=\n");
        QTest::newRow("count only") << QByteArray("[m20]\n1=22\n");
        QTest::newRow("odd number of digits") << QByteArray("[m20]\n1=236145555D505F6144575B34A\n");
        QTest::newRow("count does not match") << QByteArray("[m20]\n1=206145555D505F6144575B34\n");
        QTest::newRow("non-hex characters") << QByteArray("[m20]\n1=226145555D505F6144575BZZ\n");
        QTest::newRow("blank inside") << QByteArray("[m20]\n1=2261455 55D505F6144575B34\n");
        QTest::newRow("count not decimal") << QByteArray("[m20]\n1=X26145555D505F6144575B34\n");
        QTest::newRow("value of 300 digits") << "[m20]\n1=99" + QByteArray(298, 'A') + "\n";
        QTest::newRow("missing =") << "[m20]\n1" + good + "\n";
        QTest::newRow("binary bytes") << QByteArray("[m20]\n1=22\x00\xFF\x01\x80\xC3\x28\n", 16);
        QTest::newRow("cut at NUL") << QByteArray("[m20]\n1=2261455\x00" "55D505F6144575B34\n", 33);
        QTest::newRow("whole file binary") << QByteArray("\x8F\xFF\x00[m20\xFE\n1=\x01\x02\x03\r\r\n=\n", 20);
        QTest::newRow("raw marker") << QByteArray("[m20]\n1=9999999999 \n");
    }
    // Every place of a damaged file reads as EmptySlot, and ConvBack of the raw file text also
    // gives EmptySlot. A full list saved over the damage must then read back whole.
    void damagedValues()
    {
        QFETCH(QByteArray, file);
        if (file != "-")
            writeFile(file);
        HighscoreFile hs(fileName(), "m20");
        QCOMPARE(readList(hs), QStringList(Places, EmptySlot));
        QCOMPARE(ConvBack(QString::fromLatin1(file)), EmptySlot);

        // A list entered on top of the damage is read back whole.
        const QStringList list = sampleList("Eve");
        hs.SaveHS(storedPlaces(list));
        QCOMPARE(readList(hs), list);
    }

    // SaveHS writes only the places given, in order, under a [m10] header with CRLF line ends.
    // Places not written read as EmptySlot, and the stored marker reads back as EmptySlot.
    void markerRoundTripAndMissingPlaces()
    {
        HighscoreFile hs(fileName(), "m10");
        hs.SaveHS({{"1", Conv("0001000020Anna")}, {"2", Conv(EmptySlot)}});
        QCOMPARE(readList(hs), QStringList({"0001000020Anna"}) + QStringList(9, EmptySlot));
        QFile f(fileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[m10]\r\n1=") + Conv("0001000020Anna").toLatin1() + "\r\n2="
                                  + Conv(EmptySlot).toLatin1() + "\r\n");
    }

    // The section is found regardless of case: "M2-1" reads [m2-1]. Saving one key rewrites only
    // that value. The CRLF ends, the other sections and the key order stay byte for byte.
    void windowsFileIsReadAndKeptInPlace()
    {
        // As the Windows version leaves it: CR LF, other sections around, keys in place order.
        writeFile("[m00]\r\n1=226145555D505F6144575B34\r\n[m2-1]\r\n1=286145555E515F614555592E992312\r\n"
                  "2=22684C5C575D56684C5C5744\r\n[m50]\r\n1=226145555D505F6144575B34\r\n");
        HighscoreFile hs(fileName(), "M2-1");
        QCOMPARE(hs.GetHSVal("1", EmptySlot), QString("0000500007Jörg"));
        hs.SaveHS("2", Conv("0000600001Bo"));
        QFile f(fileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[m00]\r\n1=226145555D505F6144575B34\r\n[m2-1]\r\n1=286145555E515F614555592E992312\r\n"
                                         "2=")
                                  + Conv("0000600001Bo").toLatin1()
                                  + "\r\n[m50]\r\n1=226145555D505F6144575B34\r\n");
    }

    // Deleting removes the section header and its keys, leaving the other lists readable. A second
    // delete on the missing section leaves the file unchanged.
    void deletingOneListKeepsTheOthers()
    {
        for (const QString& s : AllSections)
            HighscoreFile(fileName(), s).SaveHS(storedPlaces(sampleList(s)));
        HighscoreFile(fileName(), "m2-1").SaveHS();
        for (const QString& s : AllSections)
            QCOMPARE(readList(HighscoreFile(fileName(), s)),
                     s == "m2-1" ? QStringList(Places, EmptySlot) : sampleList(s));
        const QByteArray before = [&] {
            QFile f(fileName());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY(!before.contains("[m2-1]"));
        HighscoreFile(fileName(), "m2-1").SaveHS(); // nothing left to delete
        QFile f(fileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // The ranking order is fewer tries, then fewer seconds, then the name compared without case,
    // and an equal new entry goes after the old one. Place 11 means the result qualifies but sorts
    // past the tenth. An unnamed tenth is not beaten by an equal result, and a zero score never
    // qualifies.
    void ranking_data()
    {
        QTest::addColumn<QStringList>("list");   // the sorted list before
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enters");
        QTest::addColumn<int>("place");          // 11: pushed out at once

        const QStringList empty(Places, EmptySlot);
        QStringList full = sampleList("P");      // tries 3..30, seconds 40..400
        QStringList tiedNamed = full, tiedUnnamed = full;
        tiedNamed.last() = "0003000400Kim";
        tiedUnnamed.last() = "0003000400";
        QTest::newRow("first result on a new list") << empty << "0009900099" << "Al" << true << 1;
        QTest::newRow("first result, empty name") << empty << "0009900099" << "" << true << 1;
        QTest::newRow("better than all") << full << "0000100001" << "Al" << true << 1;
        QTest::newRow("worse than all ten") << full << "0003100001" << "Al" << false << 0;
        QTest::newRow("fewer tries beat fewer seconds") << full << "0000500999" << "Al" << true << 2;
        QTest::newRow("same tries, fewer seconds") << full << "0000600079" << "Al" << true << 2;
        QTest::newRow("equal to a named tenth, name before") << tiedNamed << "0003000400" << "Al" << true << 10;
        QTest::newRow("equal to a named tenth, name after") << tiedNamed << "0003000400" << "Zoe" << true << 11;
        QTest::newRow("equal to an unnamed tenth") << tiedUnnamed << "0003000400" << "Al" << false << 0;
        QTest::newRow("zero score never enters") << empty << "0000000000" << "Al" << false << 0;
        QTest::newRow("names compare without case")
            << (QStringList{"0000500005anna", "0000500005bob"} + QStringList(8, EmptySlot)) << "0000500005"
            << "Carl" << true << 3;
        QTest::newRow("equal entries: the new one after")
            << (QStringList{"0000500005Bob"} + QStringList(9, EmptySlot)) << "0000500005" << "BOB" << true << 2;
    }
    // qualifies looks only at the last, tenth entry. sortedPlace returns a zero-based index, so 1
    // is added to get the place.
    void ranking()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, score);
        QFETCH(QString, name);
        QFETCH(bool, enters);
        QFETCH(int, place);
        QCOMPARE(qualifies(score, list.last()), enters);
        if (enters)
            QCOMPARE(sortedPlace(list, score + name) + 1, place);
    }

    // rowOf reads tries from the first five digits and seconds from the next five, then the name,
    // all shown without leading zeros. Zero tries, the marker, non-digits and an empty entry give
    // no row. "00012" still shows, with seconds 0.
    void rows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tries");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("entry") << "0003400125P" << true << "P" << "34" << "125";
        QTest::newRow("no name") << "0003400125" << true << "" << "34" << "125";
        QTest::newRow("Cyrillic") << "1234500000Анна" << true << "Анна" << "12345" << "0";
        QTest::newRow("marker") << EmptySlot << false << "" << "" << "";
        QTest::newRow("zero tries") << "0000000125P" << false << "" << "" << "";
        QTest::newRow("not a score") << "Hello world" << false << "" << "" << "";
        QTest::newRow("short") << "00012" << true << "" << "12" << "0";
        QTest::newRow("empty") << "" << false << "" << "" << "";
    }
    void rows()
    {
        QFETCH(QString, entry);
        QFETCH(bool, shown);
        const auto row = rowOf(entry);
        QCOMPARE(row.has_value(), shown);
        if (!row)
            return;
        QTEST(row->name, "name");
        QTEST(row->tries, "tries");
        QTEST(row->seconds, "seconds");
    }

    // A writer killed at any moment leaves the previous list or the next one,
    // complete in every section, never a mix or a torn file.
    void killedWriterLeavesACompleteList()
    {
        const QStringList a = sampleList("A"), b = sampleList("B");
        // Each of eight rounds restarts this same binary as a writer, waits for its "ready" and
        // kills it after a random 0–20 ms. Every section must then equal the first one, and that
        // list must be exactly A or B.
        for (int round = 0; round < 8; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--write-lists", fileName()});
            QVERIFY(child.waitForStarted(10000));
            QVERIFY2(child.waitForReadyRead(10000), "the writer did not start writing");
            QThread::usleep(QRandomGenerator::global()->bounded(20000));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            const QStringList first = readList(HighscoreFile(fileName(), AllSections.first()));
            QVERIFY2(first == a || first == b, qPrintable(first.join(',')));
            for (const QString& s : AllSections)
                QCOMPARE(readList(HighscoreFile(fileName(), s)), first);
        }
    }
};

// Uses its own main instead of QTEST_MAIN, so the same binary can run as the writer child when
// started with exactly "--write-lists" and a file name.
int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--write-lists") == 0) {
        QCoreApplication app(argc, argv);
        return writeListsUntilKilled(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestHighscoreFile t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_highscore_file.moc"
