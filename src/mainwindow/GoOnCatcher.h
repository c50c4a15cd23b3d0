// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a shown miss or pair waits for the person to go on, the next press on
// the board or key in the window goes on instead of doing what it would: it
// covers the cards and turns nothing. The panel's buttons and the commands'
// shortcuts stay live, Tab still moves and Escape still asks to quit.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace quendo {

class GoOnCatcher : public QObject {
public:
    GoOnCatcher(QWidget* window, QWidget* board, std::function<void()> goOn);
    ~GoOnCatcher() override;
    // Catches (the application's events are watched) or not.
    void setActive(bool on);
    bool active() const { return m_active; }
    // Whether a key goes on: no command's modifier, not a modifier, Tab or Escape.
    static bool goesOn(const QKeyEvent& e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_board;
    std::function<void()> m_goOn;
    bool m_active = false;
};

} // namespace quendo
