// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at every size: the real window resized through a table of
// sizes from its minimum to 3840 x 2160, with the smallest and the largest
// board and one to four players. Every piece lies in the board area beside
// the panel, no two controls of the panel overlap, nothing leaves the window.
// The same test runs at a device pixel ratio of 2 (QT_SCALE_FACTOR=2).
// Also: the board sizes a small window offers, the end of a game under a
// resize, full screen and the kept window.

#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "game/Board.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "mainwindow/PanelLayout.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/WindowPlace.h"
#include "mainwindow/frmQuendo.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

// Dialogs that run `during` while a Yes/No question is open, before its answer.
class QuestionDialogs : public ScriptedDialogs {
public:
    MsgResult message(QWidget* parent, const QString& title, const QString& text, MsgButtons buttons,
                      MsgIcon icon) override
    {
        if (buttons == MsgButtons::YesNo && during)
            during();
        return ScriptedDialogs::message(parent, title, text, buttons, icon);
    }
    std::function<void()> during;
};

const QList<QSize>& windowSizes()
{
    static const QList<QSize> sizes = {
        {640, 480},  {700, 1000}, {800, 600},  {1000, 760},  {1024, 700},  {1024, 768},
        {1280, 800}, {1366, 768}, {1920, 600}, {1920, 1080}, {2560, 1440}, {3840, 2160},
    };
    return sizes;
}

QList<QWidget*> shownChildren(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QWidget* c : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(parent) && !c->isWindow() && !c->size().isEmpty())
            shown << c;
    return shown;
}

// Siblings never overlap and each lies inside its parent, down the panel's tree.
void checkControls(const QWidget* parent, const QString& where)
{
    const QList<QWidget*> shown = shownChildren(parent);
    for (int a = 0; a < shown.size(); ++a) {
        const QRect ra = shown[a]->geometry();
        QVERIFY2(parent->rect().contains(ra),
                 qPrintable(QStringLiteral("%1: %2 (%3,%4 %5x%6) leaves %7 (%8x%9)")
                                .arg(where, shown[a]->objectName())
                                .arg(ra.x())
                                .arg(ra.y())
                                .arg(ra.width())
                                .arg(ra.height())
                                .arg(parent->objectName())
                                .arg(parent->width())
                                .arg(parent->height())));
        for (int b = a + 1; b < shown.size(); ++b)
            QVERIFY2(
                !ra.intersects(shown[b]->geometry()),
                qPrintable(
                    QStringLiteral("%1: %2 overlaps %3").arg(where, shown[a]->objectName(), shown[b]->objectName())));
        checkControls(shown[a], where);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everySizeHoldsBoardAndPanel_data();
    void everySizeHoldsBoardAndPanel();
    void panelFactorIsTheSmallerOfScreenAndWindow_data();
    void panelFactorIsTheSmallerOfScreenAndWindow();
    void smallWindowOffersSmallerBoards();
    void resizeDuringTheEndDealsAfterTheAnswer();
    void fullScreenToggleKeepsTheWindowPlace();
    void keptPlaceComesBackIntoSight_data();
    void keptPlaceComesBackIntoSight();

private:
    void start(int players, int boardSize, QSize window, int screenWidth = 3840);
    void checkLayout(const QString& where);
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<LoggingWaves> waves;
    std::unique_ptr<QuestionDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<MemorySettingsStore> store;
    std::unique_ptr<frmQuendo> w;
    QStringList log;
};

void TestWindowSizes::init()
{
    log.clear();
    store = std::make_unique<MemorySettingsStore>();
    setSettingsStore(store.get());
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>();
    waves = std::make_unique<LoggingWaves>(log);
    dialogs = std::make_unique<QuestionDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    setRandomSource({});
    seedRandom(7);
}

void TestWindowSizes::cleanup()
{
    w.reset();
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
    dir.reset();
    setSettingsStore(nullptr);
    store.reset();
}

void TestWindowSizes::start(int players, int boardSize, QSize window, int screenWidth)
{
    resetProgramState();
    w = std::make_unique<frmQuendo>(screenWidth);
    ProgramState& s = program();
    useTestGame(dir->path(), players);
    s.BoardSize = std::int16_t(boardSize);
    s.BigCards = true;
    w->callOuts().highscoreWindow = nullptr;
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(QRect(QPoint(0, 0), window));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(reporter->reports.isEmpty());
}

void TestWindowSizes::checkLayout(const QString& where)
{
    const auto* panel = w->findChild<QLabel*>(QStringLiteral("picPanel"));
    QVERIFY(panel && panel->isVisible());
    const QRect window = w->rect();
    const QRect board(0, 0, w->width() - w->panelWidth(), w->height());
    QVERIFY2(window.contains(panel->geometry()), qPrintable(where));
    QCOMPARE(panel->geometry(), QRect(board.right() + 1, 0, w->panelWidth(), w->height()));
    // The panel's scale: never larger than the window allows.
    QVERIFY2(w->panelWidth() <= w->width() / 5 + 1, qPrintable(where));
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        const PieceImage* p = piece(i);
        if (!p->isVisible())
            continue;
        QVERIFY2(board.contains(p->geometry()),
                 qPrintable(QStringLiteral("%1: piece %2 at %3,%4 %5x%6 beside the board %7x%8")
                                .arg(where)
                                .arg(i)
                                .arg(p->x())
                                .arg(p->y())
                                .arg(p->width())
                                .arg(p->height())
                                .arg(board.width())
                                .arg(board.height())));
        QVERIFY(!p->geometry().intersects(panel->geometry()));
    }
    checkControls(panel, where);
    QVERIFY2(reporter->reports.isEmpty(), qPrintable(where));
}

void TestWindowSizes::everySizeHoldsBoardAndPanel_data()
{
    QTest::addColumn<int>("boardSize");
    QTest::addColumn<int>("players");
    for (int size : {0, 5})
        for (int players = 1; players <= 4; ++players)
            QTest::addRow("%d pieces, %d players", size == 0 ? 12 : 72, players) << size << players;
}

void TestWindowSizes::everySizeHoldsBoardAndPanel()
{
    QFETCH(int, boardSize);
    QFETCH(int, players);
    const int pieces = boardSize == 0 ? 12 : 72;
    start(players, boardSize, QSize(1920, 1080));
    // The run with QT_SCALE_FACTOR=2 is the one of a dense screen.
    QCOMPARE(w->devicePixelRatioF(),
             qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0);
    QCOMPARE(w->game().pieceCount(), pieces);
    // The largest board goes on through every size as a game in progress, so
    // the smallest window shows it too; the smallest board is dealt anew.
    if (pieces == 72) {
        QTest::mouseClick(piece(0), Qt::LeftButton);
        QVERIFY(!w->game().idle());
    }
    for (const QSize& size : windowSizes()) {
        w->resize(size);
        const QString where =
            QStringLiteral("%1x%2 at %3").arg(size.width()).arg(size.height()).arg(w->devicePixelRatioF());
        QCOMPARE(w->size(), size);
        QCOMPARE(w->game().pieceCount(), pieces);
        checkLayout(where);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestWindowSizes::panelFactorIsTheSmallerOfScreenAndWindow_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("panelWidth");
    QTest::newRow("full screen 1024") << 1024 << QSize(1024, 768) << 1.0 << 205;
    QTest::newRow("full screen 1920") << 1920 << QSize(1920, 1080) << 1.40625 << 288;
    QTest::newRow("window narrower") << 1920 << QSize(1280, 1000) << 1.25 << 256;
    QTest::newRow("window lower") << 1920 << QSize(1280, 800) << 800 / 768.0 << 213;
    QTest::newRow("window larger than the screen") << 800 << QSize(1280, 1024) << 800 / 1024.0 << 160;
    QTest::newRow("minimum") << 1920 << QSize(640, 480) << 0.625 << 128;
}

void TestWindowSizes::panelFactorIsTheSmallerOfScreenAndWindow()
{
    QFETCH(int, screen);
    QFETCH(QSize, window);
    QFETCH(double, factor);
    QFETCH(int, panelWidth);
    QCOMPARE(panelFactor(screen, window), factor);
    QCOMPARE(panelWidthAt(factor), panelWidth);
    start(4, 0, window, screen);
    QCOMPARE(w->panelScale(), factor);
    QCOMPARE(int(w->panelWidth()), panelWidth);
}

void TestWindowSizes::smallWindowOffersSmallerBoards()
{
    start(2, 5, QSize(1280, 1024), 1920);
    QCOMPARE(program().MaxBoardSize, std::int16_t(6));
    QCOMPARE(w->game().pieceCount(), 72);
    // An idle board is dealt anew for the window: the largest the window offers.
    w->resize(900, 700);
    QCOMPARE(program().MaxBoardSize, std::int16_t(5));
    QCOMPARE(program().BoardSize, std::int16_t(4));
    QCOMPARE(w->game().pieceCount(), 56);
    w->resize(700, 600);
    QCOMPARE(program().MaxBoardSize, std::int16_t(4));
    QCOMPARE(w->game().pieceCount(), 42);
    // A larger window deals the chosen board again.
    w->resize(1280, 1024);
    QCOMPARE(program().BoardSize, std::int16_t(5));
    QCOMPARE(w->game().pieceCount(), 72);
    // The choice is not written for a window's sake.
    QCOMPARE(readInteger(keys::numSize), keys::numSize.def.toShort());
}

void TestWindowSizes::resizeDuringTheEndDealsAfterTheAnswer()
{
    start(2, 0, QSize(1280, 800));
    program().RemoveFound = false;
    int piecesFoundUnderTheQuestion = -1;
    int dealsBefore = 0;
    dialogs->during = [&] {
        w->resize(1000, 760);
        w->resize(1920, 1080);
        piecesFoundUnderTheQuestion = w->game().groupsFound();
        dealsBefore = int(log.count(QStringLiteral("107")) + log.count(QStringLiteral("108")));
    };
    dialogs->answers = {MsgResult::Yes};
    // Every pair, found by its motif.
    QMap<int, QList<int>> byMotif;
    for (int i = 0; i < w->game().pieceCount(); ++i)
        byMotif[w->game().piece(i).motif] << i;
    log.clear();
    for (const auto& pair : byMotif) {
        QTest::mouseClick(piece(pair[0]), Qt::LeftButton);
        QTest::mouseClick(piece(pair[1]), Qt::LeftButton);
    }
    // The end's question comes once the table's event has reached everyone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(piecesFoundUnderTheQuestion, 6);
    QCOMPARE(dealsBefore, 0);
    // "Yes" deals once, for the window as it is now.
    QCOMPARE(int(log.count(QStringLiteral("107")) + log.count(QStringLiteral("108"))), 1);
    QCOMPARE(w->game().groupsFound(), 0);
    QVERIFY(w->game().idle());
    checkLayout(QStringLiteral("after the answer"));
}

void TestWindowSizes::fullScreenToggleKeepsTheWindowPlace()
{
    start(1, 0, QSize(1024, 768));
    auto* entry = w->findChild<QAction*>(QStringLiteral("mnuFullScreen"));
    QVERIFY(entry);
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F11));
    // The default start: the whole screen.
    w->showAsChosen();
    QVERIFY(w->isFullScreen());
    QVERIFY(entry->isChecked());
    // F11: a window, its choice stored.
    QTest::keyClick(w.get(), Qt::Key_F11);
    QVERIFY(!w->isFullScreen());
    QVERIFY(!entry->isChecked());
    QCOMPARE(readBoolean(keys::FullScreen), false);
    w->setGeometry(QRect(40, 30, 700, 500));
    // A screen smaller than the window (the offscreen one at twice the density) shrinks it, to the minimum.
    const QRect available = w->screen()->availableGeometry();
    const QRect kept =
        QRect(w->geometry().topLeft(),
              windowWithinScreen(w->geometry(), available, w->minimumSize()).size().expandedTo(w->minimumSize()));
    // The menu's entry: full screen again; the window's place was kept.
    entry->trigger();
    QVERIFY(w->isFullScreen());
    QCOMPARE(readBoolean(keys::FullScreen), true);
    QVERIFY(!readText(keys::WindowGeometry).isEmpty());
    entry->trigger();
    QCOMPARE(w->geometry().size(), kept.size());
    // The next start shows the window where it was.
    w.reset();
    start(1, 0, QSize(1024, 768));
    w->showAsChosen();
    QVERIFY(!w->isFullScreen());
    QCOMPARE(w->geometry().size(), kept.size());
    checkLayout(QStringLiteral("kept window"));
    QVERIFY(reporter->reports.isEmpty());
}

void TestWindowSizes::keptPlaceComesBackIntoSight_data()
{
    QTest::addColumn<QRect>("kept");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect hd(0, 0, 1920, 1050);
    const QSize minimum = minimumWindowSize();
    QTest::newRow("inside stays") << QRect(100, 80, 1280, 800) << hd << QRect(100, 80, 1280, 800);
    QTest::newRow("off to the right") << QRect(2500, 80, 1280, 800) << hd << QRect(640, 80, 1280, 800);
    QTest::newRow("above and left") << QRect(-300, -50, 800, 600) << hd << QRect(0, 0, 800, 600);
    QTest::newRow("larger than a smaller screen")
        << QRect(0, 0, 3000, 1800) << QRect(0, 30, 1366, 738) << QRect(0, 30, 1366, 738);
    QTest::newRow("a second screen's place")
        << QRect(2000, 100, 1000, 700) << QRect(1920, 0, 1280, 1024) << QRect(2000, 100, 1000, 700);
    QTest::newRow("below the minimum grows") << QRect(10, 10, 200, 100) << hd << QRect(QPoint(10, 10), minimum);
}

void TestWindowSizes::keptPlaceComesBackIntoSight()
{
    QFETCH(QRect, kept);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(windowWithinScreen(kept, available, minimumWindowSize()), placed);
    const QRect first = defaultWindowRect(available, minimumWindowSize());
    QVERIFY(available.contains(first));
    QCOMPARE(first.center(), available.center());
}

QTEST_MAIN(TestWindowSizes)
#include "test_window_sizes.moc"
