// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-files dialog: the card sets and backgrounds in the user's picture
// folder, unscaled previews of the selected ones, and OK storing both paths.
// Below them a picture from anywhere can be copied in, the folder opened
// in the desktop's file manager, and a card set made from photos, with a
// progress bar while it is made. Created for each showing, modal, then discarded.

#include "pictures/PhotoCardSet.h"

#include <QDialog>
#include <QImage>
#include <atomic>
#include <functional>
#include <thread>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace quendo {

// A picture box that shows its picture at natural size from the top left
// corner, clipped to the box.
class PicturePreview : public QWidget {
public:
    PicturePreview(const QColor& back, QWidget* parent);
    void setPicture(const QImage& picture);
    void clear() { setPicture({}); }
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
    QColor m_back;
};

class frmUser : public QDialog {
    Q_OBJECT
public:
    explicit frmUser(QWidget* parent = nullptr);
    ~frmUser() override;

    void filCardset_Click();
    void filBackground_Click();
    void cmdOK_Click();

    // Copies the picture at source into the folder as a card set (prefix
    // "cardset") or a background and selects it; a message tells what failed.
    void addPictureFrom(const QString& prefix, const QString& source);
    // Opens the folder with the desktop's file manager.
    void cmdFolder_Click();
    // Lists the folder again, keeping the selections whose files are still there.
    void refreshLists();

    // Asks for the set's name (and whether to replace a set of that name),
    // then makes it from these photos and folders on a thread of its own;
    // the dialog shows the progress and stays live. When it is written it is
    // selected in the list; what was left out is named.
    void makeCardSetFrom(const QStringList& sources);
    // Stops the set being made; nothing of it is left.
    void cmdCancelPhotos_Click();
    bool makingCardSet() const { return m_maker.joinable(); }

    const QString& folder() const { return m_folder; }

    // Asks for the picture to add (a file dialog); tests put in their own.
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)> choosePictureFile;
    // Asks for photos (several files) or, with folder, for one folder of them.
    std::function<QStringList(QWidget* parent, const QString& title, bool folder)> choosePhotos;

protected:
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    void buildControls();
    void choosePicture(const QString& prefix, const QString& title);
    void showPreview(QListWidget* list, PicturePreview* box);
    void updateInfo();
    void showPhotoProgress(int done, int total);
    void cardSetMade(const PhotoCardSetResult& result);
    void stopMaking();

    QString m_folder;
    QListWidget* filCardset = nullptr;
    QListWidget* filBackground = nullptr;
    PicturePreview* picBackground = nullptr;
    PicturePreview* picCardset = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblPicInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdFolder = nullptr;
    QPushButton* cmdPhotos = nullptr;
    QProgressBar* prgPhotos = nullptr;
    QPushButton* cmdCancelPhotos = nullptr;
    std::thread m_maker; // makes a card set from photos
    std::atomic<bool> m_cancelMaking{false};
    QString m_cardsetProblem;     // name of a selected card set that cannot be shown
    QString m_backgroundProblem;  // the same for the background
    QString m_cardsetShown;       // which file, size and time the previews show
    QString m_backgroundShown;
};

// Shows the user-files dialog modally over parent and discards it when it closes.
void showUserFilesDialog(QWidget* parent);

} // namespace quendo
