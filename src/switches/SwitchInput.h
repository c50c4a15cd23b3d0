// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The switches' presses, wherever they come: Space and Enter (and the chosen
// key) or a mouse button are a switch while switch access is on; nothing else
// changes what they do. A press in the main window goes to its board's scan;
// while a modal dialog or a menu is open its controls are scanned instead and
// the main window's scan waits.

#include "switches/Scanner.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;

namespace quendo {

class ScanFrame;

// The key a key sequence's text names ("Tab", "F5", "1"); 0 for none.
int switchKeyFrom(const QString& text);
// The key as the language of the desktop writes it ("Tab").
QString switchKeyText(int key);

// Which switch a key or a button is in `mode`; none for the others. Space and
// Enter are the first switch; with two switches the chosen key is the second
// (and it wins over Space and Enter), with one it is the first switch too.
std::optional<Switch> switchOfKey(int key, SwitchMode mode, int secondKey);
std::optional<Switch> switchOfButton(Qt::MouseButton button, SwitchMode mode);

// What a dialog offers to the switch: its buttons, lists, number fields and
// tabs that show and take input, in the Tab order.
struct ScanTarget {
    QPointer<QWidget> widget;
    int tab = -1; // a tab bar's tab
};
std::vector<ScanTarget> scanTargetsOf(QWidget* dialog);
// A target chosen: a button clicked, a list's next entry, a number's next step (around), a tab shown.
void chooseTarget(const ScanTarget& t);
// The rectangle of a target in its window's coordinates.
QRect targetRect(const ScanTarget& t);

class SwitchInput : public QObject {
public:
    // window: the main window, whose presses go to `board`, which answers
    // whether it took them. dialogShown(true) while a dialog is scanned.
    SwitchInput(QWidget* window, std::function<void(Switch)> board, std::function<void(bool)> dialogShown);
    ~SwitchInput() override;

    // Off watches nothing; the scan's step and the second key as the options have them.
    void setOptions(SwitchMode mode, double stepSeconds, int secondKey);
    SwitchMode mode() const { return m_mode; }

    // The dialog or menu scanned now, its scan and frame (tests look at them).
    QWidget* dialog() const { return m_dialog; }
    const Scanner& dialogScan() const { return m_scan; }
    const std::vector<ScanTarget>& targets() const { return m_targets; }

    // A step or choice of the dialog's scan was heard (a tick, the control said).
    std::function<void()> stepped;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void follow();
    void readTargets();
    void showFrame();
    bool takes(QWidget* receiver) const;
    void pressed(Switch s);

    QPointer<QWidget> m_window;
    std::function<void(Switch)> m_board;
    std::function<void(bool)> m_dialogShown;
    SwitchMode m_mode = SwitchMode::Off;
    int m_secondKey = 0;
    bool m_watching = false;
    bool m_followDue = false;
    QPointer<QWidget> m_dialog;
    QPointer<ScanFrame> m_frame;
    std::vector<ScanTarget> m_targets;
    ScanTarget m_framed; // what the frame was last on
    Scanner m_scan;
};

} // namespace quendo
