// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the game alone, without a window: one player with
// every rule, several players with the turn and the scores, the moves that
// are not possible, and a new deal in the middle of a game.

#include "errors/QuendoError.h"
#include "game/Game.h"

#include <QMap>
#include <QTest>

using namespace quendo;

namespace {

// A board of the given motifs, in place order, with a scatter of its own per place.
Deal dealOf(const QList<int>& motifs)
{
    Deal d;
    for (int i = 0; i < motifs.size(); ++i)
        d.pieces.push_back({QPoint(), QString::number(motifs[i]), i % 3 - 1, 1 - i % 2});
    d.pickPos = 4;
    return d;
}

// The pieces still face down, by motif.
QMap<int, QList<int>> downByMotif(const Game& g)
{
    QMap<int, QList<int>> m;
    for (int i = 0; i < g.pieceCount(); ++i)
        if (g.piece(i).face == Face::Down)
            m[g.piece(i).motif] << i;
    return m;
}

// Turns up a pair of the first motif still down and lets every wait end.
Happened findAPair(Game& g, const Rules& r, double now = 0)
{
    const QList<int> pair = downByMotif(g).first();
    g.turnUp(pair[0], r, now);
    Happened h = g.turnUp(pair[1], r, now);
    while (g.waiting())
        h = g.waitOver(r);
    return h;
}

const QList<int> SixPieces = {1, 2, 1, 3, 2, 3};

} // namespace

class TestGame : public QObject {
    Q_OBJECT
private slots:
    void onePlayerGame_data();
    void onePlayerGame();
    void severalPlayers_data();
    void severalPlayers();
    void movesThatAreNotPossible();
    void aNewDealStartsAfresh();
};

void TestGame::onePlayerGame_data()
{
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("swapWrong");
    QTest::newRow("found pairs leave") << true << false;
    QTest::newRow("found pairs stay") << false << false;
    QTest::newRow("leave, misses swap") << true << true;
    QTest::newRow("stay, misses swap") << false << true;
}

void TestGame::onePlayerGame()
{
    QFETCH(bool, removeFound);
    QFETCH(bool, swapWrong);
    const Rules r{1, removeFound, swapWrong};
    Game g;
    g.deal(dealOf(SixPieces), 2, r);
    QCOMPARE(g.pieceCount(), 6);
    QCOMPARE(g.groupCount(), 3);
    QCOMPARE(g.pickPos(), 4);
    QCOMPARE(g.piece(4).offset, QPoint(0, 1));
    QCOMPARE(g.currentPlayer(), 0);
    QVERIFY(g.idle());

    // A miss: the first piece starts the clock, the second shows the miss,
    // nothing takes a click until it is covered again.
    Happened h = g.turnUp(0, r, 100);
    QCOMPARE(h.what, Event::FirstUp);
    QVERIFY(h.clockStarted);
    QVERIFY(!g.idle());
    QVERIFY(!g.takesClick(0));
    QVERIFY(g.takesClick(1));
    h = g.turnUp(1, r, 100.5);
    QCOMPARE(h.what, Event::MissShown);
    QCOMPARE(h.first, 0);
    QCOMPARE(h.second, 1);
    QCOMPARE(g.tries(), 1);
    QVERIFY(g.waiting());
    for (int i = 0; i < 6; ++i)
        QVERIFY(!g.takesClick(i));
    h = g.waitOver(r);
    QCOMPARE(h.what, Event::MissCovered);
    QCOMPARE(h.swapped, swapWrong);
    QCOMPARE(h.previousPlayer, -1);
    QCOMPARE(g.piece(0).face, Face::Down);
    QCOMPARE(g.piece(0).motif, swapWrong ? 2 : 1);
    QCOMPARE(g.piece(1).motif, swapWrong ? 1 : 2);
    QCOMPARE(g.tick(102.4), 2);

    // Three pairs: the last ends the game and stops the clock.
    for (int k = 0; k < 3; ++k) {
        const QList<int> pair = downByMotif(g).first();
        QVERIFY(!g.turnUp(pair[0], r, 110).clockStarted); // started once only
        if (k == 2)
            g.tick(223.6);
        h = g.turnUp(pair[1], r, 110);
        QCOMPARE(h.what, removeFound ? Event::PairShown : Event::PairFound);
        if (removeFound) {
            QCOMPARE(g.piece(pair[0]).face, Face::Up);
            h = g.waitOver(r);
            QCOMPARE(h.what, Event::PairLeaving);
            QCOMPARE(g.piece(pair[0]).face, Face::Removed);
            QCOMPARE(g.groupsFound(), k); // counted after the pause
            h = g.waitOver(r);
            QCOMPARE(h.what, Event::PairFound);
        } else {
            QCOMPARE(g.piece(pair[1]).face, Face::Found);
            QVERIFY(!g.inPlay(pair[1]));
        }
        QCOMPARE(g.groupsFound(), k + 1);
        QCOMPARE(h.gameOver, k == 2);
    }
    QCOMPARE(g.phase(), Phase::Over);
    QVERIFY(g.idle());
    QVERIFY(!g.clockRunning());
    QCOMPARE(g.tick(999), 124); // the clock stopped with the last pair
    for (int i = 0; i < 6; ++i)
        QVERIFY(!g.takesClick(i));
    const GameResult res = g.result(r);
    QCOMPARE(res.tries, 4L);
    QCOMPARE(res.seconds, 124L);
    QCOMPARE(g.score(0), 0); // one player keeps no score of pairs
}

void TestGame::severalPlayers_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QList<int>>("foundBy"); // who finds each of the four pairs, in order
    QTest::addColumn<int>("winner");
    QTest::addColumn<bool>("tie");
    // A miss needs two motifs still down: the last two pairs go to one player.
    QTest::newRow("two players, the second wins") << 2 << QList<int>{1, 0, 1, 1} << 1 << false;
    QTest::newRow("three players, a tie") << 3 << QList<int>{1, 1, 2, 2} << 1 << true;
    QTest::newRow("four players, the first wins") << 4 << QList<int>{1, 0, 0, 0} << 0 << false;
}

// Each deal passes the turn on; a miss passes it, a found pair keeps it.
void TestGame::severalPlayers()
{
    QFETCH(int, players);
    QFETCH(QList<int>, foundBy);
    QFETCH(int, winner);
    QFETCH(bool, tie);
    const Rules r{players, true, false};
    Game g;
    g.deal(dealOf({1, 2, 3, 4, 4, 3, 2, 1}), 2, r);
    QCOMPARE(g.currentPlayer(), 1);
    for (int found : foundBy) {
        while (g.currentPlayer() != found) {
            // A miss by the player on turn passes the turn.
            const auto down = downByMotif(g);
            const int before = g.currentPlayer();
            g.turnUp(down.first()[0], r, 0);
            QVERIFY(!g.turnUp(down.last()[0], r, 0).clockStarted);
            const Happened h = g.waitOver(r);
            QCOMPARE(h.previousPlayer, before);
            QCOMPARE(g.currentPlayer(), (before + 1) % players);
        }
        const int scoreBefore = g.score(found);
        findAPair(g, r);
        QCOMPARE(g.currentPlayer(), found);
        QCOMPARE(g.score(found), scoreBefore + 1);
    }
    QCOMPARE(g.phase(), Phase::Over);
    QVERIFY(!g.clockRunning());
    const GameResult res = g.result(r);
    QCOMPARE(res.outcome.winner, winner);
    QCOMPARE(res.outcome.tie, tie);
    int total = 0;
    for (int p = 0; p < players; ++p)
        total += g.score(p);
    QCOMPARE(total, 4);
}

void TestGame::movesThatAreNotPossible()
{
    const Rules r{1, true, false};
    Game g;
    QCOMPARE(g.waitOver(r).what, Event::None); // nothing dealt yet
    QCOMPARE(g.turnUp(0, r, 0).what, Event::None);
    g.deal(dealOf(SixPieces), 2, r);
    for (int bad : {-1, 6, 75})
        QCOMPARE(g.turnUp(bad, r, 0).what, Event::None);
    QCOMPARE(g.waitOver(r).what, Event::None);
    QVERIFY(g.idle()); // a refused move is no move

    g.turnUp(0, r, 0);
    QCOMPARE(g.turnUp(0, r, 0).what, Event::None); // the piece already up
    QCOMPARE(g.tries(), 0);
    g.turnUp(2, r, 0); // a pair, shown
    QCOMPARE(g.turnUp(1, r, 0).what, Event::None); // during the wait
    g.waitOver(r);
    QCOMPARE(g.turnUp(0, r, 0).what, Event::None); // removed
    QCOMPARE(g.turnUp(1, r, 0).what, Event::None); // still in the pause after it
    g.waitOver(r);
    QCOMPARE(g.turnUp(1, r, 0).what, Event::FirstUp);
    QCOMPARE(g.tries(), 1);
    QCOMPARE(g.groupsFound(), 1);
    QVERIFY_THROWS_EXCEPTION(QuendoError, g.piece(6));
}

void TestGame::aNewDealStartsAfresh()
{
    const Rules r{2, false, true};
    Game g;
    g.deal(dealOf(SixPieces), 2, r);
    QCOMPARE(g.currentPlayer(), 1);
    findAPair(g, r);
    g.turnUp(downByMotif(g).first()[0], r, 0);
    QCOMPARE(g.score(1), 1);
    QVERIFY(!g.idle());

    g.deal(dealOf({5, 5, 6, 6}), 2, r);
    QCOMPARE(g.pieceCount(), 4);
    QCOMPARE(g.groupCount(), 2);
    QCOMPARE(g.tries(), 0);
    QCOMPARE(g.groupsFound(), 0);
    QCOMPARE(g.score(1), 0);
    QCOMPARE(g.phase(), Phase::Ready);
    QVERIFY(g.idle());
    QCOMPARE(g.currentPlayer(), 0); // passed on from the second player
    for (int i = 0; i < 4; ++i)
        QVERIFY(g.takesClick(i) && g.piece(i).face == Face::Down);

    // A deal whose tags are no motifs is refused whole.
    Deal broken = dealOf({7, 7});
    broken.pieces[1].tag = QStringLiteral("x");
    QVERIFY_THROWS_EXCEPTION(QuendoError, g.deal(broken, 2, r));
    QCOMPARE(g.pieceCount(), 4);
}

QTEST_MAIN(TestGame)
#include "test_game.moc"
