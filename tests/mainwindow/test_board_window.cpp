// SPDX-License-Identifier: GPL-3.0-or-later
// The board in the main window, played by clicks on a fake clock: the deal on
// showing, the sounds and waits of a try, whole games of one and of three
// players, the turn highlight, the end of a game and the question to play
// again, a new deal during a try's wait, resizes of an idle board and of a
// game in progress, and errors of the set-up.

#include "app/SettingsStore.h"
#include "errors/QuendoError.h"
#include "game/Board.h"
#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/PanelLabel.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

const QColor Orange(255, 150, 0); // the panel's colour of the player on turn

} // namespace

class TestBoardWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dealOnShowing_data();
    void dealOnShowing();
    void soundsOfATry_data();
    void soundsOfATry();
    void randomSounds_data();
    void randomSounds();
    void onePlayerWholeGame_data();
    void onePlayerWholeGame();
    void answeringNoEndsTheProgram();
    void threePlayers_data();
    void threePlayers();
    void newDealDuringTheWait_data();
    void newDealDuringTheWait();
    void disabledPiecesIgnoreClicks();
    void aWaitChangesTheBoardNotEveryPiece();
    void clockRunsForOnePlayerOnly();
    void resizeOfAnIdleBoardDealsAnew();
    void resizeKeepsTheGameInProgress_data();
    void resizeKeepsTheGameInProgress();
    void resizeRoundTripKeepsThePanel();
    void resizesOfAnUntouchedBoardKeepTheTurn();
    void theEndIsHeardByEveryoneBeforeItsQuestion();
    void setUpErrorsGoToTheReporter();
    void unreadableUserPicturesGiveThemeOnesAfterTheReport();
    void photoSetOfFewerPhotos();

private:
    void start(int players, int boardSize = 0, QSize window = QSize(1024, 768));
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }
    QString tag(int i) const { return motifTag(w->game(), i); }
    QLabel* label(const QString& name) const { return w->findChild<QLabel*>(name); }
    // The end of a game is shown by a queued call once the table's event has reached everyone.
    void click(int i)
    {
        QTest::mouseClick(piece(i), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Index pairs of the pieces still to find, by motif.
    QList<QPair<int, int>> openPairs() const;
    QStringList tags() const { return motifTags(w->game()); }
    QPair<int, int> aMiss() const;
    bool showsBack(int i) const { return piece(i)->picture().cacheKey() == w->cardSet().cell(kBackCell).cacheKey(); }
    bool showsFace(int i) const
    {
        return piece(i)->picture().cacheKey() == w->cardSet().cell(tag(i).toInt() - 1).cacheKey();
    }
    // Shown by colour, by an arrow before the name and by a bold name; never by half of it.
    bool onTurn(int player) const
    {
        auto* name = w->findChild<PanelLabel*>(QStringLiteral("lblName_%1").arg(player));
        const bool coloured = name->palette().color(QPalette::WindowText) == Orange
                              && label(QStringLiteral("lblFound_%1").arg(player))->palette().color(QPalette::Window) == Orange;
        if (coloured != name->hasTurnMark() || coloured != name->font().bold())
            qFatal("player %d: the turn shown only in part", player);
        return coloured;
    }

    QStringList log;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<LoggingWaves> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
    int highscoreShown = 0;
    std::optional<QString> resultWhenShown;
    QString triesWhenShown;
    bool clockWhenShown = true;
    int musicRestarts = 0;
    bool musicPlaying = false;
    bool bigCards = false;
};

void TestBoardWindow::init()
{
    log.clear();
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>(&log);
    waves = std::make_unique<LoggingWaves>(log);
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    highscoreShown = 0;
    resultWhenShown.reset();
    musicRestarts = 0;
    musicPlaying = false;
    bigCards = false;
    setRandomSource({});
    seedRandom(11);
}

void TestBoardWindow::cleanup()
{
    w.reset();
    setRandomSource({});
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
    dir.reset();
}

void TestBoardWindow::start(int players, int boardSize, QSize window)
{
    resetProgramState();
    w = std::make_unique<frmQuendo>(window.width());
    ProgramState& s = program();
    // The user's picture files, so the board needs no built-in pictures.
    useTestGame(dir->path(), players);
    s.BoardSize = std::int16_t(boardSize);
    s.BigCards = bigCards;
    s.SwapWrong = false;
    s.MusicOn = true;
    w->callOuts().highscoreWindow = [this](QWidget*, const std::optional<QString>& result) {
        ++highscoreShown;
        resultWhenShown = result;
        triesWhenShown = label(QStringLiteral("lblNumTries"))->text();
        clockWhenShown = w->table().clockTicking();
    };
    w->callOuts().restartMusic = [this] { ++musicRestarts; };
    w->callOuts().isMusicPlaying = [this] { return musicPlaying; };
    w->setGeometry(QRect(QPoint(0, 0), window));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(reporter->reports.isEmpty());
    log.clear();
}

QList<QPair<int, int>> TestBoardWindow::openPairs() const
{
    QMap<QString, QList<int>> byMotif;
    for (int i = 0; i < w->game().pieceCount(); ++i)
        if (piece(i)->isVisible() && piece(i)->isEnabled() && tag(i) != QLatin1String("-1"))
            byMotif[tag(i)] << i;
    QList<QPair<int, int>> pairs;
    for (const QList<int>& l : byMotif)
        if (l.size() == 2)
            pairs << qMakePair(l[0], l[1]);
    return pairs;
}

QPair<int, int> TestBoardWindow::aMiss() const
{
    const auto pairs = openPairs();
    return qMakePair(pairs.at(0).first, pairs.at(1).first);
}

void TestBoardWindow::dealOnShowing_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<bool>("big");
    QTest::newRow("one player, size 1") << 1 << 0 << QSize(1024, 768) << 12 << false;
    QTest::newRow("four players, size 6") << 4 << 5 << QSize(1024, 768) << 72 << false;
    QTest::newRow("two players, size 6, 1920") << 2 << 5 << QSize(1920, 1080) << 72 << false;
    QTest::newRow("big cards, size 3, 1920") << 1 << 2 << QSize(1920, 1080) << 30 << true;
    QTest::newRow("big cards, size 6, 2560") << 4 << 5 << QSize(2560, 1440) << 72 << true;
    QTest::newRow("big cards, size 1, 1024") << 1 << 0 << QSize(1024, 768) << 12 << true;
}

void TestBoardWindow::dealOnShowing()
{
    QFETCH(int, players);
    QFETCH(int, size);
    QFETCH(QSize, window);
    QFETCH(int, pieces);
    QFETCH(bool, big);
    bigCards = big;
    start(players, size, window);
    const BoardGeometry& b = w->boardLayout();
    // The user's card set here is a classic strip of 100 x 100 cells.
    const QSize place = cellSize(b, program().BoardCols, program().BoardRows);
    if (big && window.width() > 1024)
        QVERIFY2(cardFill(QSize(b.PieceWidth, b.PieceHeight), place) >= 0.7 - 0.01,
                 qPrintable(QStringLiteral("%1 in %2 x %3").arg(b.PieceWidth).arg(place.width()).arg(place.height())));
    else
        QCOMPARE(b.PieceWidth, std::int16_t(size >= 4 ? 70 : 100));
    QCOMPARE(w->game().pieceCount(), pieces);
    QCOMPARE(w->game().groupCount(), pieces / 2);
    QCOMPARE(program().GroupSize, std::int16_t(2));
    QVERIFY(w->game().idle());
    QCOMPARE(label(QStringLiteral("lblNumTries"))->text(), QStringLiteral(" 0"));
    QCOMPARE(label(QStringLiteral("lblNumTime"))->text(), QStringLiteral(" 0"));
    QVERIFY(!w->table().clockTicking());
    QMap<QString, int> perMotif;
    for (int i = 0; i < kPieceImages; ++i) {
        PieceImage* p = piece(i);
        QVERIFY(p);
        if (i >= pieces) {
            QVERIFY2(!p->isVisible(), qPrintable(QString::number(i)));
            continue;
        }
        QVERIFY(p->isVisible());
        QVERIFY(p->isEnabled());
        QVERIFY(showsBack(i));
        QCOMPARE(p->size(), QSize(b.PieceWidth, b.PieceHeight));
        QVERIFY(p->x() >= b.AreaLeft && p->y() >= b.AreaTop);
        // The board stays left of the side panel.
        QVERIFY(p->geometry().right() < window.width() - w->panelWidth());
        ++perMotif[tag(i)];
    }
    for (auto it = perMotif.cbegin(); it != perMotif.cend(); ++it) {
        QCOMPARE(it.value(), 2);
        QVERIFY(it.key().toInt() >= 1 && it.key().toInt() <= kMotifCount);
    }
    // The frames by number of players; names and zero counts of the players in the game only.
    QCOMPARE(w->findChild<QFrame*>(QStringLiteral("fraPunkte"))->isVisible(), players == 1);
    QCOMPARE(w->findChild<QFrame*>(QStringLiteral("fraPlayer"))->isVisible(), players > 1);
    for (int i = 0; i < kMaxPlayers; ++i) {
        QCOMPARE(!label(QStringLiteral("lblName_%1").arg(i))->isHidden(), i < players);
        QCOMPARE(!label(QStringLiteral("lblFound_%1").arg(i))->isHidden(), i < players);
        if (i < players) {
            QCOMPARE(label(QStringLiteral("lblName_%1").arg(i))->text(), program().PlayerNames[std::size_t(i)]);
            QCOMPARE(label(QStringLiteral("lblFound_%1").arg(i))->text(), QStringLiteral("0"));
        }
    }
}

void TestBoardWindow::soundsOfATry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first piece") << "first" << true << true << QStringList{"101"};
    QTest::newRow("pair removed") << "pair" << true << true
                                  << QStringList{"101", "102", "wait 1", "111", "wait 0.1", "112"};
    QTest::newRow("pair stays") << "pair" << false << true << QStringList{"101", "102"};
    QTest::newRow("miss") << "miss" << true << true << QStringList{"101", "102", "wait 1", "116", "116"};
    QTest::newRow("pair removed, silent") << "pair" << true << false << QStringList{"wait 1", "wait 0.1"};
    QTest::newRow("miss, silent") << "miss" << true << false << QStringList{"wait 1"};
}

// The random sounds are drawn as 0 here, which plays nothing.
void TestBoardWindow::soundsOfATry()
{
    QFETCH(QString, kind);
    QFETCH(bool, removeFound);
    QFETCH(bool, soundOn);
    QFETCH(QStringList, expected);
    start(1);
    program().RemoveFound = removeFound;
    program().SoundOn = soundOn;
    setRandomSource([] { return 0.0f; });
    const auto pair = openPairs().at(0);
    const auto miss = aMiss();
    const int a = kind == QLatin1String("miss") ? miss.first : pair.first;
    const int b = kind == QLatin1String("miss") ? miss.second : pair.second;
    const QString tagA = tag(a), tagB = tag(b);
    click(a);
    QVERIFY(showsFace(a));
    QVERIFY(!piece(a)->isEnabled());
    if (kind != QLatin1String("first")) {
        click(b);
        QCOMPARE(w->game().tries(), 1);
        QCOMPARE(label(QStringLiteral("lblNumTries"))->text(), QStringLiteral(" 1"));
    }
    QCOMPARE(log, expected);
    if (kind == QLatin1String("pair")) {
        QCOMPARE(w->game().groupsFound(), 1);
        QCOMPARE(piece(a)->isVisible(), !removeFound);
        QCOMPARE(piece(b)->isVisible(), !removeFound);
        if (!removeFound) {
            // Found pieces stay face up and never take a click again.
            QCOMPARE(tag(a), QStringLiteral("-1"));
            QVERIFY(!piece(a)->isEnabled() && !piece(b)->isEnabled());
        } else {
            QCOMPARE(tag(a), tagA);
        }
    }
    if (kind == QLatin1String("miss")) {
        QVERIFY(showsBack(a) && showsBack(b));
        QCOMPARE(tag(a), tagA);
        QCOMPARE(tag(b), tagB);
        for (int i = 0; i < w->game().pieceCount(); ++i)
            QVERIFY(piece(i)->isEnabled());
    }
}

void TestBoardWindow::randomSounds_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("sound"); // empty: none
    const QStringList found{"", "110", "118", "119", "120", "121", "122", "", ""};
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 20})
        QTest::addRow("pair, drawn %d", v) << true << v << found.value(std::min(v, 8));
    const QStringList missed{"", "105", "106", "117", ""};
    for (int v : {0, 1, 2, 3, 4, 12})
        QTest::addRow("miss, drawn %d", v) << false << v << missed.value(std::min(v, 4));
}

void TestBoardWindow::randomSounds()
{
    QFETCH(bool, pair);
    QFETCH(int, drawn);
    QFETCH(QString, sound);
    start(1);
    program().RemoveFound = false;
    const int span = pair ? 21 : 13;
    setRandomSource([=] { return float((drawn + 0.5) / span); });
    const auto p = pair ? openPairs().at(0) : aMiss();
    click(p.first);
    click(p.second);
    QStringList expected{"101", "102"};
    if (!sound.isEmpty())
        expected << sound;
    if (!pair)
        expected << "wait 1" << "116" << "116";
    QCOMPARE(log, expected);
}

void TestBoardWindow::onePlayerWholeGame_data()
{
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("swapWrong");
    QTest::newRow("remove, keep") << true << false;
    QTest::newRow("stay, keep") << false << false;
    QTest::newRow("remove, swap") << true << true;
    QTest::newRow("stay, swap") << false << true;
}

void TestBoardWindow::onePlayerWholeGame()
{
    QFETCH(bool, removeFound);
    QFETCH(bool, swapWrong);
    start(1);
    ProgramState& s = program();
    s.RemoveFound = removeFound;
    s.SwapWrong = swapWrong;
    setRandomSource([] { return 0.0f; });
    dialogs->answers = {MsgResult::Yes};

    // A miss first: both covered again, and with the swap rule they trade motifs.
    QMap<int, QString> before;
    for (int i = 0; i < w->game().pieceCount(); ++i)
        before[i] = tag(i);
    const auto miss = aMiss();
    const double started = clock->t;
    click(miss.first);
    QVERIFY(w->table().clockTicking());
    QVERIFY(!w->game().idle());
    click(miss.second);
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        QString expected = before[i];
        if (swapWrong && i == miss.first)
            expected = before[miss.second];
        if (swapWrong && i == miss.second)
            expected = before[miss.first];
        QCOMPARE(tag(i), expected);
        QVERIFY(showsBack(i));
    }

    // The clock shows whole seconds since the first click.
    clock->t = started + 2.4;
    w->table().clockTick();
    QCOMPARE(label(QStringLiteral("lblNumTime"))->text(), QStringLiteral(" 2"));

    const auto pairs = openPairs();
    QCOMPARE(pairs.size(), 6);
    for (int k = 0; k < pairs.size(); ++k) {
        if (k == pairs.size() - 1) {
            clock->t = started + 123456;
            w->table().clockTick();
        }
        QVERIFY(!w->game().idle() || k == 0);
        click(pairs[k].first);
        click(pairs[k].second);
    }
    QCOMPARE(triesWhenShown, QStringLiteral(" 7"));
    QCOMPARE(highscoreShown, 1);
    QCOMPARE(resultWhenShown, std::optional<QString>(QStringLiteral("00007123456")));
    QVERIFY(!clockWhenShown);
    QCOMPARE(dialogs->messages.size(), 1);
    const Shown& q = dialogs->messages.last();
    QCOMPARE(q.title, GetLang(text::GameOver));
    QCOMPARE(q.text, GetLang(text::PlayAgain));
    QCOMPARE(q.buttons, MsgButtons::YesNo);
    QCOMPARE(q.icon, MsgIcon::Question);

    // Yes: a new deal, the deal sound and then 109, and the music starts again.
    QVERIFY(w->isVisible());
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"107", "109"}));
    QCOMPARE(musicRestarts, 1);
    QVERIFY(w->game().idle());
    QVERIFY(!w->table().clockTicking());
    QCOMPARE(w->game().tries(), 0);
    QCOMPARE(w->game().groupsFound(), 0);
    QCOMPARE(label(QStringLiteral("lblNumTries"))->text(), QStringLiteral(" 0"));
    QCOMPARE(label(QStringLiteral("lblNumTime"))->text(), QStringLiteral(" 0"));
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        QVERIFY(piece(i)->isVisible() && piece(i)->isEnabled());
        QVERIFY(showsBack(i));
    }
    QCOMPARE(openPairs().size(), 6);
}

void TestBoardWindow::answeringNoEndsTheProgram()
{
    start(1);
    program().RemoveFound = false;
    dialogs->answers = {MsgResult::No};
    for (const auto& p : openPairs()) {
        click(p.first);
        click(p.second);
    }
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(musicRestarts, 0);
    QVERIFY(!log.contains("109"));
    // The finished board was not dealt again.
    QCOMPARE(w->game().groupsFound(), w->game().groupCount());
}

void TestBoardWindow::threePlayers_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<bool>("tie");
    QTest::addColumn<bool>("musicPlaying");
    QTest::newRow("5 5 2: tie") << QList<int>{5, 5, 2} << true << false;
    QTest::newRow("6 4 2: the first wins") << QList<int>{6, 4, 2} << false << true;
    QTest::newRow("2 4 6: the third wins") << QList<int>{2, 4, 6} << false << false;
}

void TestBoardWindow::threePlayers()
{
    QFETCH(QList<int>, counts);
    QFETCH(bool, tie);
    QFETCH(bool, musicPlaying);
    start(3);
    this->musicPlaying = musicPlaying;
    ProgramState& s = program();
    s.RemoveFound = false;
    dialogs->answers = {MsgResult::Yes};
    // A board of 12 pairs: 6 x 4.
    s.BoardCols = 6;
    s.BoardRows = 4;
    w->Init();
    QCOMPARE(int(w->game().groupCount()), 12);
    log.clear();

    // Every deal passes the turn on by one; the highlight shows it.
    const int first = w->game().currentPlayer();
    for (int p = 0; p < 3; ++p)
        QCOMPARE(onTurn(p), p == first);

    // A round of misses: the turn goes round and comes back to the first.
    for (int k = 1; k <= 3; ++k) {
        const auto m = aMiss();
        click(m.first);
        click(m.second);
        const int expected = (first + k) % 3;
        QCOMPARE(int(w->game().currentPlayer()), expected);
        for (int p = 0; p < 3; ++p)
            QCOMPARE(onTurn(p), p == expected);
    }
    QVERIFY(!w->table().clockTicking());

    // Each player finds all of theirs in one turn, then misses; a find keeps the turn.
    int last = first;
    int found = 0;
    for (int k = 0; k < 3; ++k) {
        const int p = (first + k) % 3;
        QCOMPARE(int(w->game().currentPlayer()), p);
        for (int n = 0; n < counts[p]; ++n) {
            const auto pair = openPairs().at(0);
            click(pair.first);
            click(pair.second);
            if (++found < 12) {
                QCOMPARE(int(w->game().currentPlayer()), p);
                QCOMPARE(label(QStringLiteral("lblFound_%1").arg(p))->text(), QString::number(n + 1));
            }
        }
        last = p;
        if (k < 2) {
            const auto m = aMiss();
            click(m.first);
            click(m.second);
        }
    }
    QCOMPARE(label(QStringLiteral("lblNumTries"))->text(), QStringLiteral(" 0")); // dealt again

    QCOMPARE(dialogs->messages.size(), 2);
    const Shown result = dialogs->messages.at(0);
    QCOMPARE(result.title, GetLang(text::GameOver));
    QCOMPARE(result.buttons, MsgButtons::Ok);
    QCOMPARE(result.icon, MsgIcon::Information);
    const int winner = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    if (tie) {
        QCOMPARE(result.text, GetLang(text::Tie));
        QVERIFY(log.contains("104"));
    } else {
        QCOMPARE(result.text, s.PlayerNames[std::size_t(winner)] + QChar(13) + GetLang(text::HasWon));
        QVERIFY(log.contains("113") || log.contains("114") || log.contains("115"));
    }
    QCOMPARE(dialogs->messages.at(1).text, GetLang(text::PlayAgain));
    QCOMPARE(dialogs->messages.at(1).buttons, MsgButtons::YesNo);

    // Yes: a new deal of the same geometry, no sound after it, the music only when it had stopped.
    QVERIFY(!log.contains("109"));
    QCOMPARE(musicRestarts, musicPlaying ? 0 : 1);
    QCOMPARE(int(w->game().pieceCount()), 24);
    QCOMPARE(int(w->game().currentPlayer()), (last + 1) % 3);
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(label(QStringLiteral("lblFound_%1").arg(p))->text(), QStringLiteral("0"));
        QCOMPARE(onTurn(p), p == (last + 1) % 3);
    }
}

void TestBoardWindow::newDealDuringTheWait_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<bool>("swapWrong");
    QTest::addColumn<int>("players");
    QTest::newRow("miss") << false << false << 1;
    QTest::newRow("miss with swap, two players") << false << true << 2;
    QTest::newRow("pair being removed") << true << false << 1;
}

// The new-game command can come while a try waits; the old try then ends
// without touching the new board, which stays playable.
void TestBoardWindow::newDealDuringTheWait()
{
    QFETCH(bool, pair);
    QFETCH(bool, swapWrong);
    QFETCH(int, players);
    start(players);
    program().SwapWrong = swapWrong;
    QMap<int, QString> dealt;
    int playerAfterDeal = -1;
    clock->during = [&] {
        w->Init();
        for (int i = 0; i < w->game().pieceCount(); ++i)
            dealt[i] = tag(i);
        playerAfterDeal = w->game().currentPlayer();
    };
    const auto p = pair ? openPairs().at(0) : aMiss();
    click(p.first);
    click(p.second);
    QVERIFY(!dealt.isEmpty());
    QCOMPARE(int(w->game().currentPlayer()), playerAfterDeal);
    QCOMPARE(w->game().tries(), 0);
    QCOMPARE(w->game().groupsFound(), 0);
    QVERIFY(w->game().phase() != Phase::FirstUp);
    QVERIFY(w->game().idle());
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        QVERIFY(piece(i)->isVisible());
        QVERIFY(piece(i)->isEnabled());
        QVERIFY(showsBack(i));
        QCOMPARE(tag(i), dealt[i]);
    }
    // And it plays.
    const auto next = openPairs().at(0);
    click(next.first);
    click(next.second);
    QCOMPARE(w->game().groupsFound(), 1);
}

void TestBoardWindow::disabledPiecesIgnoreClicks()
{
    start(1);
    program().RemoveFound = false;
    const auto pairs = openPairs();
    click(pairs[0].first);
    click(pairs[0].first); // the piece already up
    QVERIFY(w->game().phase() == Phase::FirstUp);
    QCOMPARE(w->game().tries(), 0);
    QCOMPARE(log, QStringList{"101"});
    click(pairs[0].second);
    // A found piece left on the board.
    log.clear();
    click(pairs[0].first);
    click(pairs[0].second);
    QVERIFY(log.isEmpty());
    QVERIFY(w->game().phase() != Phase::FirstUp);
    QCOMPARE(w->game().tries(), 1);
}

namespace {
// The pieces and the board whose state screen readers are told changed.
QList<QObject*> g_stateChanged;
void recordStateChange(QAccessibleEvent* e)
{
    if (e->type() == QAccessible::StateChanged)
        g_stateChanged << e->object();
}
} // namespace

void TestBoardWindow::aWaitChangesTheBoardNotEveryPiece()
{
    // A miss on a large board: every other piece used to be disabled for the
    // wait and enabled after it, two events per piece that a screen reader
    // works through before it says the second card.
    start(1, 5);
    QVERIFY(w->game().pieceCount() >= 60);
    auto* board = w->findChild<BoardSurface*>(QStringLiteral("boardSurface"));
    QVERIFY(board && !board->busy());
    const auto miss = aMiss();
    int other = 0;
    while (other == miss.first || other == miss.second)
        ++other;
    click(miss.first);
    QAccessible::setActive(true);
    QAccessible::installUpdateHandler(recordStateChange);
    g_stateChanged.clear();
    bool busyDuring = false;
    clock->during = [&] {
        busyDuring = board->busy();
        QVERIFY(piece(other)->isEnabled());
        // The table refuses what it does not take: a click during the wait changes nothing.
        log.clear();
        click(other);
        QVERIFY(log.isEmpty());
        QVERIFY(w->game().phase() == Phase::MissShown);
    };
    click(miss.second);
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    QVERIFY(busyDuring);
    QVERIFY(!board->busy());
    QVERIFY(showsBack(miss.first) && showsBack(miss.second));
    // The two pieces of the try and the board, each at most twice.
    QVERIFY2(g_stateChanged.size() <= 6, qPrintable(QString::number(g_stateChanged.size())));
    for (QObject* o : g_stateChanged)
        QVERIFY(o == board || o == piece(miss.first) || o == piece(miss.second));
}

void TestBoardWindow::clockRunsForOnePlayerOnly()
{
    start(2);
    click(aMiss().first);
    QVERIFY(!w->table().clockTicking());
    w.reset();
    start(1);
    const double t0 = clock->t;
    click(aMiss().first);
    QVERIFY(w->table().clockTicking());
    QCOMPARE(w->table().pace().clockSeconds, 1.0);
    clock->t = t0 + 59.6;
    w->table().clockTick();
    QCOMPARE(w->game().elapsedSeconds(), 60);
    QCOMPARE(label(QStringLiteral("lblNumTime"))->text(), QStringLiteral(" 60"));
}

void TestBoardWindow::resizeOfAnIdleBoardDealsAnew()
{
    start(1, 5, QSize(1024, 768));
    const QStringList dealt = tags();
    w->resize(800, 600);
    QVERIFY(log.contains("107") || log.contains("108"));
    QVERIFY(w->game().idle());
    QVERIFY(!w->table().clockTicking());
    // A window narrower than 1000 pixels offers five sizes, as such a screen does: the largest of them is dealt.
    QCOMPARE(w->game().pieceCount(), 56);
    for (int i = 0; i < w->game().pieceCount(); ++i)
        QVERIFY(piece(i)->isEnabled() && showsBack(i));
    QVERIFY(tags() != dealt);

    // A finished game is idle too, but a resize while its result is shown
    // only re-places it: the answer to the question deals.
    program().RemoveFound = false;
    dialogs->answers = {MsgResult::No};
    bool overWhenShown = false;
    int foundAfterResize = -1;
    w->callOuts().highscoreWindow = [&](QWidget*, const std::optional<QString>&) {
        overWhenShown = w->game().phase() == Phase::Over;
        w->resize(1024, 768);
        foundAfterResize = w->game().groupsFound();
    };
    for (const auto& p : openPairs()) {
        click(p.first);
        click(p.second);
    }
    QVERIFY(overWhenShown);
    QCOMPARE(foundAfterResize, w->game().pieceCount() / 2);
}

void TestBoardWindow::resizeKeepsTheGameInProgress_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<bool>("duringTheWait"); // the resize comes while a miss is shown
    QTest::newRow("one player, found pairs leave") << 1 << true << false;
    QTest::newRow("one player, found pairs stay") << 1 << false << false;
    QTest::newRow("two players, during a miss") << 2 << true << true;
    QTest::newRow("three players, found pairs stay") << 3 << false << false;
}

// A window manager, a docked laptop or leaving full screen resize the window
// during a game: the same pieces are re-placed, nothing of the game is lost.
void TestBoardWindow::resizeKeepsTheGameInProgress()
{
    QFETCH(int, players);
    QFETCH(bool, removeFound);
    QFETCH(bool, duringTheWait);
    start(players, 2, QSize(1920, 1080));
    program().RemoveFound = removeFound;
    const QSize big(1920, 1080), small(1500, 900);

    // Two pairs found by the player on turn, then the first piece of a try.
    const int onTurn = w->game().currentPlayer();
    for (int k = 0; k < 2; ++k) {
        const auto pair = openPairs().at(0);
        click(pair.first);
        click(pair.second);
    }
    const auto miss = aMiss();
    const double started = clock->t;
    click(miss.first);
    clock->t = started + 42.2;
    if (players == 1)
        w->table().clockTick();

    const QStringList motifs = tags();
    QList<QPoint> places;
    QList<bool> hidden;
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        places << piece(i)->pos();
        hidden << piece(i)->isHidden();
    }
    const QString tries = label(QStringLiteral("lblNumTries"))->text();
    const QString time = label(QStringLiteral("lblNumTime"))->text();
    const QString score = label(QStringLiteral("lblFound_%1").arg(onTurn))->text();
    const int pieceWidth = w->boardLayout().PieceWidth;
    log.clear();

    if (duringTheWait) {
        // The miss is shown when the window changes; it is covered after its time as always.
        clock->during = [&] {
            w->resize(small);
            QVERIFY(showsFace(miss.first) && showsFace(miss.second));
            // Nothing takes a click while the miss is shown: the table refuses it.
            for (int i = 0; i < w->game().pieceCount(); ++i)
                QVERIFY(w->table().check(w->game().currentPlayer(), i) != Refusal::None);
        };
        click(miss.second);
        QVERIFY(showsBack(miss.first) && showsBack(miss.second));
        QCOMPARE(w->game().currentPlayer(), (onTurn + 1) % players);
        QCOMPARE(w->game().tries(), 3);
        w->resize(big);
    } else {
        w->resize(small);
        QVERIFY(w->boardLayout().PieceWidth <= pieceWidth);
        // Every piece in its cell of the new board area.
        const BoardGeometry& g = w->boardLayout();
        const QRect area(g.AreaLeft, g.AreaTop, g.AreaWidth, g.AreaHeight);
        for (int i = 0; i < w->game().pieceCount(); ++i)
            QVERIFY(area.contains(piece(i)->geometry().center()));
        QVERIFY(showsFace(miss.first));
        w->resize(big);
    }
    // No deal, no sound but the try's own.
    QVERIFY(!log.contains("107") && !log.contains("108"));
    QCOMPARE(tags(), motifs);
    QCOMPARE(w->boardLayout().PieceWidth, pieceWidth);
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        QCOMPARE(piece(i)->pos(), places[i]);
        QCOMPARE(piece(i)->isHidden(), hidden[i]);
    }
    QCOMPARE(w->game().groupsFound(), 2);
    QCOMPARE(label(QStringLiteral("lblFound_%1").arg(onTurn))->text(), score);
    if (players == 1) {
        QCOMPARE(label(QStringLiteral("lblNumTries"))->text(), tries);
        QCOMPARE(label(QStringLiteral("lblNumTime"))->text(), time);
        QVERIFY(w->table().clockTicking());
    }
    if (duringTheWait)
        return;
    // The try in progress goes on.
    QVERIFY(showsFace(miss.first));
    QVERIFY(!piece(miss.first)->isEnabled());
    click(miss.second);
    QCOMPARE(w->game().tries(), 3);
    QVERIFY(showsBack(miss.first) && showsBack(miss.second));
}

void TestBoardWindow::resizeRoundTripKeepsThePanel()
{
    start(2, 0, QSize(1920, 1080));
    const auto panelRects = [this] {
        QMap<QString, QRect> rects;
        QWidget* panel = w->findChild<QWidget*>(QStringLiteral("picPanel"));
        rects.insert(QStringLiteral("picPanel"), panel->geometry());
        for (QWidget* c : panel->findChildren<QWidget*>())
            if (!c->objectName().isEmpty())
                rects.insert(c->objectName(), c->geometry());
        return rects;
    };
    const QMap<QString, QRect> before = panelRects();
    QVERIFY(before.contains(QStringLiteral("vbeButton_8")) && before.contains(QStringLiteral("lblFound_3")));
    w->resize(1500, 900);
    const QMap<QString, QRect> smaller = panelRects();
    QVERIFY(smaller != before);
    w->resize(1500, 900);
    QCOMPARE(panelRects(), smaller);
    w->resize(1920, 1080);
    const QMap<QString, QRect> after = panelRects();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    // The logo stays inside the panel, the buttons below the players.
    const QRect logo = after.value(QStringLiteral("imgLogo"));
    QVERIFY(logo.right() < after.value(QStringLiteral("picPanel")).width());
    QVERIFY(after.value(QStringLiteral("fraTools")).top() >= after.value(QStringLiteral("fraPlayer")).bottom());
}

// Dragging a window's edge resizes many times before anyone has turned a
// card: the seat on turn stays, and the board is dealt for the final size
// once the dragging is over, not at every step.
void TestBoardWindow::resizesOfAnUntouchedBoardKeepTheTurn()
{
    start(4, 0, QSize(1024, 768));
    const int onTurn = w->game().currentPlayer();
    auto* settle = w->findChild<QTimer*>(QStringLiteral("resizeDealTimer"));
    QVERIFY(settle);
    // However slow this machine, the ten steps are one drag.
    settle->setInterval(60000);
    int deals = 0;
    QObject counter;
    connect(&w->table(), &Table::happened, &counter, [&](const TableEvent& e) {
        if (e.kind == TableEvent::Kind::Dealt)
            ++deals;
    });
    for (int step = 1; step <= 10; ++step) {
        w->resize(1024 + 9 * step, 768 + 5 * step);
        QCOMPARE(w->game().currentPlayer(), onTurn);
        QVERIFY(w->game().untouched());
    }
    // The drag is over.
    settle->setInterval(0);
    QTRY_VERIFY(!settle->isActive());
    QCoreApplication::processEvents();
    QVERIFY2(deals >= 1 && deals <= 2, qPrintable(QString::number(deals)));
    QCOMPARE(w->game().currentPlayer(), onTurn);
    // Dealt for the window as it is now: every piece inside the board's area.
    const BoardGeometry& g = w->boardLayout();
    const QRect area(g.AreaLeft, g.AreaTop, g.AreaWidth, g.AreaHeight);
    for (int i = 0; i < w->game().pieceCount(); ++i)
        QVERIFY(area.contains(piece(i)->geometry().center()));
    // A new game, though, is the next player's.
    w->vbeButton_Click(0);
    QCOMPARE(w->game().currentPlayer(), (onTurn + 1) % 4);
}

// Another observer of the table (another home's session, say) hears the end
// of the game before the result and the question take the screen.
void TestBoardWindow::theEndIsHeardByEveryoneBeforeItsQuestion()
{
    start(2);
    program().RemoveFound = false;
    bool heard = false;
    QObject observer;
    connect(&w->table(), &Table::happened, &observer, [&](const TableEvent& e) {
        if (e.kind == TableEvent::Kind::GameOver)
            heard = true;
    });
    QList<bool> heardWhenShown;
    dialogs->whenShown = [&] { heardWhenShown << heard; };
    dialogs->answers = {MsgResult::No};
    for (const auto& p : openPairs()) {
        click(p.first);
        click(p.second);
    }
    QVERIFY(heard);
    // The winner's message, then the question to play again.
    QTRY_COMPARE(dialogs->messages.size(), 2);
    QCOMPARE(dialogs->messages.first().text.section(QChar(13), 1), GetLang(text::HasWon));
    QCOMPARE(dialogs->messages.last().text, GetLang(text::PlayAgain));
    QCOMPARE(heardWhenShown, (QList<bool>{true, true}));
}

void TestBoardWindow::setUpErrorsGoToTheReporter()
{
    start(1);
    program().ThemeNo = 20;
    w->SetGame();
    QVERIFY(!reporter->reports.isEmpty());
    QCOMPARE(reporter->reports.first().module, QStringLiteral("frmQuendo"));
    QCOMPARE(reporter->reports.first().procedure, QStringLiteral("SetGame"));
    QCOMPARE(reporter->reports.first().number, int(ErrFileNotFound));

    // Five players are more than the labels: reported by SizePlayers.
    reporter->reports.clear();
    program().ThemeNo = kUserTheme;
    program().NumPlayers = 5;
    w->SizePlayers();
    QCOMPARE(reporter->reports.size(), 1);
    QCOMPARE(reporter->reports.first().procedure, QStringLiteral("SizePlayers"));
    QCOMPARE(reporter->reports.first().number, int(ErrSubscript));

    // A user card set that is no picture.
    reporter->reports.clear();
    program().NumPlayers = 1;
    QFile f(program().CsFile);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a picture");
    f.close();
    reporter->choices = {Ignore, Ignore, Ignore};
    w->SetGame();
    QVERIFY(!reporter->reports.isEmpty());
    QCOMPARE(reporter->reports.first().number, int(ErrInvalidPicture));
    // Skipping: theme 1's card set stands in and the board still deals.
    QCOMPARE(int(w->game().pieceCount()), 12);
    QVERIFY(showsBack(0));
}

void TestBoardWindow::unreadableUserPicturesGiveThemeOnesAfterTheReport()
{
    start(1);
    for (const QString& name : {program().CsFile, program().BgFile}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a picture");
    }
    reporter->choices = {Ignore, Ignore};
    w->SetGame(); // and its Init
    QCOMPARE(reporter->reports.size(), 2);
    QCOMPARE(reporter->reports[0].procedure, QStringLiteral("SetGame"));
    QCOMPARE(reporter->reports[1].procedure, QStringLiteral("Init"));
    for (const Report& r : reporter->reports)
        QCOMPARE(r.number, int(ErrInvalidPicture));

    // The card back is theme 1's (its average colour), not the old colour strip's.
    const auto mean = [](const QImage& img) {
        const QImage small = img.convertToFormat(QImage::Format_RGB32).scaled(1, 1, Qt::IgnoreAspectRatio,
                                                                               Qt::SmoothTransformation);
        return QColor(small.pixel(0, 0));
    };
    const QImage t1 = QImage(stripResource(1));
    const int cw = t1.width() / kStripColumns, ch = t1.height() / kStripRows;
    const QColor expected = mean(t1.copy((kBackCell % kStripColumns) * cw, (kBackCell / kStripColumns) * ch, cw, ch));
    const QColor shown = mean(w->cardSet().cell(kBackCell).toImage());
    QVERIFY2(std::abs(shown.red() - expected.red()) <= 12 && std::abs(shown.green() - expected.green()) <= 12 &&
                 std::abs(shown.blue() - expected.blue()) <= 12,
             qPrintable(shown.name() + " against " + expected.name()));
    QCOMPARE(int(w->game().pieceCount()), 12);
    QVERIFY(showsBack(0));

    // The board's background is painted (theme 1's), neither black nor the old green.
    const QImage surface = w->findChild<BoardSurface*>()->toImage();
    const QColor corner = surface.pixelColor(2, 2);
    QVERIFY2(corner != QColor(Qt::black) && corner != QColor(Qt::darkGreen), qPrintable(corner.name()));
}

// A photo set of 20 photos (cells of 256 pixels) chosen with size 6 stored:
// the board becomes the largest it fills (size 3, 15 pairs), that size is
// stored, the cards take the built-in 100 pixels, and only its 20 motifs are dealt.
void TestBoardWindow::photoSetOfFewerPhotos()
{
    MemorySettingsStore store;
    setSettingsStore(&store);
    start(2);
    QImage strip(2560, 1024, QImage::Format_RGB32);
    strip.fill(Qt::gray);
    strip.setText(QStringLiteral("Motifs"), QStringLiteral("20"));
    QVERIFY(strip.save(program().CsFile));
    program().MaxBoardSize = 6;
    program().BoardSize = 5;
    w->SetGame();
    setSettingsStore(nullptr);
    QVERIFY(reporter->reports.isEmpty());
    QCOMPARE(int(program().MotifCount), 20);
    QCOMPARE(int(program().BoardSize), 2);
    QCOMPARE(store.values.value("numSize"), QStringLiteral("2"));
    QCOMPARE(int(w->game().pieceCount()), 30);
    QCOMPARE(w->cardSet().cellSize(), QSize(100, 100));
    for (const QString& t : tags())
        QVERIFY2(t.toInt() >= 1 && t.toInt() <= 20, qPrintable(t));
}

QTEST_MAIN(TestBoardWindow)
#include "test_board_window.moc"
