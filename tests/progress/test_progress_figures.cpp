// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress window says of a history: the chart in sentences for
// each date range, board size and language, the figures per board size,
// games per week, and the two tables' rows.

#include "game/GameState.h"
#include "progress/ProgressFigures.h"
#include "progress/ProgressModels.h"

#include <QDir>
#include <QTest>

using namespace quendo;
using namespace quendo::players;
using namespace quendo::progress;

// Registers Range and GameRecord so they can fill data columns.
Q_DECLARE_METATYPE(quendo::progress::Range)
Q_DECLARE_METATYPE(quendo::players::GameRecord)

namespace {

// A Wednesday: the week began on Monday the 14th. Every game below lies more
// than a day from a range's edge, so the ranges hold in every time zone.
const QDateTime Now(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

// One game of a made-up history; a game ends alone unless end says otherwise.
struct G {
    QDate day;
    int pieces;
    int tries;
    GameEnd end = GameEnd::Alone;
};

// Each game ends at noon UTC on its day; an alone game has half its pieces as pairs, others one
// pair, so 24 tries on 20 cards give 10 pairs and 2.4 tries per pair.
QList<GameRecord> history(const QList<G>& gs)
{
    QList<GameRecord> out;
    for (const G& x : gs) {
        GameRecord g;
        g.ended = QDateTime(x.day, QTime(12, 0), QTimeZone::utc());
        g.pieces = x.pieces;
        g.tries = x.tries;
        g.pairs = x.end == GameEnd::Alone ? x.pieces / 2 : 1;
        // 65 seconds, shown as "1:05" in the games table.
        g.seconds = 65;
        g.end = x.end;
        out << g;
    }
    return out;
}

// The language folder two levels up from QUENDO_TEST_SOURCE_DIR.
QString langFolder() { return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"); }

} // namespace

class TestProgressFigures : public QObject {
    Q_OBJECT
private slots:
    // Fills the language table once: 0 German, 1 English, 3 Italian, 5 Spanish, 6 French; slots 2
    // and 4 stay unset, and each test picks its language through LangIndex.
    void initTestCase()
    {
        resetProgramState();
        const QStringList files = {"deutsch.lng", "english.lng", "", "italiano.lng", "", "spanish.lng", "french.lng"};
        for (int i = 0; i < files.size(); ++i)
            if (!files[i].isEmpty())
                program().LangFiles[std::size_t(i)] = langFolder() + QLatin1Char('/') + files[i];
    }

    // Columns: language index, history, range and the expected summary sentences.
    void summary_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<GameRecord>>("games");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QStringList>("lines");
        // Dates in December 2026 before, around and after the Monday that begins the week of Now.
        const QDate d2(2026, 12, 2), d10(2026, 12, 10), d15(2026, 12, 15);
        QTest::newRow("empty history") << 1 << history({}) << Range::Month
                                       << QStringList{"No game played alone to its end this month."};
        // One game: 24 tries over 10 pairs gives 2.4.
        QTest::newRow("one game") << 1 << history({{d15, 20, 24}}) << Range::Month
                                  << QStringList{"One game on 20 cards this month: 2.4 tries per pair."};
        // First and last game of the month: 24/10 is 2.4 and 17/10 is 1.7.
        QTest::newRow("first to last") << 1 << history({{d2, 20, 24}, {d15, 20, 17}}) << Range::Month
                                       << QStringList{"Tries per pair on 20 cards went from 2.4 to 1.7 this month."};
        // Three games at each end averaged: 3.0 2.0 2.0 … 1.5 1.5 1.0.
        QTest::newRow("three at each end")
            << 1 << history({{d2, 12, 18}, {d2, 12, 12}, {d10, 12, 12}, {d10, 12, 9}, {d15, 12, 9}, {d15, 12, 6}})
            << Range::All << QStringList{"Tries per pair on 12 cards went from 2.3 to 1.3 so far."};
        // The week begins on the 14th, so only the game of the 15th counts: 17/10 gives 1.7.
        QTest::newRow("the week leaves earlier games out")
            << 1 << history({{d2, 20, 24}, {d10, 20, 30}, {d15, 20, 17}}) << Range::Week
            << QStringList{"One game on 20 cards this week: 1.7 tries per pair."};
        // Games of 2025, March 2026 and the 15th: the year range starts at 30/10... no, at March's
        // 20/10, 2.0, and all years at 30/10, 3.0; both end at 16/10, 1.6.
        const QList<GameRecord> overYears =
            history({{QDate(2025, 11, 10), 20, 30}, {QDate(2026, 3, 1), 20, 20}, {d15, 20, 16}});
        QTest::newRow("this year") << 1 << overYears << Range::Year
                                   << QStringList{"Tries per pair on 20 cards went from 2.0 to 1.6 this year."};
        QTest::newRow("all years") << 1 << overYears << Range::All
                                   << QStringList{"Tries per pair on 20 cards went from 3.0 to 1.6 so far."};
        // Board sizes are listed with the fewest cards first: 12 cards give 9/6, 1.5.
        QTest::newRow("board sizes, fewest cards first")
            << 1 << history({{d2, 20, 24}, {d10, 12, 9}, {d15, 20, 20}}) << Range::Month
            << QStringList{"One game on 12 cards this month: 1.5 tries per pair.",
                           "Tries per pair on 20 cards went from 2.4 to 2.0 this month."};
        // Only games played alone to their end count in the summary; won and left games leave it
        // as if empty.
        QTest::newRow("games with others or left say nothing")
            << 1 << history({{d10, 20, 12, GameEnd::Won}, {d15, 20, 3, GameEnd::Left}}) << Range::Month
            << QStringList{"No game played alone to its end this month."};
        // German writes the decimal with a comma.
        QTest::newRow("German") << 0 << history({{d2, 20, 24}, {d15, 20, 17}}) << Range::Month
                                << QStringList{"Versuche pro Paar bei 20 Karten in diesem Monat: von 2,4 auf 1,7."};
        QTest::newRow("German, one game")
            << 0 << history({{d15, 20, 24}}) << Range::Week
            << QStringList{"Ein Spiel mit 20 Karten in dieser Woche: 2,4 Versuche pro Paar."};
        QTest::newRow("German, none") << 0 << history({}) << Range::All
                                      << QStringList{"Kein allein zu Ende gespieltes Spiel bisher."};
        QTest::newRow("French") << 6 << history({{d2, 20, 24}, {d15, 20, 17}}) << Range::Year
                                << QStringList{"Essais par paire sur 20 cartes cette année : de 2,4 à 1,7."};
        QTest::newRow("Italian") << 3 << history({{d2, 20, 24}, {d15, 20, 17}}) << Range::Month
                                 << QStringList{"Tentativi per coppia con 20 carte questo mese: da 2,4 a 1,7."};
        QTest::newRow("Spanish") << 5 << history({{d15, 12, 9}}) << Range::Month
                                 << QStringList{"Una partida con 12 cartas este mes: 1,5 intentos por pareja."};
    }

    // Sets the language, keeps the games inside the range ending at Now, then renders the summary
    // for that range.
    void summary()
    {
        QFETCH(int, language);
        QFETCH(QList<GameRecord>, games);
        QFETCH(Range, range);
        QFETCH(QStringList, lines);
        program().LangIndex = std::int16_t(language);
        QCOMPARE(summaryLines(gamesIn(games, range, Now), range), lines);
    }

    // On 20 cards four games count, but only the two alone ones give a pace: 30/10 is 3.0 and
    // 14/10 is 1.4, so the best is 1.4 and the average 2.2; on 12 cards 9/6 gives 1.5.
    void figuresPerSize()
    {
        const QDate d(2026, 12, 10);
        const QList<SizeFigures> f = figuresBySize(
            history({{d, 20, 30}, {d, 12, 9}, {d, 20, 20, GameEnd::Won}, {d, 20, 14}, {d, 20, 2, GameEnd::Left}}));
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].pieces, 12);
        QCOMPARE(f[0].games, 1);
        QCOMPARE(f[0].best, 1.5);
        QCOMPARE(f[1].pieces, 20);
        QCOMPARE(f[1].games, 4); // the game with others and the one left are games all the same
        QCOMPARE(f[1].paced, 2);
        QCOMPARE(f[1].best, 1.4);
        QCOMPARE(f[1].average, 2.2);
    }

    // Columns: history, range and the expected games per week.
    void gamesPerWeek_data()
    {
        QTest::addColumn<QList<GameRecord>>("games");
        QTest::addColumn<Range>("range");
        QTest::addColumn<double>("perWeek");
        const G g{QDate(2026, 12, 15), 12, 9};
        QTest::newRow("none") << history({}) << Range::All << 0.0;
        // Two days of this week count as one week, not as a rate of seven a week.
        QTest::newRow("this week") << history({g, g}) << Range::Week << 2.0;
        // Four weeks since the first game.
        QTest::newRow("all, since the first game")
            << history({{QDate(2026, 11, 18), 12, 9}, g, g, g}) << Range::All << 1.0;
    }

    // Compares within 0.01, since the rate is a division.
    void gamesPerWeek()
    {
        QFETCH(QList<GameRecord>, games);
        QFETCH(Range, range);
        QFETCH(double, perWeek);
        QVERIFY(qAbs(progress::gamesPerWeek(games, range, Now) - perWeek) < 0.01);
    }

    // Columns: number of games, the most points allowed and the points expected.
    void chartPointsThinned_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("points");
        QTest::newRow("fewer than the most: each game") << 30 << 300 << 30;
        QTest::newRow("as many as the most") << 300 << 300 << 300;
        QTest::newRow("a long history: at most the most") << 10000 << 300 << 300;
    }
    // Thinned points must keep x strictly rising and y never rising, and their ends close to 3 and
    // 1.
    void chartPointsThinned()
    {
        QFETCH(int, games);
        QFETCH(int, most);
        QFETCH(int, points);
        // Evenly spread games whose tries per pair fall from 3 to 1.
        QList<QPointF> in;
        // y falls evenly from 3 to 1; max(1, games - 1) keeps a single game from dividing by zero.
        for (int i = 0; i < games; ++i)
            in << QPointF(1000.0 * i, 3.0 - 2.0 * i / std::max(1, games - 1));
        const QList<QPointF> out = thinnedPoints(in, most);
        QCOMPARE(out.size(), points);
        for (int i = 1; i < out.size(); ++i)
            QVERIFY(out[i].x() > out[i - 1].x() && out[i].y() <= out[i - 1].y());
        // The line keeps its course: its ends stay near the games' own.
        QVERIFY(qAbs(out.first().y() - 3.0) < 0.02 && qAbs(out.last().y() - 1.0) < 0.02);
    }

    // English for the games table, German for the sizes table.
    void modelRows()
    {
        program().LangIndex = 1;
        QList<GameRecord> games = history({{QDate(2026, 12, 10), 20, 24}, {QDate(2026, 12, 15), 12, 14, GameEnd::Won}});
        // 3605 seconds are shown as "1:00:05", the 65 of the other game as "1:05".
        games[1].seconds = 3605;
        GamesModel m;
        m.setGames(games);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), int(GamesModel::Columns));
        const auto cell = [&](int row, int column) { return m.data(m.index(row, column)).toString(); };
        // Newest first.
        QCOMPARE(cell(0, GamesModel::Pieces), QString("12"));
        // Row 0 is the newest, the won game of the 15th.
        QCOMPARE(cell(0, GamesModel::PerPair), QString("–")); // played with others: no pace of one's own
        QCOMPARE(cell(0, GamesModel::Result), QString("Won"));
        QCOMPARE(cell(0, GamesModel::Time), QString("1:00:05"));
        QCOMPARE(cell(1, GamesModel::Tries), QString("24"));
        QCOMPARE(cell(1, GamesModel::PerPair), QString("2.4"));
        QCOMPARE(cell(1, GamesModel::Result), QString("Alone"));
        QCOMPARE(cell(1, GamesModel::Time), QString("1:05"));
        QCOMPARE(m.headerData(GamesModel::PerPair, Qt::Horizontal).toString(), QString("Tries per pair"));
        // A row past the end gives an invalid variant.
        QVERIFY(!m.data(m.index(2, 0)).isValid());

        program().LangIndex = 0;
        SizesModel s;
        // On 12 cards only the won game exists, so there is no best pace and "–" is shown; on 20
        // cards 24/10 gives "2,4".
        s.setFigures(figuresBySize(games));
        QCOMPARE(s.rowCount(), 2);
        QCOMPARE(s.headerData(SizesModel::Average, Qt::Horizontal).toString(), QString("Durchschnitt"));
        QCOMPARE(s.data(s.index(0, SizesModel::Best)).toString(), QString("–"));
        QCOMPARE(s.data(s.index(1, SizesModel::Best)).toString(), QString("2,4"));
        QCOMPARE(s.data(s.index(1, SizesModel::Games)).toString(), QString("1"));
    }
};

// Runs without a widget application; models and figures need none.
QTEST_GUILESS_MAIN(TestProgressFigures)
#include "test_progress_figures.moc"
