// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers call the motifs: the compiled-in table names every motif
// of every theme in every language, each once within its theme; a broken
// table is refused with the line at fault; the names beside a user's card set
// are read as untrusted text; where a name is missing the motif is numbered.

#include "pictures/MotifNames.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;

class TestMotifNames : public QObject {
    Q_OBJECT
private slots:
    void everyMotifHasADistinctNameInEveryLanguage();
    void brokenTablesAreRefused_data();
    void brokenTablesAreRefused();
    void cardSetNamesAreCleaned_data();
    void cardSetNamesAreCleaned();
    void oversizedOrMissingNameFiles();
    void missingNamesAreNumbered();
};

void TestMotifNames::everyMotifHasADistinctNameInEveryLanguage()
{
    const MotifNameTable& t = motifNameTable();
    QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
    for (int theme = 1; theme <= kThemeCount; ++theme)
        for (int lang : kMotifNameLanguages) {
            QSet<QString> seen;
            for (int m = 1; m <= kMotifCount; ++m) {
                const QString name = builtInMotifName(theme, m, lang);
                QVERIFY2(
                    !name.isEmpty() && !seen.contains(name),
                    qPrintable(
                        QStringLiteral("theme %1 motif %2 language %3: '%4'").arg(theme).arg(m).arg(lang).arg(name)));
                seen << name;
            }
        }
    QCOMPARE(builtInMotifName(1, 12, 0), QStringLiteral("Bumerang"));
    QCOMPARE(builtInMotifName(8, 1, 6), QStringLiteral("singe"));
    // No name for a language without a file, a theme or a motif out of range.
    QVERIFY(builtInMotifName(1, 1, 2).isEmpty());
    QVERIFY(builtInMotifName(20, 1, 1).isEmpty());
    QVERIFY(builtInMotifName(1, 39, 1).isEmpty());
}

void TestMotifNames::brokenTablesAreRefused_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("error");
    QTest::newRow("a name missing") << QByteArray("1\t1\t-\tA\tB\t\tD\tE\n") << "line 1: no name in column 6";
    QTest::newRow("a column missing") << QByteArray("# head\n1\t1\t-\tA\tB\tC\tD\n") << "line 2: 7 fields";
    QTest::newRow("out of order") << QByteArray("1\t2\t-\tA\tB\tC\tD\tE\n")
                                  << "line 1: theme 1 motif 2 where theme 1 motif 1 belongs";
    QTest::newRow("ends early") << QByteArray("1\t1\t-\tA\tB\tC\tD\tE\r\n") << "the table ends before theme 1 motif 2";
}

void TestMotifNames::brokenTablesAreRefused()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, error);
    QCOMPARE(parseMotifNames(table).error, error);
}

void TestMotifNames::cardSetNamesAreCleaned_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain, CRLF, blanks") << QByteArray("Oma\r\n  Opa am See \r\n\r\nHund")
                                         << QStringList{"Oma", "Opa am See", "", "Hund"};
    QTest::newRow("bad UTF-8 replaced") << QByteArray(
        "Caf\xc3\xa9\nA\xff\xfe"
        "B\n") << QStringList{QString::fromUtf8("Café"), QString::fromUtf8("A\uFFFD\uFFFDB"), ""};
    QTest::newRow("controls and bidi removed")
        << QByteArray("\xef\xbb\xbfTab\there\x07\n\xe2\x80\xae" "evil\xe2\x80\xac name\n")
        << QStringList{"Tab here", "evil name", ""};
    QTest::newRow("long lines cut") << QByteArray(QByteArray(100, 'x') + "\n")
                                    << QStringList{QString(60, QLatin1Char('x')), ""};
    // An emoji is never cut in half at the 60th character.
    QTest::newRow("surrogate kept whole")
        << QByteArray(QByteArray(59, 'y') + "\xf0\x9f\x90\xb1\n") << QStringList{QString(59, QLatin1Char('y')), ""};
}

void TestMotifNames::cardSetNamesAreCleaned()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("cardset_family.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    QCOMPARE(cardSetNames(dir.filePath(QStringLiteral("cardset_family.png"))), names);
}

void TestMotifNames::oversizedOrMissingNameFiles()
{
    QTemporaryDir dir;
    QCOMPARE(cardSetNames(dir.filePath(QStringLiteral("cardset_none.png"))), QStringList{});
    QCOMPARE(cardSetNames(QString()), QStringList{});
    // A folder where the file would be is no file of names.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cardset_odd.txt")));
    QCOMPARE(cardSetNames(dir.filePath(QStringLiteral("cardset_odd.png"))), QStringList{});
    // A huge file: only its beginning is read, and never more than 38 names.
    QFile big(dir.filePath(QStringLiteral("cardset_big.txt")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    for (int i = 0; i < 200000; ++i)
        big.write("name\n");
    big.close();
    const QStringList names = cardSetNames(dir.filePath(QStringLiteral("cardset_big.png")));
    QCOMPARE(names.size(), kMotifCount);
    QCOMPARE(names.first(), QStringLiteral("name"));
}

void TestMotifNames::missingNamesAreNumbered()
{
    const auto user = motifNames(kUserTheme, 1, QStringList{"Oma", "", "Hund"}, QStringLiteral("picture"));
    QCOMPARE(user[0], QStringLiteral("Oma"));
    QCOMPARE(user[1], QStringLiteral("picture 2"));
    QCOMPARE(user[2], QStringLiteral("Hund"));
    QCOMPARE(user[11], QStringLiteral("picture 12"));
    const auto builtIn = motifNames(1, 1, QStringList{"ignored"}, QStringLiteral("picture"));
    QCOMPARE(builtIn[11], QStringLiteral("boomerang"));
    // A language without a file has no words at all: the number alone.
    QCOMPARE(motifNames(1, 2, {}, QString())[11], QStringLiteral("12"));
}

QTEST_GUILESS_MAIN(TestMotifNames)
#include "test_motif_names.moc"
