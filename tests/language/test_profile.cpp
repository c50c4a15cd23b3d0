// SPDX-License-Identifier: GPL-3.0-or-later
// The profile reader over small files: how keys, sections, blanks, quotes,
// comments, line ends and encodings are read.

#include "language/PrivateProfile.h"
#include "language/TextCodec.h"

#include <QtTest>

using namespace quendo;

// Each row feeds read(), which asks profileString for one key with the padded default "DEF  " and
// a buffer size of 255. A row expecting "DEF" therefore shows two things at once: the key was not
// found, and the default lost its trailing spaces.
class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // the default is "DEF  "

        QTest::newRow("plain") << QByteArray("[Lang]\n0110=Neues Spiel\n") << "Lang" << "0110" << "Neues Spiel";
        QTest::newRow("section and key without case")
            << QByteArray("[LANG]\nKey=v\n") << "lang" << "kEY" << "v";
        QTest::newRow("blanks around names")
            << QByteArray("  [ Lang ]  \n  0110   =  text  \n") << "Lang" << "0110" << "text";
        // Keys are matched as strings, not numbers, so "110" does not match "0110" and the default
        // comes back.
        QTest::newRow("keys compare as text") << QByteArray("[Lang]\n110=x\n") << "Lang" << "0110" << "DEF";
        QTest::newRow("split at the first =") << QByteArray("[Lang]\nk=a=b\n") << "Lang" << "k" << "a=b";
        QTest::newRow("line without = is no key") << QByteArray("[Lang]\nk\nk=v\n") << "Lang" << "k" << "v";
        QTest::newRow("comment at line start") << QByteArray("[Lang]\n;k=c\nk=v\n") << "Lang" << "k" << "v";
        QTest::newRow("semicolon inside a value")
            << QByteArray("[Lang]\nk=a ; b\n") << "Lang" << "k" << "a ; b";
        QTest::newRow("double quotes removed") << QByteArray("[Lang]\nk=\"  x  \"\n") << "Lang" << "k" << "  x  ";
        QTest::newRow("single quotes removed") << QByteArray("[Lang]\nk='x'\n") << "Lang" << "k" << "x";
        QTest::newRow("unmatched quotes stay") << QByteArray("[Lang]\nk=\"x'\n") << "Lang" << "k" << "\"x'";
        // Only the outer pair is stripped: ""x"" loses its first and last character and leaves "x"
        // with its quotes.
        QTest::newRow("one pair only") << QByteArray("[Lang]\nk=\"\"x\"\"\n") << "Lang" << "k" << "\"x\"";
        QTest::newRow("lone quote stays") << QByteArray("[Lang]\nk=\"\n") << "Lang" << "k" << "\"";
        QTest::newRow("empty value is a value") << QByteArray("[Lang]\nk=\n") << "Lang" << "k" << "";
        // A value made only of blanks trims to an empty string. That empty string is a found
        // value, so the default is not used.
        QTest::newRow("blank value is empty") << QByteArray("[Lang]\nk=   \n") << "Lang" << "k" << "";
        QTest::newRow("first duplicate key wins") << QByteArray("[Lang]\nk=1\nk=2\n") << "Lang" << "k" << "1";
        // A second header with the same name is not merged into the first, so k, which sits only
        // under the later [Lang], is never seen.
        QTest::newRow("only first duplicate section")
            << QByteArray("[Lang]\na=1\n[Lang]\nk=2\n") << "Lang" << "k" << "DEF";
        QTest::newRow("other section ignored")
            << QByteArray("[Other]\nk=1\n[Lang]\nj=2\n") << "Lang" << "k" << "DEF";
        // A key above every header belongs to no section, so it is not found under Lang.
        QTest::newRow("key before any section") << QByteArray("k=1\n[Lang]\n") << "Lang" << "k" << "DEF";
        // A lone CR ends a line, and the last line needs no line end at all.
        QTest::newRow("CR line ends") << QByteArray("[Lang]\rk=v\rj=w") << "Lang" << "j" << "w";
        QTest::newRow("CRLF line ends") << QByteArray("[Lang]\r\nk=v\r\n") << "Lang" << "k" << "v";
        QTest::newRow("no final line end") << QByteArray("[Lang]\nk=v") << "Lang" << "k" << "v";
        // The explicit length of 19 keeps the embedded NUL and the bytes after it in the array.
        // The count is 7 for "[Lang]\n", 4 for "k=ab", 1 for the NUL, 3 for "cd\n" and 4 for
        // "j=2\n". The reader stops the value at the NUL and gives "ab".
        QTest::newRow("NUL ends a value") << QByteArray("[Lang]\nk=ab\0cd\nj=2\n", 19) << "Lang" << "k" << "ab";
        QTest::newRow("missing section") << QByteArray("[Other]\nk=v\n") << "Lang" << "k" << "DEF";
        QTest::newRow("empty file") << QByteArray() << "Lang" << "k" << "DEF";
        QTest::newRow("utf-8") << QByteArray("[Lang]\nk=Größe\n") << "Lang" << "k" << "Größe";
        QTest::newRow("utf-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF[Lang]\nk=v\n") << "Lang" << "k" << "v";
        // These bytes are not valid UTF-8, so they are read as Windows-1252: F6 gives ö, DF gives
        // ß and 80 gives €. The literal is split after \xDF because a hex escape would otherwise
        // swallow the following 'e'. The space inside the value stays.
        QTest::newRow("windows-1252") << QByteArray("[Lang]\nk=Gr\xF6\xDF" "e \x80\n") << "Lang" << "k" << "Größe €";
        // The array holds NUL bytes, so its length comes from sizeof minus the terminator the
        // literal adds.
        static const char junk[] = "\xFF\xFE\x00\x01[\x80\n=\n\xC3\x00k=\x00";
        QTest::newRow("binary junk") << QByteArray(junk, sizeof junk - 1) << "Lang" << "k" << "DEF";
        // Vertical tab, form feed, 0x1A, space and tab are all trimmed from both ends of a value.
        QTest::newRow("control characters around a value go")
            << QByteArray("[Lang]\nk=\v\f\x1A x \t\x1A\v\n") << "Lang" << "k" << "x";
        // Control characters are trimmed before the quotes are stripped, so the \v inside the
        // quotes survives.
        QTest::newRow("control characters go before the quotes")
            << QByteArray("[Lang]\nk=\x1A\"\vx\"\f\n") << "Lang" << "k" << "\vx";
        // A no-break space is not trimmed, unlike an ordinary space.
        QTest::newRow("no-break space is text") << QByteArray("[Lang]\nk=\xC2\xA0x\xC2\xA0\n") << "Lang" << "k"
                                                << "\u00A0x\u00A0";
        // The header name runs from the [ to the last ] on the line, so it is "x]y".
        QTest::newRow("section name runs to the last ]") << QByteArray("[x]y]\nk=v\n") << "x]y" << "k" << "v";
        // Since the name runs to the last ], the shorter name "x" matches no section.
        QTest::newRow("not to the first ]") << QByteArray("[x]y]\nk=v\n") << "x" << "k" << "DEF";
        QTest::newRow("junk after the ]") << QByteArray("[Lang] trailing junk\nk=v\n") << "Lang" << "k" << "v";
        // A header with no closing ] still opens a section named by the rest of the line.
        QTest::newRow("section without bracket end") << QByteArray("[Lang\nk=v\n") << "Lang" << "k" << "v";
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(profileString(file, section, key, "DEF  ", 255), expected);
    }

    // A buffer size of 255 gives at most 254 characters, both for a found value and for the
    // default.
    void cutToBufferSize()
    {
        const QByteArray file = "[Lang]\nk=" + QByteArray(300, 'a') + "\n";
        QCOMPARE(profileString(file, "Lang", "k", "", 255), QString(254, 'a'));
        QCOMPARE(profileString("", "Lang", "k", QString(300, 'd'), 255), QString(254, 'd'));
        // A character outside the basic plane is never cut in half.
        const QByteArray emoji = "[Lang]\nk=" + QByteArray(253, 'a') + "\xF0\x9F\x98\x80\n";
        // The 253 letters plus a surrogate pair would need 255 UTF-16 units, more than the 254
        // allowed. The whole pair is dropped, not half of it, leaving 253.
        QCOMPARE(profileString(emoji, "Lang", "k", "", 255), QString(253, 'a'));
    }

    // The default is trimmed only of trailing spaces. Leading blanks and a final tab stay, so
    // "dflt \t " becomes "dflt \t". Quotes are then stripped as they are for a value, so "'q'  "
    // becomes q.
    void defaults_data()
    {
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all blanks") << QString(255, ' ') << "";
        QTest::newRow("leading blanks stay") << "  x  " << "  x";
        QTest::newRow("a trailing tab stays") << "dflt\t" << "dflt\t";
        QTest::newRow("spaces only go") << "dflt \t " << "dflt \t";
        QTest::newRow("quotes go like a value's") << "\"quoted default\"" << "quoted default";
        QTest::newRow("single quotes too") << "'q'  " << "q";
        QTest::newRow("a lone quote stays") << "\"half" << "\"half";
        QTest::newRow("mismatched quotes stay") << "\"x'" << "\"x'";
    }
    // The same default must come out in three cases: an empty file, a section without the key, and
    // a path that cannot be read.
    void defaults()
    {
        QFETCH(QString, def);
        QFETCH(QString, expected);
        QCOMPARE(profileString("", "Lang", "k", def, 255), expected);
        QCOMPARE(profileString("[Lang]\nj=1\n", "Lang", "k", def, 255), expected);
        QCOMPARE(GetPrivateProfileString("Lang", "k", def, 255, "/nonexistent/quendo.lng"), expected);
    }

    // The default is returned, still trimmed ("d " gives "d"), whether the path is missing, is a
    // folder or is empty.
    void files()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.lng");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Lang]\n0102=Hallo\n");
        f.close();
        QCOMPARE(GetPrivateProfileString("Lang", "0102", "", 255, path), QString("Hallo"));
        QCOMPARE(GetPrivateProfileString("Lang", "0102", "d ", 255, dir.filePath("missing.lng")), QString("d"));
        QCOMPARE(GetPrivateProfileString("Lang", "0102", "d", 255, dir.path()), QString("d")); // a folder
        QCOMPARE(GetPrivateProfileString("Lang", "0102", "d", 255, ""), QString("d"));
    }

    // A file is read whole up to the limit, a key beyond it is not seen, and
    // a file that tells no size (as those of /proc) is read too.
    void readLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.lng");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Lang]\n0102=Hallo\n");
        // MaxProfileFileBytes comment characters push the line for key 0103 past the read limit.
        f.write(QByteArray(MaxProfileFileBytes, ';'));
        f.write("\n0103=beyond\n");
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        // readProfileBytes returns exactly the limit and drops the bytes after it.
        QCOMPARE(readProfileBytes(f).size(), MaxProfileFileBytes);
        f.close();
        QCOMPARE(GetPrivateProfileString("Lang", "0102", "", 255, path), QString("Hallo"));
        QCOMPARE(GetPrivateProfileString("Lang", "0103", "d", 255, path), QString("d"));

        // The check runs only where the path can be opened, so a system without /proc skips it.
        QFile proc("/proc/self/status");
        if (proc.open(QIODevice::ReadOnly))
            QVERIFY(readProfileBytes(proc).contains("Name:"));
    }

    // The text includes the characters Windows-1252 puts in the 0x80–0x9F range. Cyrillic text has
    // no encoding, so the result is empty. The encoded bytes are not valid UTF-8, so a reader
    // would fall back to decoding them as 1252.
    void windows1252RoundTrip()
    {
        const QString text = "Zoë €‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÿ";
        const auto bytes = encodeWindows1252(text);
        QVERIFY(bytes.has_value());
        QCOMPARE(decodeWindows1252(*bytes), text);
        QVERIFY(!encodeWindows1252("Юлия").has_value());
        QVERIFY(!isValidUtf8(*bytes));
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "test_profile.moc"
