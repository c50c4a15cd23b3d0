// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Anna invites you to a game of Quendo", with Join and Decline. Shown
// without a loop of its own (QDialog::open), so the game's timers and the
// network go on while it waits for an answer.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace quendo {

// How the host is called in the invitation: its address's local part, the
// first letter in capitals ("anna@example.org" is "Anna").
QString inviterName(const QString& bareAddress);

class dlgInvitation : public QDialog {
    Q_OBJECT
public:
    explicit dlgInvitation(const QString& fromBareAddress, QWidget* parent = nullptr);
    QString from() const { return m_from; }

    void cmdJoin_Click() { accept(); }
    void cmdDecline_Click() { reject(); }

signals:
    // Once: Join (true); Decline, Escape or closing the window (false).
    void answered(bool join, const QString& fromBareAddress);

private:
    QString m_from;
    bool m_answered = false;
    QLabel* lblInvitation = nullptr;
    QPushButton* cmdJoin = nullptr;
    QPushButton* cmdDecline = nullptr;
};

// Shows the invitation over parent without blocking and calls answer once
// with the choice; the window deletes itself then. Returned so that the
// caller may close it early (reject(): that answers Decline); hold it in a
// QPointer, it is gone once answered.
dlgInvitation* showInvitation(QWidget* parent, const QString& fromBareAddress, std::function<void(bool join)> answer);

} // namespace quendo
