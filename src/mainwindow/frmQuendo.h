// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the board on the left, the side panel on the right. It is
// a view of the table (table/Table.h): it draws, plays, speaks and animates
// what the table says happened, and forwards the person's clicks and keys to
// it as moves; the table paces the game. It reads the settings when it is
// loaded, deals when it is shown, re-places the pieces of a game in progress
// when it is resized, and ends the program when it is closed.

#include "game/Board.h"
#include "game/ComputerPlayer.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "mainwindow/BoardMoves.h"
#include "mainwindow/Commands.h"
#include "pictures/CardSet.h"
#include "pictures/WordCard.h"
#include "remote/InviteLink.h"
#include "switches/Scanner.h"
#include "players/PlayerList.h"
#include "table/Seat.h"
#include "table/Table.h"

#include <QDateTime>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QTimer;

namespace quendo::remote {
class RemoteSession;
struct DealRules;
struct SeatInfo;
struct XmppAccount;
} // namespace quendo::remote

namespace quendo {

class Procedure;

class PieceImage;
class SidePanel;
class MusicPlayer;
class BoardSurface;
class GoOnCatcher;
class Announcer;
class ScanFrame;
class SwitchInput;

class frmQuendo : public QWidget {
    Q_OBJECT
public:
    // screenWidth: the primary screen's width in device-independent pixels.
    explicit frmQuendo(int screenWidth, QWidget* parent = nullptr);
    ~frmQuendo() override;

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void Sprache();

    void imgLang_Click(int index);
    void mnuSound_Click(int index);

    // The nine commands of the side panel (mainwindow/Commands.h).
    void vbeButton_Click(int index);

    // The background music's menu (audio/MusicPlayer).
    void mnuMusic_Click(int index);

    // The board: card set and geometry, the deal, a try's click, the players.
    // keepSeat: the seat on turn first (-1: the next one, as for every new game).
    void SetGame(int keepSeat = -1);
    void Init(int keepSeat = -1);
    void positionieren();
    void imgPiece_Click(int index);
    void SizePlayers();
    // The game's outcome, found once by the table, is said and sounded at
    // once (tellWinner) and shown when the table's observers have heard it.
    void CheckWinner(const Outcome& o);
    void tellWinner(const Outcome& o);
    // The program ends on a signal: a game in play goes into its players'
    // histories as left, as when the window closes.
    void keepGameOnSignal() { keepHistory(true, false); }

    // The table the game is played at, and its game.
    const Table& table() const { return m_table; }
    Table& table() { return m_table; }
    const Game& game() const { return m_table.game(); }
    // A piece turns, glows, fades or glides (only with "Animation" on); a
    // frame timer runs while one does and never else.
    bool moving() const;
    // The next frame of whatever moves, at the game clock's time.
    void motionFrame();
    // Seconds between a computer's picks, so that people can follow them.
    static constexpr double ComputerPickSeconds = 1.0;

    // What the board shows: its geometry, the card set, a piece (0: the
    // back's template), and the side panel's width.
    const BoardGeometry& boardLayout() const { return boardGeometry; }
    const CardSet& cardSet() const { return PicClip1; }
    PieceImage* pieceImage(int index) const;
    int panelWidth() const { return PanelWidth; }

    // What the window calls out to (tests replace them); each is skipped while unset.
    struct CallOuts {
        // The modal highscore window; result: a one-player game's result to enter, none for the list only.
        std::function<void(QWidget* parent, const std::optional<QString>& result)> highscoreWindow;
        std::function<void(QWidget* parent)> themeChooser; // the modal theme chooser
        std::function<void(QWidget* parent)> optionsDialog; // the modal options dialog
        std::function<void(QWidget* parent)> infoWindow; // the modal info window
        std::function<void(QWidget* parent)> helpWindow; // the help window beside the game
        std::function<void(QWidget* parent, const QString& player)> progressWindow; // beside the game
        std::function<bool()> isMusicPlaying; // whether a piece plays
        std::function<void()> restartMusic; // close the piece, start a new one
    };
    CallOuts& callOuts() { return m_callOuts; }

    // Keyboard play: the piece the arrow keys are on, whether its frame shows,
    // and the moves and the turn the board's keys ask for.
    int keyPiece() const;
    bool keyFrameShown() const;
    void boardMove(int move); // a BoardMove
    void boardTurn();
    // The commands' shortcuts, by button.
    struct CommandKey {
        int button;
        QKeySequence keys;
    };
    static const std::array<CommandKey, 8>& commandKeys();
    static QKeySequence shortcutOf(int button);

    // Default names of the players, shown until names are stored.
    static const std::array<QString, 4>& defaultPlayerNames();

    // The panel's factor for the window's present size (panelFactor).
    double panelScale() const { return m_panelFactor; }
    // The board is drawn in high contrast.
    bool highContrast() const { return m_highContrast; }
    // Full screen, or a window of its own size (F11, the panel's menu); the
    // choice and the window's place are stored ("FullScreen", "WindowGeometry").
    void toggleFullScreen();
    // Shows the window as last chosen: full screen (the default), or the kept
    // window within the screen's available area.
    Q_INVOKABLE void showAsChosen();

    // A game with other homes (frmQuendoRemote.cpp): the host's session says
    // when to deal, a guest's brings the host's deal; both follow the table.
    // The options are lent to the game with others and never written.
    void playWithOthers(remote::RemoteSession* session);
    // A session of this window's own, logged in with `account`: hosting a
    // game with `guests`, or (none given) waiting for invitations: those of
    // acceptFrom are joined at once, those of contacts offered to the person.
    // linkSeats more seats wait for people with a link (a browser's page):
    // once the room is open their links are shown, and printed on standard
    // output when printLinks says so.
    void startPlayingWithOthers(const remote::XmppAccount& account, const QStringList& guests,
                                const QString& acceptFrom = QString(), const QStringList& contacts = {},
                                int linkSeats = 0);
    // Where the links point, over the settings' and the defaults (the command
    // line's), and whether they go to standard output too.
    void setLinkPlaces(const remote::LinkPlaces& given, bool printLinks);
    // The links of the game's seats by link; empty until its room is open.
    QStringList inviteLinks() const { return m_inviteLinks; }
    // "Play with others…": the account dialog, then a game with the relatives checked there.
    void mnuPlayWith_Click();
    void mnuProgress_Click(); // the progress window, of the first seat's player
    remote::RemoteSession* remoteSession() const { return m_remote; }
    // The board is a game with other homes.
    bool remoteGame() const { return m_remoteGame; }
    // What the game with others waits for or who came and went; empty when nothing shows.
    QString remoteNote() const;

    // Play with switches (frmQuendoSwitch.cpp): the board's rows, then the
    // panel's buttons, scanned while the person here may move; dialogs are
    // scanned by the switches' input.
    const Scanner& scanner() const { return m_scan; }
    const SwitchInput* switchInput() const { return m_switchInput; }
    // The scan's groups: the board's rows (the pieces face down), then the panel's buttons.
    std::vector<std::vector<int>> scanGroups() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int m_screenWidth;
    double m_panelFactor = 1;
    // A window too small for the chosen board deals the largest it offers:
    // the size chosen then and the one dealt instead (-1: none lowered), so a
    // larger window deals the chosen one again unless another was chosen since.
    int m_boardSizeChosen = -1;
    int m_boardSizeLowered = -1;
    // The end of a game is being shown (its result, the question to play
    // again): a resize re-places the pieces, only the answer deals.
    bool m_endingGame = false;
    // A burst of resizes (a window's edge dragged) deals at its first step
    // and once more when it ends; the steps between re-place that board.
    QTimer* m_resizeDeal = nullptr;
    bool m_resizeDealDue = false;
    void dealForWindow();
    // The panel's width, factor and the sizes of board offered, for the window's size.
    void fitToWindow();
    // The board size a deal in this window gets.
    std::int16_t boardSizeForWindow() const;
    void fitBoardSizeToWindow();
    bool m_unloading = false;
    BoardSurface* surface;
    GoOnCatcher* m_goOnCatcher = nullptr; // a press or key ends a wait for the person's click
    Table m_table;
    const Game& m_game = m_table.game(); // what the view shows
    QTimer* m_motionTimer;
    CallOuts m_callOuts;
    MusicPlayer* music;
    std::int16_t PanelWidth = 0;
    BoardGeometry boardGeometry;
    std::array<PieceImage*, kPieceImages> imgPiece{};
    CardSet PicClip1;
    // High contrast (mainwindow/HighContrastLook.h), as the last drawing of the board had it.
    bool m_highContrast = false;
    QPixmap m_framedBack; // the back in its light frame; empty in the normal look
    void applyLook();

    // The rules and the pace of the options, read at every deal and click.
    static Rules rules();
    // The table's pace: the options', and each listed player's own where they have one.
    Pace pace() const;
    // Seats as the options have them: a person here or the computer at its strength.
    static std::vector<std::unique_ptr<Seat>> seatsOfOptions();
    // Which density of the built-in pictures this screen shows (1 or 2).
    int pictureScale() const;
    void createPieces();
    void connectPiece(PieceImage* p);
    // The card set and the board's geometry for the window's size.
    bool prepareBoard(Procedure& p);
    // Background, empty places and every piece as the game has it.
    bool drawBoard(Procedure& p);
    // The piece as the game has it; `animate`: a try's change, shown moving
    // when motion is on (turned, faded), else at once.
    void showPiece(int index, bool animate = false);
    static bool animated();
    // Learning pairs (frmQuendoPairs.cpp): the face a piece shows for its
    // side, the word and sound faces of the board, a sound card's word said
    // when it turns up.
    const QPixmap& faceOf(const Piece& pc);
    // Whether the board plays a set of one's own, and the kind it is dealt with.
    bool playsOwnSet() const;
    PairKind ownSetKind() const;
    // A new random choice of the set's cards for this board, cut as the board's cells.
    void chooseSetCards();
    // The language the board's spoken words are said in: a set's words' own, else the game's.
    int speechLanguage() const;
    void preparePairFaces();
    void speakTurned(const Happened& h);
    // Seconds until both faces of the try are fully shown.
    double facesShownIn(const Happened& h) const;
    void glowPair(const Happened& h);
    void glideSwapped(const Happened& h);
    void startMotion();
    void stopMotion();
    void enablePieces();
    // What the table says happened, shown, sounded and spoken.
    void tableEvent(const TableEvent& e);
    void firstPieceUp(Procedure& p, const Happened& h);
    void secondPieceUp(Procedure& p, const Happened& h);
    void missShown(Procedure& p, const Happened& h);
    void pairShown(Procedure& p, const Happened& h);
    // A wait for the person's click is told: "Press a key to go on".
    void sayGoOn();
    void pairLeaving(Procedure& p, const Happened& h);
    void missCovered(Procedure& p, const Happened& h);
    void pairCounted(Procedure& p, const TableEvent& e);
    void gameOver(const GameResult& r);
    void showTurn(int previous);
    void endOnePlayerGame(const GameResult& r);
    void askPlayAgain(bool onePlayer);
    // The history (frmQuendoHistory.cpp): each person's game at this screen is
    // kept at its end, or as left when a new deal or the window's close comes
    // first; a game no piece was turned in is nothing to keep.
    // reportFailures off: a file that cannot be written is passed over
    // silently (the program is ending on a signal, no window may open).
    void keepHistory(bool left, bool reportFailures = true);
    // After a one-player game: the next or the smaller board size offered
    // (never chosen for the player); true when the player took it and a new game is dealt.
    bool offerOtherSize();
    // A listed player with no history yet, alone at the board: their first
    // game offered on the smallest board, the cards waiting for their click.
    // Asked once a run per player; true when taken and dealt anew.
    bool offerGentleStart();
    QStringList m_gentleAsked; // the players' keys
    bool m_shownOnce = false;
    QDateTime m_dealtAt;
    bool m_historyKept = true;
    // The list of players, read at the start and after the options.
    QList<players::Player> m_playerList;
    // The listed players' pictures beside their names in the panel, and what they were made from.
    void showPlayerPictures();
    std::array<QString, 4> m_panelPictures;
    void loadPlayerList();

    // The keyboard and screen readers (frmQuendoKeys.cpp).
    void createKeys();
    std::vector<BoardSpot> boardSpots() const;
    BoardGrid boardGrid() const;
    void setKeyPiece(int index);
    void keepKeyPieceOpen();
    void showKeyFrame(bool on);
    void readPieceWords();
    // "Row 2, column 3, face up, boomerang": the motif only while it shows.
    QString pieceName(int index) const;
    void describePiece(int index);
    void describePieces();
    void describeControls();
    // What the game's state is, as the window's description: whose turn it
    // is, or how the game ended.
    QString statusText() const;
    void announceTurn();
    // Sets the window's description to the game's state and says it.
    void announce(const QString& text);
    // Screen readers hear what happened: the texts of one move are collected
    // and spoken as one when its handler is done (or before a message box).
    void say(const QString& text);
    void flushSpeech();
    QString pairCountedText() const;
    int m_keyPiece = 0;
    bool m_keyFrameShown = false;
    std::array<QString, 5> m_pieceWords; // row, column, face down, face up, found
    std::array<QString, kMotifCount> m_motifWords;
    std::array<QString, kMotifCount> m_translationWords; // in the second language
    std::array<QString, 2> m_sideWords; // what a word card and a sound card are called
    PairFaces m_pairFaces;
    // A set of one's own: whether the board's choice of its cards was made
    // for this deal already (by prepareBoard), so Init need not make another.
    bool m_setChoiceFresh = false;
    QString m_speech;
    Announcer* announcer;

    // The commands and their pop-up menus (frmQuendoCommands.cpp).
    void dealAnew();
    void command(Command c);
    void popUp(QMenu* menu, Command button);

    // A game with other homes (frmQuendoRemote.cpp).
    remote::RemoteSession* m_remote = nullptr;
    bool m_remoteGame = false;
    std::optional<ProgramState> m_ownOptions; // as they were before the game with others
    QLabel* lblRemote = nullptr;
    QTimer* m_remoteNoteTimer = nullptr;
    remote::LinkPlaces m_linkGiven; // the command line's
    remote::LinkPlaces m_linkPlaces; // this game's
    bool m_printLinks = false;
    QStringList m_inviteLinks;
    bool m_linksWaitForWindow = false; // the links came before this window showed
    void linksReady();
    void showInviteLinks();
    void remoteDeal();
    // The options lent to a game dealt as `rules` with `seats`, whose seats
    // `here` this home plays as its own first seats; false when no board of
    // ours has that many places.
    bool lendDealtGame(const remote::DealRules& rules, const QList<remote::SeatInfo>& seats, const QList<int>& here);
    // The options' seats for `here`, the other homes' for the rest.
    static std::vector<std::unique_ptr<Seat>> seatsWithOthers(const QList<remote::SeatInfo>& seats,
                                                              const QList<int>& here);
    void dealWithOthers(const Deal& deal);
    bool guestHere() const;
    void showRemoteNote(const QString& text, int seconds = 0);
    // A command that would change what the game with others plays is
    // answered with why not; true when it may go on.
    bool mayChangeGame();

    // Switches: the options followed, the scan paused or going on as the table is.
    void createSwitches();
    void followScan();
    // The frame drawn where the scan is; a step is also sounded and told.
    void showScanFrame(bool stepped = false);
    void scanChosen(int group, int id);
    QRect scanRect(const Scanner::Frame& f) const;
    Scanner m_scan;
    ScanFrame* m_scanFrame = nullptr;
    SwitchInput* m_switchInput = nullptr;
    bool m_dialogScanned = false;

    SidePanel* picPanel;
    QMenu* mnuSounds;
    std::array<QAction*, 2> mnuSound{};
    QMenu* mnuMusik;
    std::array<QAction*, 3> mnuMusic{};
    QAction* mnuFullScreen;
    QAction* mnuPlayWith;
    QAction* mnuProgress;
    // Full screen on this window's screen, without a frame.
    void enterFullScreen();
    // A framed window at its kept place, or at a first place on this screen.
    void enterWindow();
    void keepWindowPlace();
};

// Closes every window of the program, then ends it.
void UnloadAll();

} // namespace quendo
