// SPDX-License-Identifier: GPL-3.0-or-later
// Games at one's own pace through the main window on a fake clock: a player
// plays whole games with the clock hidden and every pair waiting for a key;
// each game's end is kept in their history with its figures, every third
// good game in a row offers the next board size (not when suggestions are
// off), and a game left before its end is kept as left.

#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "players/History.h"
#include "players/PlayerList.h"
#include "progress/ChartModule.h"
#include "progress/ProgressModels.h"
#include "progress/frmProgress.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {
QString langFolder() { return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"); }
} // namespace

class TestPaceWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gamesAtOnesOwnPaceAreKept();
    void aGameLeftIsKeptAsLeft();
    void aNewPlayerIsOfferedAGentleStart_data();
    void aNewPlayerIsOfferedAGentleStart();

private:
    // `before` runs once the window is made, before it shows.
    void start(const std::function<void()>& before = {});
    // Plays the board to its end without a miss; each pair goes on by a key.
    void playPerfectly();
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }
    QString historyFile() const { return players::historyFile(players::playerKey(QStringLiteral("Ada"))); }
    int messagesTitled(int title) const
    {
        int n = 0;
        for (const auto& m : dialogs->messages)
            n += m.title == GetLang(title);
        return n;
    }
    int suggestions() const { return messagesTitled(text::SuggestTitle); }

    QTemporaryDir dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<RecordingWavePlayer> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
    int highscores = 0;
};

void TestPaceWindow::init()
{
    clock = std::make_unique<FakeClock>();
    waves = std::make_unique<RecordingWavePlayer>();
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    setRandomSource({});
    seedRandom(3);
    QFile::remove(historyFile());
    QFile::remove(players::playersFile());
    highscores = 0;
}

void TestPaceWindow::cleanup()
{
    w.reset();
    QVERIFY2(reporter->reports.isEmpty(), "an error was reported");
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
}

void TestPaceWindow::start(const std::function<void()>& before)
{
    resetProgramState();
    ProgramState& s = program();
    const QStringList files = {"deutsch.lng", "english.lng", "", "italiano.lng", "", "spanish.lng", "french.lng"};
    for (int i = 0; i < files.size(); ++i)
        if (!files[i].isEmpty())
            s.LangFiles[std::size_t(i)] = langFolder() + QLatin1Char('/') + files[i];
    s.LangIndex = 1;
    w = std::make_unique<frmQuendo>(1024);
    useTestGame(dir.path(), 1);
    s.BoardSize = 0; // 12 pieces
    s.Suggestions = true;
    s.WaitForClick = true;
    s.ClockShown = false;
    w->callOuts().highscoreWindow = [this](QWidget*, const std::optional<QString>&) { ++highscores; };
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    if (before)
        before();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void TestPaceWindow::playPerfectly()
{
    QWidget* board = w->findChild<QWidget*>(QStringLiteral("boardSurface"));
    // The last pair ends the game, and its questions may deal the next one at once.
    const int pairs = w->game().pieceCount() / 2;
    for (int found = 0; found < pairs; ++found) {
        QMap<int, QList<int>> down;
        for (int i = 0; i < w->game().pieceCount(); ++i)
            if (w->game().piece(i).face == Face::Down)
                down[w->game().piece(i).motif] << i;
        const QList<int> pair = down.first();
        QTest::mouseClick(piece(pair[0]), Qt::LeftButton);
        QTest::mouseClick(piece(pair[1]), Qt::LeftButton);
        QCOMPARE(w->game().phase(), Phase::PairShown);
        // However long it stays: a key lets the pair go.
        clock->t += 30;
        w->table().clockTick(); // the clock's second, as its timer reads it
        QTest::keyClick(board, Qt::Key_Space);
    }
    // The end's questions may come a moment after the last pair.
    QTest::qWait(50);
}

// 30 games with the clock hidden: 30 rows with their figures, shown by the
// progress window in its table and on its chart; an offer of the next size
// after every third good game, none while suggestions are off.
void TestPaceWindow::gamesAtOnesOwnPaceAreKept()
{
    start();
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblNumTime"))->isHidden());
    for (int game = 1; game <= 30; ++game) {
        // Each offer is declined, each new game taken.
        dialogs->answers = game % 3 == 0 ? std::deque<MsgResult>{MsgResult::No, MsgResult::Yes}
                                         : std::deque<MsgResult>{MsgResult::Yes};
        playPerfectly();
        QCOMPARE(suggestions(), game / 3);
        QVERIFY(dialogs->answers.empty());
        QCOMPARE(w->game().phase(), Phase::Ready); // dealt anew
    }
    QCOMPARE(highscores, 30);
    QString offer = GetLang(text::SuggestLarger).arg(2);
    QCOMPARE(dialogs->messages.last().text, GetLang(text::PlayAgain));
    const players::HistoryRead h = players::loadHistory(historyFile());
    QCOMPARE(h.problems, QStringList());
    QCOMPARE(h.games.size(), 30);
    for (const players::GameRecord& g : h.games) {
        QCOMPARE(g.end, players::GameEnd::Alone);
        QCOMPARE(g.pieces, 12);
        QCOMPARE(g.tries, 6);
        QCOMPARE(g.pairs, 6);
        QVERIFY(g.untilClick);
        QVERIFY(!g.clockShown);
        QVERIFY(g.seconds >= 5 * 30); // timed all the same, waits included
        QVERIFY(g.others.isEmpty());
    }
    progress::setChartModuleDirs({QStringLiteral(QUENDO_TEST_CHART_DIR)});
    w->mnuProgress_Click();
    auto* shown = w->findChild<progress::frmProgress*>();
    QVERIFY(shown);
    shown->chooseRange(progress::Range::All);
    QCOMPARE(shown->gamesModel()->rowCount(), 30);
    QVERIFY2(shown->chart(), qPrintable(progress::chartModule().problem));
    QCOMPARE(shown->chart()->pointCount(), 30);
    shown->close();
    // Suggestions off: three more good games, no offer.
    program().Suggestions = false;
    for (int game = 0; game < 3; ++game) {
        dialogs->answers = {MsgResult::Yes};
        playPerfectly();
    }
    QCOMPARE(suggestions(), 10);
    // On again and taken: the next size is dealt and stored.
    program().Suggestions = true;
    for (int game = 0; game < 3; ++game) {
        dialogs->answers = {MsgResult::Yes};
        playPerfectly();
    }
    QCOMPARE(suggestions(), 11);
    QCOMPARE(dialogs->messages.last().text, offer);
    QCOMPARE(int(program().BoardSize), 1);
    QVERIFY(w->game().pieceCount() > 12);
}

void TestPaceWindow::aGameLeftIsKeptAsLeft()
{
    start();
    const int a = 0;
    QTest::mouseClick(piece(a), Qt::LeftButton);
    // An untouched deal is nothing; the touched one goes as left when the window closes.
    w->close();
    const players::HistoryRead h = players::loadHistory(historyFile());
    QCOMPARE(h.games.size(), 1);
    QCOMPARE(h.games.first().end, players::GameEnd::Left);
    QCOMPARE(h.games.first().tries, 0);
    QCOMPARE(h.games.first().pairs, 0);
}

void TestPaceWindow::aNewPlayerIsOfferedAGentleStart_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("hasHistory");
    QTest::addColumn<int>("answer"); // MsgResult
    QTest::addColumn<bool>("offered");
    QTest::newRow("a new player takes it") << true << false << int(MsgResult::Yes) << true;
    QTest::newRow("a new player declines") << true << false << int(MsgResult::No) << true;
    QTest::newRow("a player with games") << true << true << int(MsgResult::Yes) << false;
    QTest::newRow("no list: the classic game") << false << false << int(MsgResult::Yes) << false;
}

// The first game of a listed player with no history is offered on the
// smallest board with the cards waiting for a click; declined, nothing
// changes and the offer does not come back after the options.
void TestPaceWindow::aNewPlayerIsOfferedAGentleStart()
{
    QFETCH(bool, listed);
    QFETCH(bool, hasHistory);
    QFETCH(int, answer);
    QFETCH(bool, offered);
    if (listed) {
        players::Player ada;
        ada.name = QStringLiteral("Ada");
        ada.key = players::playerKey(ada.name);
        ada.picture = players::motifPicture(8, 1);
        players::savePlayers({ada});
    }
    if (hasHistory)
        QFile(historyFile()).open(QIODevice::WriteOnly); // an empty history: games were kept
    dialogs->answers = {MsgResult(answer)};
    start([] {
        program().BoardSize = 2;
        program().WaitForClick = false;
    });
    QTRY_COMPARE(messagesTitled(text::GentleStartTitle), offered ? 1 : 0);
    const bool taken = offered && MsgResult(answer) == MsgResult::Yes;
    QCOMPARE(int(program().BoardSize), taken ? 0 : 2);
    QCOMPARE(program().WaitForClick, taken);
    QCOMPARE(w->game().pieceCount() == 12, taken);
    const players::PlayersRead list = players::loadPlayers();
    if (listed)
        QCOMPARE(list.players.first().untilClick, taken ? std::optional<bool>(true) : std::nullopt);
    if (offered) {
        const QString text = dialogs->messages.first().text;
        QVERIFY2(text.contains(QStringLiteral("Ada")) && text.contains(QStringLiteral("12")), qPrintable(text));
    }
    // The options closed again: asked once a run, whatever the answer.
    w->callOuts().optionsDialog = [](QWidget*) {};
    w->vbeButton_Click(int(Command::Options));
    QCOMPARE(messagesTitled(text::GentleStartTitle), offered ? 1 : 0);
}

QTEST_MAIN(TestPaceWindow)
#include "test_pace_window.moc"
