// SPDX-License-Identifier: GPL-3.0-or-later
// The computer in the main window on a fake clock: two computers play a game
// to its end through the window's own path, a person's clicks and keys wait
// on the computer's turn, the commands stop it cleanly, and the panel and
// screen readers tell who plays.

#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/Commands.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quendo;
using namespace quendo::test;

class TestComputerWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void twoComputersPlayToTheEnd_data();
    void twoComputersPlayToTheEnd();
    void peoplesClicksAndKeysWait();
    void commandsStopIt_data();
    void commandsStopIt();
    void panelAndScreenReaderTellWhoPlays();
    void aComputerAloneEntersNoHighscore();

private:
    // A window of people on the 12-piece board; the seats given play as computers from the next deal.
    void start(int players);
    // The seat the next deal hands the turn to.
    int nextOnTurn() const { return (w->game().currentPlayer() + 1) % program().NumPlayers; }
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }
    QString description() const
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.get());
        return a ? a->text(QAccessible::Description) : QString();
    }

    QStringList log;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<LoggingWaves> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
    int highscoreShown = 0;
};

void TestComputerWindow::init()
{
    log.clear();
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>(&log);
    waves = std::make_unique<LoggingWaves>(log);
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    highscoreShown = 0;
    setRandomSource({});
    seedRandom(5);
}

void TestComputerWindow::cleanup()
{
    w.reset();
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
    dir.reset();
}

void TestComputerWindow::start(int players)
{
    resetProgramState();
    w = std::make_unique<frmQuendo>(1024);
    useTestGame(dir->path(), players);
    ProgramState& s = program();
    s.BoardSize = 0;
    s.DisplayTime = 2; // the waits of a try, apart from the computer's second
    w->callOuts().highscoreWindow = [this](QWidget*, const std::optional<QString>&) { ++highscoreShown; };
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(!w->table().picking());
    log.clear();
}

void TestComputerWindow::twoComputersPlayToTheEnd_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("swapWrong");
    QTest::newRow("hard and easy") << 3 << 1 << true << false;
    QTest::newRow("medium and medium, pairs stay, misses swap") << 2 << 2 << false << true;
}

// The new game starts them; the game plays itself with the sounds, waits
// and counters of any game, and ends with the winner and the question.
void TestComputerWindow::twoComputersPlayToTheEnd()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, removeFound);
    QFETCH(bool, swapWrong);
    start(2);
    ProgramState& s = program();
    s.Computer = {std::int16_t(first), std::int16_t(second), 0, 0};
    s.RemoveFound = removeFound;
    s.SwapWrong = swapWrong;
    s.LangFiles[1] = QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang/english.lng");
    s.LangIndex = 1;
    QSignalSpy spoken(w->findChild<Announcer*>(QStringLiteral("announcer")), &Announcer::spoken);
    w->vbeButton_Click(int(Command::NewGame));
    // The end of the game is shown once the table has told everyone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

    QVERIFY2(reporter->reports.isEmpty(), qPrintable(reporter->reports.value(0).procedure));
    QCOMPARE(w->game().phase(), Phase::Over);
    QCOMPARE(w->game().score(0) + w->game().score(1), 6);
    QVERIFY(!w->table().picking());
    // A second before every pick, the display time after every second piece.
    const int tries = w->game().tries();
    QCOMPARE(log.count(QStringLiteral("wait 1")), 2 * tries);
    QCOMPARE(log.count(QStringLiteral("wait 2")), removeFound ? 6 + (tries - 6) : tries - 6);
    QCOMPARE(log.count(QStringLiteral("101")), tries); // each pick sounds as a person's click
    QCOMPARE(log.count(QStringLiteral("102")), tries);
    QCOMPARE(dialogs->messages.size(), 2);
    const GameResult result = w->game().result(Rules{2, removeFound, swapWrong});
    if (result.outcome.tie)
        QCOMPARE(dialogs->messages.at(0).text, GetLang(text::Tie));
    else
        QVERIFY(dialogs->messages.at(0).text.startsWith(s.PlayerNames[std::size_t(result.outcome.winner)]));
    QCOMPARE(dialogs->messages.at(1).text, GetLang(text::PlayAgain));
    QCOMPARE(highscoreShown, 0);
    QVERIFY(!w->isVisible()); // answered No
    // A screen reader hears each pick as a person's: one notification with the card and its motif.
    QStringList picks;
    for (const QList<QVariant>& said : spoken)
        if (said.value(0).toString().startsWith(QStringLiteral("Row ")))
            picks << said.value(0).toString();
    QCOMPARE(picks.size(), 2 * tries);
    QVERIFY2(picks.first().contains(QStringLiteral(", face up, picture ")), qPrintable(picks.first()));
    QVERIFY(spoken.last().value(0).toString().contains(QStringLiteral("Game over.")));
}

// On the computer's turn a click and the board's keys do nothing; the
// computer's pick still comes, and then the person plays again.
void TestComputerWindow::peoplesClicksAndKeysWait()
{
    start(2);
    ProgramState& s = program();
    s.Computer[std::size_t(nextOnTurn())] = 3;
    bool checked = false;
    clock->during = [&] {
        // The computer's first second: the board is its own.
        QVERIFY(w->table().onTurnPicksItself());
        QVERIFY(w->table().picking());
        QTest::mouseClick(piece(0), Qt::LeftButton);
        w->boardMove(int(BoardMove::Right));
        w->boardTurn();
        w->boardTurn();
        QCOMPARE(w->game().tries(), 0);
        QCOMPARE(w->game().phase(), Phase::Ready);
        QCOMPARE(w->game().piece(0).face, Face::Down);
        checked = true;
    };
    w->vbeButton_Click(int(Command::NewGame));
    QVERIFY(checked);
    QVERIFY(reporter->reports.isEmpty());
    // It played until a miss passed the turn to the person, who plays now.
    QVERIFY(w->game().tries() >= 1);
    QVERIFY(!w->table().onTurnPicksItself());
    QVERIFY(!w->table().picking());
    int down = -1;
    for (int i = 0; i < w->game().pieceCount() && down < 0; ++i)
        if (w->game().takesClick(i))
            down = i;
    const int before = w->game().tries();
    QTest::mouseClick(piece(down), Qt::LeftButton);
    QCOMPARE(w->game().piece(down).face, Face::Up);
    QCOMPARE(w->game().tries(), before);
}

void TestComputerWindow::commandsStopIt_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("closes");
    QTest::newRow("new game") << int(Command::NewGame) << false;
    QTest::newRow("options") << int(Command::Options) << false;
    QTest::newRow("themes") << int(Command::Themes) << false;
    QTest::newRow("quit") << int(Command::Quit) << true;
}

// A command during the computer's second: its pick never comes; a new deal
// hands the turn to the person, quitting ends the window.
void TestComputerWindow::commandsStopIt()
{
    QFETCH(int, command);
    QFETCH(bool, closes);
    start(2);
    ProgramState& s = program();
    s.Computer[std::size_t(nextOnTurn())] = 2;
    bool optionsShown = false;
    w->callOuts().optionsDialog = [&](QWidget*) { optionsShown = true; };
    w->callOuts().themeChooser = [](QWidget*) {};
    dialogs->answers = {MsgResult::Yes};
    int triesAtCommand = -1;
    clock->during = [&] {
        QVERIFY(w->table().picking());
        triesAtCommand = w->game().tries();
        w->vbeButton_Click(command);
    };
    w->vbeButton_Click(int(Command::NewGame));
    QCOMPARE(triesAtCommand, 0);
    QVERIFY(reporter->reports.isEmpty());
    QVERIFY(!w->table().picking());
    QCOMPARE(w->game().tries(), 0);
    QVERIFY(w->game().idle());
    for (int i = 0; i < w->game().pieceCount(); ++i)
        QCOMPARE(w->game().piece(i).face, Face::Down);
    QCOMPARE(optionsShown, command == int(Command::Options));
    if (closes) {
        QVERIFY(!w->isVisible());
        return;
    }
    // The new deal passed the turn to the person.
    QVERIFY(!w->table().onTurnPicksItself());
    QCOMPARE(log.count(QStringLiteral("wait 1")), 1); // the one second that was cut short
}

void TestComputerWindow::panelAndScreenReaderTellWhoPlays()
{
    start(3);
    ProgramState& s = program();
    const int computer = nextOnTurn();
    s.Computer[std::size_t(computer)] = 3;
    s.Computer[3] = 1; // a fourth seat without a player shows nothing
    QString toldOnTurn;
    clock->during = [&] { toldOnTurn = description(); };
    w->vbeButton_Click(int(Command::NewGame));
    QVERIFY(reporter->reports.isEmpty());
    for (int i = 0; i < 4; ++i) {
        auto* mark = w->findChild<QLabel*>(QStringLiteral("imgComputer_%1").arg(i));
        QVERIFY(mark);
        QCOMPARE(mark->isVisible(), i == computer);
        if (i == computer) {
            // After the name, which no longer reaches under it.
            auto* name = w->findChild<QLabel*>(QStringLiteral("lblName_%1").arg(i));
            QVERIFY(!mark->pixmap().isNull());
            QVERIFY(name->geometry().right() < mark->geometry().left());
            QCOMPARE(mark->geometry().center().y(), name->geometry().center().y());
        }
    }
    QCOMPARE(toldOnTurn,
             s.PlayerNames[std::size_t(computer)] + QStringLiteral(", ") + GetLang(text::ComputerHardOnTurn));
    // People are told as before.
    QVERIFY(!w->table().onTurnPicksItself());
    QCOMPARE(description(),
             GetLang(text::OnTurn) + QLatin1Char(' ') + s.PlayerNames[std::size_t(w->game().currentPlayer())]);
}

// One computer alone plays a demonstration: the question to play again, no highscore.
void TestComputerWindow::aComputerAloneEntersNoHighscore()
{
    start(1);
    program().Computer[0] = 3;
    w->vbeButton_Click(int(Command::NewGame));
    // The end of the game is shown once the table has told everyone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QVERIFY(reporter->reports.isEmpty());
    QCOMPARE(w->game().phase(), Phase::Over);
    QCOMPARE(highscoreShown, 0);
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.at(0).text, GetLang(text::PlayAgain));
}

QTEST_MAIN(TestComputerWindow)
#include "test_computer_window.moc"
