// SPDX-License-Identifier: GPL-3.0-or-later
// The board with motion on, played by clicks on a fake clock: a miss's
// display time counts from the full faces, the sounds and counters come as
// without motion, clicks during a motion go to the game, found pairs glow and
// stay marked, and a new deal, a resize or the window's end stop what moves.
// With "Animation" off every change is instant.

#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "mainwindow/Commands.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/PieceMotion.h"
#include "mainwindow/frmQuendo.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"

#include <QLabel>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

// Each sound with the fake time it was played at.
class TimedWaves : public WavePlayer {
public:
    TimedWaves(QStringList& log, const FakeClock& clock) : log(log), clock(clock) { setWavePlayer(this); }
    ~TimedWaves() override { setWavePlayer(nullptr); }
    void PlayWave(int id) override
    {
        log << QString::number(id);
        times.insert(id, clock.t);
    }
    QStringList& log;
    const FakeClock& clock;
    QMap<int, double> times; // the last time of each sound
};

} // namespace

class TestBoardMotion : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void displayTimeFromFullFaces_data();
    void displayTimeFromFullFaces();
    void soundsAndCountersAsWithout_data();
    void soundsAndCountersAsWithout();
    void clicksDuringMotion();
    void foundPairsGlowAndStayMarked_data();
    void foundPairsGlowAndStayMarked();
    void motionEndsCleanly_data();
    void motionEndsCleanly();

private:
    void start(int players, bool animation);
    PieceImage* piece(int i) const { return w->pieceImage(i); }
    QTimer* motionTimer() const { return w->findChild<QTimer*>(QStringLiteral("motionTimer")); }
    // The end of a game is shown by a queued call once the table's event has reached everyone.
    void click(int i)
    {
        QTest::mouseClick(piece(i), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Two face-down pieces of one motif, or of two motifs, as the game has them.
    QPair<int, int> aPair() const;
    QPair<int, int> aMiss() const;
    // Lets the fake time run on and draws the frame of that moment.
    void after(double seconds)
    {
        clock->t += seconds;
        w->motionFrame();
    }

    QStringList log;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<TimedWaves> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
};

void TestBoardMotion::init()
{
    log.clear();
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>(&log);
    waves = std::make_unique<TimedWaves>(log, *clock);
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    setRandomSource({});
    seedRandom(11);
}

void TestBoardMotion::cleanup()
{
    w.reset();
    QVERIFY2(reporter->reports.isEmpty(), "an error was reported");
    setRandomSource({});
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
    dir.reset();
}

void TestBoardMotion::start(int players, bool animation)
{
    resetProgramState();
    w = std::make_unique<frmQuendo>(1024);
    // The window's load seeds from the clock; the same seed deals the same board.
    seedRandom(11);
    useTestGame(dir->path(), players);
    ProgramState& s = program();
    s.Animation = animation;
    s.BoardSize = 0;
    s.SwapWrong = false;
    w->callOuts().highscoreWindow = [](QWidget*, const std::optional<QString>&) {};
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(!w->moving());
    log.clear();
}

QPair<int, int> TestBoardMotion::aPair() const
{
    const Game& g = w->game();
    for (int i = 0; i < g.pieceCount(); ++i)
        for (int j = i + 1; j < g.pieceCount(); ++j)
            if (g.takesClick(i) && g.takesClick(j) && g.piece(i).motif == g.piece(j).motif)
                return {i, j};
    return {-1, -1};
}

QPair<int, int> TestBoardMotion::aMiss() const
{
    const Game& g = w->game();
    for (int i = 0; i < g.pieceCount(); ++i)
        for (int j = i + 1; j < g.pieceCount(); ++j)
            if (g.takesClick(i) && g.takesClick(j) && g.piece(i).motif != g.piece(j).motif)
                return {i, j};
    return {-1, -1};
}

void TestBoardMotion::displayTimeFromFullFaces_data()
{
    QTest::addColumn<bool>("animation");
    QTest::addColumn<bool>("pair");
    QTest::addColumn<double>("gap"); // between the two clicks
    QTest::addColumn<double>("displayTime");
    QTest::addColumn<double>("covered"); // after the second click
    QTest::newRow("off: from the click") << false << false << 0.0 << 1.0 << 1.0;
    QTest::newRow("on: from the full faces") << true << false << 0.0 << 1.0 << 1.0 + motion::Turn;
    QTest::newRow("on: second click while the first turns") << true << false << 0.05 << 1.0 << 1.0 + motion::Turn;
    QTest::newRow("on: second click long after") << true << false << 3.0 << 1.0 << 1.0 + motion::Turn;
    QTest::newRow("on: half a second") << true << false << 0.0 << 0.5 << 0.5 + motion::Turn;
    QTest::newRow("off: a pair leaves") << false << true << 0.0 << 1.0 << 1.0;
    QTest::newRow("on: a pair leaves") << true << true << 0.0 << 2.0 << 2.0 + motion::Turn;
}

// The second piece's face is whole a turn after its click; the miss (or the
// pair that leaves) is then shown for the whole display time.
void TestBoardMotion::displayTimeFromFullFaces()
{
    QFETCH(bool, animation);
    QFETCH(bool, pair);
    QFETCH(double, gap);
    QFETCH(double, displayTime);
    QFETCH(double, covered);
    start(1, animation);
    program().DisplayTime = displayTime;
    const auto p = pair ? aPair() : aMiss();
    click(p.first);
    QCOMPARE(piece(p.first)->motion().turn.has_value(), animation);
    QCOMPARE(w->moving(), animation);
    clock->t += gap;
    const double second = clock->t;
    click(p.second);
    const int id = pair ? 111 : 116;
    QVERIFY(waves->times.contains(id));
    QVERIFY2(std::abs(waves->times[id] - second - covered) < 1e-9,
             qPrintable(QString::number(waves->times[id] - second)));
    if (animation) {
        // Both faces were whole when the wait began, and it covered or faded them then.
        const PieceMotion& m = piece(p.second)->motion();
        QVERIFY(pair ? m.fade.has_value() : m.turn.has_value());
        QCOMPARE(pair ? *m.fade : *m.turn, waves->times[id]);
        QVERIFY(w->moving());
        QVERIFY(motionTimer()->isActive());
    } else {
        // Instant: nothing moves, no frame timer, a removed piece is gone at once.
        QVERIFY(!w->moving());
        QVERIFY(!motionTimer()->isActive());
        QVERIFY(piece(p.first)->motion().none() && piece(p.second)->motion().none());
        QCOMPARE(piece(p.second)->isVisible(), !pair);
    }
}

void TestBoardMotion::soundsAndCountersAsWithout_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("swapWrong");
    QTest::newRow("one player, pairs leave") << 1 << true << false;
    QTest::newRow("one player, pairs stay, swaps") << 1 << false << true;
    QTest::newRow("three players, pairs leave, swaps") << 3 << true << true;
}

// A whole game played the same way with motion off and on: the same sounds
// in the same order, the same counters, scores and player on turn after
// every click; only the waits are longer by the turn.
void TestBoardMotion::soundsAndCountersAsWithout()
{
    QFETCH(int, players);
    QFETCH(bool, removeFound);
    QFETCH(bool, swapWrong);
    std::array<QStringList, 2> seen;
    for (bool animation : {false, true}) {
        start(players, animation);
        program().RemoveFound = removeFound;
        program().SwapWrong = swapWrong;
        dialogs->answers = {MsgResult::No};
        QStringList& out = seen[animation ? 1 : 0];
        const auto counters = [&] {
            QString c =
                QStringLiteral("tries %1 on turn %2 scores").arg(w->game().tries()).arg(w->game().currentPlayer());
            for (int i = 0; i < players; ++i)
                c += QLatin1Char(' ') + w->findChild<QLabel*>(QStringLiteral("lblFound_%1").arg(i))->text();
            return c + QLatin1Char(' ') + w->findChild<QLabel*>(QStringLiteral("lblNumTries"))->text();
        };
        bool miss = true;
        while (w->game().phase() != Phase::Over) {
            const auto p = miss && aMiss().first >= 0 ? aMiss() : aPair();
            miss = !miss;
            for (int i : {p.first, p.second}) {
                log.clear();
                click(i);
                log.removeIf([](const QString& l) { return l.startsWith(QLatin1String("wait")); });
                out << log.join(QLatin1Char(',')) + QLatin1String(" | ") + counters();
            }
            // Some of it still moves; the next try does not wait for it.
            if (animation && w->game().phase() != Phase::Over)
                QVERIFY(w->moving());
        }
        QVERIFY(!w->isVisible()); // "No" to another game
    }
    QCOMPARE(seen[1], seen[0]);
    QVERIFY(seen[0].size() > 10);
}

// Motion never holds a click: the game decides which piece takes one.
void TestBoardMotion::clicksDuringMotion()
{
    start(1, true);
    program().SwapWrong = true;
    program().RemoveFound = true;

    // The second piece while the first still turns.
    const auto miss = aMiss();
    click(miss.first);
    QVERIFY(w->moving());
    click(miss.second);
    QCOMPARE(w->game().tries(), 1);
    QCOMPARE(log.mid(0, 2), (QStringList{"101", "102"}));

    // The miss is covered (the fake wait is over at once) and the pieces swapped:
    // each glides from the other's place once it has turned back.
    const QPoint placeA = piece(miss.first)->place(), placeB = piece(miss.second)->place();
    QCOMPARE(piece(miss.second)->motion().glide.value(), *piece(miss.second)->motion().turn + motion::Turn);
    after(motion::Turn + motion::Glide / 2);
    const QPoint halfway = piece(miss.second)->pos();
    QVERIFY2(halfway != placeA && halfway != placeB, "the piece glides");
    QVERIFY((halfway - (placeA + placeB) / 2).manhattanLength() < (placeA - placeB).manhattanLength() / 3);
    // A click on the gliding piece turns it: the piece that lands there.
    log.clear();
    click(miss.second);
    QCOMPARE(log, QStringList{"101"});
    QCOMPARE(w->game().firstIndex(), miss.second);
    QVERIFY(w->game().piece(miss.second).face == Face::Up);
    after(motion::Glide);
    QCOMPARE(piece(miss.second)->pos(), placeB);
    QCOMPARE(piece(miss.first)->pos(), placeA);

    // A pair leaves: the pieces fade and take no clicks meanwhile.
    const int first = miss.second;
    int second = -1;
    for (int i = 0; i < w->game().pieceCount(); ++i)
        if (i != first && w->game().piece(i).motif == w->game().piece(first).motif)
            second = i;
    click(second);
    QCOMPARE(w->game().groupsFound(), 1);
    QVERIFY(piece(first)->isVisible() && !piece(first)->isEnabled());
    log.clear();
    click(first);
    click(second);
    QVERIFY(log.isEmpty());
    // Once the fade is over the pieces are gone and nothing runs any more.
    after(motion::Fade + motion::Turn);
    QVERIFY(!piece(first)->isVisible() && !piece(second)->isVisible());
    QVERIFY(!w->moving());
    QVERIFY(!motionTimer()->isActive());
}

void TestBoardMotion::foundPairsGlowAndStayMarked_data()
{
    QTest::addColumn<bool>("animation");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

// A pair that stays glows once its faces are whole, then stays with a mark
// that pieces in play do not have; without motion it looks as it always did.
void TestBoardMotion::foundPairsGlowAndStayMarked()
{
    QFETCH(bool, animation);
    start(1, animation);
    program().RemoveFound = false;
    const auto p = aPair();
    click(p.first);
    const double second = clock->t;
    click(p.second);
    QCOMPARE(w->game().groupsFound(), 1);
    for (int i : {p.first, p.second}) {
        QCOMPARE(piece(i)->hasFoundMark(), animation);
        QCOMPARE(piece(i)->motion().moment.has_value(), animation);
        if (animation)
            QCOMPARE(*piece(i)->motion().moment, second + motion::Turn);
    }
    for (int i = 0; i < w->game().pieceCount(); ++i)
        if (i != p.first && i != p.second)
            QVERIFY(!piece(i)->hasFoundMark());
    after(motion::Turn + motion::Moment + 0.01);
    QVERIFY(!w->moving());
    QCOMPARE(piece(p.first)->hasFoundMark(), animation);
    // A resize draws the board again: the mark stays.
    w->resize(1000, 760);
    QCOMPARE(piece(p.second)->hasFoundMark(), animation);
}

void TestBoardMotion::motionEndsCleanly_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("new game") << "new game";
    QTest::newRow("resize") << "resize";
    QTest::newRow("quit") << "quit";
}

// A new deal, a resize or the window's end during a motion: nothing moves on,
// every piece rests at its place as the game has it.
void TestBoardMotion::motionEndsCleanly()
{
    QFETCH(QString, how);
    start(1, true);
    program().SwapWrong = true;
    program().RemoveFound = true;
    const auto miss = aMiss();
    click(miss.first);
    click(miss.second); // covered at once: turning back, a glide to come
    const auto pair = aPair();
    click(pair.first);
    click(pair.second); // removed at once: fading
    QVERIFY(w->moving());
    if (how == QLatin1String("new game")) {
        w->vbeButton_Click(int(Command::NewGame));
        QVERIFY(w->game().idle());
    } else if (how == QLatin1String("resize")) {
        w->resize(1000, 760);
        QCOMPARE(w->game().groupsFound(), 1);
    } else {
        w->close();
        QVERIFY(!w->isVisible());
    }
    QVERIFY(!w->moving());
    QVERIFY(!motionTimer()->isActive());
    if (how == QLatin1String("quit"))
        return;
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        QVERIFY(piece(i)->motion().none());
        QCOMPARE(piece(i)->pos(), piece(i)->place());
        QCOMPARE(piece(i)->isVisible(), w->game().piece(i).face != Face::Removed);
    }
}

QTEST_MAIN(TestBoardMotion)
#include "test_board_motion.moc"
