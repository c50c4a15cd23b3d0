// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the board on the left, the side panel on the right. It
// reads the settings when it is loaded, deals when it is shown or resized and
// ends the program when it is closed.

#include "game/Board.h"
#include "mainwindow/BoardMoves.h"
#include "mainwindow/PanelLayout.h"
#include "pictures/CardSet.h"

#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QFrame;
class QTimer;

namespace quendo {

class PictureButton;

class PieceImage;
class MusicPlayer;
class BoardSurface;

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

    // The nine commands of the side panel: new game, quit, themes, options,
    // music menu, sound menu, highscores, info and help.
    void vbeButton_Click(int index);

    // The background music (audio/MusicPlayer): the music menu, the start of a
    // piece, and Timer2, which watches a piece in endless mode.
    void mnuMusic_Click(int index);
    void StartMidi();
    bool IsMusicPlaying();
    void Timer2_Timer();
    MusicPlayer* music;
    QTimer* Timer2;

    std::int16_t PanelWidth = 0;

    // The board: card set and geometry, the deal, a try, the clock, the players.
    void SetGame();
    void Init();
    void positionieren();
    void imgPiece_Click(int index);
    void SwapPiece(int a, int b);
    void Timer1_Timer();
    void SizePlayers();
    void SetPlayer();
    void CheckWinner();

    BoardState board;
    std::array<PieceImage*, kPieceImages> imgPiece{};
    CardSet PicClip1;
    QTimer* Timer1;

    // The end of a game calls out through these (tests replace them); each is skipped while unset.
    // The modal highscore window; result: a one-player game's result to enter, none for the list only.
    std::function<void(QWidget* parent, const std::optional<QString>& result)> highscoreWindow;
    // The commands call out through these too; each is skipped while unset.
    std::function<void(QWidget* parent)> themeChooser;        // the modal theme chooser
    std::function<void(QWidget* parent)> optionsDialog;       // the modal options dialog
    std::function<void(QWidget* parent)> infoWindow;          // the modal info window
    std::function<void(QWidget* parent)> helpWindow;          // the help window beside the game
    std::function<bool()> isMusicPlaying;                     // IsMusicPlaying
    std::function<void()> restartMusic;                       // close the piece, start a new one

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

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int m_screenWidth;
    bool m_unloading = false;
    // Counts the deals; a try whose deal has been replaced while it waited stops there.
    quint64 m_dealNo = 0;
    BoardSurface* surface;

    void createPieces();
    void connectPiece(PieceImage* p);
    void showFace(int index);
    void cover(int index);
    void highlightPlayer(int player, bool onTurn);
    void colourLabels();
    void endOnePlayerGame();
    void askPlayAgain(bool onePlayer);

    // The keyboard and screen readers (frmQuendoKeys.cpp).
    void createKeys();
    std::vector<BoardSpot> boardSpots() const;
    BoardGrid boardGrid() const;
    void setKeyPiece(int index);
    void keepKeyPieceOpen();
    void showKeyFrame(bool on);
    void readPieceWords();
    void describePiece(int index);
    void describePieces();
    // The two pieces of a found pair read as found; the keyboard moves on to a piece still in play.
    void pairLeftPlay();
    void describeControls();
    void describeScores();
    // What a counter reads as: "Tries: 7", "Bo: 3 pairs" (pairsWord is text 408).
    QString triesName() const;
    QString timeName() const;
    QString foundName(std::size_t player, const QString& pairsWord) const;
    void announceTries();
    void announceFound(int player);
    void announceTurn();
    void announce(const QString& text);
    int m_keyPiece = 0;
    bool m_keyFrameShown = false;
    std::array<QString, 5> m_pieceWords; // row, column, face down, face up, found

    // The side panel: its controls, their placing, the commands' pop-up menus.
    void createPanel();
    void applyPanel();
    void dealAnew();
    void popUp(QMenu* menu, int button);

    // The side panel, its frames and the controls whose texts Sprache applies.
    // The geometry of the panel's controls as positionieren left it, in their own units.
    PanelGeometry m_panel = designPanelGeometry();
    QPixmap imgPanel;
    QLabel* picPanel;
    QLabel* imgLogo;
    QFrame* fraTools;
    std::array<PictureButton*, 5> imgLang{}; // flags 0, 1, 3, 5, 6
    QFrame* fraPunkte;
    QFrame* fraPlayer;
    QLabel* lblTries;
    QLabel* lblTime;
    QLabel* lblNumTries;
    QLabel* lblNumTime;
    std::array<QLabel*, 4> lblName{};
    std::array<QLabel*, 4> lblFound{};
    std::array<PictureButton*, 9> vbeButton{};
    QMenu* mnuSounds;
    std::array<QAction*, 2> mnuSound{};
    QMenu* mnuMusik;
    std::array<QAction*, 3> mnuMusic{};
};

// Closes every window of the program, then ends it.
void UnloadAll();

} // namespace quendo
