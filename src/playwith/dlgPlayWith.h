// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Play with others…": the player's account (address, password,
// optionally its server), the relatives to play with, and the account made
// on the server where it lets a program do that. The address, the server
// and the relatives are settings; the password only ever goes to the
// desktop's secret store.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "remote/PasswordStore.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quendo {

namespace remote {
class XmppLink;
}

// What the player asked for: host a game with these guests (bare addresses,
// at most three) through this account; without guests only go online and
// wait for invitations. server is "HOST" or "HOST:PORT", or empty for the
// server the address's domain names.
struct PlayWithRequest {
    QString account;
    QString password;
    QString server;
    QStringList guests;
    int linkSeats = 0; // seats for people with a link (Invite by link)
};

// The remembered relatives from their stored text: valid addresses only, each once.
QStringList relativesFrom(const QString& stored);

class dlgPlayWith : public QDialog {
    Q_OBJECT
public:
    explicit dlgPlayWith(QWidget* parent = nullptr);
    ~dlgPlayWith() override;

    // The request once Invite was accepted; empty before and after Cancel.
    std::optional<PlayWithRequest> request() const { return m_request; }
    // What the dialog tells the player now (a wrong field, the account's creation).
    QString status() const;
    // Whether a secret store answered; until it did not, it is assumed to.
    bool secretStoreAnswers() const { return m_storeAnswers; }

    void cmdInvite_Click();
    // The checked relatives (none is fine) and a seat for someone with a link.
    void cmdInviteLink_Click();
    // Go online without inviting: the account and the relatives are kept as with Invite.
    void cmdOnline_Click();
    void cmdAddRelative_Click();
    void cmdRemoveRelative_Click();
    void cmdCreateAccount_Click();
    // The secret store's answer for the account's password.
    void passwordRead(const QString& account, remote::PasswordStore::Outcome outcome, const QString& password);

signals:
    // The account's creation ended (ok) or not; status() says how.
    void accountCreationDone(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadSettings();
    void showStatus(int textId); // 0: nothing to say
    // The account fields checked; the problem's text id, or 0.
    int accountProblem() const;
    void registrationDone(bool ok);
    // Keeps the settings and the password as asked, and accepts with these guests.
    void finish(const QStringList& guests, int linkSeats = 0);

    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkRemember = nullptr;
    QLabel* lblStore = nullptr;
    QLineEdit* txtServer = nullptr;
    QPushButton* cmdCreateAccount = nullptr;
    QListWidget* lstRelatives = nullptr;
    QLineEdit* txtRelative = nullptr;
    QPushButton* cmdAddRelative = nullptr;
    QPushButton* cmdRemoveRelative = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdInvite = nullptr;
    QPushButton* cmdOnline = nullptr;
    QPushButton* cmdInviteLink = nullptr;
    QPushButton* cmdCancel = nullptr;

    remote::PasswordStore* m_store = nullptr;
    std::unique_ptr<remote::XmppLink> m_registration;
    bool m_storeAnswers = true;
    std::optional<PlayWithRequest> m_request;
};

// Shows the dialog modally over parent: the request, or nothing when cancelled.
std::optional<PlayWithRequest> askPlayWith(QWidget* parent);

} // namespace quendo
