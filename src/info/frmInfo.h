// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The info window: name, version, hint and home-page link. At start-up it is
// the splash with the language flags and shows the main window when it closes;
// later it is a modal dialog with an OK button.

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace quendo {

class ClickLabel;

// How the info window is opened: as the start-up splash (the language flags,
// gone after 2500 ms, then the main window shows) or as the info command's
// dialog (an OK button).
enum class InfoRole { Splash, Dialog };

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(InfoRole role, QWidget* parent = nullptr);
    // The splash's main window, shown when the splash ends; set once the main
    // window is loaded, as the splash is on screen before.
    void setMainWindow(QWidget* mainWindow) { m_main = mainWindow; }
    // The splash has shown its main window.
    bool mainShown() const { return m_mainShown; }

    void Sprache();
    void imgLang_Click(int index);
    void cmdOK_Click();
    void Timer1_Timer();

    QTimer* timer() const { return Timer1; }

    // The splash lays out its texts once it is mapped (see the constructor).
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    void Form_Load();
    void showMainIfNeeded();
    std::array<QLabel*, 3> textLabels() const;

    const InfoRole m_role;
    QPointer<QWidget> m_main;
    bool m_mainShown = false;
    bool m_textsHeld = false; // hidden until the window is mapped
    QLabel* Label0;
    QLabel* Label3;
    ClickLabel* lblHomepage;
    QLabel* Image1;
    QLabel* Image2;
    QMap<int, ClickLabel*> imgLang;
    QPushButton* cmdOK;
    QTimer* Timer1;
};

// Shows the info window modally over parent and discards it when it closes.
void showInfoWindow(QWidget* parent);

// Shows a window borderless over the whole screen, also where no window
// manager honours the full-screen request; a window with a slot
// showAsChosen() (the main window) shows itself as the player last chose.
void showFullScreenWindow(QWidget* w);

// "Quendo  1.00.0001": title, two blanks, major, two-digit minor, four-digit revision.
QString versionLine(const QString& title, int major, int minor, int revision);

} // namespace quendo
