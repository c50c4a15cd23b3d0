// SPDX-License-Identifier: GPL-3.0-or-later
// Changing profile files: where keys and sections go, what a deletion removes,
// which bytes are written, and that the file is replaced whole.

#include "errors/QuendoError.h"
#include "language/PrivateProfile.h"
#include "language/ProfileWriter.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;

namespace {
// Empty text gives no lines. Splitting "" would give one empty line, and that would shift every
// expected layout.
QStringList linesOf(const QString& text) { return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')); }
} // namespace

// Each layout row applies its operations to a list of lines and compares the joined result. Each
// set is checked at once against profileValue, so writer and reader must agree.
class TestProfileWriter : public QObject {
    Q_OBJECT
private slots:
    // ops: "set section key value" or "del section", applied in order.
    void layout_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QString>("after");

        QTest::newRow("new file") << "" << QStringList{"set m20 1 AB"} << "[m20]\n1=AB";
        // The section and key match ignoring case and blanks. The key keeps the spelling it has in
        // the file, the line is rewritten without blanks, and the header is left as it was.
        QTest::newRow("replaced value keeps the key's spelling")
            << "[M20]\n  Key  =  old  \nz=1" << QStringList{"set m20 KEY new"} << "[M20]\nKey=new\nz=1";
        // A new key goes after the section's last non-blank line, so the blank line before [b]
        // stays between the sections.
        QTest::newRow("new key after the section's last line, blank lines stay")
            << "[a]\nx=1\n\n[b]\ny=2" << QStringList{"set a z 3"} << "[a]\nx=1\nz=3\n\n[b]\ny=2";
        QTest::newRow("new section at the end without a blank line")
            << "[a]\nx=1" << QStringList{"set b y 2"} << "[a]\nx=1\n[b]\ny=2";
        QTest::newRow("only the first section of a name is changed")
            << "[a]\nx=1\n[a]\nx=2" << QStringList{"set a x 9"} << "[a]\nx=9\n[a]\nx=2";
        QTest::newRow("a comment is no key") << "[a]\n;x=1" << QStringList{"set a x 2"} << "[a]\n;x=1\nx=2";
        QTest::newRow("same key in another section untouched")
            << "[b]\nx=1\n[a]" << QStringList{"set a x 2"} << "[b]\nx=1\n[a]\nx=2";
        QTest::newRow("empty section gets its first key")
            << "[a]\n[b]" << QStringList{"set a x 1"} << "[a]\nx=1\n[b]";
        // x=0 sits above every header, so it does not count as part of [a] and a new section is
        // appended.
        QTest::newRow("keys before any section stay there")
            << "x=0" << QStringList{"set a x 1"} << "x=0\n[a]\nx=1";
        // New keys are appended in the order they are set, not sorted, so 10 follows 2. Setting 2
        // again replaces it in place.
        QTest::newRow("ten keys in order") << ""
                                           << QStringList{"set m0-1 1 A", "set m0-1 2 B", "set m0-1 10 C",
                                                          "set m0-1 2 D"}
                                           << "[m0-1]\n1=A\n2=D\n10=C";
        // Deletion removes the header and every line up to the next header, including comments and
        // blanks. [A] matches the name as well, but it is the second section of that name, so it
        // stays.
        QTest::newRow("delete removes the first section of the name only")
            << "k=0\n;c\n[a]\nx=1\n;note\n\n[b]\ny=2\n[A]\nz=3" << QStringList{"del a"}
            << "k=0\n;c\n[b]\ny=2\n[A]\nz=3";
        QTest::newRow("delete of a missing section changes nothing")
            << "[a]\nx=1\n\n; end" << QStringList{"del b"} << "[a]\nx=1\n\n; end";
        QTest::newRow("delete matches without case and blanks")
            << "[x]\n  [ M2-1 ]  \n1=A\n[y]" << QStringList{"del m2-1"} << "[x]\n[y]";
        // Removing the last section leaves no empty trailing line.
        QTest::newRow("delete of the last section")
            << "[a]\nx=1\n[b]\ny=2" << QStringList{"del b"} << "[a]\nx=1";
    }
    void layout()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, ops);
        QFETCH(QString, after);
        QStringList lines = linesOf(before);
        for (const QString& op : ops) {
            // Ops are split on single spaces, so no value in these rows may contain a space.
            const QStringList w = op.split(QLatin1Char(' '));
            if (w[0] == "set") {
                setProfileValue(lines, w[1], w[2], w[3]);
                // What is written is what the reader finds.
                QCOMPARE(profileValue(lines, w[1], w[2]), std::optional<QString>(w[3]));
            } else {
                removeProfileSection(lines, w[1]);
            }
        }
        QCOMPARE(lines.join('\n'), after);
    }

    // Each row would produce a line that reads back differently, so setProfileValue must throw
    // QuendoError and leave the lines exactly as they were.
    void namesThatWouldBreakTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line break in value") << "a" << "k" << "x\ny";
        QTest::newRow("carriage return in value") << "a" << "k" << "x\ry";
        QTest::newRow("= in key") << "a" << "k=j" << "v";
        // A key made of blanks is empty once trimmed.
        QTest::newRow("empty key") << "a" << "  " << "v";
        QTest::newRow("key like a header") << "a" << "[b]" << "v";
        QTest::newRow("key like a comment") << "a" << ";k" << "v";
        QTest::newRow("] in section") << "a]b" << "k" << "v";
        QTest::newRow("empty section") << "" << "k" << "v";
    }
    void namesThatWouldBreakTheFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QStringList lines{"[a]", "k=1"};
        QVERIFY_THROWS_EXCEPTION(QuendoError, setProfileValue(lines, section, key, value));
        QCOMPARE(lines, (QStringList{"[a]", "k=1"}));
    }

    // Every line, the last one too, ends in CR LF. No lines give no bytes.
    void fileBytes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("CR LF after every line") << QStringList{"[a]", "k=v"} << QByteArray("[a]\r\nk=v\r\n");
        QTest::newRow("Windows-1252 when it fits") << QStringList{"k=Größe €"} << QByteArray("k=Gr\xF6\xDF" "e \x80\r\n");
        QTest::newRow("UTF-8 otherwise") << QStringList{"k=Анна"} << QString("k=Анна\r\n").toUtf8();
        // Encoded as 1252, "Ã©" becomes C3 A9, which is valid UTF-8 for é. The reader would then
        // read it back as é, so UTF-8 is written instead.
        QTest::newRow("UTF-8 when 1252 bytes would read back otherwise")
            << QStringList{"k=Ã©"} << QString("k=Ã©\r\n").toUtf8();
    }
    void fileBytes()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QCOMPARE(profileFileBytes(lines), bytes);
    }

    // A missing file reads as no lines. Writing it creates the missing folders.
    void fileRoundTripCreatesTheFolder()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("new/folder/Quendo.hsc");
        QCOMPARE(readProfileLines(name), QStringList());
        const QStringList lines{"[m20]", "1=Anna", "2=Анна"};
        writeProfileLines(name, lines);
        QCOMPARE(readProfileLines(name), lines);
        // Hidden entries are listed too, so a leftover temporary file from replacing the file
        // whole would show up here.
        QCOMPARE(QDir(dir.filePath("new/folder")).entryList(QDir::Files | QDir::Hidden), QStringList{"Quendo.hsc"});
    }

    // A damaged file whose text begins with U+FEFF (several byte-order marks,
    // all but the first read as characters) is written back as it was read.
    void fileRoundTripKeepsALeadingZeroWidthSpace()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("Quendo.hsc");
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Found by the profile fuzz target: four marks, then NUL bytes and a lone CR.
        static const char bytes[] = "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\x00z\rn\x00";
        f.write(bytes, sizeof bytes - 1);
        f.close();
        const QStringList lines = readProfileLines(name);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QChar(0xFEFF)));
        // Writing back keeps the leading U+FEFF, so the file reads back to the same lines.
        writeProfileLines(name, lines);
        QCOMPARE(readProfileLines(name), lines);
    }

    void fileThatCannotBeRewrittenWholeIsRefused()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("big.hsc");
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize makes the file one byte over the limit without writing any content.
        QVERIFY(f.resize(MaxProfileFileBytes + 1));
        f.close();
        QVERIFY_THROWS_EXCEPTION(QuendoError, readProfileLines(name));
        // Refusing to read leaves the file untouched, at its full size.
        QCOMPARE(QFileInfo(name).size(), MaxProfileFileBytes + 1);

        // A folder where the file should be: nothing can be read or written there.
        const QString folder = dir.filePath("folder.hsc");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY_THROWS_EXCEPTION(QuendoError, readProfileLines(folder));
        QVERIFY_THROWS_EXCEPTION(QuendoError, writeProfileLines(folder, {"[a]"}));
        QVERIFY(QFileInfo(folder).isDir());
    }
};

QTEST_GUILESS_MAIN(TestProfileWriter)
#include "test_profile_writer.moc"
