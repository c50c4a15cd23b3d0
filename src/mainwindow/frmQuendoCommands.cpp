// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's nine commands and their pop-up menus.

#include "app/Settings.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "game/SoundIds.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PictureButton.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmQuendo");

// The hourglass while the board is prepared; the pointer comes back however
// the preparation ends.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

// An index without a command only clicks.
void frmQuendo::vbeButton_Click(int index) { command(Command(index)); }

void frmQuendo::command(Command c)
{
    Procedure p{Form, QStringLiteral("vbeButton_Click")};
    ProgramState& s = program();
    if (!p.run([&] {
            if (s.SoundOn)
                PlayWave(sound::ButtonClick);
        }))
        return;
    switch (c) {
    case Command::NewGame: // with the same card set
        if (guestHere()) {
            showRemoteNote(GetLang(text::HostDeals), 5);
            break;
        }
        p.steps({
            [&] {
                if (s.SoundOn)
                    PlayWave(sound::NewGame);
            },
            // A window made too small for this board since it was prepared gets a smaller one.
            [&] {
                if (boardSizeForWindow() != s.BoardSize)
                    SetGame();
                else
                    Init();
            },
        });
        break;
    case Command::Quit:
        p.run([&] {
            if (dialogs().message(this, QApplication::applicationName(), GetLang(text::ReallyQuit), MsgButtons::YesNo,
                                  MsgIcon::Question)
                == MsgResult::Yes)
                close();
        });
        break;
    case Command::Themes: // the chosen theme's card set, even when the same theme was chosen
        if (!mayChangeGame())
            break;
        p.steps({
            [&] {
                if (m_callOuts.themeChooser)
                    m_callOuts.themeChooser(this);
            },
            [&] { dealAnew(); },
            [&] { writeSetting(keys::GameIndex, integerText(s.ThemeNo)); },
        });
        break;
    case Command::Options:
        if (!mayChangeGame())
            break;
        p.steps({
            [&] {
                if (m_callOuts.optionsDialog)
                    m_callOuts.optionsDialog(this);
                // The size the dialog showed is the one chosen now.
                m_boardSizeChosen = -1;
            },
            [&] { loadPlayerList(); },
            [&] { dealAnew(); },
            // A player just added may be new to the game.
            [&] { offerGentleStart(); },
        });
        break;
    case Command::Music: p.run([&] { popUp(mnuMusik, Command::Music); }); break;
    case Command::Sound: p.run([&] { popUp(mnuSounds, Command::Sound); }); break;
    case Command::Highscores: // the list only, no result waits to be entered
        p.run([&] {
            if (m_callOuts.highscoreWindow)
                m_callOuts.highscoreWindow(this, std::nullopt);
        });
        break;
    case Command::Info:
        p.run([&] {
            if (m_callOuts.infoWindow)
                m_callOuts.infoWindow(this);
        });
        break;
    case Command::Help:
        p.run([&] {
            if (m_callOuts.helpWindow)
                m_callOuts.helpWindow(this);
        });
        break;
    default: break;
    }
}

void frmQuendo::dealAnew()
{
    BusyPointer busy;
    SetGame();
}

void frmQuendo::popUp(QMenu* menu, Command button)
{
    // At the mouse when the button was clicked; under the button when it was
    // pressed from the keyboard, so the menu opens where the focus is.
    QWidget* b = picPanel->button(button);
    const QPoint mouse = QCursor::pos();
    const bool byMouse = b->rect().contains(b->mapFromGlobal(mouse));
    menu->popup(byMouse ? mouse : b->mapToGlobal(QPoint(0, b->height())));
}

} // namespace quendo
