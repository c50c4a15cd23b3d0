// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/frmQuendo.h"

#include "app/Settings.h"
#include "app/Startup.h"
#include "audio/MusicPlayer.h"
#include "cardsets/ImportSet.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/Sound.h"
#include "game/SoundIds.h"
#include "highscore/frmHighscore.h"
#include "info/frmInfo.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/PanelLayout.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/WindowPlace.h"
#include "mainwindow/frmHelp.h"
#include "options/frmOpt.h"
#include "pictures/PictureButton.h"
#include "pictures/frmThema.h"
#include "progress/frmProgress.h"
#include "seteditor/frmSetEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace quendo {

namespace {
const QString Form = QStringLiteral("frmQuendo");
} // namespace

const std::array<QString, 4>& frmQuendo::defaultPlayerNames()
{
    static const std::array<QString, 4> names = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Clara"),
                                                 QStringLiteral("David")};
    return names;
}

frmQuendo::frmQuendo(int screenWidth, QWidget* parent) : QWidget(parent), m_screenWidth(screenWidth)
{
    setObjectName(Form);
    setWindowTitle(QApplication::applicationName());
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The board lies under the side panel's frames.
    surface = new BoardSurface(this);
    imgPiece[0] = new PieceImage(0, surface);
    connectPiece(imgPiece[0]);
    // The view of the table: what happens there is shown here. A dialog over
    // the window holds the game: the computer looks again a moment later.
    connect(&m_table, &Table::happened, this, &frmQuendo::tableEvent);
    m_table.setHold([] { return QApplication::activeModalWidget() != nullptr; });
    m_resizeDeal = new QTimer(this);
    m_resizeDeal->setObjectName(QStringLiteral("resizeDealTimer"));
    m_resizeDeal->setSingleShot(true);
    m_resizeDeal->setInterval(300);
    connect(m_resizeDeal, &QTimer::timeout, this, [this] {
        // Only a board still untouched: a click since then started the game.
        if (m_resizeDealDue && m_game.untouched() && !m_endingGame && !m_remoteGame)
            SetGame(m_game.currentPlayer());
        m_resizeDealDue = false;
    });
    // About one frame of the screen; it runs only while a piece moves.
    m_motionTimer = new QTimer(this);
    m_motionTimer->setObjectName(QStringLiteral("motionTimer"));
    m_motionTimer->setTimerType(Qt::PreciseTimer);
    m_motionTimer->setInterval(16);
    connect(m_motionTimer, &QTimer::timeout, this, &frmQuendo::motionFrame);
    m_callOuts.highscoreWindow = [this](QWidget* parent, const std::optional<QString>& result) {
        showHighscoreWindow(parent, result, [this] { mnuProgress_Click(); });
    };
    m_callOuts.progressWindow = [](QWidget* parent, const QString& player) {
        progress::showProgressWindow(parent, player);
    };
    m_callOuts.infoWindow = [](QWidget* parent) { showInfoWindow(parent); };
    m_callOuts.helpWindow = [](QWidget* parent) { showHelpWindow(parent); };
    m_callOuts.themeChooser = [](QWidget* parent) { showThemeChooser(parent); };
    photoSetConverter() = [](const QString& strip) { return sets::convertPhotoCardSet(strip); };
    setEditorOpener() = [](QWidget* parent, const QString& file) { return showSetEditor(parent, file); };
    m_callOuts.optionsDialog = [](QWidget* parent) { showOptionsDialog(parent); };

    picPanel = new SidePanel(defaultPlayerNames(), this);
    connect(picPanel, &SidePanel::commandClicked, this, &frmQuendo::vbeButton_Click);
    connect(picPanel, &SidePanel::flagClicked, this, &frmQuendo::imgLang_Click);
    announcer = new Announcer(this);
    createKeys();

    mnuSounds = new QMenu(QStringLiteral("Sounds"), this);
    mnuSounds->setObjectName(QStringLiteral("mnuSounds"));
    const std::array<QString, 2> soundCaptions = {QStringLiteral("&Ein"), QStringLiteral("&Aus")};
    for (int i = 0; i < 2; ++i) {
        mnuSound[i] = mnuSounds->addAction(soundCaptions[i]);
        mnuSound[i]->setObjectName(QStringLiteral("mnuSound_%1").arg(i));
        mnuSound[i]->setCheckable(true);
        connect(mnuSound[i], &QAction::triggered, this, [this, i] { mnuSound_Click(i); });
    }
    mnuMusik = new QMenu(QStringLiteral("Musik"), this);
    mnuMusik->setObjectName(QStringLiteral("mnuMusik"));
    const std::array<QString, 3> musicCaptions = {QStringLiteral("&Keine"), QStringLiteral("&Einmal"),
                                                  QStringLiteral("End&los")};
    for (int i = 0; i < 3; ++i) {
        mnuMusic[i] = mnuMusik->addAction(musicCaptions[i]);
        mnuMusic[i]->setObjectName(QStringLiteral("mnuMusic_%1").arg(i));
        mnuMusic[i]->setCheckable(true);
        connect(mnuMusic[i], &QAction::triggered, this, [this, i] { mnuMusic_Click(i); });
    }
    // F11 anywhere in the window; the entry in the panel's menu (a right click on it).
    mnuFullScreen = new QAction(QStringLiteral("Vollbild"), this);
    mnuFullScreen->setObjectName(QStringLiteral("mnuFullScreen"));
    mnuFullScreen->setCheckable(true);
    mnuFullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    mnuFullScreen->setShortcutContext(Qt::WindowShortcut);
    connect(mnuFullScreen, &QAction::triggered, this, &frmQuendo::toggleFullScreen);
    addAction(mnuFullScreen);
    picPanel->addAction(mnuFullScreen);
    mnuPlayWith = new QAction(QStringLiteral("Mit anderen spielen …"), this);
    mnuPlayWith->setObjectName(QStringLiteral("mnuPlayWith"));
    connect(mnuPlayWith, &QAction::triggered, this, &frmQuendo::mnuPlayWith_Click);
    picPanel->addAction(mnuPlayWith);
    mnuProgress = new QAction(QStringLiteral("Fortschritt …"), this);
    mnuProgress->setObjectName(QStringLiteral("mnuProgress"));
    connect(mnuProgress, &QAction::triggered, this, &frmQuendo::mnuProgress_Click);
    picPanel->addAction(mnuProgress);
    picPanel->setContextMenuPolicy(Qt::ActionsContextMenu);
    setMinimumSize(minimumWindowSize());

    music = new MusicPlayer(nullptr, this);
    music->setCheckMarkHandler([this](int i, bool on) { mnuMusic[i]->setChecked(on); });
    m_callOuts.isMusicPlaying = [this] { return music->IsMusicPlaying(); };
    m_callOuts.restartMusic = [this] {
        music->closeMidi();
        music->StartMidi();
    };

    Form_Load();
}

frmQuendo::~frmQuendo()
{
    // The board loses its focus while QWidget deletes it, when this is no
    // longer a frmQuendo; its signals must not reach our handlers then.
    disconnect(surface, nullptr, this, nullptr);
}

void frmQuendo::Form_Load()
{
    Procedure p{Form, QStringLiteral("Form_Load")};
    ProgramState& s = program();
    p.steps({
        [&] { s.MaxBoardSize = maxBoardSizeFor(m_screenWidth); },
        [&] { PanelWidth = panelWidthFor(m_screenWidth); },
        [&] { seedRandomFromClock(); },
        [&] { createPieces(); },
    }) && loadSettings(p, LoadContext{m_screenWidth, defaultPlayerNames(), [this](int i) { mnuSound_Click(i); }})
        && p.run([&] { loadPlayerList(); });
}

void frmQuendo::loadPlayerList()
{
    // Without a list (the classic game) there is nothing to read; damaged
    // entries are named where the list is chosen from, in the options.
    m_playerList = players::loadPlayers().players;
}

void frmQuendo::fitToWindow()
{
    // The window, not the screen: a window smaller than the screen gets the
    // panel and the board sizes of a screen of its size.
    ProgramState& s = program();
    m_panelFactor = panelFactor(m_screenWidth, size());
    PanelWidth = static_cast<std::int16_t>(panelWidthAt(m_panelFactor));
    s.MaxBoardSize = maxBoardSizeFor(std::min(m_screenWidth, width()));
}

std::int16_t frmQuendo::boardSizeForWindow() const
{
    const ProgramState& s = program();
    const int chosen = m_boardSizeChosen >= 0 && s.BoardSize == m_boardSizeLowered ? m_boardSizeChosen : s.BoardSize;
    // A size no board has (a damaged setting) is left for the set-up to report.
    if (chosen < 0 || chosen >= kBoardSizes)
        return static_cast<std::int16_t>(chosen);
    return static_cast<std::int16_t>(std::max(0, std::min(chosen, s.MaxBoardSize - 1)));
}

void frmQuendo::fitBoardSizeToWindow()
{
    ProgramState& s = program();
    const int chosen = m_boardSizeChosen >= 0 && s.BoardSize == m_boardSizeLowered ? m_boardSizeChosen : s.BoardSize;
    s.BoardSize = boardSizeForWindow();
    m_boardSizeChosen = s.BoardSize < chosen ? chosen : -1;
    m_boardSizeLowered = s.BoardSize;
}

void frmQuendo::Form_Activate()
{
    if (m_game.idle())
        Sprache();
}

void frmQuendo::Form_Resize()
{
    Procedure p{Form, QStringLiteral("Form_Resize")};
    p.steps({
        // A new deal loses nothing before the first piece and after the last
        // pair; a game in progress goes on with its pieces re-placed.
        [&] { fitToWindow(); },
        [&] {
            // A game with other homes is dealt by its host only.
            if (m_game.idle() && !m_endingGame && !m_remoteGame) {
                dealForWindow();
            } else {
                Procedure board{Form, QStringLiteral("SetGame")};
                if (prepareBoard(board))
                    drawBoard(board);
            }
        },
        [&] { positionieren(); },
        [&] { showScanFrame(); },
        [&] { repaint(); },
        // The music choice is read again at every resize; the music menu applies it.
        [&] { mnuMusic_Click(readInteger(keys::PlayMusic)); },
    });
}

// A board nobody has touched keeps its seat on turn: a resize is no new
// game. Within a burst the board is dealt at once only when the window takes
// another number of places; otherwise it is re-placed, and dealt for the
// final size when the burst is over.
void frmQuendo::dealForWindow()
{
    const int keepSeat = m_game.untouched() ? m_game.currentPlayer() : -1;
    const std::int16_t placesBefore = program().BoardSize;
    const bool burst = m_resizeDeal->isActive();
    m_resizeDeal->start();
    if (burst && keepSeat >= 0 && boardSizeForWindow() == placesBefore) {
        m_resizeDealDue = true;
        Procedure board{Form, QStringLiteral("SetGame")};
        if (prepareBoard(board))
            drawBoard(board);
        return;
    }
    m_resizeDealDue = false;
    SetGame(keepSeat);
}

void frmQuendo::Sprache()
{
    Procedure p{Form, QStringLiteral("Sprache")};
    p.steps({
        [&] { picPanel->setCaptions(GetLang(text::Tries), GetLang(text::Time)); },
        [&] { mnuSound[0]->setText(GetLang(text::On)); },
        [&] { mnuSound[1]->setText(GetLang(text::Off)); },
        [&] { mnuMusic[0]->setText(GetLang(text::MusicNone)); },
        [&] { mnuMusic[1]->setText(GetLang(text::MusicOnce)); },
        [&] { mnuMusic[2]->setText(GetLang(text::MusicEndless)); },
        [&] { mnuFullScreen->setText(GetLang(text::FullScreen)); },
        [&] { mnuPlayWith->setText(GetLang(text::PlayWithOthers)); },
        [&] { mnuProgress->setText(GetLang(text::ProgressMenu)); },
        // An open help window turns to the page of the new language.
        [&] {
            if (auto* help = findChild<frmHelp*>(QString(), Qt::FindDirectChildrenOnly))
                help->followLanguage();
        },
        // Tool tips with the shortcuts, and what screen readers say of every control.
        [&] { describeControls(); },
    });
}

void frmQuendo::imgLang_Click(int index)
{
    Procedure p{Form, QStringLiteral("imgLang_Click")};
    p.steps({
        [&] {
            if (program().SoundOn)
                PlayWave(sound::ButtonClick);
        },
        [&] { chooseLanguage(index); },
        [&] { Sprache(); },
    });
}

void frmQuendo::positionieren()
{
    Procedure p{Form, QStringLiteral("positionieren")};
    p.steps({
        [&] { picPanel->layOut(m_screenWidth, size(), PanelWidth, program().BigCards, m_panelFactor); },
        [&] { picPanel->show(); },
    });
}

void frmQuendo::showAsChosen()
{
    bool fullScreen = true;
    try {
        fullScreen = readBoolean(keys::FullScreen);
    } catch (const QuendoError&) {
        // A damaged entry starts as the game always did: on the whole screen.
    }
    if (fullScreen)
        enterFullScreen();
    else
        enterWindow();
}

void frmQuendo::toggleFullScreen()
{
    Procedure p{Form, QStringLiteral("toggleFullScreen")};
    const bool toFullScreen = !isFullScreen();
    p.steps({
        [&] {
            if (toFullScreen)
                keepWindowPlace();
        },
        [&] {
            if (toFullScreen)
                enterFullScreen();
            else
                enterWindow();
        },
        [&] { writeSetting(keys::FullScreen, booleanText(toFullScreen)); },
    });
}

void frmQuendo::enterFullScreen()
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    showFullScreen();
    mnuFullScreen->setChecked(true);
}

void frmQuendo::enterWindow()
{
    setWindowFlag(Qt::FramelessWindowHint, false);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = s ? s->availableGeometry() : QRect(QPoint(0, 0), minimumSize());
    showNormal();
    const QByteArray kept = QByteArray::fromBase64(readText(keys::WindowGeometry).toLatin1());
    if (kept.isEmpty() || !restoreGeometry(kept))
        setGeometry(defaultWindowRect(available, minimumSize()));
    // A place kept on a larger screen, or one since moved away, comes back into sight.
    setGeometry(windowWithinScreen(geometry(), available, minimumSize()));
    mnuFullScreen->setChecked(false);
}

void frmQuendo::keepWindowPlace()
{
    if (isVisible() && !isFullScreen())
        writeSetting(keys::WindowGeometry, QString::fromLatin1(saveGeometry().toBase64()));
}

void frmQuendo::mnuSound_Click(int index)
{
    Procedure p{Form, QStringLiteral("mnuSound_Click")};
    p.steps({
        [&] { program().SoundOn = (index == 0); },
        [&] {
            mnuSound[0]->setChecked(program().SoundOn);
            mnuSound[1]->setChecked(!program().SoundOn);
        },
        [&] { writeSetting(keys::PlaySound, integerText(index)); },
    });
}

void frmQuendo::mnuMusic_Click(int index) { music->mnuMusic_Click(index); }

void frmQuendo::Form_Unload()
{
    // Nothing may stop the shutdown: every step below ignores its errors.
    // The music closes, Timer2 stops, the newest piece's file is deleted.
    // A game in play goes into its players' histories as left.
    keepHistory(true);
    music->shutdown();
    UnloadAll();
}

void frmQuendo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmQuendo::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmQuendo::closeEvent(QCloseEvent* e)
{
    // Closing always proceeds; the unload runs once even if close is asked twice.
    // A try's wait and whatever moves end with the window.
    e->accept();
    // The window's place for the next start; a full disk loses only that.
    try {
        keepWindowPlace();
    } catch (const QuendoError&) {
    }
    m_table.stop();
    stopMotion();
    if (!m_unloading) {
        m_unloading = true;
        Form_Unload();
    }
}

void UnloadAll()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype k = windows.size() - 1; k >= 0; --k)
        if (windows[k]->isVisible()) {
            windows[k]->close();
            // The main window is inside its own close request here: close() does
            // nothing for it, so it leaves the screen now instead.
            if (windows[k]->isVisible())
                windows[k]->hide();
        }
    bool anyOpen = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        anyOpen = anyOpen || w->isVisible();
    if (anyOpen)
        std::_Exit(0);
    QCoreApplication::quit();
}

} // namespace quendo
