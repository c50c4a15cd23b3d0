// SPDX-License-Identifier: GPL-3.0-or-later
// Where the arrow keys take the keyboard's piece on a fixed scattered board of
// 4 x 3 places: along the rows and columns, to the next row or column, around
// the edges, over removed pieces, and to the nearest piece left.

#include "mainwindow/BoardMoves.h"

#include <QSet>
#include <QTest>

using namespace quendo;

// Registering BoardMove as a metatype lets it serve as a column type for QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(quendo::BoardMove)

namespace {

// Cells of 100 x 100 from (0, 0); every centre strays up to 20 from its cell's middle,
// so a piece of the next row (5) stands higher than some of the first (1, 3) stand low.
const std::vector<QPointF> Centres = {
    {62, 32},  {135, 70},  {255, 45},  {330, 60},  // row 1
    {40, 165}, {168, 130}, {242, 162}, {365, 136}, // row 2
    {70, 240}, {138, 268}, {260, 255}, {345, 230}, // row 3
};
// The grid's cells match the ones the centres are scattered over, so (168, 130) falls in column 1,
// row 1, just as (40, 165) falls in column 0, row 1.
const BoardGrid Grid{QPointF(0, 0), QSizeF(100, 100)};

// Builds one spot per centre in index order, so indices in the tests are indices into Centres; the
// flag is false only for indices in closed.
std::vector<BoardSpot> spots(const QSet<int>& closed)
{
    std::vector<BoardSpot> s;
    for (std::size_t i = 0; i < Centres.size(); ++i)
        s.push_back({Centres[i], !closed.contains(int(i))});
    return s;
}

} // namespace

class TestBoardMoves : public QObject {
    Q_OBJECT
private slots:
    void moves_data();
    void moves();
    void nearest_data();
    void nearest();
    void walkingRightVisitsEveryOpenPieceOnce();
};

// In these rows a from of -1 means no piece is held yet, and a to of -1 means no open piece is
// left.
void TestBoardMoves::moves_data()
{
    QTest::addColumn<QSet<int>>("closed");
    QTest::addColumn<int>("from");
    QTest::addColumn<BoardMove>("move");
    QTest::addColumn<int>("to");
    const QSet<int> none;
    QTest::newRow("right along the row") << none << 0 << BoardMove::Right << 1;
    QTest::newRow("right past the row's end: next row") << none << 3 << BoardMove::Right << 4;
    QTest::newRow("right at the last piece wraps") << none << 11 << BoardMove::Right << 0;
    QTest::newRow("left along the row") << none << 2 << BoardMove::Left << 1;
    QTest::newRow("left at the row's start: row above") << none << 4 << BoardMove::Left << 3;
    QTest::newRow("left at the first piece wraps") << none << 0 << BoardMove::Left << 11;
    QTest::newRow("down the column") << none << 1 << BoardMove::Down << 5;
    // Piece 8 is the bottom of column 0, so Down goes on to the top of column 1, which is piece 1.
    QTest::newRow("down past the column's end: next column") << none << 8 << BoardMove::Down << 1;
    QTest::newRow("down at the last piece wraps") << none << 11 << BoardMove::Down << 0;
    QTest::newRow("up the column") << none << 9 << BoardMove::Up << 5;
    QTest::newRow("up at the column's top: column before") << none << 1 << BoardMove::Up << 8;
    QTest::newRow("up at the first piece wraps") << none << 0 << BoardMove::Up << 11;
    QTest::newRow("home") << none << 6 << BoardMove::First << 0;
    QTest::newRow("end") << none << 6 << BoardMove::Last << 11;
    // Piece 5's centre (y 130) stands above piece 4's (y 165), but both lie in grid row 1 (100 to
    // 199), so Right from 4 stays in that row.
    QTest::newRow("a piece higher than its row's others stays in its row") << none << 4 << BoardMove::Right << 5;
    QTest::newRow("right over a removed piece") << QSet<int>{1} << 0 << BoardMove::Right << 2;
    QTest::newRow("right over two removed pieces") << QSet<int>{5, 6} << 4 << BoardMove::Right << 7;
    QTest::newRow("right from a removed piece") << QSet<int>{5, 6} << 5 << BoardMove::Right << 7;
    // Pieces 3 and 7 end rows 0 and 1, so Left from 8 passes both and lands on 6.
    QTest::newRow("left over a removed row end") << QSet<int>{3, 7} << 8 << BoardMove::Left << 6;
    // Column 1 holds only pieces 1, 5 and 9; with all three closed, Down from 8 skips that column
    // to 2, the top of column 2.
    QTest::newRow("down over an emptied column") << QSet<int>{1, 5, 9} << 8 << BoardMove::Down << 2;
    QTest::newRow("up over an emptied column") << QSet<int>{1, 5, 9} << 2 << BoardMove::Up << 8;
    QTest::newRow("wrap skips the removed first piece") << QSet<int>{0} << 11 << BoardMove::Right << 1;
    QTest::newRow("home skips removed pieces") << QSet<int>{0, 1} << 6 << BoardMove::First << 2;
    QTest::newRow("end skips removed pieces") << QSet<int>{11, 10} << 0 << BoardMove::Last << 9;
    const QSet<int> allButSix{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    QTest::newRow("the one piece left stays") << allButSix << 6 << BoardMove::Left << 6;
    // The start need not be open: the only open piece is the answer for any move.
    QTest::newRow("from a removed piece to the one left") << allButSix << 0 << BoardMove::Down << 6;
    QTest::newRow("nothing open") << QSet<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 3 << BoardMove::Right
                                  << -1;
    QTest::newRow("no piece yet: home") << none << -1 << BoardMove::First << 0;
    // Index 40 lies past the 12 spots, yet Right gives the same 0 as the wrap from the last piece.
    QTest::newRow("a place beyond the board moves to the wrap") << none << 40 << BoardMove::Right << 0;
}

void TestBoardMoves::moves()
{
    QFETCH(QSet<int>, closed);
    QFETCH(int, from);
    QFETCH(BoardMove, move);
    QFETCH(int, to);
    QCOMPARE(pieceAfterMove(spots(closed), Grid, from, move), to);
}

void TestBoardMoves::nearest_data()
{
    QTest::addColumn<QSet<int>>("closed");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("an open piece keeps its place") << QSet<int>{} << 5 << 5;
    // From (168, 130), piece 6 lies about 81 away (74 across, 32 down), while piece 2 lies about
    // 122 away and piece 4 about 133.
    QTest::newRow("a removed pair: the nearest centre") << QSet<int>{1, 5} << 5 << 6;
    // From (62, 32), piece 1 lies about 82 away, and piece 4 about 135.
    QTest::newRow("a removed corner") << QSet<int>{0, 7} << 0 << 1;
    // Piece 0, at (62, 32), has the centre nearest (0, 0).
    QTest::newRow("no place yet: nearest the top left") << QSet<int>{} << -1 << 0;
    QTest::newRow("nothing open") << QSet<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 4 << -1;
}

void TestBoardMoves::nearest()
{
    QFETCH(QSet<int>, closed);
    QFETCH(int, from);
    QFETCH(int, to);
    QCOMPARE(nearestOpenPiece(spots(closed), from), to);
}

// With 2 and 9 closed, 10 pieces stay open, so 10 steps in any direction must visit each open
// piece once and come back to 0.
void TestBoardMoves::walkingRightVisitsEveryOpenPieceOnce()
{
    for (const BoardMove move : {BoardMove::Right, BoardMove::Left, BoardMove::Down, BoardMove::Up}) {
        const auto s = spots({2, 9});
        QList<int> seen;
        int at = 0;
        for (int k = 0; k < 10; ++k) {
            at = pieceAfterMove(s, Grid, at, move);
            seen << at;
        }
        // Ending on the start piece shows the cycle is exactly 10 steps long, not shorter.
        QCOMPARE(seen.last(), 0);
        QCOMPARE(QSet<int>(seen.begin(), seen.end()).size(), 10);
        QVERIFY(!seen.contains(2) && !seen.contains(9));
    }
}

// The moves are pure functions of spots and grid, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestBoardMoves)
#include "test_board_moves.moc"
