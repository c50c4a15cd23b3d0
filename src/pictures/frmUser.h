// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-files dialog: the card sets and backgrounds in the user's picture
// folder, unscaled previews of the selected ones, and OK storing both paths.
// Below them a picture from anywhere can be copied in, and the folder opened
// in the desktop's file manager. Created for each showing, modal, then discarded.

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QListWidget;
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

    const QString& folder() const { return m_folder; }

    // Asks for the picture to add (a file dialog); tests put in their own.
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)> choosePictureFile;

protected:
    void changeEvent(QEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void choosePicture(const QString& prefix, const QString& title);
    void showPreview(QListWidget* list, PicturePreview* box);
    void updateInfo();

    QString m_folder;
    QListWidget* filCardset = nullptr;
    QListWidget* filBackground = nullptr;
    PicturePreview* picBackground = nullptr;
    PicturePreview* picCardset = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblPicInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdFolder = nullptr;
    QString m_cardsetProblem;     // name of a selected card set that cannot be shown
    QString m_backgroundProblem;  // the same for the background
    QString m_cardsetShown;       // which file, size and time the previews show
    QString m_backgroundShown;
};

// Shows the user-files dialog modally over parent and discards it when it closes.
void showUserFilesDialog(QWidget* parent);

} // namespace quendo
