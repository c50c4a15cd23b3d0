// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the board on the left, the side panel on the right. It
// reads the settings when it is loaded, deals when it is shown or resized and
// ends the program when it is closed.

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QFrame;
class QPushButton;

namespace quendo {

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

    std::int16_t PanelWidth = 0;

    // Default names of the players, shown until names are stored.
    static const std::array<QString, 4>& defaultPlayerNames();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int m_screenWidth;
    bool m_unloading = false;

    // The side panel's score frames and the controls whose texts Sprache applies.
    QFrame* fraPunkte;
    QFrame* fraPlayer;
    QLabel* lblTries;
    QLabel* lblTime;
    QLabel* lblNumTries;
    QLabel* lblNumTime;
    std::array<QLabel*, 4> lblName{};
    std::array<QLabel*, 4> lblFound{};
    std::array<QPointer<QPushButton>, 9> vbeButton{};
    QMenu* mnuSounds;
    std::array<QAction*, 2> mnuSound{};
    QMenu* mnuMusik;
    std::array<QAction*, 3> mnuMusic{};
};

// Closes every window of the program, then ends it.
void UnloadAll();

} // namespace quendo
