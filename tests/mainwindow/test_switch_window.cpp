// SPDX-License-Identifier: GPL-3.0-or-later
// The main window played with one or two switches on a queued fake clock:
// whole games from the deal to the question to play again, answered with the
// switch as well; the options dialog scanned; and with the switches off again
// Space is the keyboard's.

#include "app/Settings.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/SoundIds.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/Commands.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "options/frmOpt.h"
#include "pictures/PictureButton.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"
#include "switches/ScanFrame.h"
#include "switches/SwitchInput.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

QString langFolder() { return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"); }

} // namespace

class TestSwitchWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wholeGame_data();
    void wholeGame();
    void optionsByTheSwitch();
    void offAgainSpaceIsTheKeyboards();

private:
    void start(int players, int switches);
    // Runs `step` again and again from the event loop (also inside a dialog's
    // own loop) until `done`; a step presses one switch or moves the clock on.
    bool drive(const std::function<bool()>& done, const std::function<void()>& step);
    void press(Switch s);
    // The clock moves on to the next wait's end: the scan's step, a try's wait, a computer's pick.
    void tick() { QVERIFY(clock->runNext()); }
    // One switch waits for the frame; two move it.
    void wait() { twoSwitches ? press(Switch::Move) : tick(); }
    // The board's step: the frame on the wanted piece's row or on the piece is chosen.
    void boardStep(int wanted);
    // The frame of a dialog's scan on `want` is chosen, else it moves on.
    void dialogStep(const std::function<bool(const ScanTarget&)>& want);
    int wantedPiece();
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }

    QTemporaryDir dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<RecordingWavePlayer> waves;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
    bool twoSwitches = false;
    bool missed = false; // the person's first try misses on purpose
    QStringList pressedKeys; // every key the test pressed
};

void TestSwitchWindow::init()
{
    clock = std::make_unique<FakeClock>();
    clock->queued = true;
    waves = std::make_unique<RecordingWavePlayer>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    setRandomSource({});
    seedRandom(7);
    missed = false;
    pressedKeys.clear();
}

void TestSwitchWindow::cleanup()
{
    w.reset();
    setRandomSource({});
    reporter.reset();
    waves.reset();
    clock.reset();
}

void TestSwitchWindow::start(int players, int switches)
{
    resetProgramState();
    ProgramState& s = program();
    const QStringList files = {"deutsch.lng", "english.lng", "", "italiano.lng", "", "spanish.lng", "french.lng"};
    for (int i = 0; i < files.size(); ++i)
        if (!files[i].isEmpty())
            s.LangFiles[std::size_t(i)] = langFolder() + QLatin1Char('/') + files[i];
    s.LangIndex = 1;
    w = std::make_unique<frmQuendo>(1024);
    useTestGame(dir.path(), players);
    s.SwitchAccess = std::int16_t(switches);
    s.ScanSeconds = 1;
    s.BoardSize = 0; // 12 pieces
    twoSwitches = switches == 2;
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(w->game().pieceCount(), 12);
}

bool TestSwitchWindow::drive(const std::function<bool()>& done, const std::function<void()>& step)
{
    int steps = 0;
    bool over = false;
    QEventLoop loop;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (over)
            return;
        if (done()) {
            over = true;
            loop.quit();
            return;
        }
        if (++steps > 5000 || QTest::currentTestFailed()) {
            // Lost: let no dialog hold the test's loop.
            over = true;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
            loop.quit();
            return;
        }
        step();
    });
    driver.start();
    // The steps run as fast as the loop turns; a dialog's own loop turns them as well.
    loop.exec();
    return done() && !QTest::currentTestFailed();
}

void TestSwitchWindow::press(Switch s)
{
    QWidget* to = QApplication::activePopupWidget();
    if (!to)
        to = QApplication::activeModalWidget();
    if (to && to->focusWidget())
        to = to->focusWidget();
    if (!to)
        to = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
    const Qt::Key key = s == Switch::Move ? Qt::Key_Tab : Qt::Key_Space;
    pressedKeys << QKeySequence(key).toString();
    QTest::keyClick(to, key);
}

int TestSwitchWindow::wantedPiece()
{
    const Game& g = w->game();
    int up = -1;
    for (int i = 0; i < g.pieceCount(); ++i)
        if (g.piece(i).face == Face::Up)
            up = i;
    for (int i = 0; i < g.pieceCount(); ++i) {
        if (g.piece(i).face != Face::Down)
            continue;
        if (up < 0)
            return i;
        const bool same = g.piece(i).motif == g.piece(up).motif;
        if (same == missed)
            return i;
    }
    if (up < 0 || missed)
        return -1;
    // No other motif left to miss with: the pair.
    missed = true;
    return wantedPiece();
}

void TestSwitchWindow::boardStep(int wanted)
{
    const Scanner& s = w->scanner();
    const Scanner::Frame f = s.frame();
    // A try shown, the computer on turn: nothing framed, the game's clock goes on.
    if (s.paused() || f.group < 0) {
        QVERIFY(!w->table().awaitsMoveHere() || QApplication::activeModalWidget());
        tick();
        return;
    }
    QVERIFY(w->table().awaitsMoveHere());
    const auto& groups = s.groups();
    const bool panel = f.group == int(groups.size()) - 1;
    // The frame is drawn around what it frames.
    const QRect framed = w->findChild<ScanFrame*>(QStringLiteral("scanFrame"))->framed();
    if (!panel) {
        for (int id : f.item < 0 ? groups[std::size_t(f.group)] : std::vector<int>{s.framedItem()})
            QVERIFY(framed.contains(QRect(piece(id)->mapTo(w.get(), QPoint(0, 0)), piece(id)->size())));
    }
    const auto& row = groups[std::size_t(f.group)];
    const bool onIt = f.item < 0 ? !panel && std::find(row.begin(), row.end(), wanted) != row.end()
                                 : !panel && s.framedItem() == wanted;
    if (!onIt) {
        wait();
        return;
    }
    if (f.item >= 0 && w->game().phase() == Phase::FirstUp && !missed)
        missed = true; // this second card misses; the next tries find pairs
    press(Switch::Choose);
}

void TestSwitchWindow::dialogStep(const std::function<bool(const ScanTarget&)>& want)
{
    const SwitchInput* in = w->switchInput();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || in->dialog() != modal)
        return; // the scan follows the dialog once it shows
    QVERIFY(w->scanner().paused());
    const int id = in->dialogScan().framedItem();
    if (id >= 0 && want(in->targets()[std::size_t(id)]))
        press(Switch::Choose);
    else
        wait();
}

void TestSwitchWindow::wholeGame_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<bool>("again");
    QTest::newRow("one switch, played again") << 1 << true;
    QTest::newRow("two switches, ended") << 2 << false;
}

void TestSwitchWindow::wholeGame()
{
    QFETCH(int, switches);
    QFETCH(bool, again);
    start(2, switches);
    program().Computer[1] = 1;
    w->vbeButton_Click(int(Command::NewGame));
    QStringList boxes; // the end's messages, as answered
    bool answered = false;
    int computerTurns = 0;
    const bool ok = drive(
        [&] { return answered && !QApplication::activeModalWidget(); },
        [&] {
            if (w->table().onTurnPicksItself())
                ++computerTurns;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                QAbstractButton* want = yes ? (again ? yes : box->button(QMessageBox::No)) : box->buttons().value(0);
                dialogStep([&](const ScanTarget& t) {
                    if (t.widget != want)
                        return false;
                    boxes << box->text();
                    answered = yes != nullptr;
                    return true;
                });
                return;
            }
            // The end's messages come once every observer has heard the last pair.
            if (w->game().phase() != Phase::Over)
                boardStep(wantedPiece());
        });
    QVERIFY(ok);
    QVERIFY(reporter->reports.isEmpty());
    // Who won or a tie, then the question to play again: both answered with the switch.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.last(), GetLang(text::PlayAgain));
    QVERIFY(computerTurns > 0);
    QVERIFY(waves->played.contains(sound::ScanStep));
    // Only the switches' keys were pressed.
    QStringList used = pressedKeys;
    used.removeDuplicates();
    used.sort();
    const QStringList expected = twoSwitches ? QStringList{"Space", "Tab"} : QStringList{"Space"};
    QCOMPARE(used, expected);
    if (again) {
        // Dealt anew, and the scan frames the rows again.
        QCOMPARE(w->game().tries(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->game().phase(), Phase::Ready);
    } else {
        QVERIFY(!w->isVisible());
    }
}

void TestSwitchWindow::optionsByTheSwitch()
{
    start(1, 1);
    w->callOuts().optionsDialog = [](QWidget* parent) { showOptionsDialog(parent); };
    enum { ToPanel, InDialog } stage = ToPanel;
    int chosenInDialog = 0; // the look page's tab, the switches' list, OK
    const bool ok = drive(
        [&] { return chosenInDialog == 3 && !QApplication::activeModalWidget(); },
        [&] {
            if (!QApplication::activeModalWidget()) {
                QCOMPARE(stage, ToPanel);
                const Scanner& s = w->scanner();
                const bool panel = s.frame().group == int(s.groups().size()) - 1;
                if (panel && (s.frame().item < 0 || s.framedItem() == int(Command::Options))) {
                    if (s.frame().item >= 0)
                        stage = InDialog;
                    press(Switch::Choose);
                } else {
                    wait();
                }
                return;
            }
            dialogStep([&](const ScanTarget& t) {
                const QString name = t.widget ? t.widget->objectName() : QString();
                const bool want = chosenInDialog == 0 ? name == QLatin1String("tabPages") && t.tab == frmOpt::LookPage
                                  : chosenInDialog == 1 ? name == QLatin1String("cmbSwitchAccess")
                                                        : name == QLatin1String("OK");
                if (want)
                    ++chosenInDialog;
                return want;
            });
        });
    QVERIFY(ok);
    QVERIFY(reporter->reports.isEmpty());
    // The list went from one switch to the next entry, two, and was stored at once.
    QCOMPARE(program().SwitchAccess, 2);
    QCOMPARE(readText(keys::SwitchAccess), QStringLiteral("2"));
    // The board dealt after the options scans with two switches: no timer moves its frame.
    QCOMPARE(w->scanner().mode(), SwitchMode::Two);
    QTRY_VERIFY(w->scanner().frame().group >= 0);
    const Scanner::Frame before = w->scanner().frame();
    clock->runNext();
    QCOMPARE(w->scanner().frame(), before);
    writeSetting(keys::SwitchAccess, QStringLiteral("0"));
}

void TestSwitchWindow::offAgainSpaceIsTheKeyboards()
{
    start(1, 1);
    QVERIFY(w->scanner().frame().group >= 0);
    program().SwitchAccess = 0;
    w->vbeButton_Click(int(Command::NewGame));
    QCOMPARE(w->scanner().frame().group, -1);
    QVERIFY(!w->findChild<ScanFrame*>(QStringLiteral("scanFrame"))->isVisible());
    QVERIFY(!clock->runNext()); // nothing scans
    // Space shows the keyboard's frame, then turns its piece, as always.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(w->keyFrameShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w->game().phase(), Phase::FirstUp);
}

QTEST_MAIN(TestSwitchWindow)
#include "test_switch_window.moc"
