// SPDX-License-Identifier: GPL-3.0-or-later
// A player's history: games kept and read back, the CSV as RFC 4180 writes
// it, damaged and hostile rows skipped and named, the kept number, a row torn
// by a crash, and when the end of a game suggests another board size.

#include "errors/QuendoError.h"
#include "players/History.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo;
using namespace quendo::players;

Q_DECLARE_METATYPE(quendo::players::Suggestion)

namespace {

const QDateTime Now(QDate(2026, 12, 13), QTime(20, 0), QTimeZone::utc());

GameRecord aGame(int minute, int tries = 11)
{
    GameRecord g;
    g.ended = Now.addSecs(-3600 + minute * 60);
    g.lengthSeconds = 95;
    g.boardSize = 0;
    g.pieces = 12;
    g.theme = QStringLiteral("2");
    g.tries = tries;
    g.pairs = 6;
    g.seconds = 90;
    return g;
}

QByteArray fileOf(const QStringList& rows)
{
    return (historyHeader() + QStringLiteral("\r\n") + rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
        .toUtf8();
}

// A good row with field `column` replaced.
QString rowWith(int column, const QString& value)
{
    QStringList f;
    QByteArray row = historyRow(aGame(1)).toUtf8();
    qsizetype pos = 0;
    f = csvFields(row, pos);
    f[column] = value;
    QStringList out;
    for (const QString& s : f)
        out << csvField(s);
    return out.join(QLatin1Char(','));
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void gamesReadBackAsKept()
    {
        GameRecord a = aGame(1);
        GameRecord b = aGame(2, 30);
        b.theme = QStringLiteral("Family, \"summer\" 2026");
        b.end = GameEnd::Won;
        b.others = {QStringLiteral("Zoë"), QStringLiteral("Computer (hard)")};
        b.untilClick = true;
        b.clockShown = false;
        b.displayTime = 7.5;
        b.pairKind = 2;
        b.swapWrong = true;
        GameRecord c = aGame(3, 4);
        c.end = GameEnd::Left;
        c.pairs = 2;
        const QString file = dir.filePath(QStringLiteral("kept.csv"));
        for (const GameRecord& g : {a, b, c})
            keepGame(file, g);
        const HistoryRead r = loadHistory(file, Now);
        QCOMPARE(r.problems, QStringList());
        QCOMPARE(r.games, (QList<GameRecord>{a, b, c}));
        // RFC 4180: a header, CRLF line ends, a field with a comma or quote quoted and its quotes doubled.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].startsWith("date,length_s,board_size,pieces,theme,"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(lines[i].endsWith('\r'));
        QVERIFY(lines[2].contains("\"Family, \"\"summer\"\" 2026\""));
        QVERIFY(lines[2].contains(",won,\"Zo\xC3\xAB;Computer (hard)\"")
                || lines[2].contains(",won,Zo\xC3\xAB;Computer (hard)"));
        QVERIFY(lines[1].startsWith("2026-12-13T19:01:00Z,95,0,12,2,0,1,0,1,0,1,11,6,90,alone,"));
        // The export is the same rows, written whole.
        const QString exported = dir.filePath(QStringLiteral("export.csv"));
        exportHistory(exported, r.games);
        QFile e(exported);
        QVERIFY(e.open(QIODevice::ReadOnly));
        f.seek(0);
        QCOMPARE(e.readAll(), f.readAll());
    }

    void badRowsAreSkippedAndNamed_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("why");
        QTest::newRow("a date in the future") << rowWith(0, QStringLiteral("2027-06-01T00:00:00Z")) << "future";
        QTest::newRow("no date") << rowWith(0, QStringLiteral("yesterday")) << "no date";
        QTest::newRow("negative tries") << rowWith(11, QStringLiteral("-3")) << "negative tries";
        QTest::newRow("a name with control characters") << rowWith(15, QStringLiteral("Ann\x07;Bo")) << "control";
        QTest::newRow("a name of 10,000 characters") << rowWith(15, QString(10000, QLatin1Char('x'))) << "too long";
        QTest::newRow("a line end inside a name") << rowWith(15, QStringLiteral("Ann\r\nBo")) << "control";
        QTest::newRow("too few fields") << QStringLiteral("2026-12-01T10:00:00Z,5,0") << "3 fields";
        QTest::newRow("an unknown result") << rowWith(14, QStringLiteral("resigned")) << "result";
        QTest::newRow("more pairs than pieces") << rowWith(12, QStringLiteral("40")) << "more pairs";
        QTest::newRow("a board size beyond the largest") << rowWith(2, QStringLiteral("9")) << "board_size";
        QTest::newRow("a display time of no number") << rowWith(8, QStringLiteral("nan")) << "display_time";
        QTest::newRow("a flag of neither 0 nor 1") << rowWith(6, QStringLiteral("yes")) << "remove_found";
    }
    void badRowsAreSkippedAndNamed()
    {
        QFETCH(QString, row);
        QFETCH(QString, why);
        const HistoryRead r = readHistory(fileOf({historyRow(aGame(1)), row, historyRow(aGame(3))}), Now);
        QCOMPARE(r.games, (QList<GameRecord>{aGame(1), aGame(3)}));
        QCOMPARE(r.problems.size(), 1);
        QVERIFY2(r.problems.first().startsWith(QStringLiteral("Row 3: ")), qPrintable(r.problems.first()));
        QVERIFY2(r.problems.first().contains(why), qPrintable(r.problems.first()));
    }

    // Whatever the bytes, reading ends without a crash: an open quote to the
    // end, a lone byte-order mark, invalid UTF-8, nothing at all.
    void hostileFilesReadWithoutACrash_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("an open quote to the end") << QByteArray("date\r\n\"2026-12-01,,,\r\n,,\r\n");
        QTest::newRow("invalid UTF-8") << QByteArray("\xFF\xFE\xC3\x28,\x80\r\n");
        QTest::newRow("nul bytes") << QByteArray("2026\0,1,2\r\n", 11);
        QTest::newRow("only commas") << QByteArray(100000, ',');
    }
    void hostileFilesReadWithoutACrash()
    {
        QFETCH(QByteArray, bytes);
        const HistoryRead r = readHistory(bytes, Now);
        QVERIFY(r.games.isEmpty());
        QVERIFY(r.problems.size() <= 3);
    }

    // Beyond the kept number the oldest go: on reading, and in the file once it is far enough beyond.
    void theNewestTenThousandAreKept()
    {
        QStringList rows;
        for (int i = 0; i <= kMaxGames; ++i)
            rows << historyRow(aGame(i % 50, 6 + i % 20));
        const HistoryRead r = readHistory(fileOf(rows), Now);
        QCOMPARE(r.games.size(), kMaxGames);
        QCOMPARE(r.games.first().tries, 6 + 1 % 20); // the first row went
        QCOMPARE(r.problems, QStringList{QStringLiteral("1 older games beyond 10000 left out")});

        const QString file = dir.filePath(QStringLiteral("long.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 300; ++i)
            rows << historyRow(aGame(i % 50, 6));
        f.write(fileOf(rows));
        f.close();
        GameRecord last = aGame(59, 77);
        keepGame(file, last);
        const HistoryRead kept = loadHistory(file, Now);
        QCOMPARE(kept.problems, QStringList());
        QCOMPARE(kept.games.size(), kMaxGames);
        QCOMPARE(kept.games.last(), last);
        // The latest games alone, from a whole row on.
        const HistoryRead recent = loadRecentHistory(file, 4096, Now);
        QCOMPARE(recent.problems, QStringList());
        QVERIFY(recent.games.size() > 10 && recent.games.size() < 100);
        QCOMPARE(recent.games.last(), last);
        QCOMPARE(recent.games, kept.games.mid(kept.games.size() - recent.games.size()));
    }

    // A crash in the middle of a row leaves it torn: the next game starts a
    // line of its own, and only the torn row is skipped.
    void aTornRowCostsOnlyItself()
    {
        const QString file = dir.filePath(QStringLiteral("torn.csv"));
        keepGame(file, aGame(1));
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write(historyRow(aGame(2)).left(30).toUtf8());
        f.close();
        keepGame(file, aGame(3));
        const HistoryRead r = loadHistory(file, Now);
        QCOMPARE(r.games, (QList<GameRecord>{aGame(1), aGame(3)}));
        QCOMPARE(r.problems.size(), 1);
        QVERIFY(r.problems.first().startsWith(QStringLiteral("Row 3: ")));
    }

    void aFileThatCannotBeWrittenThrows()
    {
        QVERIFY_THROWS_EXCEPTION(QuendoError, keepGame(dir.path(), aGame(1))); // a folder, not a file
        QCOMPARE(loadHistory(dir.filePath(QStringLiteral("missing.csv")), Now).games.size(), 0);
    }

    // Tries per game on 12 pieces (6 pairs: a perfect memory needs about 9.2),
    // oldest first; what the end of the last one suggests.
    void suggestions_data()
    {
        QTest::addColumn<QList<int>>("tries");
        QTest::addColumn<int>("boardSize");
        QTest::addColumn<Suggestion>("expected");
        QTest::newRow("three good games") << QList<int>{30, 12, 13, 11} << 0 << Suggestion::Larger;
        QTest::newRow("two good games") << QList<int>{30, 12, 13} << 0 << Suggestion::None;
        QTest::newRow("four good games: not again") << QList<int>{12, 12, 13, 11} << 0 << Suggestion::None;
        QTest::newRow("six good games: again") << QList<int>{12, 12, 13, 11, 10, 9} << 0 << Suggestion::Larger;
        QTest::newRow("a middling game breaks the run") << QList<int>{12, 20, 13, 11} << 0 << Suggestion::None;
        QTest::newRow("three poor games") << QList<int>{12, 30, 40, 29} << 1 << Suggestion::Smaller;
        QTest::newRow("poor on the smallest size") << QList<int>{30, 40, 29} << 0 << Suggestion::None;
        QTest::newRow("good on the largest size") << QList<int>{12, 12, 12} << 5 << Suggestion::None;
    }
    void suggestions()
    {
        QFETCH(QList<int>, tries);
        QFETCH(int, boardSize);
        QFETCH(Suggestion, expected);
        QList<GameRecord> games;
        for (int i = 0; i < tries.size(); ++i) {
            GameRecord g = aGame(i, tries[i]);
            g.boardSize = boardSize;
            games << g;
        }
        QCOMPARE(suggestionAfter(games, boardSize, 5), expected);
        // A game left, or on another size, is no part of the run.
        GameRecord left = aGame(59);
        left.end = GameEnd::Left;
        QCOMPARE(suggestionAfter(games + QList<GameRecord>{left}, boardSize, 5), Suggestion::None);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
