// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with one or two switches: the board's rows, then the side
// panel's buttons, are framed in turn, and a row or the panel chosen has its
// cards or buttons framed in turn. The scan runs while the person here may
// move and waits while a try is shown, another seat plays or a dialog (itself
// scanned) is open. What a switch chooses is the press a click would make.

#include "game/GameState.h"
#include "game/Sound.h"
#include "game/SoundIds.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PictureButton.h"
#include "switches/ScanFrame.h"
#include "switches/SwitchInput.h"

#include <QAccessible>
#include <QTimer>

namespace quendo {

void frmQuendo::createSwitches()
{
    m_scanFrame = new ScanFrame(this);
    m_switchInput = new SwitchInput(
        this, [this](Switch s) { m_scan.press(s); },
        [this](bool shown) {
            m_dialogScanned = shown;
            followScan();
        });
    m_switchInput->stepped = [] {
        if (program().SoundOn)
            PlayWave(sound::ScanStep);
    };
    m_scan.stepped = [this](Scanner::Frame) { showScanFrame(true); };
    m_scan.chosen = [this](int group, int id) { scanChosen(group, id); };
    // After the view has shown the event: the rows are what the board now shows.
    connect(&m_table, &Table::happened, this, [this] { followScan(); });
}

std::vector<std::vector<int>> frmQuendo::scanGroups() const
{
    const ProgramState& s = program();
    const int cols = std::max<int>(1, s.BoardCols);
    const int count = std::min(m_game.pieceCount(), kPieceImages);
    const int rows = (count + cols - 1) / cols;
    // The rows only while a move here is awaited; the panel always, so a game over can be left.
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(rows));
    if (m_table.awaitsMoveHere())
        for (int i = 0; i < count; ++i)
            if (m_game.piece(i).face == Face::Down && !imgPiece[static_cast<std::size_t>(i)]->isHidden())
                groups[static_cast<std::size_t>(i / cols)].push_back(i);
    std::vector<int> panel;
    for (int c = 0; c < kCommandCount; ++c)
        // Not hidden rather than visible: the first deal comes before the window shows.
        if (const PictureButton* b = picPanel->button(Command(c)); b && !b->isHidden() && b->isEnabled())
            panel.push_back(c);
    groups.push_back(panel);
    return groups;
}

void frmQuendo::followScan()
{
    if (!m_switchInput || m_unloading)
        return;
    const ProgramState& s = program();
    const auto mode = SwitchMode(std::clamp<int>(s.SwitchAccess, 0, 2));
    m_switchInput->setOptions(mode, s.ScanSeconds, switchKeyFrom(s.SecondSwitch));
    m_scan.setStepSeconds(s.ScanSeconds);
    m_scan.setMode(mode);
    m_scan.setGroups(scanGroups());
    // A try shown, another seat on turn: the scan waits and starts anew when the person may move.
    const bool gameOn = m_game.pieceCount() > 0 && m_game.phase() != Phase::Over;
    m_scan.setPaused(m_dialogScanned || (gameOn && !m_table.awaitsMoveHere()));
    showScanFrame(false);
}

QRect frmQuendo::scanRect(const Scanner::Frame& f) const
{
    const auto& groups = m_scan.groups();
    if (f.group < 0 || f.group >= static_cast<int>(groups.size()))
        return {};
    const bool panel = f.group == static_cast<int>(groups.size()) - 1;
    const auto rectOf = [&](int id) -> QRect {
        const QWidget* w = panel ? static_cast<const QWidget*>(picPanel->button(Command(id)))
                                 : imgPiece[static_cast<std::size_t>(id)];
        return w ? QRect(w->mapTo(this, QPoint(0, 0)), w->size()) : QRect();
    };
    const auto& items = groups[static_cast<std::size_t>(f.group)];
    if (f.item >= 0)
        return rectOf(items[static_cast<std::size_t>(f.item)]);
    QRect all;
    for (int id : items)
        all |= rectOf(id);
    return all;
}

void frmQuendo::showScanFrame(bool stepped)
{
    if (!m_scanFrame)
        return;
    const Scanner::Frame f = m_scan.frame();
    const QRect r = scanRect(f);
    m_scanFrame->frame(r);
    // A row that only lost a card, or a window resized, is no step: nothing to hear.
    if (r.isEmpty() || !stepped)
        return;
    if (program().SoundOn)
        PlayWave(sound::ScanStep);
    // Screen readers hear the row, the panel, or the card or button as the keyboard's focus.
    const bool panel = f.group == static_cast<int>(m_scan.groups().size()) - 1;
    const int id = m_scan.framedItem();
    if (id < 0) {
        announcer->say(panel ? GetLang(text::CommandsGroup) : GetLang(text::Row) + QLatin1Char(' ') + QString::number(f.group + 1));
    } else if (panel) {
        QAccessibleEvent e(picPanel->button(Command(id)), QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    } else {
        m_keyPiece = id;
        QAccessibleEvent e(imgPiece[static_cast<std::size_t>(id)], QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
}

void frmQuendo::scanChosen(int group, int id)
{
    if (group == static_cast<int>(m_scan.groups().size()) - 1) {
        // A command may open a dialog: after this press is handled, as a click would.
        QTimer::singleShot(0, this, [this, id] {
            if (PictureButton* b = picPanel->button(Command(id)))
                b->click();
        });
        return;
    }
    if (id >= 0 && id < kPieceImages) {
        m_keyPiece = id;
        imgPiece[static_cast<std::size_t>(id)]->press();
    }
}

} // namespace quendo
