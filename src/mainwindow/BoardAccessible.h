// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers see of the main window: the surface is a list of the
// pieces in play whose focused item is the keyboard's piece; each piece is a
// button that can be pressed (through the same press as a click) and says its
// place, state and, face up, its motif; the side panel's frames are named
// groups; and an announcer speaks what happens in the game.

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <array>

namespace quendo {

// Installs the interfaces of the board's pieces and surface, the announcer
// and the named groups; once is enough.
void installBoardAccessibility();

// Gives a container a role other than its class's (a frame that only groups
// shows as a named group, not as a window of its own).
void setAccessibleRole(QWidget* w, QAccessible::Role role);

// Tells screen readers that a control's name changed (also when the new text
// is the same, so a repeated count is read again).
void announceName(QWidget* w, const QString& text);
void announceDescription(QWidget* w, const QString& text);

// One notification: screen readers speak its name when it appears. It draws
// nothing and takes no input.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
    void show(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Speaks a text through screen readers. Qt 6.4 hands the changed object
// instead of the new text in its name and description events, which readers
// cannot speak, and has no announcement event; a notification that appears is
// read with its name. Orca drops a notification's event when a newer one of
// the same object is already waiting and reads the name only when it gets to
// the event, so the texts take turns on a few notifications.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);
    void say(const QString& text);
    // The last text said, for tests.
    const QString& said() const { return m_said; }

signals:
    void spoken(const QString& text);

private:
    std::array<Notice*, 4> m_notices{};
    std::size_t m_next = 0;
    QString m_said;
};

} // namespace quendo
