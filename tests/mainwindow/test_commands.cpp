// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's commands through fake dialogs: each button's effect and
// sounds, the busy pointer, the two pop-up menus and their check marks, the
// flags, the keyboard, the panel in the window, and the help window.

#include "app/SettingsStore.h"
#include "errors/QuendoError.h"
#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/SoundIds.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "mainwindow/Commands.h"
#include "mainwindow/PanelLabel.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmHelp.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PictureButton.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {


// Counts the writes, so that storing the same value again shows.
class CountingStore : public MemorySettingsStore {
public:
    // Records each write as "key=value" before passing it on to the base store. A repeated write
    // of the same value therefore shows twice in writes, while the base store keeps only the
    // latest value.
    void write(const QString& key, const QString& value) override
    {
        writes << key + QLatin1Char('=') + value;
        MemorySettingsStore::write(key, value);
    }
    // Writes in the order they happened. init and start both clear it, so each test sees only the
    // writes caused by its own actions.
    QStringList writes;
};

// Notes the mouse pointer each time an error is reported.
class PointerReporter : public ScriptedReporter {
public:
    PointerReporter() : ScriptedReporter({}, Ignore) {}
    // Reads the override cursor before handing the report to the base class, so each entry is the
    // pointer shown while the error was reported. -1 stands for no override cursor. The base class
    // still gets the report, which fills the reports list the busy-pointer test reads.
    int OnError(const QString& module, const QString& procedure, const QuendoError& e) override
    {
        const QCursor* c = QApplication::overrideCursor();
        pointers << (c ? int(c->shape()) : -1);
        return ScriptedReporter::OnError(module, procedure, e);
    }
    QList<int> pointers;
};

} // namespace

// Qt Test runs each private slot as a test. init and cleanup run around every test, and each _data
// slot supplies the rows for the test of the same name.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newGameDealsAtOnceWithTheSameCards_data();
    void newGameDealsAtOnceWithTheSameCards();
    void quitAsksFirst_data();
    void quitAsksFirst();
    void themesAndOptionsDealAnew_data();
    void themesAndOptionsDealAnew();
    void busyPointerWhileTheBoardIsPrepared();
    void commandsWhileAMissIsShown_data();
    void commandsWhileAMissIsShown();
    void highscoresShowTheListOnly();
    void infoAndHelpCallOut();
    void otherIndexesDoNothing();
    void menusPopUpAndEscapeClosesThem_data();
    void menusPopUpAndEscapeClosesThem();
    void soundMenuCheckMarkAndSetting();
    void musicMenuKeepsItsCheckMark();
    void flagsSwitchTheLanguage();
    void keyboardReachesButtonsAndFlags();
    void panelInTheWindow_data();
    void panelInTheWindow();
    void helpPages_data();
    void helpPages();
    void helpWindow();

private:
    // Builds a fresh, shown window for one test. Every helper below that reads w needs start to
    // have run first.
    void start(int players = 1, QSize window = QSize(1024, 768));
    PictureButton* button(Command c) const { return button(int(c)); }
    // Finds the panel button by its object name. An index without a button gives nullptr.
    PictureButton* button(int i) const
    {
        return w->findChild<PictureButton*>(QStringLiteral("vbeButton_%1").arg(i));
    }
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }
    // Motif tags of the current deal. Tests compare them before and after a command to tell a new
    // deal from the same board.
    QString tag(int i) const { return motifTag(w->game(), i); }
    QStringList tags() const { return motifTags(w->game()); }
    // Cache key of the card set's back picture. An unchanged key means the card set was reused; a
    // new key means it was prepared again.
    qint64 backKey() const { return w->cardSet().cell(kBackCell).cacheKey(); }
    QString writeLang(const QString& name, const QString& body);

    // Holds the language files and the test game. It lives as long as the test object, so files
    // written by one test stay on disk for later ones.
    QTemporaryDir dir;
    // A member, so it outlives the window. init registers it and cleanup unregisters it after the
    // window is gone.
    CountingStore store;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<RecordingWavePlayer> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
    // Log of the call-outs the window made, in order, filled by the lambdas installed in start.
    QStringList calls;
};

// Set once for the whole run. The quit test compares its message title with this same name.
void TestCommands::initTestCase() { QApplication::setApplicationName(QStringLiteral("Quendo")); }

// Puts every piece of shared state back before each test: empty settings, new fakes, and a
// reporter with no scripted answers.
void TestCommands::init()
{
    store.values.clear();
    store.writes.clear();
    setSettingsStore(&store);
    clock = std::make_unique<FakeClock>();
    waves = std::make_unique<RecordingWavePlayer>();
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    calls.clear();
    // Drops any scripted random source and seeds with a fixed value, so draws do not carry over
    // from an earlier test.
    setRandomSource({});
    seedRandom(7);
}

// Destroys the window first, while the fakes it may still call exist, then the fakes, then
// unregisters the settings store.
void TestCommands::cleanup()
{
    w.reset();
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
    setSettingsStore(nullptr);
    // Override cursors stack, and each restore pops only one. The loop empties the stack so the
    // next test starts without a busy pointer, which several tests assert.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Writes a "[Lang]" header followed by the body and returns the file's full path, or an empty
// string if the file cannot be opened. Truncate makes a rewrite of the same name replace the old
// contents.
QString TestCommands::writeLang(const QString& name, const QString& body)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(QByteArray("[Lang]\n") + body.toUtf8());
    return f.fileName();
}

// Program state is reset before the window is built, and the test game is installed afterwards.
// The call-outs are replaced with recorders before the window is shown. Sounds and writes made
// during startup are cleared at the end, so tests count only their own.
void TestCommands::start(int players, QSize window)
{
    resetProgramState();
    w = std::make_unique<frmQuendo>(window.width());
    useTestGame(dir.path(), players);
    // Logs the result, or "none" when there is none. It also checks that the list opens over the
    // main window; a failed QCOMPARE here leaves only the lambda but still fails the test.
    w->callOuts().highscoreWindow = [this](QWidget* parent, const std::optional<QString>& result) {
        calls << QStringLiteral("highscores result=%1").arg(result.value_or(QStringLiteral("none")));
        QCOMPARE(parent, w.get());
    };
    w->callOuts().themeChooser = [this](QWidget*) { calls << QStringLiteral("themes"); };
    w->callOuts().optionsDialog = [this](QWidget*) { calls << QStringLiteral("options"); };
    w->callOuts().infoWindow = [this](QWidget*) { calls << QStringLiteral("info"); };
    w->callOuts().helpWindow = [this](QWidget*) { calls << QStringLiteral("help"); };
    // Music is stubbed out: restarting does nothing and nothing is ever reported as playing.
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(QRect(QPoint(0, 0), window));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Startup must not have reported any error.
    QVERIFY(reporter->reports.isEmpty());
    waves->played.clear();
    store.writes.clear();
}

void TestCommands::newGameDealsAtOnceWithTheSameCards_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::newRow("sound on") << true;
    QTest::newRow("sound off") << false;
}

// NewGame in the middle of a try deals at once without asking. It reuses the prepared card set,
// resets the tries and stops the clock. With sound on it plays three sounds: the click, the
// new-game sound and the deal.
void TestCommands::newGameDealsAtOnceWithTheSameCards()
{
    QFETCH(bool, soundOn);
    start();
    // Set after start, so the switch applies only to the command under test.
    program().SoundOn = soundOn;
    // In the middle of a try: one piece face up, the clock running.
    QTest::mouseClick(piece(0), Qt::LeftButton);
    QVERIFY(w->game().phase() == Phase::FirstUp);
    const qint64 cards = backKey();
    const QStringList before = tags();
    waves->played.clear();

    QTest::mouseClick(button(Command::NewGame), Qt::LeftButton);
    // No confirmation is asked, even though a piece is face up.
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(w->game().phase() != Phase::FirstUp);
    QCOMPARE(w->game().tries(), 0);
    QVERIFY(!w->table().clockTicking());
    QVERIFY(w->game().idle());
    QVERIFY(piece(0)->isEnabled());
    // The card set was not prepared again.
    QCOMPARE(backKey(), cards);
    // Same number of pieces, since the same card set was reused.
    QCOMPARE(tags().size(), before.size());
    if (soundOn) {
        QCOMPARE(waves->played.mid(0, 2), (QList<int>{sound::ButtonClick, sound::NewGame}));
        QCOMPARE(waves->played.size(), 3); // and the sound of the deal
    } else {
        QVERIFY(waves->played.isEmpty());
    }
}

void TestCommands::quitAsksFirst_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::newRow("No keeps the game") << MsgResult::No;
    QTest::newRow("Yes ends the program") << MsgResult::Yes;
}

// Quitting always asks a Yes/No question, with the prompt text taken from a language file written
// here. No leaves the try exactly as it was; Yes hides the window.
void TestCommands::quitAsksFirst()
{
    QFETCH(MsgResult, answer);
    start();
    const QString text = QStringLiteral("Really quit?");
    // The language file goes into slot 1, which is then made current, so the prompt text is known
    // to the test.
    program().LangFiles[1] = writeLang(QStringLiteral("en.lng"), QStringLiteral("0124=") + text + QLatin1Char('\n'));
    program().LangIndex = 1;
    QTest::mouseClick(piece(0), Qt::LeftButton);
    const QStringList before = tags();
    // The fake dialog answers the single question with this row's answer.
    dialogs->answers = {answer};
    waves->played.clear();

    QTest::mouseClick(button(Command::Quit), Qt::LeftButton);
    QCOMPARE(waves->played, QList<int>{sound::ButtonClick});
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].title, QStringLiteral("Quendo"));
    QCOMPARE(dialogs->messages[0].text, text);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Question);
    if (answer == MsgResult::No) {
        QVERIFY(w->isVisible());
        QCOMPARE(tags(), before);
        QVERIFY(w->game().phase() == Phase::FirstUp);
        // The face-up piece stays disabled, so it cannot be turned twice.
        QVERIFY(!piece(0)->isEnabled());
    } else {
        QVERIFY(!w->isVisible());
    }
}

void TestCommands::themesAndOptionsDealAnew_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("themes") << 2 << "themes";
    QTest::newRow("options") << 3 << "options";
}

// Themes and Options run their dialog without a busy pointer, then rebuild the card set and deal
// anew. Only Themes writes a setting.
void TestCommands::themesAndOptionsDealAnew()
{
    QFETCH(int, index);
    QFETCH(QString, dialog);
    start();
    QTest::mouseClick(piece(0), Qt::LeftButton);
    waves->played.clear();
    const qint64 cards = backKey();
    // Becomes 1 if an override cursor was active while the fake dialog ran; the test expects the
    // busy pointer to appear only after the dialog returns.
    int pointerInDialog = 0;
    auto fake = [&](QWidget*) {
        calls << dialog;
        pointerInDialog = QApplication::overrideCursor() ? 1 : 0;
    };
    (index == 2 ? w->callOuts().themeChooser : w->callOuts().optionsDialog) = fake;

    QTest::mouseClick(button(index), Qt::LeftButton);
    // Nothing changed in the dialog, and still a new board from a new card set.
    QCOMPARE(calls, QStringList{dialog});
    QCOMPARE(pointerInDialog, 0);
    QVERIFY(backKey() != cards);
    QVERIFY(w->game().phase() != Phase::FirstUp);
    QVERIFY(piece(0)->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(waves->played.first(), 103);
    // Only the themes store the theme.
    QCOMPARE(store.writes, index == 2 ? QStringList{QStringLiteral("GameIndex=99")} : QStringList{});

    // What the options dialog changed shows in the new deal.
    if (index == 3) {
        // The fake raises the player count as a real dialog would. The frames checked next follow
        // that count in the new deal.
        w->callOuts().optionsDialog = [](QWidget*) { program().NumPlayers = 3; };
        QTest::mouseClick(button(Command::Options), Qt::LeftButton);
        QVERIFY(w->findChild<QFrame*>(QStringLiteral("fraPlayer"))->isVisible());
        QVERIFY(!w->findChild<QFrame*>(QStringLiteral("fraPunkte"))->isVisible());
    }
    // Unset dialogs are skipped; the board is still dealt anew.
    w->callOuts().themeChooser = nullptr;
    w->callOuts().optionsDialog = nullptr;
    const qint64 again = backKey();
    // Called directly to skip the mouse; the call-out is null now, and the board must still be
    // dealt anew.
    w->vbeButton_Click(index);
    QVERIFY(backKey() != again);
    // A null call-out must not produce an error report.
    QVERIFY(reporter->reports.isEmpty());
}

void TestCommands::commandsWhileAMissIsShown_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("after"); // "dealt", "closed" or "covered": what became of the try
    QTest::newRow("new game") << int(Command::NewGame) << "dealt";
    QTest::newRow("themes") << int(Command::Themes) << "dealt";
    QTest::newRow("options") << int(Command::Options) << "dealt";
    QTest::newRow("quit") << int(Command::Quit) << "closed";
    QTest::newRow("highscores") << int(Command::Highscores) << "covered";
    QTest::newRow("help") << int(Command::Help) << "covered";
}

// The buttons stay live while a miss is on display: a command takes effect at
// once, and the try either ends with its board or goes on as before.
void TestCommands::commandsWhileAMissIsShown()
{
    QFETCH(int, command);
    QFETCH(QString, after);
    // Two players, so a miss passes the turn.
    start(2);
    // Only the quit row asks a question; Yes makes it close the window.
    dialogs->answers = {MsgResult::Yes};
    const QStringList dealt = tags();
    // Searches for the first piece whose motif differs from piece 0, so the two clicks below make
    // a miss.
    int other = 1;
    while (tags().at(other) == tags().at(0))
        ++other;
    const int onTurn = w->game().currentPlayer();
    QList<int> soundsOfTheCommand;
    // The fake clock runs this while the miss is on display, as its first check confirms. The
    // command is clicked during that wait, and its sounds are kept apart from those that follow.
    clock->during = [&] {
        QVERIFY(w->table().waiting());
        waves->played.clear();
        QTest::mouseClick(button(Command(command)), Qt::LeftButton);
        soundsOfTheCommand = waves->played;
        waves->played.clear();
    };
    QTest::mouseClick(piece(0), Qt::LeftButton);
    QTest::mouseClick(piece(other), Qt::LeftButton);
    // value(0) turns an empty list into a failed comparison instead of an out-of-range access.
    QCOMPARE(soundsOfTheCommand.value(0), sound::ButtonClick);
    // The command ended the wait.
    QVERIFY(!w->table().waiting());
    if (after == QLatin1String("closed")) {
        QVERIFY(!w->isVisible());
        QVERIFY(waves->played.isEmpty()); // the miss is not covered after the end
        return;
    }
    QVERIFY(w->isVisible());
    // Whatever the command did, every piece ends face down and clickable again.
    for (int i = 0; i < w->game().pieceCount(); ++i)
        QVERIFY(piece(i)->isEnabled() && piece(i)->picture().cacheKey() == backKey());
    if (after == QLatin1String("dealt")) {
        // The old try is gone with its board: no covering sounds, no turn passed by it.
        QVERIFY(waves->played.isEmpty());
        QCOMPARE(w->game().tries(), 0);
        QVERIFY(w->game().idle());
        QVERIFY(tags() != dealt);
        QCOMPARE(w->game().currentPlayer(), (onTurn + 1) % 2); // passed on by the deal
    } else {
        // One covering sound for each of the two face-up pieces of the miss.
        QCOMPARE(waves->played, (QList<int>{sound::PieceCovered, sound::PieceCovered}));
        QCOMPARE(w->game().tries(), 1);
        QCOMPARE(tags(), dealt);
        QCOMPARE(w->game().currentPlayer(), (onTurn + 1) % 2); // passed on by the miss
    }
}

// The themes command must show the wait cursor while the board is prepared, including while a
// failed preparation is reported. It must remove the cursor afterwards.
void TestCommands::busyPointerWhileTheBoardIsPrepared()
{
    start();
    // Creating the reporter is enough for it to receive the reports, as the checks below show.
    auto pointer = std::make_unique<PointerReporter>();
    // The chooser picks a theme that does not exist: its preparation reports,
    // and the report sees the hourglass.
    w->callOuts().themeChooser = [](QWidget*) { program().ThemeNo = 20; };
    w->vbeButton_Click(int(Command::Themes));
    QVERIFY(!pointer->pointers.isEmpty());
    // The first report comes from SetGame.
    QCOMPARE(pointer->reports.first().procedure, QStringLiteral("SetGame"));
    for (int shape : pointer->pointers)
        QCOMPARE(shape, int(Qt::WaitCursor));
    QVERIFY(!QApplication::overrideCursor());
    // The chosen theme is stored even though its preparation failed.
    QCOMPARE(store.values.value(QStringLiteral("GameIndex")), QStringLiteral("20"));
}

// The highscore list opens with no result to enter, and only the click sound plays.
void TestCommands::highscoresShowTheListOnly()
{
    start();
    QTest::mouseClick(button(Command::Highscores), Qt::LeftButton);
    QCOMPARE(calls, QStringList{QStringLiteral("highscores result=none")});
    QCOMPARE(waves->played, QList<int>{sound::ButtonClick});
}

// With sound off the call-outs still run, in click order, and nothing plays.
void TestCommands::infoAndHelpCallOut()
{
    start();
    program().SoundOn = false;
    QTest::mouseClick(button(Command::Info), Qt::LeftButton);
    QTest::mouseClick(button(Command::Help), Qt::LeftButton);
    QCOMPARE(calls, (QStringList{QStringLiteral("info"), QStringLiteral("help")}));
    QVERIFY(waves->played.isEmpty());
}

// Out-of-range indexes still play the click, but they deal nothing, call nothing and ask nothing.
void TestCommands::otherIndexesDoNothing()
{
    start();
    const QStringList before = tags();
    w->vbeButton_Click(9);
    w->vbeButton_Click(-1);
    QCOMPARE(waves->played, (QList<int>{sound::ButtonClick, sound::ButtonClick}));
    QCOMPARE(tags(), before);
    QVERIFY(calls.isEmpty());
    QVERIFY(dialogs->messages.isEmpty());
}

void TestCommands::menusPopUpAndEscapeClosesThem_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("menu");
    QTest::newRow("music") << 4 << "mnuMusik";
    QTest::newRow("sound") << 5 << "mnuSounds";
}

// The music (4) and sound (5) buttons each pop up their own menu, opened here from the keyboard.
// Escape closes it again.
void TestCommands::menusPopUpAndEscapeClosesThem()
{
    QFETCH(int, index);
    QFETCH(QString, menu);
    start();
    auto* m = w->findChild<QMenu*>(menu);
    QVERIFY(m);
    // From the keyboard (the mouse elsewhere): the menu opens under the button.
    QCursor::setPos(w->mapToGlobal(QPoint(5, 5)));
    button(index)->setFocus();
    QTest::keyClick(button(index), Qt::Key_Space);
    // The pop-up may appear only after events are processed, so QTRY_VERIFY polls for it.
    QTRY_VERIFY(m->isVisible());
    // (moved left as far as the screen's edge asks)
    const QPoint under = button(index)->mapToGlobal(QPoint(0, button(index)->height()));
    // The menu's top edge sits on the button's bottom edge. Only its x may move left, near the
    // screen's edge.
    QCOMPARE(m->y(), under.y());
    QVERIFY(m->x() <= under.x());
    QCOMPARE(waves->played, QList<int>{sound::ButtonClick});
    QTest::keyClick(m, Qt::Key_Escape);
    QTRY_VERIFY(!m->isVisible());
    // The other menu stayed closed throughout.
    auto* other = w->findChild<QMenu*>(index == 4 ? QStringLiteral("mnuSounds") : QStringLiteral("mnuMusik"));
    QVERIFY(!other->isVisible());
}

// Entry 0 turns sound on and entry 1 turns it off. Each choice moves the check mark and writes
// PlaySound, with "1" for off and "0" for on, even when the entry was already checked.
void TestCommands::soundMenuCheckMarkAndSetting()
{
    start();
    auto* on = w->findChild<QAction*>(QStringLiteral("mnuSound_0"));
    auto* off = w->findChild<QAction*>(QStringLiteral("mnuSound_1"));
    // Brings the menu to a known state first; the writes it made are then cleared.
    w->mnuSound_Click(0);
    QVERIFY(on->isChecked() && !off->isChecked());
    store.writes.clear();

    off->trigger();
    QVERIFY(!program().SoundOn);
    QVERIFY(!on->isChecked() && off->isChecked());
    QCOMPARE(store.writes, QStringList{QStringLiteral("PlaySound=1")});

    // The checked entry again: stored again, nothing else changes.
    off->trigger();
    QVERIFY(!program().SoundOn);
    QVERIFY(!on->isChecked() && off->isChecked());
    QCOMPARE(store.writes, (QStringList{QStringLiteral("PlaySound=1"), QStringLiteral("PlaySound=1")}));

    // With sound off the buttons are silent.
    waves->played.clear();
    // With sound off even the deal is silent.
    w->vbeButton_Click(int(Command::NewGame));
    QVERIFY(waves->played.isEmpty());

    on->trigger();
    QVERIFY(program().SoundOn);
    QVERIFY(on->isChecked() && !off->isChecked());
    QCOMPARE(store.values.value(QStringLiteral("PlaySound")), QStringLiteral("0"));
}

// Triggering a checkable QAction that is already checked normally unchecks it, unless it belongs
// to an exclusive group or is checked again. The test requires that entry 0 stays checked, and
// PlayMusic is stored as "0".
void TestCommands::musicMenuKeepsItsCheckMark()
{
    start();
    std::array<QAction*, 3> entries{};
    for (int i = 0; i < 3; ++i)
        entries[std::size_t(i)] = w->findChild<QAction*>(QStringLiteral("mnuMusic_%1").arg(i));
    entries[0]->trigger();
    entries[0]->trigger(); // the checked entry again
    QVERIFY(entries[0]->isChecked());
    QVERIFY(!entries[1]->isChecked() && !entries[2]->isChecked());
    QCOMPARE(store.values.value(QStringLiteral("PlayMusic")), QStringLiteral("0"));
}

void TestCommands::flagsSwitchTheLanguage()
{
    start();
    // The file has only two entries, so every other text is missing in this language.
    program().LangFiles[3] = writeLang(QStringLiteral("it.lng"), QStringLiteral("0110=Nuova partita\n0120=Aiuto\n"));
    auto* flag = w->findChild<PictureButton*>(QStringLiteral("imgLang_3"));
    QVERIFY(flag && flag->isVisible());
    QCOMPARE(flag->toolTip(), QStringLiteral("Italiano"));
    QTest::mouseClick(flag, Qt::LeftButton);
    // The flag's click makes slot 3 current and stores it under "Sprache".
    QCOMPARE(program().LangIndex, std::int16_t(3));
    QCOMPARE(store.values.value(QStringLiteral("Sprache")), QStringLiteral("3"));
    QCOMPARE(waves->played, QList<int>{sound::ButtonClick});
    // The tool tips name the shortcuts too.
    QCOMPARE(button(Command::NewGame)->toolTip(), QStringLiteral("Nuova partita (Ctrl+N)"));
    QCOMPARE(button(Command::Help)->toolTip(), QStringLiteral("Aiuto (F1)"));
    QCOMPARE(button(Command::Quit)->toolTip(), QString()); // a missing text empties the tool tip
}

// Tab visits the nine buttons, then the visible flags, then the board as a single stop. Space,
// Return and Enter press the focused button or flag.
void TestCommands::keyboardReachesButtonsAndFlags()
{
    start();
    QStringList expected;
    for (int i = 0; i < 9; ++i)
        expected << QStringLiteral("vbeButton_%1").arg(i);
    // Flags 2 and 4 are not in the chain.
    for (int f : {0, 1, 3, 5, 6})
        expected << QStringLiteral("imgLang_%1").arg(f);
    // After the flags, Tab comes back to the board, the one stop of all its pieces.
    expected << QStringLiteral("boardSurface");
    // Following the focus chain from the first button.
    QStringList chain;
    // Follows nextInFocusChain from the first button and keeps only visible widgets that accept
    // Tab. It stops when the walk returns to the start, or after 40 entries, so a chain that never
    // comes back cannot loop forever.
    QWidget* x = button(Command::NewGame);
    do {
        if (x->focusPolicy() & Qt::TabFocus && x->isVisible())
            chain << x->objectName();
        x = x->nextInFocusChain();
    } while (x != button(Command::NewGame) && chain.size() < 40);
    QCOMPARE(chain, expected);

    // Space and Enter press the focused button; a flag too.
    button(Command::Info)->setFocus();
    QTest::keyClick(button(Command::Info), Qt::Key_Space);
    QCOMPARE(calls, QStringList{QStringLiteral("info")});
    button(Command::Help)->setFocus();
    QTest::keyClick(button(Command::Help), Qt::Key_Return);
    QCOMPARE(calls, (QStringList{QStringLiteral("info"), QStringLiteral("help")}));
    auto* flag = w->findChild<PictureButton*>(QStringLiteral("imgLang_5"));
    flag->setFocus();
    // Key_Enter is the keypad key, unlike Return above.
    QTest::keyClick(flag, Qt::Key_Enter);
    QCOMPARE(program().LangIndex, std::int16_t(5));
}

void TestCommands::panelInTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// With four players and each window size, the panel fills a strip of panelWidth() at the right
// edge over the full height. The tools frame sits inside it, and all nine buttons sit inside the
// tools frame.
void TestCommands::panelInTheWindow()
{
    QFETCH(QSize, window);
    start(4, window);
    auto* panel = w->findChild<QLabel*>(QStringLiteral("picPanel"));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->geometry(), QRect(window.width() - w->panelWidth(), 0, w->panelWidth(), window.height()));
    auto* tools = w->findChild<QFrame*>(QStringLiteral("fraTools"));
    QCOMPARE(tools->parentWidget(), panel);
    QVERIFY(panel->rect().contains(tools->geometry()));
    for (int i = 0; i < 9; ++i) {
        QVERIFY(button(i)->isVisible());
        QVERIFY(tools->rect().contains(button(i)->geometry()));
        // isNull rather than isEmpty: a tool tip that was set but is empty still passes.
        QVERIFY(!button(i)->toolTip().isNull());
    }
    // A click reaches each button where it is drawn, also the top row
    // that a score frame may reach into.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(w->childAt(button(i)->mapTo(w.get(), button(i)->rect().center())), button(i));

    // A long name is cut with an ellipsis inside the panel.
    program().PlayerNames[0] = QStringLiteral("Maximiliane-Theresa von Hohenberg-Langenstein");
    // The name is changed after the window was built, so the player area is laid out again.
    w->SizePlayers();
    auto* name = w->findChild<PanelLabel*>(QStringLiteral("lblName_0"));
    // U+2026 is the single ellipsis character.
    QVERIFY(name->shownText().endsWith(QChar(0x2026)));
    QVERIFY(name->mapTo(panel, name->rect().bottomRight()).x() < panel->width());
    const QFontMetrics fm(name->font());
    QVERIFY(fm.horizontalAdvance(name->shownText()) <= name->width());
    QVERIFY2(name->height() >= fm.height(), "name label lower than its font");
}

// Slots without a language, such as 2, and indexes past the table, such as 42, fall back to the
// English page.
void TestCommands::helpPages_data()
{
    QTest::addColumn<int>("langIndex");
    QTest::addColumn<QString>("page");
    QTest::newRow("German") << 0 << "qrc:/help/help_de.html";
    QTest::newRow("English") << 1 << "qrc:/help/help_en.html";
    QTest::newRow("Italian") << 3 << "qrc:/help/help_it.html";
    QTest::newRow("Spanish") << 5 << "qrc:/help/help_es.html";
    QTest::newRow("French") << 6 << "qrc:/help/help_fr.html";
    QTest::newRow("empty slot") << 2 << "qrc:/help/help_en.html";
    QTest::newRow("out of range") << 42 << "qrc:/help/help_en.html";
}

void TestCommands::helpPages()
{
    QFETCH(int, langIndex);
    QFETCH(QString, page);
    QCOMPARE(helpPage(langIndex), QUrl(page));
    // Turns the qrc URL into the ":/..." resource path QFile reads.
    QFile f(QLatin1Char(':') + QUrl(page).path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // Every topic, the folders to fill in, and only pictures the program has.
    for (const char* topic : {"play", "buttons", "options", "themes", "pics", "highscores", "music", "keys", "files"}) {
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\">").arg(QLatin1String(topic))), topic);
        QVERIFY2(html.contains(QStringLiteral("href=\"#%1\"").arg(QLatin1String(topic))), topic);
    }
    for (const char* place : {"@PICS@", "@DATA@", "@SETTINGS@"})
        QVERIFY(html.contains(QLatin1String(place)));
    // Captures the resource path after "qrc": for src="qrc:/img/a.png" the capture is
    // ":/img/a.png", which QFile::exists checks in the resources.
    const QRegularExpression img(QStringLiteral("src=\"qrc(:/[^\"]+)\""));
    int pictures = 0;
    // ++pictures runs once per match, so after the loop it holds the number of pictures.
    for (auto it = img.globalMatch(html); it.hasNext(); ++pictures) {
        const QString path = it.next().captured(1);
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    QVERIFY(pictures >= 9);

    // The places become plain text, however odd the folder's name.
    const QString filled = helpHtml(html, QStringLiteral("/home/a<b>&c/Pics"), QStringLiteral("/d"), QStringLiteral("/s.ini"));
    QVERIFY(!filled.contains(QLatin1Char('@')));
    QVERIFY(filled.contains(QStringLiteral("/home/a&lt;b&gt;&amp;c/Pics")));
}

// The real help window opens without being modal, with its title and close button in the current
// language. A second Help reuses the same window, switches its page and scrolls it to the top.
// Escape deletes it.
void TestCommands::helpWindow()
{
    start();
    program().LangFiles[0] = writeLang(QStringLiteral("de.lng"), QStringLiteral("0120=Hilfe\n0350=Schließen\n0351=Inhalt\n"));
    program().LangIndex = 0;
    w->callOuts().helpWindow = [](QWidget* parent) { showHelpWindow(parent); };
    QTest::mouseClick(button(Command::Help), Qt::LeftButton);
    auto* help = w->findChild<frmHelp*>(QStringLiteral("frmHelp"));
    QVERIFY(help && help->isVisible());
    QVERIFY(!help->isModal());
    QCOMPARE(help->windowTitle(), QStringLiteral("Quendo - Hilfe"));
    QCOMPARE(help->findChild<QPushButton*>(QStringLiteral("cmdClose"))->text(), QStringLiteral("Schließen"));
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Willkommen bei Quendo")));
    QVERIFY(!text->toPlainText().contains(QStringLiteral("@PICS@")));

    // Again, in another language: the same window, the other page, from its first topic.
    program().LangIndex = 1;
    // Scrolled to the bottom first, so the check for 0 below shows the page was reloaded from the
    // top.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    w->vbeButton_Click(int(Command::Help));
    // Still a single help window; the second Help did not create another.
    QCOMPARE(w->findChildren<frmHelp*>().size(), 1);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Welcome to Quendo")));
    QCOMPARE(text->verticalScrollBar()->value(), 0);

    // A flag's click turns the open window to that language's page; the
    // texts read again in the same language keep the reader's place.
    w->imgLang_Click(0);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Willkommen bei Quendo")));
    QCOMPARE(help->findChild<QPushButton*>(QStringLiteral("cmdClose"))->text(), QStringLiteral("Schließen"));
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum() / 2);
    const int place = text->verticalScrollBar()->value();
    QVERIFY(place > 0);
    // Reading the texts again in the same language must leave the scroll position where it was.
    w->Sprache();
    QCOMPARE(text->verticalScrollBar()->value(), place);

    // Escape closes it, and it is discarded.
    QPointer<frmHelp> gone = help;
    QTest::keyClick(text, Qt::Key_Escape);
    QTRY_VERIFY(!gone);
}

// Creates the QApplication and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
