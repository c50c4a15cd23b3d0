// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog: number and names of the players, board size, display
// time and the two play rules on its first page, as the dialog always had
// them; who plays each seat, the pace, the kinds of pairs and the look and
// access on pages of their own. Lists and check boxes take effect (and are
// stored) the moment they change; the names wait for OK. Created for each
// showing, modal, then discarded.

#include "players/PlayerList.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace quendo {

class WrapCheckBox;

// The display times of the first page's list, in seconds; entry 0 is stored as "0".
inline constexpr std::array<double, 6> DisplayTimeSeconds{0.5, 1, 2, 3, 4, 5};

// Seconds as the language writes them, with the unit: "0.5 s", "0,5 s", "2 s".
QString secondsText(double seconds);

class frmOpt : public QDialog {
    Q_OBJECT
public:
    explicit frmOpt(QWidget* parent = nullptr);

    // The pages, in order.
    enum Page { GamePage, PlayersPage, PacePage, PairsPage, LookPage, PageCount };
    void showPage(int page);
    int currentPage() const;

    void Form_Activate();
    void cmbSpieler_Click();
    void cmbSize_Click();
    void cmbTime_Click();
    void chkRemove_Click();
    void chkSwap_Click();
    void chkAnimation_Click();
    void chkBigCards_Click();
    void OK_Click();
    // Who plays seat i: a person or the computer at a strength ("Computer1".."Computer4").
    void cmbComputer_Click(int i);
    // What makes a pair ("PairKind") and the translation's language ("SecondLanguage").
    void cmbPairKind_Click();
    void cmbSecondLanguage_Click();
    // The pace: a display time chosen freely ("DisplaySeconds", or "wTime" for
    // the list's values), the wait for a click ("WaitForClick"), the clock ("ShowClock").
    void spnDisplayTime_Changed();
    void chkWaitClick_Click();
    void chkClock_Click();
    // Whether the end of a game may suggest another board size ("Suggest").
    void chkSuggest_Click();
    // High contrast: as the desktop, on or off ("HighContrast").
    void cmbHighContrast_Click();
    // Who seat i is from the list of players: the name typed (entry 0), a
    // listed player (whose name the seat takes; on the first seat their
    // settings follow them), or a new one added to the list.
    void cmbPlayer_Click(int i);
    // Seat i's listed player gets this picture ("motif:T:M", or a file of one's own).
    void setPicture(int i, const QString& picture);
    // The file dialog of a picture of one's own; replaceable for tests.
    std::function<QString(QWidget* parent)> ownPictureFile;
    const QList<players::Player>& playerList() const { return m_players; }

    // Where the look-and-access page takes further rows.
    QVBoxLayout* accessRows() const { return m_accessRows; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void buildPages();
    void buildControls();
    void addPlayersPage();
    void addPacePage();
    void addPairsPage();
    void addLookPage();
    void addHighContrastRow();
    void showHighContrastChoices();
    // Every page as large as the largest, the first never below its design.
    void fitPages();
    void showComputerChoices();
    void showPairKinds();
    void showDisplayTime();
    void showSeatNames();
    void showPlayerChoices();
    void followTypedNames();
    // The listed player on seat i, or none.
    players::Player* seatPlayer(int i);
    // The first seat's listed player takes the pace page's values, and the other way round.
    void applyPlayerSettings(const players::Player& p);
    void keepPlayerSettings();
    void storePlayers();
    QWidget* addPage(const QString& name);

    QTabBar* tabPages = nullptr;
    QStackedWidget* stkPages = nullptr;
    std::array<QWidget*, PageCount> pages{};

    QFrame* fraNamen = nullptr;
    std::array<QLabel*, 3> Label{};
    QComboBox* cmbSpieler = nullptr;
    std::array<QLineEdit*, 4> txtSpieler{};
    QComboBox* cmbSize = nullptr;
    QComboBox* cmbTime = nullptr;
    WrapCheckBox* chkRemove = nullptr;
    WrapCheckBox* chkSwap = nullptr;
    QPushButton* OK = nullptr;

    std::array<QLabel*, 4> lblSeat{};
    std::array<QComboBox*, 4> cmbPlayer{};
    std::array<QToolButton*, 4> cmdPicture{};
    std::array<QComboBox*, 4> cmbComputer{};
    QLabel* lblPlayersNote = nullptr; // the entries of the list that could not be read
    QList<players::Player> m_players;
    QStringList m_playerProblems;
    QList<QByteArray> m_unread; // entries of the file that could not be read, kept as they are
    bool m_applyingPlayer = false; // a player's settings are being shown: nothing to keep yet

    QLabel* lblDisplayTime = nullptr;
    QDoubleSpinBox* spnDisplayTime = nullptr;
    WrapCheckBox* chkWaitClick = nullptr;
    QLabel* lblPaceNote = nullptr;
    WrapCheckBox* chkClock = nullptr;
    WrapCheckBox* chkSuggest = nullptr;

    QLabel* lblPairKind = nullptr;
    QComboBox* cmbPairKind = nullptr;
    QLabel* lblSecondLanguage = nullptr;
    QComboBox* cmbSecondLanguage = nullptr;
    QLabel* lblPairNote = nullptr; // why a kind is not offered

    WrapCheckBox* chkAnimation = nullptr;
    WrapCheckBox* chkBigCards = nullptr;
    QVBoxLayout* m_accessRows = nullptr;
    QLabel* lblHighContrast = nullptr;
    QComboBox* cmbHighContrast = nullptr;
};

// Shows the options dialog modally over parent and discards it when it closes.
void showOptionsDialog(QWidget* parent);

} // namespace quendo
