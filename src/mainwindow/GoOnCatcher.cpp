// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/GoOnCatcher.h"

#include <QApplication>
#include <QKeyEvent>

namespace quendo {

GoOnCatcher::GoOnCatcher(QWidget* window, QWidget* board, std::function<void()> goOn)
    : QObject(window), m_window(window), m_board(board), m_goOn(std::move(goOn))
{
}

GoOnCatcher::~GoOnCatcher() { setActive(false); }

void GoOnCatcher::setActive(bool on)
{
    if (on == m_active || !qApp)
        return;
    m_active = on;
    // Watched only while a wait needs it: a game at its usual pace pays nothing.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool GoOnCatcher::goesOn(const QKeyEvent& e)
{
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (e.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_unknown: return false;
    default: return true;
    }
}

bool GoOnCatcher::eventFilter(QObject* watched, QEvent* e)
{
    if (!m_active || !m_window || !m_board)
        return false;
    if (e->type() == QEvent::MouseButtonPress) {
        // A press anywhere on the board, on a card face up or down alike.
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != m_board && !m_board->isAncestorOf(w)))
            return false;
        m_goOn();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys of the main window only: a dialog over it keeps its own.
        if (!w || w->window() != m_window || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!goesOn(*k))
            return false;
        // A held key goes on once.
        if (!k->isAutoRepeat())
            m_goOn();
        return true;
    }
    return false;
}

} // namespace quendo
