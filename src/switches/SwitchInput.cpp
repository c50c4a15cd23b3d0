// SPDX-License-Identifier: GPL-3.0-or-later
#include "switches/SwitchInput.h"

#include "switches/ScanFrame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

namespace quendo {

namespace {

// Maps keys and mouse buttons to switch presses and scans whichever modal dialog or popup menu is
// open. An application-wide event filter, installed only while switch access is on, eats switch
// keys and buttons. It sends each press either to the board callback or to a single-group Scanner
// over the dialog's targets. Show and Hide of any window schedule follow, which picks the dialog
// and rebuilds its ScanFrame and targets. A choice is carried out on the next event-loop turn, and
// then the targets are read again.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Return and the keypad's Enter count as one key, so either one matches a second key set to the
// other.
bool sameKey(int a, int b) { return a == b || (isEnter(a) && isEnter(b)); }

bool takesInput(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

} // namespace

int switchKeyFrom(const QString& text)
{
    const QKeySequence seq = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    if (seq.isEmpty())
        return 0;
    // Only the first key of the sequence counts, and key() drops modifiers, so "Ctrl+F5" gives F5.
    const int key = seq[0].key();
    return key == Qt::Key_unknown ? 0 : key;
}

QString switchKeyText(int key)
{
    return key ? QKeySequence(key).toString(QKeySequence::NativeText) : QString();
}

std::optional<Switch> switchOfKey(int key, SwitchMode mode, int secondKey)
{
    if (mode == SwitchMode::Off || key == 0)
        return std::nullopt;
    // The second key is checked first: if it is Space, then in two-switch mode Space moves and
    // only Enter still chooses.
    if (secondKey && sameKey(key, secondKey))
        return mode == SwitchMode::Two ? Switch::Move : Switch::Choose;
    if (key == Qt::Key_Space || isEnter(key))
        return Switch::Choose;
    return std::nullopt;
}

std::optional<Switch> switchOfButton(Qt::MouseButton button, SwitchMode mode)
{
    switch (mode) {
    case SwitchMode::Off: return std::nullopt;
    // One switch: any of the three main buttons chooses. With two switches, left chooses, right
    // moves, and other buttons are no switch.
    case SwitchMode::One:
        if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)
            return Switch::Choose;
        return std::nullopt;
    case SwitchMode::Two:
        if (button == Qt::LeftButton)
            return Switch::Choose;
        if (button == Qt::RightButton)
            return Switch::Move;
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<ScanTarget> scanTargetsOf(QWidget* dialog)
{
    std::vector<ScanTarget> targets;
    if (!dialog)
        return targets;
    if (auto* menu = qobject_cast<QMenu*>(dialog)) {
        const QList<QAction*> actions = menu->actions();
        // For a menu, the tab field holds the action's index in actions().
        for (int i = 0; i < actions.size(); ++i)
            if (actions[i]->isVisible() && actions[i]->isEnabled() && !actions[i]->isSeparator())
                targets.push_back({menu, i});
        return targets;
    }
    // The Tab order: what a keyboard reaches, the switch reaches in the same order.
    QWidget* w = dialog;
    // The guard ends the walk if the focus chain never comes back to the dialog.
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == dialog)
            break;
        // A tab bar gives one target per usable tab. Only buttons, combo boxes and spin boxes are
        // scanned, so text fields are never framed.
        if (w->window() != dialog || !takesInput(w))
            continue;
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
                    targets.push_back({tabs, i});
        } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                   || qobject_cast<QAbstractSpinBox*>(w)) {
            targets.push_back({w, -1});
        }
    }
    return targets;
}

void chooseTarget(const ScanTarget& t)
{
    QWidget* w = t.widget;
    if (!w || !takesInput(w))
        return;
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        const QList<QAction*> actions = menu->actions();
        if (t.tab >= 0 && t.tab < actions.size()) {
            QAction* a = actions[t.tab];
            // The menu closes before its action is triggered.
            menu->hide();
            a->trigger();
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        tabs->setCurrentIndex(t.tab);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->click();
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // Next entry with wraparound: with 3 entries, index 2 goes to 0, and no current entry (-1)
        // also goes to 0.
        if (list->count() > 0)
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
        // One step up, and from the top back to the bottom, so one switch reaches every value.
        if (real->value() >= real->maximum())
            real->setValue(real->minimum());
        else
            real->stepUp();
    } else if (auto* whole = qobject_cast<QSpinBox*>(w)) {
        // A spin box from 0 to 3 that stands at 3 goes back to 0; below the top it takes one step.
        if (whole->value() >= whole->maximum())
            whole->setValue(whole->minimum());
        else
            whole->stepUp();
    } else if (auto* other = qobject_cast<QAbstractSpinBox*>(w)) {
        other->stepUp();
    }
}

QRect targetRect(const ScanTarget& t)
{
    QWidget* w = t.widget;
    if (!w)
        return {};
    QWidget* window = w->window();
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        const QList<QAction*> actions = menu->actions();
        return t.tab >= 0 && t.tab < actions.size() ? menu->actionGeometry(actions[t.tab]) : QRect();
    }
    if (auto* tabs = qobject_cast<QTabBar*>(w))
        return tabs->tabRect(t.tab).translated(tabs->mapTo(window, QPoint(0, 0)));
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

SwitchInput::SwitchInput(QWidget* window, std::function<void(Switch)> board, std::function<void(bool)> dialogShown)
    : QObject(window), m_window(window), m_board(std::move(board)), m_dialogShown(std::move(dialogShown))
{
    // The frame stays on the chosen control, so a list or number can be stepped again and again.
    m_scan.setStayAfterChoice(true);
    m_scan.stepped = [this](Scanner::Frame) { showFrame(); };
    m_scan.chosen = [this](int, int id) {
        if (id < 0 || id >= static_cast<int>(m_targets.size()))
            return;
        // After this press is handled: a button may close the dialog or open another.
        const ScanTarget t = m_targets[static_cast<std::size_t>(id)];
        QTimer::singleShot(0, this, [this, t] {
            chooseTarget(t);
            follow();
        });
    };
}

SwitchInput::~SwitchInput()
{
    if (m_watching && qApp)
        qApp->removeEventFilter(this);
    // m_frame is a QPointer: if the dialog that owns the frame is already gone, it is null and
    // nothing is deleted.
    delete m_frame;
}

void SwitchInput::setOptions(SwitchMode mode, double stepSeconds, int secondKey)
{
    m_mode = mode;
    m_secondKey = secondKey;
    m_scan.setStepSeconds(stepSeconds);
    const bool watch = mode != SwitchMode::Off;
    // The filter is installed or removed only on a change, so it is never installed twice.
    if (watch != m_watching && qApp) {
        m_watching = watch;
        // Watched only with switch access on: a game without it pays nothing.
        if (watch)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    m_scan.setMode(mode);
    follow();
}

void SwitchInput::follow()
{
    // Cleared first, so a Show or Hide during the work below schedules another follow.
    m_followDue = false;
    QWidget* now = nullptr;
    if (m_mode != SwitchMode::Off) {
        // A popup menu wins over the modal dialog beneath it, and the main window is never scanned
        // as a dialog.
        now = QApplication::activePopupWidget();
        if (!now)
            now = QApplication::activeModalWidget();
        if (now == m_window)
            now = nullptr;
    }
    if (now != m_dialog) {
        delete m_frame;
        m_dialog = now;
        if (now)
            m_frame = new ScanFrame(now);
        // Emptying the groups clears the old frame, so the new targets start a fresh scan at item
        // 0.
        m_scan.setGroups({});
        if (m_dialogShown)
            m_dialogShown(now != nullptr);
    }
    // Read again even for the same dialog, because its controls may have shown, hidden or been
    // disabled.
    readTargets();
}

void SwitchInput::readTargets()
{
    m_targets = scanTargetsOf(m_dialog);
    std::vector<int> ids(m_targets.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<int>(i);
    // All targets form one group of indices 0..n-1, so the scan goes control by control; no
    // targets means no group and no frame.
    m_scan.setGroups(ids.empty() ? std::vector<std::vector<int>>{} : std::vector<std::vector<int>>{ids});
    showFrame();
}

void SwitchInput::showFrame()
{
    const int id = m_scan.framedItem();
    const bool framed = m_dialog && id >= 0 && id < static_cast<int>(m_targets.size());
    if (m_frame)
        m_frame->frame(framed ? targetRect(m_targets[static_cast<std::size_t>(id)]) : QRect());
    if (!framed) {
        // Forgotten, so the next control to be framed counts as a step.
        m_framed = {};
        return;
    }
    const ScanTarget& t = m_targets[static_cast<std::size_t>(id)];
    // The targets read again (after a choice, a window come or gone) with the frame where it was: no step.
    if (t.widget == m_framed.widget && t.tab == m_framed.tab)
        return;
    m_framed = t;
    // The framed control takes the focus, so screen readers say it.
    if (auto* menu = qobject_cast<QMenu*>(t.widget.data()))
        menu->setActiveAction(menu->actions().value(t.tab));
    else if (t.widget && t.widget->focusPolicy() != Qt::NoFocus)
        t.widget->setFocus(Qt::TabFocusReason);
    if (stepped)
        stepped();
}

bool SwitchInput::takes(QWidget* receiver) const
{
    if (!receiver)
        return false;
    if (m_dialog)
        return true; // a modal dialog or a menu has every key and press
    // Without a dialog, only presses aimed at the main window count.
    return m_window && receiver->window() == m_window;
}

void SwitchInput::pressed(Switch s)
{
    if (m_dialog)
        m_scan.press(s);
    else if (m_board)
        m_board(s);
}

bool SwitchInput::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // A window came or went: after the change is whole, see which is scanned.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && !m_followDue) {
            m_followDue = true;
            QTimer::singleShot(0, this, [this] { follow(); });
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* k = static_cast<QKeyEvent*>(e);
        // With Ctrl, Alt or Meta held, the key is not a switch, so shortcuts keep working.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const std::optional<Switch> s = switchOfKey(k->key(), m_mode, m_secondKey);
        if (!s || !takes(qobject_cast<QWidget*>(watched)))
            return false;
        // A held switch presses once; its release does nothing else either.
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
            pressed(*s);
        // Press, repeat and release are all eaten, so the focused control does not also act on
        // Space or Enter.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        const std::optional<Switch> s = switchOfButton(m->button(), m_mode);
        auto* w = qobject_cast<QWidget*>(watched);
        // While a dialog is scanned, clicks in other windows pass through.
        if (!s || !w || !takes(w) || (m_dialog && w->window() != m_dialog))
            return false;
        if (e->type() == QEvent::MouseButtonPress)
            pressed(*s);
        // Every button event is eaten but only the press acts, so the control under the pointer
        // gets no click.
        return true;
    }
    default: return false;
    }
}

} // namespace quendo
