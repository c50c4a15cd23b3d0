// SPDX-License-Identifier: GPL-3.0-or-later
// The board as plain values: layout rows and board sizes, the deal's
// invariants, the scatter and its clamps, counters, score text, the winner,
// and the real wait keeping the event loop running.

#include "errors/QuendoError.h"
#include "game/Board.h"
#include "game/GameClock.h"
#include "game/Numbers.h"
#include "game/RandomNumber.h"
#include "game/SoundIds.h"
#include "game/Themes.h"
#include "game/Turns.h"
#include "support/Fixtures.h"

#include <QMap>
#include <QTest>
#include <QTimer>

using namespace quendo;

// Slots with a _data twin run once per row it adds; the deal tests seed the shared random
// generator first, so each seed gives the same board on every run.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    void boardSizes_data();
    void boardSizes();
    void areaFactors_data();
    void areaFactors();
    void unknownThemeLeavesGeometry();
    void boardSizeBeyondTheImagesIsAnError();
    void dealInvariants_data();
    void dealInvariants();
    void sizesForFewerMotifs_data();
    void sizesForFewerMotifs();
    void scatter_data();
    void scatter();
    void placesNeverLeftOrAboveTheArea();
    void negativeScatterStillDeals();
    void counterAndScoreText_data();
    void counterAndScoreText();
    void winner_data();
    void winner();
    void realWaitKeepsEventsFlowing();
    void soundsOfDraws_data();
    void soundsOfDraws();
    void turnGoesRound();
    void tags_data();
    void tags();
};

// The boards of every theme group and size: columns x rows.
void TestBoard::boardSizes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QList<int>>("cols");
    QTest::addColumn<QList<int>>("rows");
    // Six entries per theme, one for each board size index 0 to 5.
    const QList<int> stdCols{4, 5, 6, 7, 8, 9}, stdRows{3, 4, 5, 6, 7, 8};
    for (int t : {1, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 99})
        QTest::addRow("theme %d", t) << t << stdCols << stdRows;
    // Theme 2's largest board is 10 by 7, 70 pieces.
    QTest::newRow("theme 2") << 2 << QList<int>{4, 5, 6, 7, 8, 10} << QList<int>{3, 4, 5, 6, 7, 7};
    for (int t : {3, 5})
        QTest::addRow("theme %d", t) << t << QList<int>{3, 4, 5, 6, 7, 8} << QList<int>{4, 5, 6, 7, 8, 9};
    for (int t : {10, 16})
        QTest::addRow("theme %d", t) << t << QList<int>{3, 4, 5, 5, 6, 7} << QList<int>{4, 5, 6, 8, 9, 10};
}

void TestBoard::boardSizes()
{
    QFETCH(int, theme);
    QFETCH(QList<int>, cols);
    QFETCH(QList<int>, rows);
    for (int s = 0; s < 6; ++s) {
        // The same 1280 by 1024 window is used for every size.
        const auto a = boardArea(theme, s, 1280, 1024);
        QVERIFY(a);
        QCOMPARE(a->cols, cols[s]);
        QCOMPARE(a->rows, rows[s]);
        const int pieces = a->cols * a->rows;
        // Every board must split into pairs and need no more piece images or motifs than exist.
        QCOMPARE(pieces % 2, 0);
        QVERIFY(pieces <= kPieceImages);
        QVERIFY(pieces / 2 <= kMotifCount);
    }
}

void TestBoard::areaFactors_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("area"); // left, top, width, height
    // 1024 x 768: W = 829.44 -> 829, H = 768.
    QTest::newRow("standard") << 1 << 1024 << 768 << QList<int>{33, 31, 763, 707};
    QTest::newRow("house") << 2 << 1024 << 768 << QList<int>{33, 138, 754, 568};
    QTest::newRow("fish") << 3 << 1024 << 768 << QList<int>{41, 38, 746, 653};
    QTest::newRow("flags") << 5 << 1024 << 768 << QList<int>{41, 38, 746, 691};
    QTest::newRow("trains") << 10 << 1024 << 768 << QList<int>{0, 38, 788, 653};
    QTest::newRow("dominoes") << 16 << 1920 << 1080 << QList<int>{0, 54, 1477, 918};
    // 1000 x 650: W = 810; 40.5, 32.5 and 552.5 all go to the even neighbour.
    QTest::newRow("halves to even") << 3 << 1000 << 650 << QList<int>{40, 32, 729, 552};
}

void TestBoard::areaFactors()
{
    QFETCH(int, theme);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, area);
    // Size index 2 is used for every row; only theme and window change the area.
    const auto a = boardArea(theme, 2, width, height);
    QVERIFY(a);
    QCOMPARE((QList<int>{a->left, a->top, a->width, a->height}), area);
}

void TestBoard::unknownThemeLeavesGeometry()
{
    // Themes 0 and 20 lie outside the known ones, so no area comes back.
    QVERIFY(!boardArea(0, 2, 1024, 768));
    QVERIFY(!boardArea(20, 2, 1024, 768));
}

void TestBoard::boardSizeBeyondTheImagesIsAnError()
{
    try {
        // Size index 6 is one past the six sizes: it throws ErrSubscript rather than returning no
        // area.
        boardArea(1, 6, 1920, 1080);
        QFAIL("size 7 was accepted");
    } catch (const QuendoError& e) {
        QCOMPARE(e.number(), int(ErrSubscript));
    }
}

namespace {
// Copies a theme's area into a BoardGeometry with the given piece size; the area is dereferenced
// unchecked, so only themes boardArea knows may be passed.
BoardGeometry geometry(int theme, int s, QSize window, QSize piece)
{
    const auto a = boardArea(theme, s, window.width(), window.height());
    BoardGeometry b;
    b.AreaLeft = a->left;
    b.AreaTop = a->top;
    b.AreaWidth = a->width;
    b.AreaHeight = a->height;
    b.PieceWidth = static_cast<std::int16_t>(piece.width());
    b.PieceHeight = static_cast<std::int16_t>(piece.height());
    return b;
}
} // namespace

void TestBoard::dealInvariants_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("piece");
    for (int s = 0; s < 6; ++s) {
        // Larger boards get smaller pieces so the pieces still fit their cells; the switch point
        // differs by theme.
        QTest::addRow("theme 1 size %d", s + 1) << 1 << s << (s >= 4 ? QSize(70, 70) : QSize(100, 100));
        QTest::addRow("theme 2 size %d", s + 1) << 2 << s << (s >= 3 ? QSize(70, 70) : QSize(100, 100));
        QTest::addRow("theme 10 size %d", s + 1) << 10 << s << (s >= 4 ? QSize(112, 37) : QSize(150, 50));
        QTest::addRow("theme 3 size %d", s + 1) << 3 << s << (s >= 4 ? QSize(70, 52) : QSize(100, 75));
    }
}

// Each motif on exactly two pieces, motifs 1..38, every place filled, nothing
// left of or above the area, themes 2 and 10 exactly centred.
void TestBoard::dealInvariants()
{
    QFETCH(int, theme);
    QFETCH(int, size);
    QFETCH(QSize, piece);
    const QSize window(1920, 1080);
    const BoardGeometry b = geometry(theme, size, window, piece);
    const auto a = boardArea(theme, size, window.width(), window.height());
    // Three seeds give three different deals that must all keep the same invariants.
    for (std::uint32_t seed : {1u, 7u, 2024u}) {
        seedRandom(seed);
        const Deal d = dealBoard(theme, b, a->cols, a->rows, 2);
        QCOMPARE(int(d.pieces.size()), a->cols * a->rows);
        QMap<int, int> perMotif;
        for (const DealtPiece& p : d.pieces) {
            bool ok = false;
            // A tag is the decimal motif number of the piece.
            const int m = p.tag.toInt(&ok);
            QVERIFY(ok);
            QVERIFY(m >= 1 && m <= kMotifCount);
            ++perMotif[m];
            QVERIFY(p.pos.x() >= b.AreaLeft);
            QVERIFY(p.pos.y() >= b.AreaTop);
        }
        for (int count : perMotif)
            QCOMPARE(count, 2);
        // Distinct motifs are half the pieces, so with every count at 2 each place holds a piece
        // of a pair.
        QCOMPARE(perMotif.size(), int(d.pieces.size()) / 2);
        // pickPos is at least 1 for every deal.
        QVERIFY(d.pickPos >= 1);
        if (theme == 2 || theme == 10) {
            // Cells are rounded half to even: an area 754 wide in 4 columns is 188.5, which
            // becomes 188, and a 100-wide piece then sits (188 - 100) / 2 = 44 pixels into its
            // cell.
            const int cw = int(roundHalfEven(double(b.AreaWidth) / a->cols));
            const int ch = int(roundHalfEven(double(b.AreaHeight) / a->rows));
            for (int i = 0; i < int(d.pieces.size()); ++i) {
                const QPoint centre(b.AreaLeft + (i % a->cols) * cw + (cw - piece.width()) / 2,
                                    b.AreaTop + (i / a->cols) * ch + (ch - piece.height()) / 2);
                QCOMPARE(d.pieces[std::size_t(i)].pos, centre);
            }
        }
    }
}

void TestBoard::sizesForFewerMotifs_data()
{
    QTest::addColumn<int>("motifs");
    QTest::addColumn<int>("maxBoardSize");
    QTest::addColumn<int>("offered");
    // The user's boards need 6, 10, 15, 21, 28 and 36 pairs.
    QTest::newRow("6 photos: the smallest board") << 6 << 6 << 1;
    QTest::newRow("9 photos") << 9 << 6 << 1;
    QTest::newRow("20 photos: up to 15 pairs") << 20 << 6 << 3;
    QTest::newRow("21 photos: up to 21 pairs") << 21 << 6 << 4;
    QTest::newRow("35 photos") << 35 << 6 << 5;
    QTest::newRow("37 photos: every size") << 37 << 6 << 6;
    QTest::newRow("38 motifs") << 38 << 6 << 6;
    QTest::newRow("the screen limits first") << 37 << 4 << 4;
    // A maxBoardSize of 0 offers nothing, whatever the motifs.
    QTest::newRow("a screen not measured yet") << 6 << 0 << 0;
}

// A photo set of fewer than 38 photos offers only the boards it fills, and
// the deal on the largest of them uses only its motifs, every place filled.
void TestBoard::sizesForFewerMotifs()
{
    QFETCH(int, motifs);
    QFETCH(int, maxBoardSize);
    QFETCH(int, offered);
    // The count stops at the first size needing more pairs than motifs and never passes
    // maxBoardSize: 20 motifs allow 6, 10 and 15 pairs, so 3.
    QCOMPARE(boardSizesOffered(kUserTheme, maxBoardSize, motifs), offered);
    if (offered == 0)
        return;
    // Size indices start at 0, so the largest offered board is offered - 1.
    const int size = offered - 1;
    const QSize window(1920, 1080);
    const BoardGeometry b = geometry(kUserTheme, size, window, QSize(100, 100));
    const auto a = boardArea(kUserTheme, size, window.width(), window.height());
    for (std::uint32_t seed : {3u, 11u}) {
        seedRandom(seed);
        // The last argument limits the motifs drawn to 1..motifs.
        const Deal d = dealBoard(kUserTheme, b, a->cols, a->rows, 2, motifs);
        QCOMPARE(int(d.pieces.size()), a->cols * a->rows);
        QMap<int, int> perMotif;
        for (const DealtPiece& p : d.pieces)
            ++perMotif[p.tag.toInt()];
        QVERIFY(perMotif.firstKey() >= 1);
        QVERIFY(perMotif.lastKey() <= motifs);
        for (int count : perMotif)
            QCOMPARE(count, 2);
    }
    // One size more would need motifs the set does not have.
    if (offered < maxBoardSize) {
        // Index offered is the first board too large for the set; dealing it must end in the error
        // number ErrSubscript, as test::errorOf reports it.
        const auto bigger = boardArea(kUserTheme, offered, window.width(), window.height());
        QCOMPARE(test::errorOf([&] { dealBoard(kUserTheme, b, bigger->cols, bigger->rows, 2, motifs); }),
                 int(ErrSubscript));
    }
}

void TestBoard::scatter_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QList<int>>("values"); // areaW, cols, pieceW, areaH, rows, pieceH
    QTest::addColumn<int>("jx");
    QTest::addColumn<int>("jy");
    // (763 / 4 - 100) / 2.2 = 41.2 -> 41, limited to 100 / 2 = 50: stays 41.
    QTest::newRow("free") << 1 << QList<int>{763, 4, 100, 707, 3, 100} << 41 << 50;
    // Wide cells: (1500 / 3 - 100) / 2.2 = 181.8 -> limited to 50.
    QTest::newRow("limited to half a piece") << 1 << QList<int>{1500, 3, 100, 1500, 3, 70} << 50 << 35;
    // Themes 2 and 10 place pieces centred, so they get no scatter at all.
    QTest::newRow("theme 2 centred") << 2 << QList<int>{1500, 3, 100, 1500, 3, 70} << 0 << 0;
    QTest::newRow("theme 10 centred") << 10 << QList<int>{1500, 3, 100, 1500, 3, 70} << 0 << 0;
    // Cells smaller than the pieces: negative ranges.
    QTest::newRow("pieces larger than cells") << 99 << QList<int>{400, 8, 60, 300, 6, 60} << -5 << -5;
}

void TestBoard::scatter()
{
    QFETCH(int, theme);
    QFETCH(QList<int>, values);
    QFETCH(int, jx);
    QFETCH(int, jy);
    // Only the area and piece sizes are set; scatterRange takes the counts as its own arguments.
    BoardGeometry b;
    b.AreaWidth = std::int16_t(values[0]);
    b.PieceWidth = std::int16_t(values[2]);
    b.AreaHeight = std::int16_t(values[3]);
    b.PieceHeight = std::int16_t(values[5]);
    const Scatter j = scatterRange(theme, b, values[1], values[4]);
    QCOMPARE(int(j.jx), jx);
    QCOMPARE(int(j.jy), jy);
}

void TestBoard::placesNeverLeftOrAboveTheArea()
{
    BoardGeometry b;
    b.AreaLeft = 30;
    b.AreaTop = 20;
    b.PieceWidth = 100;
    b.PieceHeight = 100;
    // Cell 0 of 110 pixels: 30 + 5 - 40 = -5 -> left is put back to 30 + 40.
    QCOMPARE(placeOf(0, b, 4, 110, 110, -40, -30), QPoint(70, 50));
    // Cell margin is (110 - 100) / 2 = 5, so jitter 3 and 4 give 30 + 5 + 3 = 38 and 20 + 5 + 4 =
    // 29.
    QCOMPARE(placeOf(0, b, 4, 110, 110, 3, 4), QPoint(38, 29));
    // Place 5 of 4 columns is column 1, row 1.
    QCOMPARE(placeOf(5, b, 4, 110, 110, 0, 0), QPoint(30 + 110 + 5, 20 + 110 + 5));
    // An odd margin halves towards zero: (101 - 100) \ 2 = 0, (99 - 100) \ 2 = 0.
    QCOMPARE(placeOf(1, b, 4, 101, 99, 0, 0), QPoint(30 + 101, 20));
}

void TestBoard::negativeScatterStillDeals()
{
    BoardGeometry b;
    b.AreaWidth = 400;
    b.AreaHeight = 300;
    b.PieceWidth = 60;
    b.PieceHeight = 60;
    seedRandom(3);
    // Cells of 400 / 8 = 50 by 300 / 6 = 50 pixels are smaller than the 60-pixel pieces, so the
    // scatter is negative, yet every position must stay at or above 0.
    const Deal d = dealBoard(99, b, 8, 6, 2);
    QCOMPARE(int(d.pieces.size()), 48);
    for (const DealtPiece& p : d.pieces) {
        QVERIFY(p.pos.x() >= 0);
        QVERIFY(p.pos.y() >= 0);
    }
}

void TestBoard::counterAndScoreText_data()
{
    QTest::addColumn<long>("tries");
    QTest::addColumn<long>("seconds");
    QTest::addColumn<QString>("triesText");
    QTest::addColumn<QString>("score");
    // counterText puts a blank before the number; scoreText writes tries in five digits and then
    // seconds in at least five.
    QTest::newRow("start") << 0L << 0L << " 0" << "0000000000";
    QTest::newRow("7 in 59") << 7L << 59L << " 7" << "0000700059";
    QTest::newRow("34 in 127") << 34L << 127L << " 34" << "0003400127";
    // Seconds beyond five digits widen the score to eleven characters instead of being cut.
    QTest::newRow("six-digit seconds") << 34L << 123456L << " 34" << "00034123456";
}

void TestBoard::counterAndScoreText()
{
    QFETCH(long, tries);
    QFETCH(long, seconds);
    QFETCH(QString, triesText);
    QFETCH(QString, score);
    QCOMPARE(counterText(tries), triesText);
    QCOMPARE(scoreText(tries, seconds), score);
}

void TestBoard::winner_data()
{
    QTest::addColumn<QList<long>>("counts");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("winner");
    QTest::addColumn<bool>("tie");
    // The winner is the first player with the highest count; tie says whether another player
    // shares it.
    QTest::newRow("5 5 2 tie") << QList<long>{5, 5, 2, 0} << 3 << 0 << true;
    QTest::newRow("6 4 2 first wins") << QList<long>{6, 4, 2, 0} << 3 << 0 << false;
    QTest::newRow("2 4 6 last wins") << QList<long>{2, 4, 6, 0} << 3 << 2 << false;
    QTest::newRow("2 6 6 tie") << QList<long>{2, 6, 6, 0} << 3 << 1 << true;
    // Labels of players no longer in the game are ignored.
    QTest::newRow("3 3 after four players") << QList<long>{3, 3, 9, 9} << 2 << 0 << true;
    // With two players the 4 of player 2 is ignored, so player 0 wins alone with 4 against 2.
    QTest::newRow("4 2 after four players") << QList<long>{4, 2, 4, 9} << 2 << 0 << false;
    QTest::newRow("two players equal") << QList<long>{10, 10, 0, 0} << 2 << 0 << true;
}

void TestBoard::winner()
{
    QFETCH(QList<long>, counts);
    QFETCH(int, players);
    QFETCH(int, winner);
    QFETCH(bool, tie);
    // All four labels' counts are passed; players says how many of them count.
    const Outcome o = findWinner({counts[0], counts[1], counts[2], counts[3]}, players);
    QCOMPARE(o.tie, tie);
    QCOMPARE(o.winner, winner);
}

// The real timer of a try's wait: the window's events go on meanwhile, the
// step runs once and not before its time, and a stopped wait never runs.
void TestBoard::realWaitKeepsEventsFlowing()
{
    bool fired = false;
    // This zero-delay timer can only run if the wait lets events through, which the check after
    // the wait confirms.
    QTimer::singleShot(0, [&] { fired = true; });
    TryTimer wait;
    TryTimer stopped;
    int done = 0;
    int stoppedDone = 0;
    double endedAt = 0;
    // gameClock().now() is in seconds, so the wait of 0.05 is 50 ms.
    const double start = gameClock().now();
    wait.start(0.05, [&] {
        ++done;
        endedAt = gameClock().now();
    });
    stopped.start(0.01, [&] { ++stoppedDone; });
    // Stopped before the event loop ever runs, so its step must never fire.
    stopped.stop();
    QVERIFY(wait.isActive());
    QVERIFY(!stopped.isActive());
    // QTRY_COMPARE spins the event loop until done is 1 or its timeout passes.
    QTRY_COMPARE(done, 1);
    QVERIFY(fired);
    QVERIFY(endedAt - start >= 0.05);
    // Another 30 ms of events shows the step runs once and not again.
    QTest::qWait(30);
    QCOMPARE(done, 1);
    QCOMPARE(stoppedDone, 0);
    QVERIFY(!wait.isActive());
}

void TestBoard::soundsOfDraws_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<int>>("sounds");
    using namespace sound;
    QTest::newRow("deal") << "deal" << QList<int>{1, 2} << QList<int>{DealFirst, DealSecond};
    const QList<int> found{PairFoundFirst, PairFoundSecond, PairFoundThird,
                           PairFoundFourth, PairFoundFifth, PairFoundSixth};
    // Draw 0 and draws above 6 have no sound: 0 comes out for them.
    QTest::newRow("found pair") << "found" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 20}
                                << QList<int>{0} + found + QList<int>{0, 0};
    // Misses have three sounds, for draws 1 to 3; draws 0, 4 and 12 give 0.
    QTest::newRow("miss") << "miss" << QList<int>{0, 1, 2, 3, 4, 12}
                          << QList<int>{0, MissFirst, MissSecond, MissThird, 0, 0};
    QTest::newRow("winner") << "winner" << QList<int>{1, 2, 3} << QList<int>{WinnerFirst, WinnerSecond, WinnerThird};
}

void TestBoard::soundsOfDraws()
{
    QFETCH(QString, event);
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, sounds);
    for (int k = 0; k < drawn.size(); ++k) {
        const int d = drawn[k];
        // Any event text other than deal, found or miss goes to winnerSound.
        const int id = event == QLatin1String("deal")    ? dealSound(d)
                       : event == QLatin1String("found") ? foundPairSound(d)
                       : event == QLatin1String("miss")  ? missSound(d)
                                                         : winnerSound(d);
        QCOMPARE(id, sounds[k]);
    }
}

void TestBoard::turnGoesRound()
{
    // nextPlayer wraps back to 0 after the last of the given player count.
    QCOMPARE(nextPlayer(0, 3), std::int16_t(1));
    QCOMPARE(nextPlayer(1, 3), std::int16_t(2));
    QCOMPARE(nextPlayer(2, 3), std::int16_t(0));
    QCOMPARE(nextPlayer(0, 2), std::int16_t(1));
    // After a game of four, a game of two starts over from the first player.
    QCOMPARE(nextPlayer(3, 2), std::int16_t(0));
    // A single player always gets the turn again.
    QCOMPARE(nextPlayer(0, 1), std::int16_t(0));
}

void TestBoard::tags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("isMotif");
    QTest::addColumn<int>("motif");
    QTest::newRow("first") << "1" << true << 1;
    QTest::newRow("last") << "38" << true << 38;
    // A found piece's tag is -1, and blanks around a number are allowed.
    QTest::newRow("found") << "-1" << true << -1;
    QTest::newRow("found with blanks") << " -1 " << true << -1;
    // An empty or non-numeric tag is no motif; its number is then not checked.
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("word") << "abc" << false << 0;
}

void TestBoard::tags()
{
    QFETCH(QString, tag);
    QFETCH(bool, isMotif);
    QFETCH(int, motif);
    int m = 0;
    QCOMPARE(motifOf(tag, m), isMotif);
    if (isMotif)
        QCOMPARE(m, motif);
}

// QTEST_MAIN builds the application object the timers and event loop need; the moc include is
// required for the Q_OBJECT class in this file.
QTEST_MAIN(TestBoard)
#include "test_board.moc"
