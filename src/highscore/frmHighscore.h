// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The highscore window: the ten best one-player results of the current board
// size and swap rule, the entry of a new result with the player's name, and
// the deletion of the list. Created for each showing, modal, then discarded.

#include "highscore/HighscoreFile.h"

#include <QDialog>
#include <QMap>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QListWidget;

namespace quendo {

class PictureButton;

class frmHighscore : public QDialog {
    Q_OBJECT
public:
    // Loads the list; given a one-player result (scoreText: tries, then
    // seconds, "0000700125"), asks for the name and stores it when the result
    // enters the list.
    explicit frmHighscore(QWidget* parent = nullptr, std::optional<QString> result = std::nullopt);

    // Offers the progress window: a third button closes this window and asks for it.
    void offerProgress();
    bool progressWanted() const { return m_progressWanted; }

    void GetHS();
    void CheckHS();
    void WriteHS();
    void ShowHS();
    void Form_Activate();
    void vbeButton_Click(int index);

    // The entries of the hidden sorted list, in order.
    QStringList sortedEntries() const;
    const QString& HSSection() const { return m_file.HSSection; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void addSorted(const QString& entry);

    highscore::HighscoreFile m_file;
    std::optional<QString> m_result; // the one-player result waiting to be entered
    bool m_progressWanted = false;
    PictureButton* cmdProgress = nullptr;
    QString HSName;
    QString HSEntry;

    QListWidget* lstSort;
    QLabel* lblTitle;
    QLabel* lblMode;
    QFrame* fraHighscore;
    QMap<int, QLabel*> lblHeader;
    QMap<int, QLabel*> lblHName;
    QMap<int, QLabel*> lblHScore;
    QMap<int, PictureButton*> vbeButton;
};

// Shows the highscore window modally and discards it when it closes. result:
// the one-player result that waits to be entered after a game; without it the
// window only shows the list. Given openProgress, the window offers the
// progress window, opened by it once this window has closed.
void showHighscoreWindow(QWidget* parent, const std::optional<QString>& result = std::nullopt,
                         const std::function<void()>& openProgress = {});

} // namespace quendo
