// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player without a window: what its memory recalls after what
// was shown and the tries that passed, the picks that follow from it, that
// it never looks at a face-down motif, and whole games through the game.

#include "game/ComputerPlayer.h"
#include "game/Game.h"
#include "game/PairKind.h"
#include "game/RandomNumber.h"

#include <QTest>
#include <deque>
#include <map>
#include <set>

using namespace quendo;

namespace {

Deal dealOf(const QList<int>& motifs)
{
    Deal d;
    for (int m : motifs)
        d.pieces.push_back({QPoint(), QString::number(m), 0, 0});
    return d;
}

// A 4 x 3 board: motif m on pieces m - 1 and m + 5.
const QList<int> TwelvePieces = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};

// Draws in the order given, then `rest` for ever.
std::function<double()> draws(std::deque<double> first, double rest = 0.0)
{
    return [first, rest]() mutable {
        if (first.empty())
            return rest;
        const double d = first.front();
        first.pop_front();
        return d;
    };
}

// The real board, except that every face-down piece has another motif
// underneath. A player who never looks underneath cannot tell the two apart.
class ScrambledTable final : public Tabletop {
public:
    explicit ScrambledTable(const Game& g) : m_game(g)
    {
        std::vector<int> down;
        for (int i = 0; i < g.pieceCount(); ++i) {
            m_pieces.push_back(g.piece(i));
            if (g.piece(i).face == Face::Down)
                down.push_back(i);
        }
        // Moved on and renumbered: every one differs, and the pairs among them too.
        for (std::size_t k = 0; k < down.size(); ++k)
            m_pieces[static_cast<std::size_t>(down[k])].motif = g.piece(down[(k + 1) % down.size()]).motif + 100;
    }
    int pieceCount() const override { return m_game.pieceCount(); }
    bool takesClick(int index) const override { return m_game.takesClick(index); }
    const Piece& piece(int index) const override { return m_pieces.at(static_cast<std::size_t>(index)); }
    bool changedAny() const
    {
        for (int i = 0; i < pieceCount(); ++i)
            if (m_pieces[static_cast<std::size_t>(i)].motif != m_game.piece(i).motif)
                return true;
        return false;
    }

private:
    const Game& m_game;
    std::vector<Piece> m_pieces;
};

// Plays a game of the given seats to the end; every pick also goes to a copy
// of its player on a scrambled table, which must choose the same piece.
int playChecked(const std::vector<Strength>& seats, const QList<int>& motifs, int columns, bool swap,
                std::uint32_t seed, int* scrambledChecks = nullptr)
{
    const Rules rules{static_cast<int>(seats.size()), true, swap};
    Game g;
    g.deal(dealOf(motifs), 2, rules);
    Computers c;
    std::array<Strength, kMaxPlayers> all{};
    std::copy(seats.begin(), seats.end(), all.begin());
    c.deal(all, rules.players, columns, seed);
    int picks = 0;
    while (g.phase() != Phase::Over && picks < 5000) {
        ComputerPlayer* p = c.at(g.currentPlayer());
        if (!p)
            return -1;
        ComputerPlayer twin = *p;
        const ScrambledTable scrambled(g);
        const int index = p->pick(GameTabletop(g), g.tries());
        if (scrambled.changedAny() && scrambledChecks) {
            ++*scrambledChecks;
            if (twin.pick(scrambled, g.tries()) != index)
                return -2;
        }
        Happened h = g.turnUp(index, rules, 0);
        if (h.what == Event::None)
            return -3;
        c.seen(g, h);
        while (g.waiting())
            c.seen(g, g.waitOver(rules));
        ++picks;
    }
    return g.phase() == Phase::Over ? g.tries() : -4;
}

} // namespace

class TestComputer : public QObject {
    Q_OBJECT
private slots:
    void strengthOfAStoredValue_data();
    void strengthOfAStoredValue();
    void recallAfterTriesPassed_data();
    void recallAfterTriesPassed();
    void picks_data();
    void picks();
    void followsASwapOrNot_data();
    void followsASwapOrNot();
    void neverLooksAtAFaceDownMotif_data();
    void neverLooksAtAFaceDownMotif();
    void everyStrengthFinishesEveryBoard_data();
    void everyStrengthFinishesEveryBoard();
    void sameSeedSameGame();
    void twoComputersFinishEveryKind_data();
    void twoComputersFinishEveryKind();
};

void TestComputer::strengthOfAStoredValue_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("strength");
    QTest::newRow("person") << 0 << int(Strength::Person);
    QTest::newRow("easy") << 1 << int(Strength::Easy);
    QTest::newRow("medium") << 2 << int(Strength::Medium);
    QTest::newRow("hard") << 3 << int(Strength::Hard);
    QTest::newRow("above") << 4 << int(Strength::Person);
    QTest::newRow("negative") << -1 << int(Strength::Person);
    QTest::newRow("far off") << 32767 << int(Strength::Person);
}

void TestComputer::strengthOfAStoredValue()
{
    QFETCH(int, stored);
    QFETCH(int, strength);
    QCOMPARE(int(strengthFrom(stored)), strength);
}

// What was shown (piece 0, motif 1, at try `seenAt`), the tries now and the
// board, one fixed draw: sure, near or gone.
void TestComputer::recallAfterTriesPassed_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("triesAgo");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("recall");
    const int Sure = int(Recall::Sure), Near = int(Recall::Near), Gone = int(Recall::Gone);
    const int Easy = int(Strength::Easy), Medium = int(Strength::Medium), Hard = int(Strength::Hard);
    // Hard remembers nearly everything, even long ago on the largest board.
    QTest::newRow("hard, just seen") << Hard << 30 << 0 << 0.99 << Sure;
    QTest::newRow("hard, 40 tries ago, 72 pieces") << Hard << 72 << 40 << 0.80 << Sure;
    QTest::newRow("hard, 40 tries ago, unlucky") << Hard << 72 << 40 << 0.90 << Near;
    // Medium holds the last dozen tries, fading.
    QTest::newRow("medium, 5 ago") << Medium << 30 << 5 << 0.70 << Sure;
    QTest::newRow("medium, 40 ago") << Medium << 30 << 40 << 0.50 << Near;
    QTest::newRow("medium, 40 ago, worse draw") << Medium << 30 << 40 << 0.95 << Gone;
    // Easy forgets within ten tries or so, faster on a larger board.
    QTest::newRow("easy, just seen") << Easy << 30 << 0 << 0.60 << Sure;
    QTest::newRow("easy, 3 ago, 12 pieces") << Easy << 12 << 3 << 0.60 << Sure;
    QTest::newRow("easy, 3 ago, 72 pieces") << Easy << 72 << 3 << 0.60 << Near;
    QTest::newRow("easy, 10 ago") << Easy << 30 << 10 << 0.30 << Near;
    QTest::newRow("easy, 10 ago, worse draw") << Easy << 30 << 10 << 0.80 << Gone;
    // A small draw: recall only weakens with time and board size.
    QTest::newRow("easy, 40 ago") << Easy << 30 << 40 << 0.10 << Near;
}

void TestComputer::recallAfterTriesPassed()
{
    QFETCH(int, strength);
    QFETCH(int, pieces);
    QFETCH(int, triesAgo);
    QFETCH(double, draw);
    QFETCH(int, recall);
    QList<int> motifs;
    for (int m = 1; m <= pieces / 2; ++m)
        motifs << m << m;
    Game g;
    g.deal(dealOf(motifs), 2, Rules{});
    ComputerPlayer c(memoryModel(Strength(strength)), 6, 1);
    c.setRandomSource(draws({draw}));
    c.saw(0, 1, 10);
    c.saw(5, 3, 10); // seen, but found since: it takes no part
    c.saw(7, 4, 10); // seen and still face down
    g.turnUp(4, Rules{}, 0);
    g.turnUp(5, Rules{}, 0); // a pair, left face up
    const auto recalled = c.recall(GameTabletop(g), 10 + triesAgo);
    // The pieces it saw that are still face down, in order; never one it did not see.
    QCOMPARE(recalled.size(), std::size_t(2));
    QCOMPARE(recalled[0].index, 0);
    QCOMPARE(recalled[0].motif, 1);
    QCOMPARE(int(recalled[0].how), recall);
    QCOMPARE(recalled[1].index, 7);
    QCOMPARE(int(recalled[1].how), int(Recall::Sure)); // the later draws are 0
}

// The picks of a hard player on the 4 x 3 board (motif m on m - 1 and m + 5),
// with what it saw and the draws it makes.
void TestComputer::picks_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<QList<int>>("seen"); // pieces it saw, at try 0
    QTest::addColumn<int>("firstUp"); // a piece already up in this try, -1 for none
    QTest::addColumn<QList<double>>("drawList");
    QTest::addColumn<QList<int>>("expected"); // the pieces it may pick
    const int Hard = int(Strength::Hard), Easy = int(Strength::Easy);
    QTest::newRow("a known pair is taken")
        << Hard << QList<int>{2, 4, 8} << -1 << QList<double>{0, 0, 0} << QList<int>{2};
    QTest::newRow("then its partner") << Hard << QList<int>{2, 4, 8} << 2 << QList<double>{0, 0, 0} << QList<int>{8};
    QTest::newRow("a first piece's known partner")
        << Hard << QList<int>{1, 4} << 10 << QList<double>{0, 0} << QList<int>{4};
    // Recall fails but the place is roughly known: a piece next to piece 4
    // (row 1, column 0 of four columns): 0, 1, 5, 8, 9.
    QTest::newRow("a half-remembered partner: next to it")
        << int(Strength::Medium) << QList<int>{4} << 10 << QList<double>{0.96, 0.0} << QList<int>{0, 1, 5, 8, 9};
    // Nothing known: a piece it has never seen (not 0, 1, 3).
    QTest::newRow("nothing known: an unseen piece")
        << Hard << QList<int>{0, 1, 3} << -1 << QList<double>{0, 0, 0, 0.0} << QList<int>{2};
    QTest::newRow("nothing known: another unseen piece")
        << Hard << QList<int>{0, 1, 3} << -1 << QList<double>{0, 0, 0, 0.99} << QList<int>{11};
    // Easy knows the pair and still picks at random (the fourth draw is the blunder).
    QTest::newRow("easy blunders") << Easy << QList<int>{2, 8} << -1 << QList<double>{0, 0, 0.1, 0.99}
                                   << QList<int>{11};
    QTest::newRow("easy takes the pair") << Easy << QList<int>{2, 8} << -1 << QList<double>{0, 0, 0.5} << QList<int>{2};
}

void TestComputer::picks()
{
    QFETCH(int, strength);
    QFETCH(QList<int>, seen);
    QFETCH(int, firstUp);
    QFETCH(QList<double>, drawList);
    QFETCH(QList<int>, expected);
    Game g;
    g.deal(dealOf(TwelvePieces), 2, Rules{});
    ComputerPlayer c(memoryModel(Strength(strength)), 4, 1);
    for (int i : seen)
        c.saw(i, TwelvePieces[i], 0);
    std::deque<double> d(drawList.begin(), drawList.end());
    c.setRandomSource(draws(d));
    if (firstUp >= 0) {
        // Its own first pick began the try: the pair it planned, or a piece it turned.
        if (firstUp == 2) {
            QCOMPARE(c.pick(GameTabletop(g), 0), 2);
            c.setRandomSource(draws({}));
        }
        g.turnUp(firstUp, Rules{}, 0);
        c.saw(firstUp, TwelvePieces[firstUp], 0);
    }
    const int picked = c.pick(GameTabletop(g), 0);
    QVERIFY2(expected.contains(picked), qPrintable(QString::number(picked)));
    QVERIFY(g.takesClick(picked));
}

void TestComputer::followsASwapOrNot_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("picked");
    QTest::newRow("follows the swap") << 0.5 << 7;
    QTest::newRow("misses it: goes where the motif was") << 0.999 << 6;
}

// Pieces 6 and 7 (motifs 1 and 2) were a miss and swapped: motif 1 now lies on 7.
// Piece 0 shows motif 1: its partner is where memory says.
void TestComputer::followsASwapOrNot()
{
    QFETCH(double, draw);
    QFETCH(int, picked);
    const Rules swaps{1, true, true};
    Game g;
    g.deal(dealOf(TwelvePieces), 2, swaps);
    ComputerPlayer c(memoryModel(Strength::Hard), 4, 1);
    c.saw(6, 1, 0);
    c.saw(7, 2, 0);
    c.setRandomSource(draws({draw}));
    c.swapped(6, 7);
    g.turnUp(0, swaps, 0);
    c.saw(0, 1, 1);
    c.setRandomSource(draws({}));
    QCOMPARE(c.pick(GameTabletop(g), 1), picked);
}

void TestComputer::neverLooksAtAFaceDownMotif_data()
{
    QTest::addColumn<bool>("swap");
    QTest::newRow("misses stay") << false;
    QTest::newRow("misses swap") << true;
}

// Whole games of hard against easy; before every pick the motifs of all
// face-down pieces are changed on a twin's table, and the twin picks alike.
void TestComputer::neverLooksAtAFaceDownMotif()
{
    QFETCH(bool, swap);
    QList<int> thirty;
    for (int m = 1; m <= 15; ++m)
        thirty << m;
    for (int m = 15; m >= 1; --m)
        thirty << m;
    int checks = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const int tries =
            playChecked({Strength::Hard, Strength::Easy, Strength::Medium}, thirty, 6, swap, seed, &checks);
        QVERIFY2(tries > 0, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(tries)));
    }
    QVERIFY(checks > 500);
}

void TestComputer::everyStrengthFinishesEveryBoard_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("columns");
    for (int s = 1; s <= 3; ++s)
        for (const auto& [pieces, columns] : {std::pair{12, 4}, std::pair{30, 6}, std::pair{72, 9}})
            QTest::addRow("strength %d, %d pieces", s, pieces) << s << pieces << columns;
}

void TestComputer::everyStrengthFinishesEveryBoard()
{
    QFETCH(int, strength);
    QFETCH(int, pieces);
    QFETCH(int, columns);
    QList<int> motifs;
    for (int m = 1; m <= pieces / 2; ++m)
        motifs << m << (pieces / 2 + 1 - m);
    for (bool swap : {false, true}) {
        const int tries = playChecked({Strength(strength)}, motifs, columns, swap, 7);
        QVERIFY2(tries >= pieces / 2, qPrintable(QString::number(tries)));
    }
}

void TestComputer::sameSeedSameGame()
{
    QList<int> motifs;
    for (int m = 1; m <= 10; ++m)
        motifs << m << (11 - m);
    const int a = playChecked({Strength::Medium, Strength::Easy}, motifs, 5, true, 3);
    QVERIFY(a > 0);
    QCOMPARE(playChecked({Strength::Medium, Strength::Easy}, motifs, 5, true, 3), a);
}

namespace {

// Every motif still on the board lies on one card of each side of the kind.
QString sidesWrong(const Game& g, PairKind kind)
{
    std::map<int, std::multiset<Side>> byMotif;
    for (int i = 0; i < g.pieceCount(); ++i)
        if (g.piece(i).face != Face::Removed)
            byMotif[g.piece(i).motif].insert(g.piece(i).side);
    const auto sides = pairSides(kind);
    const std::multiset<Side> want(sides.begin(), sides.end());
    for (const auto& [motif, have] : byMotif)
        if (have != want)
            return QStringLiteral("motif %1 has %2 cards of other sides").arg(motif).arg(have.size());
    return {};
}

} // namespace

void TestComputer::twoComputersFinishEveryKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("swap");
    for (int k = 0; k < kPairKinds; ++k)
        for (const auto& [cols, rows] : {std::pair{4, 3}, std::pair{6, 5}})
            for (bool swap : {false, true})
                QTest::addRow("kind %d, %d pieces%s", k, cols * rows, swap ? ", swap" : "") << k << cols << rows << swap;
}

void TestComputer::twoComputersFinishEveryKind()
{
    QFETCH(int, kind);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(bool, swap);
    const PairKind k = pairKindFrom(kind);
    const Rules rules{2, true, swap, k};
    BoardGeometry b;
    b.AreaWidth = static_cast<std::int16_t>(100 * cols);
    b.AreaHeight = static_cast<std::int16_t>(100 * rows);
    b.PieceWidth = b.PieceHeight = 80;
    Game g;
    g.deal(dealBoard(1, b, cols, rows, 2), 2, rules);
    QCOMPARE(g.pieceCount(), cols * rows);
    QCOMPARE(sidesWrong(g, k), QString());

    Computers c;
    c.deal({Strength::Hard, Strength::Easy, Strength::Person, Strength::Person}, 2, cols, 11);
    // The game's own time, moved on by the pace a window would give each pick and wait.
    double now = 100;
    int picks = 0;
    while (g.phase() != Phase::Over && picks < 5000) {
        ComputerPlayer* p = c.at(g.currentPlayer());
        QVERIFY(p);
        const int index = p->pick(GameTabletop(g), g.tries());
        now += 1.0;
        const Happened h = g.turnUp(index, rules, now);
        QVERIFY(h.what != Event::None);
        c.seen(g, h);
        if (h.second >= 0 && g.piece(h.first).motif == g.piece(h.second).motif && k != PairKind::Pictures)
            QVERIFY(g.piece(h.first).side != g.piece(h.second).side);
        while (g.waiting()) {
            now += 0.5;
            c.seen(g, g.waitOver(rules));
        }
        QCOMPARE(sidesWrong(g, k), QString());
        ++picks;
    }
    QCOMPARE(g.phase(), Phase::Over);
    QCOMPARE(g.groupsFound(), cols * rows / 2);
    QCOMPARE(g.score(0) + g.score(1), cols * rows / 2);
}

QTEST_GUILESS_MAIN(TestComputer)
#include "test_computer.moc"
