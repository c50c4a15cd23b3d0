// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's side panel (picPanel): the panel picture, the logo, the
// one-player counters (fraPunkte), the players' list (fraPlayer), the nine
// command buttons and the five flags (fraTools). It shows what the window
// gives it and reports the buttons it is asked for; it knows no game.

#include "mainwindow/Commands.h"
#include "mainwindow/PanelLayout.h"

#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <functional>

class QFrame;

namespace quendo {

class PanelLabel;
class PictureButton;

// A count of pairs with the word the language uses for it ("1 pair", "0 paire").
QString pairsText(int count);

class SidePanel : public QLabel {
    Q_OBJECT
public:
    // The controls show the given default names until the players are shown.
    SidePanel(const std::array<QString, 4>& defaultNames, QWidget* window);

    // positionieren: the design geometry laid out for this screen and window
    // size; growButtons: the buttons and flags grow with the screen too.
    // factor: the panel's (panelFactor), 0 for the screen's.
    void layOut(int screenWidth, QSize window, int panelWidth, bool growButtons = false, double factor = 0);

    // The language's texts: counters' captions, buttons' captions, tool tips
    // with their shortcuts and what screen readers say of each control.
    void setCaptions(const QString& tries, const QString& time);
    void describeControls(const std::function<QKeySequence(Command)>& shortcut);

    // The one-player counters.
    void setTries(long tries);
    void setTime(long seconds);
    // The first `players` names with their counts, or the one-player counters
    // for one player. More players than labels are a subscript error.
    void showPlayers(int players, const std::array<QString, 4>& names, const std::function<int(int)>& score);
    void setScore(int player, int score);
    // The player on turn in orange, bold and with an arrow before the name,
    // the others white on black.
    void highlight(int player, bool onTurn);
    // High contrast: black and white, the buttons white signs on black in a
    // white outline, the player on turn's count black on white.
    void setHighContrast(bool on);
    bool highContrast() const { return m_highContrast; }
    // A small computer after the name of a seat the computer plays.
    void markComputer(int player, bool computer);
    bool computerMarked(int player) const;
    // The player's picture after their name (none: a null image), drawn at
    // the panel's device pixel ratio from this picture.
    void setPicture(int player, const QImage& picture);

    // What screen readers hear: the counters with their captions ("Tries: 7",
    // "Bo: 3 pairs"), told when they change; the player on turn described.
    QString triesName() const;
    QString timeName() const;
    // The one-player result as said: tries, and the time where the clock is shown.
    QString resultName() const;
    // The clock shown or hidden (hidden, it still counts where nobody sees it).
    void setClockShown(bool shown);
    void describeScores(const std::array<QString, 4>& names);
    void announceTries();
    void announceFound(int player, const QString& name);
    // "Bo: 3 pairs", as the panel says it.
    QString foundName(int player, const QString& name) const;
    void describeTurn(int player, const QString& onTurnWord);

    PictureButton* button(Command c) const;

signals:
    void commandClicked(int index);
    void flagClicked(int index);

protected:
    // The panel's picture, scaled to the panel at each paint (clipped to what
    // needs it): a label with scaled contents would keep a scaled copy beside
    // the picture, 0.9 MB at 1080 lines.
    void paintEvent(QPaintEvent* e) override;

private:
    template <class Label> Label* label(const std::array<Label*, 4>& labels, int player) const;
    // The picture and the computer's mark after the name of player i, where the name ends.
    void placeMarks(std::size_t i);
    void apply();
    // The logo, buttons and flags from the pictures of this density (1 or 2).
    void loadPictures(int scale);

    PanelGeometry m_geometry = designPanelGeometry();
    int m_pictureScale = 0;
    bool m_highContrast = false;
    bool m_picturesHighContrast = false; // the look the buttons' pictures were loaded for
    QPixmap m_picture;
    QLabel* imgLogo;
    QFrame* fraTools;
    std::array<PictureButton*, kCommandCount> vbeButton{};
    std::array<PictureButton*, 5> imgLang{}; // flags 0, 1, 3, 5, 6
    QFrame* fraPunkte;
    QLabel* lblTries;
    QLabel* lblTime;
    QLabel* lblNumTries;
    QLabel* lblNumTime;
    QFrame* fraPlayer;
    std::array<PanelLabel*, 4> lblName{};
    std::array<QLabel*, 4> lblFound{};
    std::array<QLabel*, 4> imgComputer{};
    std::array<QLabel*, 4> imgPicture{};
    std::array<QImage, 4> m_pictures;
    std::array<bool, 4> m_computer{};
    std::array<bool, 4> m_onTurn{};
};

} // namespace quendo
