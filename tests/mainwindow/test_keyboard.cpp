// SPDX-License-Identifier: GPL-3.0-or-later
// The main window without a mouse, on a fake clock: the keyboard's piece and
// its frame, Enter and Space turning pieces through the click's handler, a
// whole game by keys, the wait of a try holding keys, the commands'
// shortcuts, and what screen readers are told, in the languages shipped.

#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/SoundIds.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/Commands.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/MotifNames.h"
#include "pictures/PictureButton.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

// Builds the path of the shipped language files from the folder named by QUENDO_TEST_SOURCE_DIR;
// cleanPath folds the two ".." steps, so the result is a plain folder path that start() joins with
// each file name.
QString langFolder() { return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"); }

} // namespace

// Drives the real main window by keys only, with fakes for clock, sounds, dialogs and reports.
// init() builds fresh fakes and a seeded deal, each test then calls start() to build and show the
// window, and cleanup() tears it down again.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Checks when the keyboard's frame appears, moves, hides on a mouse click and follows the
    // focus to the side panel and back.
    void frameShowsAfterAKeyAndHidesOnAClick();
    void onePlayerGameByKeysOnly_data();
    void onePlayerGameByKeysOnly();
    // Checks that keys pressed while a miss is being shown neither turn cards nor count a try.
    void keysDuringATrysWaitDoNothing();
    void untilTheNextClick_data();
    void untilTheNextClick();
    void shortcutsReachTheirCommands_data();
    void shortcutsReachTheirCommands();
    void toolTipsShowTheShortcuts();
    void accessibleNamesInTheGamesLanguage_data();
    void accessibleNamesInTheGamesLanguage();
    // Plays a two-player game by keys and checks what the announcer says after each move.
    void screenReadersHearTheGame();

private:
    void start(int players);
    // Finds a piece widget by its object name "imgPiece_<i>"; findChild gives null when no such
    // child exists, so a test that asks for a missing piece crashes on use rather than failing
    // cleanly.
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }
    // The motif tag of piece i; openPairs treats the tag "-1" as a piece no longer in play.
    QString tag(int i) const { return motifTag(w->game(), i); }
    // Command buttons are found by the object name "vbeButton_<index>"; the Command overload just
    // casts the command to that index.
    PictureButton* button(int i) const { return w->findChild<PictureButton*>(QStringLiteral("vbeButton_%1").arg(i)); }
    PictureButton* button(Command c) const { return button(int(c)); }
    QWidget* board() const { return w->findChild<QWidget*>(QStringLiteral("boardSurface")); }
    // Sends the key to whatever widget has the focus, as a real key press would, so the same
    // helper works on the board, on a flag or on a panel button.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Posted MetaCall events are flushed right after the key so that queued results, such as
        // the end of a game, are in place before the test checks them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        // The end of a game is shown by a queued call once the table's event has reached everyone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Moves the keyboard to piece i with the right arrow, as a player would.
    void goTo(int i);
    // Lists the pairs still open on the board, one entry per motif. Pairs come in QMap order,
    // sorted by tag, so pairs[0].first and pairs[1].first always belong to different motifs and
    // turning both gives a miss.
    QList<QPair<int, int>> openPairs() const;
    // Equal cache keys mean the piece shows the very pixmap of the card set's back cell, not
    // merely a similar picture.
    bool showsBack(int i) const { return piece(i)->picture().cacheKey() == w->cardSet().cell(kBackCell).cacheKey(); }

    // Unlike the fakes, this folder lives as long as the test object, so every test's game data
    // goes into the same temporary folder.
    QTemporaryDir dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<RecordingWavePlayer> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
    // Names of the call-outs reached, in order; start() installs recorders that append to it
    // instead of opening windows.
    QStringList calls;
    std::optional<QString> highscoreResult; // what the end of a game handed to the highscore window
};

// A fresh set of fakes for each test. The scripted random source is cleared and the generator
// seeded with 5, so openPairs sees the same deal on every run.
void TestKeyboard::init()
{
    clock = std::make_unique<FakeClock>();
    waves = std::make_unique<RecordingWavePlayer>();
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    calls.clear();
    highscoreResult.reset();
    setRandomSource({});
    seedRandom(5);
}

// The window is destroyed first and the fakes after it; the random source is cleared again because
// several tests install a script returning 0.0.
void TestKeyboard::cleanup()
{
    w.reset();
    setRandomSource({});
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
}

// Builds and shows the window for the given number of players in English. The call-outs are
// swapped for recorders, and the sounds played while starting up are dropped, so each test sees
// only the sounds of its own moves.
void TestKeyboard::start(int players)
{
    resetProgramState();
    ProgramState& s = program();
    // A file's position in this list is its language index: 0 German, 1 English, 3 Italian, 5
    // Spanish, 6 French. The empty entries leave slots 2 and 4 without a file, and the
    // imgLang_<index> flags use the same numbers.
    const QStringList files = {"deutsch.lng", "english.lng", "", "italiano.lng", "", "spanish.lng", "french.lng"};
    for (int i = 0; i < files.size(); ++i)
        if (!files[i].isEmpty())
            s.LangFiles[std::size_t(i)] = langFolder() + QLatin1Char('/') + files[i];
    s.LangIndex = 1;
    w = std::make_unique<frmQuendo>(1024);
    useTestGame(dir.path(), players);
    // Keeps the result that the end of a game hands over, so onePlayerGameByKeysOnly can check its
    // leading digits.
    w->callOuts().highscoreWindow = [this](QWidget*, const std::optional<QString>& result) {
        calls << QStringLiteral("highscores");
        highscoreResult = result;
    };
    w->callOuts().themeChooser = [this](QWidget*) { calls << QStringLiteral("themes"); };
    w->callOuts().optionsDialog = [this](QWidget*) { calls << QStringLiteral("options"); };
    w->callOuts().infoWindow = [this](QWidget*) { calls << QStringLiteral("info"); };
    w->callOuts().helpWindow = [this](QWidget*) { calls << QStringLiteral("help"); };
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    w->activateWindow();
    // A failing QVERIFY here returns only from start(); the calling test is marked as failed but
    // goes on running.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Sprache();
    QVERIFY(reporter->reports.isEmpty());
    waves->played.clear();
}

// The first key after the frame is hidden only shows the frame, so Home is pressed first to make
// every Right press a real step. The loop stops after 2 * kPieceImages presses, so a piece that
// cannot be reached ends in a failed compare instead of an endless loop.
void TestKeyboard::goTo(int i)
{
    if (!w->keyFrameShown())
        key(Qt::Key_Home);
    for (int k = 0; k < 2 * kPieceImages && w->keyPiece() != i; ++k)
        key(Qt::Key_Right);
    QCOMPARE(w->keyPiece(), i);
}

// Only visible, enabled pieces still in play are grouped by motif. A motif with just one such
// piece left, for example because its partner is face up, gives no pair.
QList<QPair<int, int>> TestKeyboard::openPairs() const
{
    QMap<QString, QList<int>> byMotif;
    for (int i = 0; i < w->game().pieceCount(); ++i)
        if (!piece(i)->isHidden() && piece(i)->isEnabled() && tag(i) != QLatin1String("-1"))
            byMotif[tag(i)] << i;
    QList<QPair<int, int>> pairs;
    for (const QList<int>& l : byMotif)
        if (l.size() == 2)
            pairs << qMakePair(l[0], l[1]);
    return pairs;
}

void TestKeyboard::frameShowsAfterAKeyAndHidesOnAClick()
{
    start(1);
    // The board has the focus from the start, without a frame.
    QCOMPARE(QApplication::focusWidget(), board());
    QVERIFY(!w->keyFrameShown());
    for (int i = 0; i < w->game().pieceCount(); ++i)
        QVERIFY(!piece(i)->hasKeyFrame());

    // The first key shows the frame where the keyboard is; the next one moves it.
    key(Qt::Key_Right);
    QVERIFY(w->keyFrameShown());
    QCOMPARE(w->keyPiece(), 0);
    QVERIFY(piece(0)->hasKeyFrame());
    key(Qt::Key_Right);
    QCOMPARE(w->keyPiece(), 1);
    QVERIFY(piece(1)->hasKeyFrame() && !piece(0)->hasKeyFrame());
    QVERIFY(waves->played.isEmpty()); // moving turns nothing
    key(Qt::Key_End);
    QCOMPARE(w->keyPiece(), w->game().pieceCount() - 1);
    key(Qt::Key_Home);
    QCOMPARE(w->keyPiece(), 0);

    // A mouse click hides it; the keys go on from the clicked piece.
    QTest::mouseClick(piece(5), Qt::LeftButton);
    QVERIFY(!w->keyFrameShown());
    QCOMPARE(w->keyPiece(), 5);
    QVERIFY(w->game().phase() == Phase::FirstUp);
    // With the frame hidden, Left only shows it again on piece 5 instead of moving it to 4.
    key(Qt::Key_Left);
    QCOMPARE(w->keyPiece(), 5);
    QVERIFY(piece(5)->hasKeyFrame());

    // Tab goes to the side panel and takes the frame along; Shift+Tab brings both back.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button(Command::NewGame));
    QVERIFY(!piece(5)->hasKeyFrame());
    key(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), board());
    QVERIFY(piece(5)->hasKeyFrame());
}

void TestKeyboard::onePlayerGameByKeysOnly_data()
{
    QTest::addColumn<bool>("removeFound");
    QTest::addColumn<int>("turnKey");
    QTest::newRow("removed, Enter") << true << int(Qt::Key_Return);
    QTest::newRow("staying, Space") << false << int(Qt::Key_Space);
}

// Plays a whole one-player game by keys: first a miss, then every pair in turn, then the
// play-again question, which is answered Yes.
void TestKeyboard::onePlayerGameByKeysOnly()
{
    QFETCH(bool, removeFound);
    QFETCH(int, turnKey);
    start(1);
    ProgramState& s = program();
    s.RemoveFound = removeFound;
    setRandomSource([] { return 0.0f; });
    dialogs->answers = {MsgResult::Yes};

    // A miss first: the same sounds as by mouse, both covered again.
    auto pairs = openPairs();
    goTo(pairs[0].first);
    key(turnKey);
    QCOMPARE(waves->played, QList<int>{sound::FirstPieceUp});
    QVERIFY(w->table().clockTicking());
    goTo(pairs[1].first);
    key(turnKey);
    // Both cover sounds already follow the second turn when the key returns, so the miss's wait
    // has run its course on the fake clock within that key press.
    QCOMPARE(waves->played,
             (QList<int>{sound::FirstPieceUp, sound::SecondPieceUp, sound::PieceCovered, sound::PieceCovered}));
    QVERIFY(showsBack(pairs[0].first) && showsBack(pairs[1].first));
    QCOMPARE(w->game().tries(), 1);
    // The counters are read with their captions, the clock as it shows now.
    const auto name = [this](const char* label) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w->findChild<QLabel*>(QLatin1String(label)));
        return i->text(QAccessible::Name);
    };
    QCOMPARE(name("lblNumTries"), QStringLiteral("Tries: 1"));
    // Worked number: the 1 s the miss waited plus these 3 s gives the "Time: 4" read below after
    // the next tick.
    clock->t += 3; // the miss waited 1 s
    w->table().clockTick();
    QCOMPARE(name("lblNumTime"), QStringLiteral("Time: 4"));

    // One try per pair, after the single miss, so the finished game ends with pairs.size() + 1
    // tries.
    for (int k = 0; k < pairs.size(); ++k) {
        goTo(pairs[k].first);
        key(turnKey);
        goTo(pairs[k].second);
        key(turnKey);
        // After the last pair the game is over, so there is no keyboard piece left to check.
        if (k == pairs.size() - 1)
            break;
        // The keyboard stays on a piece still in play: the nearest one to the found piece.
        const int at = w->keyPiece();
        QVERIFY(!piece(at)->isHidden() && tag(at) != QLatin1String("-1"));
        if (at != pairs[k].second) {
            const QPointF from = QRectF(piece(pairs[k].second)->geometry()).center();
            // Compares squared distances between piece centres. The keyboard's piece must be no
            // farther from the found piece than any other piece in play; a tie with another piece
            // also passes.
            const auto distance = [&](int i) {
                const QPointF d = QRectF(piece(i)->geometry()).center() - from;
                return d.x() * d.x() + d.y() * d.y();
            };
            for (int i = 0; i < w->game().pieceCount(); ++i)
                if (!piece(i)->isHidden() && tag(i) != QLatin1String("-1"))
                    QVERIFY(distance(at) <= distance(i));
        }
    }
    // The end of the game reached the highscore call-out and no other call-out.
    QCOMPARE(calls, QStringList{QStringLiteral("highscores")});
    // The end is told with the result.
    const QString told = QAccessible::queryAccessibleInterface(w.get())->text(QAccessible::Description);
    QVERIFY2(told.startsWith(QStringLiteral("Game over. Tries: %1, Time: ").arg(pairs.size() + 1)), qPrintable(told));
    QVERIFY(highscoreResult);
    // The result starts with the tries zero-padded to five digits; for example 9 tries gives
    // "00009".
    QCOMPARE(highscoreResult->left(5), QStringLiteral("%1").arg(pairs.size() + 1, 5, 10, QLatin1Char('0')));
    // The only message box is the play-again question, whose scripted Yes deals anew and sets the
    // tries back to 0.
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.last().text, GetLang(text::PlayAgain));
    // Yes dealt anew; the keys play on at once.
    QCOMPARE(w->game().tries(), 0);
    QVERIFY(w->keyPiece() >= 0 && w->keyPiece() < w->game().pieceCount());
    // The keyboard's piece is valid right after the new deal, so the turn key turns a card at
    // once.
    key(turnKey);
    QVERIFY(w->game().phase() == Phase::FirstUp);
}

// The key presses in clock->during run while the miss is being shown, inside the second turn key's
// handling; the values they capture show what happened during the wait itself.
void TestKeyboard::keysDuringATrysWaitDoNothing()
{
    start(1);
    setRandomSource([] { return 0.0f; });
    const auto pairs = openPairs();
    goTo(pairs[0].first);
    key(Qt::Key_Return);
    goTo(pairs[1].first);
    int triesDuring = -1;
    QList<int> soundsDuring;
    clock->during = [&] {
        // Every piece is disabled now: neither Enter nor Space turns one.
        key(Qt::Key_Right);
        key(Qt::Key_Return);
        key(Qt::Key_Space);
        triesDuring = w->game().tries();
        soundsDuring = waves->played;
    };
    key(Qt::Key_Return);
    // The try was already counted when the second card turned, and the keys during the wait add
    // none.
    QCOMPARE(triesDuring, 1);
    // Only the two turning sounds were heard so far; the cover sounds come after the wait.
    QCOMPARE(soundsDuring, (QList<int>{sound::FirstPieceUp, sound::SecondPieceUp}));
    QVERIFY(w->game().phase() != Phase::FirstUp);
    QCOMPARE(w->game().tries(), 1);
    // After the wait the board takes keys again.
    key(Qt::Key_Return);
    QVERIFY(w->game().phase() == Phase::FirstUp);
}

void TestKeyboard::untilTheNextClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click on a card face down") << "down";
    QTest::newRow("a click on a card of the miss") << "up";
    QTest::newRow("Enter on the board") << "enter";
    QTest::newRow("an arrow key") << "arrow";
    QTest::newRow("a letter") << "letter";
}

// A miss shown with "until the next click" stays up however long the clock
// runs; the next click or key covers it and turns no card.
void TestKeyboard::untilTheNextClick()
{
    // WaitForClick keeps a miss up until the next input, and ClockShown hides the time label.
    // Init() is called again so the window uses both settings, and three pieces of three different
    // motifs are taken from the open pairs.
    QFETCH(QString, how);
    start(1);
    program().WaitForClick = true;
    program().ClockShown = false;
    w->Init();
    const auto pairs = openPairs();
    const int a = pairs[0].first;
    const int b = pairs[1].first;
    const int other = pairs[2].first;
    QTest::mouseClick(piece(a), Qt::LeftButton);
    QTest::mouseClick(piece(b), Qt::LeftButton);
    QCOMPARE(w->game().phase(), Phase::MissShown);
    auto* announcer = w->findChild<Announcer*>(QStringLiteral("announcer"));
    QVERIFY(announcer->said().contains(GetLang(text::PressKeyToGoOn)));
    // Ten seconds on the fake clock plus a tick: a timed wait would have ended by now, yet the
    // miss is still shown.
    clock->t += 10;
    w->table().clockTick();
    QCoreApplication::processEvents();
    QCOMPARE(w->game().phase(), Phase::MissShown);
    QCOMPARE(w->game().piece(a).face, Face::Up);
    // The clock still counts where it is not shown.
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblNumTime"))->isHidden());
    QVERIFY(w->game().elapsedSeconds() >= 10);

    if (how == QLatin1String("down"))
        QTest::mouseClick(piece(other), Qt::LeftButton);
    else if (how == QLatin1String("up"))
        QTest::mouseClick(piece(b), Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        key(Qt::Key_Return); // the key that would turn the keyboard's card
    else if (how == QLatin1String("arrow"))
        key(Qt::Key_Right);
    else
        key(Qt::Key_A);
    // Whatever the input was, it only covered the miss. Both cards go face down, "other" stays
    // down as well, so the click on it turned nothing, and the tries stay at 1.
    QCOMPARE(w->game().phase(), Phase::Ready);
    for (int i : {a, b, other})
        QCOMPARE(w->game().piece(i).face, Face::Down);
    QCOMPARE(w->game().tries(), 1);
    // The next click plays again.
    QTest::mouseClick(piece(other), Qt::LeftButton);
    QCOMPARE(w->game().piece(other).face, Face::Up);
}

void TestKeyboard::shortcutsReachTheirCommands_data()
{
    // Key and modifiers are stored as ints for the data table; 0 stands for no modifier. "reached"
    // names the call-out, the menu object, or one of two outcomes checked by hand.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("reached");
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+N new game") << int(Qt::Key_N) << ctrl << "new deal";
    QTest::newRow("Ctrl+Q quit") << int(Qt::Key_Q) << ctrl << "quit question";
    QTest::newRow("Escape on the board") << int(Qt::Key_Escape) << 0 << "quit question";
    QTest::newRow("Ctrl+T themes") << int(Qt::Key_T) << ctrl << "themes";
    QTest::newRow("Ctrl+O options") << int(Qt::Key_O) << ctrl << "options";
    QTest::newRow("Ctrl+H highscores") << int(Qt::Key_H) << ctrl << "highscores";
    QTest::newRow("F1 help") << int(Qt::Key_F1) << 0 << "help";
    QTest::newRow("M music menu") << int(Qt::Key_M) << 0 << "mnuMusik";
    QTest::newRow("S sound menu") << int(Qt::Key_S) << 0 << "mnuSounds";
}

// Presses one shortcut and checks that it reached its command the way a click on the button would.
void TestKeyboard::shortcutsReachTheirCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, reached);
    start(1);
    goTo(3);
    this->key(Qt::Key_Return); // a try begun, so a new deal shows
    waves->played.clear();
    QString menuShown;
    // Records which of the two menus is about to show, since a shortcut for a menu opens a popup
    // instead of a call-out.
    for (const char* name : {"mnuMusik", "mnuSounds"}) {
        auto* m = w->findChild<QMenu*>(QLatin1String(name));
        connect(m, &QMenu::aboutToShow, this, [&menuShown, name] { menuShown = QLatin1String(name); });
    }

    this->key(key, Qt::KeyboardModifiers(modifiers));
    // Open menus are closed before the checks, so no popup stays behind for the next test.
    for (QMenu* m : w->findChildren<QMenu*>())
        m->close();

    // Every command plays the button's sound first, as a click does.
    QCOMPARE(waves->played.value(0), 103);
    // A new deal ends the try begun above, so the phase is no longer FirstUp, and no call-out is
    // used.
    if (reached == QLatin1String("new deal")) {
        QVERIFY(w->game().phase() != Phase::FirstUp);
        QVERIFY(calls.isEmpty());
    } else if (reached == QLatin1String("quit question")) {
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages.last().text, GetLang(text::ReallyQuit));
        QVERIFY(w->isVisible()); // answered No
    } else if (reached.startsWith(QLatin1String("mnu"))) {
        QCOMPARE(menuShown, reached);
    } else {
        QCOMPARE(calls, QStringList{reached});
    }
    // Only the quit question may show a message box; every other command must leave the dialogs
    // untouched.
    if (reached != QLatin1String("quit question"))
        QVERIFY(dialogs->messages.isEmpty());
}

void TestKeyboard::toolTipsShowTheShortcuts()
{
    start(1);
    QCOMPARE(button(Command::NewGame)->toolTip(), QStringLiteral("New game (Ctrl+N)"));
    QCOMPARE(button(Command::Music)->toolTip(), QStringLiteral("Music (M)"));
    QCOMPARE(button(Command::Help)->toolTip(), QStringLiteral("Help (F1)"));
    QCOMPARE(button(Command::Info)->toolTip(), GetLang(text::About)); // the info window has no shortcut
    // Each entry of the command key table must appear, in the platform's native text, at the end
    // of its button's tooltip, just before the closing parenthesis.
    for (const auto& k : frmQuendo::commandKeys())
        QVERIFY2(button(k.button)->toolTip().endsWith(k.keys.toString(QKeySequence::NativeText) + ')'),
                 qPrintable(button(k.button)->toolTip()));
}

void TestKeyboard::accessibleNamesInTheGamesLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("newGame");
    QTest::addColumn<QString>("firstPiece");
    QTest::addColumn<QString>("faceUp");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("boomerang"); // motif 12 of theme 1
    QTest::addColumn<QString>("picture"); // a user's card set without names
    QTest::addColumn<QString>("onePair");
    QTest::addColumn<QString>("noPairs");
    // Column order: language index, then the expected names. French writes the count of zero in
    // the singular, hence "0 paire".
    QTest::newRow("Deutsch") << 0 << "Neues Spiel"
                             << "Reihe 1, Spalte 1, verdeckt"
                             << "aufgedeckt"
                             << "Spielfeld"
                             << "gefunden"
                             << "Bumerang"
                             << "Bild"
                             << "1 Paar"
                             << "0 Paare";
    QTest::newRow("English") << 1 << "New game"
                             << "Row 1, column 1, face down"
                             << "face up"
                             << "Board"
                             << "found"
                             << "boomerang"
                             << "picture"
                             << "1 pair"
                             << "0 pairs";
    QTest::newRow("Italiano") << 3 << "Nuova partita"
                              << "Riga 1, colonna 1, coperta"
                              << "scoperta"
                              << "Tavolo da gioco"
                              << "trovata"
                              << "boomerang"
                              << "immagine"
                              << "1 coppia"
                              << "0 coppie";
    QTest::newRow("Español") << 5 << "Nueva partida"
                             << "Fila 1, columna 1, boca abajo"
                             << "boca arriba"
                             << "Tablero"
                             << "encontrada"
                             << "bumerán"
                             << "imagen"
                             << "1 pareja"
                             << "0 parejas";
    QTest::newRow("Français") << 6 << "Nouvelle partie"
                              << "Ligne 1, colonne 1, face cachée"
                              << "face visible"
                              << "Plateau"
                              << "trouvée"
                              << "boomerang"
                              << "image"
                              << "1 paire"
                              << "0 paire";
}

// Switches the language by pressing Space on its flag and checks the accessible names and
// descriptions of buttons, flags, pieces and the board in that language.
void TestKeyboard::accessibleNamesInTheGamesLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, newGame);
    QFETCH(QString, firstPiece);
    QFETCH(QString, faceUp);
    QFETCH(QString, board);
    QFETCH(QString, found);
    QFETCH(QString, boomerang);
    QFETCH(QString, picture);
    QFETCH(QString, onePair);
    QFETCH(QString, noPairs);
    start(1);
    // The flag switches every name at once.
    auto* flag = w->findChild<PictureButton*>(QStringLiteral("imgLang_%1").arg(language));
    flag->setFocus();
    key(Qt::Key_Space);
    QCOMPARE(program().LangIndex, std::int16_t(language));

    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button(Command::NewGame));
    QVERIFY(b);
    QCOMPARE(b->role(), QAccessible::Button);
    QCOMPARE(b->text(QAccessible::Name), newGame);
    QCOMPARE(b->text(QAccessible::Description), GetLang(text::NewGameDoes));
    QVERIFY(!GetLang(text::NewGameDoes).isEmpty());
    // All nine command buttons, indexes 0 to 8, must have a name and a description in every
    // language.
    for (int i = 0; i < 9; ++i) {
        QAccessibleInterface* bi = QAccessible::queryAccessibleInterface(button(i));
        QVERIFY(!bi->text(QAccessible::Name).isEmpty());
        QVERIFY(!bi->text(QAccessible::Description).isEmpty());
    }
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(flag);
    QVERIFY(!f->text(QAccessible::Name).isEmpty());
    QCOMPARE(f->text(QAccessible::Description), GetLang(text::SwitchesLanguage));

    const int cols = program().BoardCols;
    QAccessibleInterface* p = QAccessible::queryAccessibleInterface(piece(0));
    QCOMPARE(p->role(), QAccessible::Button);
    QCOMPARE(p->text(QAccessible::Name), firstPiece);
    // Index cols + 2 is row 2, column 3; for example with 6 columns, index 8 gives 8 / 6 + 1 = 2
    // and 8 % 6 + 1 = 3.
    QAccessibleInterface* q = QAccessible::queryAccessibleInterface(piece(cols + 2));
    QVERIFY2(q->text(QAccessible::Name).contains(QStringLiteral(" 2, ")), qPrintable(q->text(QAccessible::Name)));
    QVERIFY(q->text(QAccessible::Name).contains(QStringLiteral(" 3, ")));

    // Turned by a screen reader's press: face up, and the board's focused item.
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(this->board());
    QCOMPARE(surface->text(QAccessible::Name), board);
    QVERIFY(p->actionInterface());
    // The accessibility press action turns the piece just as a click does.
    p->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(w->game().phase() == Phase::FirstUp);
    QCOMPARE(p->text(QAccessible::Description), faceUp);
    this->board()->setFocus();
    // Home puts the keyboard on piece 0, which then becomes the board's focused accessible child.
    key(Qt::Key_Home);
    QCOMPARE(surface->focusChild(), p);
    QVERIFY(p->state().focused);

    // Face up it says its motif: a user's card set without names numbers them.
    const QString place = firstPiece.section(QStringLiteral(", "), 0, 1);
    const QString up = place + QStringLiteral(", ") + faceUp + QStringLiteral(", ") + picture + QLatin1Char(' ');
    QVERIFY2(p->text(QAccessible::Name).startsWith(up), qPrintable(p->text(QAccessible::Name)));
    QCOMPARE(p->text(QAccessible::Name), up + QString::number(w->game().piece(0).motif));
    QCOMPARE(pairsText(1), onePair);
    QCOMPARE(pairsText(0), noPairs);

    // A built-in theme names its motifs from the table; a found pair keeps saying them.
    program().ThemeNo = 1;
    program().RemoveFound = false;
    w->SetGame();
    QCOMPARE(builtInMotifName(1, 12, language), boomerang);
    QList<int> at;
    for (int i = 0; i < w->game().pieceCount(); ++i)
        if (w->game().piece(i).motif == w->game().piece(0).motif)
            at << i;
    QCOMPARE(at.size(), 2);
    const QString motif = builtInMotifName(1, w->game().piece(0).motif, language);
    QVERIFY(!motif.isEmpty());
    const int columns = program().BoardCols;
    // Rebuilds a piece's name from the words of the first-piece text. With 6 columns, i = 8 gives
    // "Row 2, column 3, " in English, followed by the state.
    const auto named = [&](int i, const QString& state) {
        return firstPiece.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" %1, ").arg(i / columns + 1)
            + firstPiece.section(QStringLiteral(", "), 1, 1).section(QLatin1Char(' '), 0, 0)
            + QStringLiteral(" %1, ").arg(i % columns + 1) + state;
    };
    const auto nameOf = [this](int i) {
        return QAccessible::queryAccessibleInterface(piece(i))->text(QAccessible::Name);
    };
    // The face-down state is everything from the third comma section on, for example "face down".
    QCOMPARE(nameOf(at[0]), named(at[0], firstPiece.section(QStringLiteral(", "), 2)));
    piece(at[0])->press();
    QCOMPARE(nameOf(at[0]), named(at[0], faceUp + QStringLiteral(", ") + motif));
    // The second press completes the pair, and both pieces then say found and their motif.
    piece(at[1])->press();
    QCOMPARE(nameOf(at[0]), named(at[0], found + QStringLiteral(", ") + motif));
    QCOMPARE(nameOf(at[1]), named(at[1], found + QStringLiteral(", ") + motif));
}

void TestKeyboard::screenReadersHearTheGame()
{
    // The offscreen platform has no screen reader to send change events to, so
    // this reads what a reader would read on them: the changed names.
    start(2);
    setRandomSource([] { return 0.0f; });
    // No to the play-again question, so the finished game stays as it ended.
    dialogs->answers = {MsgResult::No};
    const auto name = [this](const QString& object) {
        return QAccessible::queryAccessibleInterface(w->findChild<QWidget*>(object))->text(QAccessible::Name);
    };
    const auto told = [this] { return QAccessible::queryAccessibleInterface(w.get())->text(QAccessible::Description); };
    // What a reader speaks: the announcer's notifications, one per move.
    auto* announcer = w->findChild<Announcer*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QStringList spoken;
    // Adds the announcer's text to spoken only when it changed, so spoken lists each distinct
    // notification once, in order.
    const auto heard = [&] {
        if (spoken.isEmpty() || spoken.last() != announcer->said())
            spoken << announcer->said();
        return announcer->said();
    };
    auto pairs = openPairs();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(board());
    const int dealt = w->game().pieceCount();
    QCOMPARE(surface->childCount(), dealt); // the pieces dealt, none of the unused images

    // A miss: the count of tries, then the other player's turn.
    const int first = w->game().currentPlayer();
    // With two players the other player's index is 1 - first.
    const int second = 1 - first;
    const QString names[] = {QStringLiteral("Ada"), QStringLiteral("Bo")};
    QCOMPARE(told(), QStringLiteral("On turn: ") + names[first]);
    QCOMPARE(heard(), QStringLiteral("On turn: ") + names[first]);
    goTo(pairs[0].first);
    QCOMPARE(QAccessible::queryAccessibleInterface(board())->focusChild()->object(), piece(pairs[0].first));
    const QString pictureWord = QStringLiteral(", face up, picture %1");
    int missShown = -1;
    // Runs during the miss's wait. At that point spoken holds the turn notice and the first piece,
    // so it records 2 before listening.
    clock->during = [&] {
        missShown = int(spoken.size());
        heard();
    };
    key(Qt::Key_Return);
    QCOMPARE(heard(), name(QStringLiteral("imgPiece_%1").arg(pairs[0].first)));
    QVERIFY(heard().endsWith(pictureWord.arg(w->game().piece(pairs[0].first).motif)));
    goTo(pairs[1].first);
    const QString secondName = name(QStringLiteral("imgPiece_%1").arg(pairs[1].first));
    key(Qt::Key_Return);
    clock->during = {};
    QCOMPARE(missShown, 2);
    // The miss notification is the second piece's place and motif followed by "No pair.", spoken
    // as one text.
    QCOMPARE(spoken.value(2),
             secondName.section(QStringLiteral(", "), 0, 1) + pictureWord.arg(w->game().piece(pairs[1].first).motif)
                 + QStringLiteral(". No pair."));
    QCOMPARE(heard(), QStringLiteral("On turn: ") + names[second]);
    QCOMPARE(name(QStringLiteral("lblNumTries")), QStringLiteral("Tries: 1"));
    QCOMPARE(told(), QStringLiteral("On turn: ") + names[second]);
    // Only the name label of the player on turn carries the "On turn:" description.
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("lblName_%1").arg(second))->accessibleDescription(),
             QStringLiteral("On turn:"));
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("lblName_%1").arg(first))->accessibleDescription().isEmpty());

    // The second player finds every pair; the end is told with the result.
    for (int k = 0; k < pairs.size(); ++k) {
        goTo(pairs[k].first);
        key(Qt::Key_Return);
        goTo(pairs[k].second);
        key(Qt::Key_Return);
        const QString score =
            names[second] + (k == 0 ? QStringLiteral(": 1 pair") : QStringLiteral(": %1 pairs").arg(k + 1));
        QCOMPARE(name(QStringLiteral("lblFound_%1").arg(second)), score);
        // Counted after the pair left the board: found, whose score now, and the end.
        QVERIFY2(heard().startsWith(QStringLiteral("Pair found. ") + score), qPrintable(heard()));
        // Each found pair leaves the board here, so two accessible children fewer per pair.
        QCOMPARE(surface->childCount(), dealt - 2 * (k + 1));
        // After a found pair the same player stays on turn, unless that pair ended the game.
        if (k + 1 < pairs.size()) {
            QCOMPARE(told(), QStringLiteral("On turn: ") + names[second]);
            QCOMPARE(heard(), QStringLiteral("Pair found. ") + score);
        }
        if (k == 0) {
            // A language chosen during the game: the state is told in it at once.
            QTest::mouseClick(w->findChild<PictureButton*>(QStringLiteral("imgLang_0")), Qt::LeftButton);
            QCOMPARE(told(), QStringLiteral("Am Zug: ") + names[second]);
            QCOMPARE(name(QStringLiteral("lblFound_%1").arg(second)), names[second] + QStringLiteral(": 1 Paar"));
            QTest::mouseClick(w->findChild<PictureButton*>(QStringLiteral("imgLang_1")), Qt::LeftButton);
            board()->setFocus();
        }
    }
    QCOMPARE(name(QStringLiteral("lblFound_%1").arg(first)), names[first] + QStringLiteral(": 0 pairs"));
    QCOMPARE(told(), QStringLiteral("Game over. ") + names[second] + QStringLiteral(" has won!"));
    // Said before the winner's message box, in one notification with the last pair.
    QCOMPARE(heard(),
             QStringLiteral("Pair found. ") + names[second]
                 + QStringLiteral(": %1 pairs. Game over. ").arg(pairs.size()) + names[second]
                 + QStringLiteral(" has won!"));
    QCOMPARE(surface->childCount(), 0);
}

// QTEST_MAIN builds the application and runs every private slot of TestKeyboard as a test.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
