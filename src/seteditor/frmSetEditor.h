// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set editor: a set's cards in a table (picture, word, translation,
// recording), added from pictures or a folder, typed in place, moved,
// removed, the last change undone; nothing is written until Save, which
// writes the whole file. A card's word is recorded from the microphone with a
// level meter, or taken from a file. Every control is named for screen
// readers and reached with the keyboard.

#include "cardsets/SetEditing.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace quendo {

class Microphone;
class frmImportPreview;

class frmSetEditor : public QDialog {
    Q_OBJECT
public:
    // The set of `file`, or a new set when it is empty; a file that is refused
    // opens as a new set with the refusal shown.
    explicit frmSetEditor(QWidget* parent = nullptr, const QString& file = {});
    ~frmSetEditor() override;

    const sets::SetEditing& editing() const { return m_edit; }

    // Where the pictures, the folder and the recording come from; tests put in their own.
    std::function<QStringList(QWidget*)> choosePictures;
    std::function<QString(QWidget*)> chooseFolder;
    std::function<QString(QWidget*)> chooseRecording;
    std::function<QString(QWidget*)> choosePdf;
    std::function<QString(QWidget*)> chooseList;
    // Shows the word list's preview; true when the player imports it.
    std::function<bool(frmImportPreview&)> previewList;

    void cmdAddPictures_Click();
    void cmdAddFolder_Click();
    void cmdAddCard_Click();
    // A word list (CSV, TSV, a deck's plain text) as cards, once its preview is accepted.
    void cmdImportList_Click();
    void cmdRemove_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    // Records the current card's word, or ends the recording under way.
    void cmdRecord_Click();
    void cmdPlay_Click();
    void cmdRecording_Click();
    void cmdNoRecording_Click();
    void cmdUndo_Click();
    void cmdSave_Click();
    void cmdPrint_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void showSet(int currentRow);
    void addPictureFiles(const QStringList& files);
    void cellEdited(int row, int column);
    void updateButtons();
    void listPairKinds();
    int currentRow() const;
    QString problemSentence(const sets::ReadResult& r) const;
    bool recordingNow() const;
    void showLevel();
    void recordingFinished(const QByteArray& wav, const QString& problem);

    sets::SetEditing m_edit;
    bool m_showing = false; // the table being filled: its edits are not the player's
    QLineEdit* txtName = nullptr;
    QComboBox* cmbWordLanguage = nullptr;
    QComboBox* cmbTranslationLanguage = nullptr;
    QTableWidget* grdCards = nullptr;
    QPushButton* cmdAddPictures = nullptr;
    QPushButton* cmdAddFolder = nullptr;
    QPushButton* cmdAddCard = nullptr;
    QPushButton* cmdImportList = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdRecord = nullptr;
    QPushButton* cmdPlay = nullptr;
    QProgressBar* prgLevel = nullptr;
    QPushButton* cmdRecording = nullptr;
    QPushButton* cmdNoRecording = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdSave = nullptr;
    QComboBox* cmbPairs = nullptr;
    QComboBox* cmbPaper = nullptr;
    QComboBox* cmbCardSize = nullptr;
    QCheckBox* chkBacks = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblStatus = nullptr;

    std::unique_ptr<Microphone> m_microphone; // none without a sound module
    QTimer* m_levelTimer = nullptr;
    int m_recordingRow = -1;
};

// Opens the editor modally over parent; the file saved, or an empty text.
QString showSetEditor(QWidget* parent, const QString& file);

} // namespace quendo
