// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on a Table without a window: a person seat driven by the test,
// computers at each strength, one to four seats, found pairs kept and
// removed, misses swapped or not, the moves the table refuses, a new deal
// and a stop in the middle of a wait. The clock is the test's own: its
// timers end only when the test lets time pass.

#include "game/GameClock.h"
#include "game/RandomNumber.h"
#include "table/Seat.h"
#include "table/Table.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTest>
#include <algorithm>

using namespace quendo;

namespace {

// Time passes only through advance() or runAll(): the earliest timer due ends first.
class ManualClock : public GameClock {
public:
    ManualClock() { setGameClock(this); }
    ~ManualClock() override { setGameClock(nullptr); }
    double now() override { return t; }
    std::unique_ptr<WaitTimer> newTimer() override { return std::make_unique<Timer>(*this); }

    // Lets time pass until nothing waits (or a limit of steps): true when nothing waits.
    bool runAll(int steps = 10000)
    {
        while (steps-- > 0) {
            Timer* next = nullptr;
            for (Timer* x : timers)
                if (x->active && (!next || x->end < next->end))
                    next = x;
            if (!next)
                return true;
            t = std::max(t, next->end);
            next->active = false;
            auto done = std::move(next->done);
            done();
        }
        return false;
    }
    bool anyActive() const
    {
        return std::any_of(timers.begin(), timers.end(), [](const Timer* x) { return x->active; });
    }

    double t = 1000;
    QList<double> started; // the length of every wait started, in order

private:
    struct Timer : WaitTimer {
        explicit Timer(ManualClock& c) : clock(c) { clock.timers << this; }
        ~Timer() override { clock.timers.removeAll(this); }
        void start(double seconds, std::function<void()> d) override
        {
            clock.started << seconds;
            end = clock.t + seconds;
            done = std::move(d);
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        ManualClock& clock;
        double end = 0;
        bool active = false;
        std::function<void()> done;
    };
    QList<Timer*> timers;
};

// A board of the given motifs, in place order.
Deal dealOf(const QList<int>& motifs)
{
    Deal d;
    for (int i = 0; i < motifs.size(); ++i)
        d.pieces.push_back({QPoint(), QString::number(motifs[i]), 0, 0});
    return d;
}

// Six pairs, no two of a pair side by side.
const QList<int> TwelvePieces = {1, 2, 3, 4, 5, 6, 2, 1, 4, 3, 6, 5};

QString kindName(TableEvent::Kind k)
{
    switch (k) {
    case TableEvent::Kind::Dealt: return QStringLiteral("dealt");
    case TableEvent::Kind::PieceTurned: return QStringLiteral("turned");
    case TableEvent::Kind::PairShown: return QStringLiteral("pair shown");
    case TableEvent::Kind::PairLeaving: return QStringLiteral("pair leaving");
    case TableEvent::Kind::PairFound: return QStringLiteral("pair found");
    case TableEvent::Kind::MissShown: return QStringLiteral("miss shown");
    case TableEvent::Kind::MissCovered: return QStringLiteral("miss covered");
    case TableEvent::Kind::TurnPassed: return QStringLiteral("turn passed");
    case TableEvent::Kind::ClockSecond: return QStringLiteral("second");
    case TableEvent::Kind::GameOver: return QStringLiteral("game over");
    }
    return {};
}

// What observers hear, in order, as text; each event with the clock's time.
struct Recorder {
    explicit Recorder(Table& t, ManualClock& c) : clock(c)
    {
        QObject::connect(&t, &Table::happened, [this](const TableEvent& e) {
            events << e;
            times << clock.t;
            QString s = kindName(e.kind);
            if (e.kind == TableEvent::Kind::PieceTurned)
                s += QStringLiteral(" %1 by %2").arg(e.piece).arg(e.seat);
            else if (e.kind == TableEvent::Kind::TurnPassed)
                s += QStringLiteral(" %1 to %2").arg(e.previous).arg(e.seat);
            else if (e.kind == TableEvent::Kind::PairFound)
                s += QStringLiteral(" by %1").arg(e.seat);
            log << s;
            if (onEvent)
                onEvent(e);
        });
    }
    int count(TableEvent::Kind k) const
    {
        return int(std::count_if(events.begin(), events.end(), [k](const TableEvent& e) { return e.kind == k; }));
    }
    ManualClock& clock;
    QList<TableEvent> events;
    QList<double> times;
    QStringList log;
    std::function<void(const TableEvent&)> onEvent;
};

std::vector<std::unique_ptr<Seat>> seatsOf(const QList<int>& strengths)
{
    std::vector<std::unique_ptr<Seat>> seats;
    for (int s : strengths)
        if (s == 0)
            seats.push_back(std::make_unique<PersonSeat>());
        else
            seats.push_back(std::make_unique<ComputerSeat>(strengthFrom(s)));
    return seats;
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

// A face-down piece.
int aDownPiece(const Game& g)
{
    for (int i = 0; i < g.pieceCount(); ++i)
        if (g.piece(i).face == Face::Down)
            return i;
    return -1;
}

// Two face-down pieces of different motifs.
std::pair<int, int> aMiss(const Game& g)
{
    const auto m = downByMotif(g);
    return {m.first().first(), std::next(m.begin()).value().first()};
}

} // namespace

class TestTable : public QObject {
    Q_OBJECT
private slots:
    void init() { seedRandom(7); }
    void linksNeitherGuiNorWidgets();
    void onePersonPlaysAGame_data();
    void onePersonPlaysAGame();
    void computersPlayWholeGames_data();
    void computersPlayWholeGames();
    void aPersonBesideTheComputer();
    void refusedMoves_data();
    void refusedMoves();
    void aNewDealDuringAWait();
    void aStopDuringAWaitEndsCleanly();
    void aGameDealtElsewhere();
    void untilTheNextClick_data();
    void untilTheNextClick();
    void aComputersMissKeepsItsTimeUntilClick();
    void twoPeopleEachKeepTheirOwnPace();
};

void TestTable::linksNeitherGuiNorWidgets()
{
    // The table is the game without a screen: nothing of Qt's drawing is loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps to look at");
    const QByteArray loaded = maps.readAll();
    QVERIFY(loaded.contains("libQt6Core"));
    QVERIFY(!loaded.contains("libQt6Gui"));
    QVERIFY(!loaded.contains("libQt6Widgets"));
}

void TestTable::onePersonPlaysAGame_data()
{
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("swapWrong");
    QTest::newRow("found pairs leave") << true << false;
    QTest::newRow("found pairs stay") << false << false;
    QTest::newRow("leave, misses swap") << true << true;
    QTest::newRow("stay, misses swap") << false << true;
}

void TestTable::onePersonPlaysAGame()
{
    QFETCH(bool, removeFound);
    QFETCH(bool, swapWrong);
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    table.setSeats(seatsOf({0}));
    table.setPace(Pace{2.0, 0.1, 1.0, 1.0});
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{1, removeFound, swapWrong});
    table.play();
    QCOMPARE(rec.log, QStringList{QStringLiteral("dealt")});
    QVERIFY(!clock.anyActive()); // a person's seat: nothing is timed until a move

    // A miss: the view's showing of the second piece takes half a second more,
    // so the display time counts from its end.
    rec.onEvent = [&](const TableEvent& e) {
        if (e.kind == TableEvent::Kind::MissShown || e.kind == TableEvent::Kind::PairShown)
            table.showingTakes(0.5);
    };
    const auto [a, b] = aMiss(table.game());
    const int motifA = table.game().piece(a).motif;
    rec.log.clear();
    QCOMPARE(table.moveHere(a), Refusal::None);
    QVERIFY(table.clockTicking());
    QCOMPARE(table.move(0, b), Refusal::None);
    QVERIFY(table.waiting());
    QCOMPARE(clock.started.last(), 2.5);
    QVERIFY(clock.runAll());
    QCOMPARE(rec.log,
             QStringList({QStringLiteral("turned %1 by 0").arg(a), QStringLiteral("turned %1 by 0").arg(b),
                          QStringLiteral("miss shown"), QStringLiteral("miss covered")}));
    QCOMPARE(rec.times.last() - rec.times.first(), 2.5);
    QCOMPARE(rec.events.last().happened.swapped, swapWrong);
    QCOMPARE(table.game().piece(b).motif == motifA, swapWrong);
    // The one-player clock counts from the first piece.
    rec.log.clear();
    table.clockTick();
    QCOMPARE(rec.log, QStringList{QStringLiteral("second")});
    QCOMPARE(rec.events.last().seconds, 2);

    // Every pair, in turn: the last ends the game with its result.
    while (table.game().phase() != Phase::Over) {
        const QList<int> pair = downByMotif(table.game()).first();
        rec.log.clear();
        QCOMPARE(table.moveHere(pair[0]), Refusal::None);
        QCOMPARE(table.moveHere(pair[1]), Refusal::None);
        QVERIFY(clock.runAll());
        QStringList expected{QStringLiteral("turned %1 by 0").arg(pair[0]),
                             QStringLiteral("turned %1 by 0").arg(pair[1])};
        if (removeFound)
            expected << QStringLiteral("pair shown") << QStringLiteral("pair leaving");
        expected << QStringLiteral("pair found by 0");
        if (table.game().phase() == Phase::Over)
            expected << QStringLiteral("game over");
        QCOMPARE(rec.log, expected);
        QCOMPARE(table.game().piece(pair[0]).face, removeFound ? Face::Removed : Face::Found);
    }
    QCOMPARE(rec.events.last().result.tries, 7L);
    QVERIFY(!table.clockTicking());
    QVERIFY(!table.waiting());
    QCOMPARE(table.moveHere(0), Refusal::NoGame);
    // The pause of a leaving pair is the table's own.
    if (removeFound)
        QVERIFY(clock.started.contains(0.1));
}

void TestTable::computersPlayWholeGames_data()
{
    QTest::addColumn<QList<int>>("seats");
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("swapWrong");
    QTest::newRow("easy alone") << QList<int>{1} << true << false;
    QTest::newRow("medium alone, found pairs stay") << QList<int>{2} << false << false;
    QTest::newRow("hard alone, misses swap") << QList<int>{3} << true << true;
    QTest::newRow("two: easy, hard") << QList<int>{1, 3} << false << true;
    QTest::newRow("three: hard, medium, easy") << QList<int>{3, 2, 1} << true << false;
    QTest::newRow("four of every strength") << QList<int>{1, 2, 3, 2} << true << true;
}

void TestTable::computersPlayWholeGames()
{
    QFETCH(QList<int>, seats);
    QFETCH(bool, removeFound);
    QFETCH(bool, swapWrong);
    const int players = int(seats.size());
    auto play = [&](QStringList& log) {
        ManualClock clock;
        Table table;
        Recorder rec(table, clock);
        table.setSeats(seatsOf(seats));
        table.setPace(Pace{1.0, 0.1, 1.0, 1.0});
        table.deal(dealOf(TwelvePieces), 2, 4, Rules{players, removeFound, swapWrong});
        const int first = table.seatOnTurn();
        QCOMPARE(first, players > 1 ? 1 : 0); // the deal passes the turn on
        QVERIFY(!table.picking()); // not before the board is shown
        table.play();
        QVERIFY(table.picking());
        QVERIFY(clock.runAll());
        QCOMPARE(table.game().phase(), Phase::Over);
        QCOMPARE(rec.count(TableEvent::Kind::GameOver), 1);
        QCOMPARE(rec.count(TableEvent::Kind::PairFound), 6);
        QCOMPARE(rec.count(TableEvent::Kind::PieceTurned), 2 * table.game().tries());
        int scores = 0;
        for (int p = 0; p < players; ++p)
            scores += table.game().score(p);
        QCOMPARE(scores, players > 1 ? 6 : 0);
        // Every pick by the seat on turn, a second after the last thing that
        // happened; the turn passes in order on every miss.
        int onTurn = first;
        for (int i = 1; i < rec.events.size(); ++i) {
            const TableEvent& e = rec.events[i];
            if (e.kind == TableEvent::Kind::PieceTurned) {
                QCOMPARE(e.seat, onTurn);
                QVERIFY(rec.times[i] - rec.times[i - 1] >= 1.0);
            } else if (e.kind == TableEvent::Kind::TurnPassed) {
                QCOMPARE(e.previous, onTurn);
                onTurn = (onTurn + 1) % players;
                QCOMPARE(e.seat, onTurn);
            }
        }
        QCOMPARE(rec.count(TableEvent::Kind::TurnPassed), players > 1 ? rec.count(TableEvent::Kind::MissShown) : 0);
        QVERIFY(!table.clockTicking());
        log = rec.log;
    };
    QStringList once, again;
    seedRandom(11);
    play(once);
    seedRandom(11);
    play(again);
    // A game of computers replays exactly from the same draws.
    QCOMPARE(again, once);
}

void TestTable::aPersonBesideTheComputer()
{
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    table.setSeats(seatsOf({0, 3}));
    table.setPace(Pace{1.0, 0.1, 1.0, 1.0});
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{2, true, false});
    table.play();
    int guard = 0;
    while (table.game().phase() != Phase::Over && guard++ < 500) {
        if (table.seatOnTurn() == 1) {
            // The computer's turn: the person here waits, the computer picks.
            QVERIFY(table.onTurnElsewhere());
            QCOMPARE(table.moveHere(aDownPiece(table.game())), Refusal::NotOnTurn);
            QVERIFY(table.picking() || table.waiting());
            clock.runAll(1);
            continue;
        }
        QVERIFY(table.onTurnHere());
        QVERIFY(!table.picking());
        // The person misses once each turn while there is more than a pair left, then finds one.
        const auto down = downByMotif(table.game());
        if (down.size() > 1 && table.game().tries() % 3 == 0) {
            const auto [a, b] = aMiss(table.game());
            QCOMPARE(table.moveHere(a), Refusal::None);
            QCOMPARE(table.moveHere(b), Refusal::None);
        } else {
            QCOMPARE(table.move(0, down.first()[0]), Refusal::None);
            QCOMPARE(table.move(0, down.first()[1]), Refusal::None);
        }
        clock.runAll(1);
        while (table.waiting())
            clock.runAll(1);
    }
    QCOMPARE(table.game().phase(), Phase::Over);
    QCOMPARE(table.game().score(0) + table.game().score(1), 6);
    QVERIFY(table.anyPlayedElsewhere());
    for (const TableEvent& e : rec.events)
        if (e.kind == TableEvent::Kind::PieceTurned)
            QVERIFY(e.seat == 0 || e.seat == 1);
}

void TestTable::refusedMoves_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("refusal");
    QTest::newRow("before a deal") << "none dealt" << int(Refusal::NoGame);
    QTest::newRow("another seat's move") << "other seat" << int(Refusal::NotOnTurn);
    QTest::newRow("a computer's seat on turn") << "computer on turn" << int(Refusal::NotOnTurn);
    QTest::newRow("during a miss's wait") << "miss shown" << int(Refusal::Waiting);
    QTest::newRow("during a pair's wait") << "pair shown" << int(Refusal::Waiting);
    QTest::newRow("the try's first piece again") << "first up" << int(Refusal::AlreadyUp);
    QTest::newRow("a found piece") << "found" << int(Refusal::Gone);
    QTest::newRow("a removed piece") << "removed" << int(Refusal::Gone);
    QTest::newRow("no such piece") << "outside" << int(Refusal::NoSuchPiece);
    QTest::newRow("after the game") << "over" << int(Refusal::NoGame);
}

void TestTable::refusedMoves()
{
    QFETCH(QString, situation);
    QFETCH(int, refusal);
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    const bool computer = situation == QLatin1String("computer on turn");
    table.setSeats(seatsOf({0, computer ? 2 : 0}));
    table.setPace(Pace{1.0, 0.1, 1.0, 1.0});
    const bool remove = situation != QLatin1String("found");
    int seat = 0, piece = 0;
    if (situation != QLatin1String("none dealt")) {
        table.deal(dealOf(TwelvePieces), 2, 4, Rules{2, remove, false});
        table.play();
        const int on = table.seatOnTurn();
        seat = on;
        const auto down = downByMotif(table.game());
        const QList<int> pair = down.first();
        const auto [a, b] = aMiss(table.game());
        if (computer) {
            if (on == 0) { // a miss passes the turn to the computer
                table.move(0, a);
                table.move(0, b);
                clock.runAll(1);
            }
            seat = 0;
            piece = aDownPiece(table.game());
        } else if (situation == QLatin1String("other seat")) {
            seat = 1 - on;
            piece = a;
        } else if (situation == QLatin1String("miss shown")) {
            table.move(on, a);
            table.move(on, b);
            piece = aDownPiece(table.game());
        } else if (situation == QLatin1String("pair shown")) {
            table.move(on, pair[0]);
            table.move(on, pair[1]);
            piece = a == pair[0] ? b : a;
        } else if (situation == QLatin1String("first up")) {
            table.move(on, a);
            piece = a;
        } else if (situation == QLatin1String("found") || situation == QLatin1String("removed")) {
            table.move(on, pair[0]);
            table.move(on, pair[1]);
            clock.runAll();
            piece = pair[1];
        } else if (situation == QLatin1String("outside")) {
            piece = table.game().pieceCount();
        } else if (situation == QLatin1String("over")) {
            while (table.game().phase() != Phase::Over) {
                const QList<int> p = downByMotif(table.game()).first();
                table.move(table.seatOnTurn(), p[0]);
                table.move(table.seatOnTurn(), p[1]);
                clock.runAll();
            }
            seat = table.seatOnTurn();
        }
    }
    if (!computer && situation != QLatin1String("other seat") && situation != QLatin1String("none dealt"))
        seat = table.seatOnTurn();
    const QStringList before = rec.log;
    const int tries = table.game().tries();
    const Face face = piece < table.game().pieceCount() ? table.game().piece(piece).face : Face::Down;
    QCOMPARE(int(table.check(seat, piece)), refusal);
    if (computer)
        QCOMPARE(int(table.moveHere(piece)), refusal);
    QCOMPARE(int(table.move(seat, piece)), refusal);
    // A refused move changes nothing and is not heard.
    QCOMPARE(rec.log, before);
    QCOMPARE(table.game().tries(), tries);
    if (piece < table.game().pieceCount())
        QCOMPARE(table.game().piece(piece).face, face);
}

void TestTable::aNewDealDuringAWait()
{
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    table.setSeats(seatsOf({0}));
    table.setPace(Pace{1.0, 0.1, 1.0, 1.0});
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{1, true, false});
    const auto [a, b] = aMiss(table.game());
    table.moveHere(a);
    table.moveHere(b);
    QVERIFY(table.waiting());
    QVERIFY(table.clockTicking());
    table.deal(dealOf({1, 1, 2, 2}), 2, 2, Rules{1, true, false});
    table.play();
    // The old try is simply gone: its wait never ends, the new game starts afresh.
    QVERIFY(!table.waiting());
    QVERIFY(!table.clockTicking());
    QVERIFY(clock.runAll());
    QCOMPARE(rec.count(TableEvent::Kind::MissCovered), 0);
    QCOMPARE(table.game().tries(), 0);
    QCOMPARE(table.game().pieceCount(), 4);
    QCOMPARE(table.moveHere(0), Refusal::None);
    QCOMPARE(table.moveHere(1), Refusal::None);
    QVERIFY(clock.runAll());
    QCOMPARE(rec.log.last(), QStringLiteral("pair found by 0"));
}

void TestTable::aStopDuringAWaitEndsCleanly()
{
    ManualClock clock;
    {
        Table table;
        Recorder rec(table, clock);
        table.setSeats(seatsOf({2, 0}));
        table.setPace(Pace{1.0, 0.1, 1.0, 1.0});
        table.deal(dealOf(TwelvePieces), 2, 4, Rules{2, true, true});
        table.play();
        // Until a wait runs: the computer's try or the person's.
        while (!table.waiting()) {
            if (table.onTurnHere()) {
                const auto [a, b] = aMiss(table.game());
                table.moveHere(a);
                table.moveHere(b);
            } else {
                QVERIFY(!clock.runAll(1));
            }
        }
        const int heard = int(rec.log.size());
        table.stop();
        QVERIFY(!table.waiting() && !table.picking() && !table.clockTicking());
        QVERIFY(!clock.anyActive());
        QVERIFY(clock.runAll());
        QCOMPARE(rec.log.size(), heard);
        // Nothing is timed again after a stop, not even by a move.
        QCOMPARE(table.moveHere(0), Refusal::Waiting);
        QVERIFY(!clock.anyActive());
    }
    // The table is gone with its timers.
    QVERIFY(clock.runAll());
}

// A guest's table: its person's moves go out as requests, and every move is
// played only when the dealer reveals it, after this table's own wait.
void TestTable::aGameDealtElsewhere()
{
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    std::vector<std::unique_ptr<Seat>> seats;
    seats.push_back(std::make_unique<PersonSeat>());
    seats.push_back(std::make_unique<ElsewhereSeat>());
    table.setSeats(std::move(seats));
    table.setPace(Pace{1.0, 0.1, 1.0, 1.0});
    QList<QPair<int, int>> requests;
    table.setForward([&](int seat, int piece) { requests << qMakePair(seat, piece); }, 0.05);
    // The faces are unknown here: every place alike until revealed.
    table.deal(dealOf(QList<int>(12, 1)), 2, 4, Rules{2, true, false}, 0);
    table.play();
    QCOMPARE(table.seatOnTurn(), 0);

    QCOMPARE(table.moveHere(3), Refusal::Requested);
    QCOMPARE(requests, (QList<QPair<int, int>>{{0, 3}}));
    QCOMPARE(table.game().piece(3).face, Face::Down);
    // One request at a time; a seat of another home is moved only by reveals.
    QCOMPARE(table.moveHere(4), Refusal::Waiting);
    QCOMPARE(table.move(1, 4), Refusal::NotOnTurn);
    // Unanswered, the request may be made again.
    QTest::qWait(120);
    QCOMPARE(table.moveHere(3), Refusal::Requested);
    QCOMPARE(requests.size(), 2);

    QCOMPARE(table.reveal(0, 3, 5), Refusal::None);
    QCOMPARE(table.game().piece(3).motif, 5);
    QCOMPARE(table.reveal(0, 4, 6), Refusal::None);
    QVERIFY(table.waiting());
    // The dealer's next move came during this table's wait: it follows the wait.
    QCOMPARE(table.reveal(1, 7, 2), Refusal::None);
    QCOMPARE(table.game().piece(7).face, Face::Down);
    clock.runAll(1);
    QCOMPARE(rec.log.mid(1),
             (QStringList{"turned 3 by 0", "turned 4 by 0", "miss shown", "miss covered", "turn passed 0 to 1",
                          "turned 7 by 1"}));
    QCOMPARE(table.game().piece(7).motif, 2);
    // A reveal for the seat not on turn, or of a face already up, does not fit.
    QCOMPARE(table.reveal(0, 8, 2), Refusal::NotOnTurn);
    QCOMPARE(table.reveal(1, 7, 2), Refusal::AlreadyUp);
    // Paused: reveals wait, moves are refused; going on plays them in order,
    // each after the wait the one before started.
    table.setPaused(true);
    QCOMPARE(table.reveal(1, 8, 2), Refusal::None);
    QCOMPARE(table.reveal(1, 9, 4), Refusal::None);
    QCOMPARE(table.moveHere(10), Refusal::NotOnTurn);
    QCOMPARE(table.game().piece(8).face, Face::Down);
    table.setPaused(false);
    QCOMPARE(table.game().piece(8).face, Face::Up);
    QCOMPARE(rec.log.last(), QStringLiteral("pair shown"));
    QCOMPARE(table.game().piece(9).face, Face::Down);
    QVERIFY(clock.runAll());
    QCOMPARE(table.game().score(1), 1);
    QCOMPARE(rec.log.last(), QStringLiteral("turned 9 by 1"));
    QCOMPARE(table.game().piece(9).motif, 4);
}

void TestTable::untilTheNextClick_data()
{
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("byKey"); // the view's key (goOn) instead of a click on a piece
    QTest::newRow("a miss, clicked on") << true << false;
    QTest::newRow("a miss, a key") << true << true;
    QTest::newRow("found pairs stay, clicked on") << false << false;
}

// A miss and a pair shown to the person stay up however long the clock runs;
// the next click covers the miss (or lets the pair leave) and turns nothing.
void TestTable::untilTheNextClick()
{
    QFETCH(bool, removeFound);
    QFETCH(bool, byKey);
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    table.setSeats(seatsOf({0, 0}));
    Pace pace{2.0, 0.1, 1.0, 1.0};
    pace.untilClick = true;
    table.setPace(pace);
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{2, removeFound, false});
    table.play();
    rec.onEvent = [&](const TableEvent& e) {
        if (e.kind == TableEvent::Kind::MissShown)
            table.showingTakes(0.2); // the faces turn over for 0.2 s
    };
    const int onTurn = table.seatOnTurn();
    const auto [a, b] = aMiss(table.game());
    QCOMPARE(table.moveHere(a), Refusal::None);
    QCOMPARE(table.moveHere(b), Refusal::None);
    QVERIFY(table.waitsForClick());
    QVERIFY(table.waiting());
    QVERIFY(!clock.anyActive()); // nothing timed: only the person ends it
    // A double click's second press while the faces still turn covers nothing.
    QVERIFY(!table.goOn());
    clock.t += 10;
    QVERIFY(clock.runAll());
    QCOMPARE(table.game().piece(a).face, Face::Up);
    QCOMPARE(table.game().piece(b).face, Face::Up);
    QCOMPARE(rec.log.last(), QStringLiteral("miss shown"));

    const int other = aDownPiece(table.game());
    rec.log.clear();
    if (byKey)
        QVERIFY(table.goOn());
    else
        QCOMPARE(table.moveHere(other), Refusal::Waiting);
    QCOMPARE(rec.log,
             QStringList(
                 {QStringLiteral("miss covered"), QStringLiteral("turn passed %1 to %2").arg(onTurn).arg(1 - onTurn)}));
    QCOMPARE(table.game().piece(other).face, Face::Down);
    QCOMPARE(table.game().piece(a).face, Face::Down);
    QVERIFY(!table.waitsForClick());
    QVERIFY(!table.goOn()); // nothing waits: a key does nothing

    // A pair: it leaves on the next click, then counts after its pause.
    const QList<int> pair = downByMotif(table.game()).first();
    rec.log.clear();
    QCOMPARE(table.moveHere(pair[0]), Refusal::None);
    QCOMPARE(table.moveHere(pair[1]), Refusal::None);
    QCOMPARE(table.waitsForClick(), removeFound);
    clock.t += 10;
    QVERIFY(clock.runAll());
    if (removeFound) {
        QCOMPARE(rec.log.last(), QStringLiteral("pair shown"));
        QCOMPARE(table.moveHere(aDownPiece(table.game())), Refusal::Waiting);
        QVERIFY(clock.runAll());
        QCOMPARE(rec.log.mid(3),
                 QStringList({QStringLiteral("pair leaving"), QStringLiteral("pair found by %1").arg(1 - onTurn)}));
    } else {
        QCOMPARE(rec.log.last(), QStringLiteral("pair found by %1").arg(1 - onTurn));
    }
    QCOMPARE(rec.count(TableEvent::Kind::PieceTurned), 4);
    // A new deal forgets a wait for a click.
    const auto [c, d] = aMiss(table.game());
    QCOMPARE(table.moveHere(c), Refusal::None);
    QCOMPARE(table.moveHere(d), Refusal::None);
    QVERIFY(table.waitsForClick());
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{2, removeFound, false});
    QVERIFY(!table.waitsForClick());
    QVERIFY(!table.waiting());
}

// Beside a person who goes on by a click, the computer's misses are timed as always.
void TestTable::aComputersMissKeepsItsTimeUntilClick()
{
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    table.setSeats(seatsOf({0, 1}));
    Pace pace{3.0, 0.1, 1.0, 1.0};
    pace.untilClick = true;
    table.setPace(pace);
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{2, true, false});
    QCOMPARE(table.seatOnTurn(), 1); // the computer first
    table.play();
    while (rec.count(TableEvent::Kind::MissShown) == 0)
        QVERIFY(!clock.runAll(1));
    QCOMPARE(rec.events.last().seat, 1);
    QVERIFY(table.waiting());
    QVERIFY(!table.waitsForClick());
    QCOMPARE(clock.started.last(), 3.0);
    QVERIFY(!clock.runAll(1)); // covered after its time; the person is on turn
    QCOMPARE(table.seatOnTurn(), 0);
    const auto [a, b] = aMiss(table.game());
    QCOMPARE(table.moveHere(a), Refusal::None);
    QCOMPARE(table.moveHere(b), Refusal::None);
    QVERIFY(table.waitsForClick());
    QVERIFY(!clock.anyActive());
}

// Two people at one screen with settings of their own: Anna's misses stay up
// her 4 s, Ben's wait for his click; seats without their own keep the table's.
void TestTable::twoPeopleEachKeepTheirOwnPace()
{
    ManualClock clock;
    Table table;
    Recorder rec(table, clock);
    table.setSeats(seatsOf({0, 0, 0}));
    Pace pace{2.0, 0.1, 1.0, 1.0};
    pace.own[0] = Pace::Own{4.0, false};
    pace.own[1] = Pace::Own{1.0, true};
    table.setPace(pace);
    table.deal(dealOf(TwelvePieces), 2, 4, Rules{3, true, false});
    table.play();
    QList<double> waits; // what each seat's miss waited, in turn
    QList<int> seats;
    for (int round = 0; round < 3; ++round) {
        const int seat = table.seatOnTurn();
        seats << seat;
        const auto [a, b] = aMiss(table.game());
        clock.started.clear();
        QCOMPARE(table.moveHere(a), Refusal::None);
        QCOMPARE(table.moveHere(b), Refusal::None);
        if (table.waitsForClick()) {
            waits << -1;
            QVERIFY(table.goOn());
        } else {
            waits << clock.started.value(0, -2);
            QVERIFY(clock.runAll());
        }
    }
    // The deal passes the turn on: Ben (1) first, then Cleo (2), then Anna (0).
    QCOMPARE(seats, (QList<int>{1, 2, 0}));
    QCOMPARE(waits, (QList<double>{-1, 2.0, 4.0}));
}

QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"
