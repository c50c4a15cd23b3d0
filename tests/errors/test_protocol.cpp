// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol text and its printed lines.

#include "errors/Protocol.h"

#include <QtTest>

using namespace quendo;

class TestProtocol : public QObject {
    Q_OBJECT
private slots:
    void wholeProtocol()
    {
        ProtocolData d;
        d.progInfo = progInfoLine("quendo", 2, 5, 31);
        d.errorLines = {"13 (Type mismatch)", "frmQuendo", "Form_Load", "0"};
        d.when = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
        // The build line prints only the low 16 bits of the build number: 0x1234ABCD gives 0xABCD,
        // which is 43981. The text after the embedded NUL is dropped, leaving "Debian 12".
        d.system = SystemInfo{2, {}, 6, 1, 0x1234ABCD, QStringLiteral("Debian 12") + QChar(0) + "junk"};
        // Sections are divided by 70 dashes with CRLF, and values are indented by 10 spaces.
        const QString sep = QString(70, '-') + "\r\n";
        const QString ind = QString(10, ' ');
        const QString expected = sep + "F E H L E R P R O T O K O L L vom Trapwell\r\n" + sep
                                 + "PROGRAMM-INFO:\r\n" + ind + "quendo  V2.5.31\r\n" + sep
                                 + "FEHLERBESCHREIBUNG / ERROR DESCRIPTION:\r\n"
                                 + ind + "Fehler-Nr / error :\t13 (Type mismatch)\r\n"
                                 + ind + "Modul:\tfrmQuendo\r\n"
                                 + ind + "Prozedur / procedure:\tForm_Load\r\n"
                                 + ind + "Zeile / Line:\t0\r\n"
                                 + ind + "Datum/Uhrzeit:\t03-07-2026 / 09:05:04\r\n" + sep
                                 + "CALLSTACK:\r\n" + sep
                                 + "SYSTEMINFO:\r\n"
                                 + ind + "Plattform:\tWindows NT\r\n"
                                 + ind + "Version:\t6.1\r\n"
                                 + ind + "Build:\t43981   Debian 12\r\n" + sep;
        QCOMPARE(BuildProtocol(d), expected);
    }

    void platformNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("line");
        // Ids 0 to 2 map to fixed names whatever the fallback says. Any other id prints
        // platformName, so id 3 with an empty fallback leaves the value empty.
        QTest::newRow("0") << 0 << "" << "Win32s";
        QTest::newRow("1") << 1 << "" << "Windows 95";
        QTest::newRow("2") << 2 << "Linux" << "Windows NT";
        QTest::newRow("unknown id, no name") << 3 << "" << "";
        QTest::newRow("this system") << -1 << "Linux" << "Linux";
    }
    void platformNames()
    {
        QFETCH(int, id);
        QFETCH(QString, fallback);
        QFETCH(QString, line);
        ProtocolData d;
        d.system.platformId = id;
        d.system.platformName = fallback;
        QVERIFY(BuildProtocol(d).contains(QString(10, ' ') + "Plattform:\t" + line + "\r\n"));
    }

    void callStackEntriesAreListed()
    {
        ProtocolData d;
        d.callStack = {"12:00:01 b", "12:00:00 a"};
        // Entries appear in the order given, each indented, and the separator follows straight
        // after the last one.
        QVERIFY(BuildProtocol(d).contains("CALLSTACK:\r\n" + QString(10, ' ') + "12:00:01 b\r\n" + QString(10, ' ')
                                          + "12:00:00 a\r\n---"));
    }

    void lpstr_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Keeps the text before the first NUL. A string with no NUL gives an empty result, not the
        // whole string.
        QTest::newRow("cut at NUL") << QString("abc") + QChar(0) + "def" << "abc";
        QTest::newRow("leading NUL") << QString(QChar(0)) + "x" << "";
        QTest::newRow("no NUL gives nothing") << "abc" << "";
    }
    void lpstr()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(LPSTRToString(in), out);
    }

    void thisMachine()
    {
        const SystemInfo s = currentSystemInfo();
        QVERIFY(!s.platformName.isEmpty());
        QVERIFY(s.major > 0);
        QVERIFY(!LPSTRToString(s.servicePack).isEmpty()); // the distribution's name
    }

    void printWrapping_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QStringList>("printed");
        // A printed line is at most 73 columns, counting a blank appended to each line.
        // Continuation lines are indented by 20 blanks.
        const QString w10 = "abcdefghi ";            // 10 columns with its blank
        const QString line73 = w10.repeated(7) + "xy"; // 72 + "xy " = 73 with the added blank
        // Every line gets a trailing blank, and the final CRLF adds one more " " line.
        QTest::newRow("empty line prints one blank") << QString("\r\n") << QStringList{" ", " "};
        QTest::newRow("exactly 73 stays on one line") << line73 + "\r\n" << QStringList{line73 + " ", " "};
        // At 74 columns, the last word "xyz" moves to a continuation line. The first line keeps 70
        // columns, trailing blank included.
        QTest::newRow("74 wraps with 20 blanks")
            << line73 + "z\r\n" << QStringList{w10.repeated(7), QString(20, ' ') + "xyz ", " "};
        const QString longWord = QString(80, 'L');
        // A word longer than the width goes on a line of its own and is never cut.
        QTest::newRow("a long word is never split")
            << "ab " + longWord + " cd\r\n"
            << QStringList{"ab ", QString(20, ' ') + longWord + " ", QString(20, ' ') + "cd ", " "};
        // A long word at the very start stays on the first line, without indentation.
        QTest::newRow("long word first") << longWord + "\r\n" << QStringList{longWord + " ", " "};
    }
    void printWrapping()
    {
        QFETCH(QString, protocol);
        QFETCH(QStringList, printed);
        QCOMPARE(wrapForPrint(protocol), printed);
    }

    void wrappedProtocolKeepsEveryWord()
    {
        ProtocolData d;
        // Six repeats of a 22-character phrase push this line well past 73 columns, so wrapping
        // has to happen.
        d.errorLines[0] = "13 (" + QString("very long description ").repeated(6) + ")";
        const QString p = BuildProtocol(d);
        const QStringList lines = wrapForPrint(p);
        QString joined;
        for (const QString& l : lines) {
            // A line may go past 73 plus 20 columns only if it holds a single word.
            QVERIFY2(l.size() <= 73 + 20 || !l.trimmed().contains(' '), qPrintable(l));
            joined += l.simplified() + ' ';
        }
        // Comparing the simplified text shows that wrapping only moves whitespace and never loses
        // or splits a word.
        QCOMPARE(joined.simplified(), p.simplified());
    }
};

QTEST_GUILESS_MAIN(TestProtocol)
#include "test_protocol.moc"
