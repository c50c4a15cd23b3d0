// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog: number and names of the players, board size, display
// time, the two play rules and whether pieces move. Lists and check boxes take effect (and are
// stored) the moment they change; the names wait for OK. Created for each
// showing, modal, then discarded.

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quendo {

class WrapCheckBox;

// The entries of the display-time list; entry 0 stands for half a second.
inline const QStringList DisplayTimeEntries{QStringLiteral("0.1"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("3"),   QStringLiteral("4"), QStringLiteral("5")};

class frmOpt : public QDialog {
    Q_OBJECT
public:
    explicit frmOpt(QWidget* parent = nullptr);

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

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void addAnimationBox();
    // The choices beside the names; the dialog grows by what they need.
    void addComputerChoices();
    void showComputerChoices();
    // The kinds of pairs beside the board size, in a column of their own.
    void addPairKinds();
    void showPairKinds();

    QFrame* fraNamen = nullptr;
    std::array<QLabel*, 3> Label{};
    QComboBox* cmbSpieler = nullptr;
    std::array<QLineEdit*, 4> txtSpieler{};
    QComboBox* cmbSize = nullptr;
    QComboBox* cmbTime = nullptr;
    WrapCheckBox* chkRemove = nullptr;
    WrapCheckBox* chkSwap = nullptr;
    QPushButton* OK = nullptr;
    WrapCheckBox* chkAnimation = nullptr;
    std::array<QComboBox*, 4> cmbComputer{};
    WrapCheckBox* chkBigCards = nullptr;
    QLabel* lblPairKind = nullptr;
    QComboBox* cmbPairKind = nullptr;
    QLabel* lblSecondLanguage = nullptr;
    QComboBox* cmbSecondLanguage = nullptr;
    QLabel* lblPairNote = nullptr; // why a kind is not offered
};

// Shows the options dialog modally over parent and discards it when it closes.
void showOptionsDialog(QWidget* parent);

} // namespace quendo
