// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Invite by link": the link that seats someone with a browser, its QR code
// to scan with a tablet's camera, and a button that copies the link. Not
// modal: the game waits for the guest while it shows. The QR code is drawn
// at the window's device pixel ratio, again on another screen.

#include <QDialog>
#include <QString>

#include "remote/QrCode.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quendo {

class dlgInviteLink : public QDialog {
    Q_OBJECT
public:
    explicit dlgInviteLink(const QString& link, QWidget* parent = nullptr);
    QString link() const { return m_link; }
    // The code shown (width 0: none could be made, the link is shown alone).
    const remote::QrCode& code() const { return m_code; }

    void cmdCopy_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void drawCode();

    QString m_link;
    bool m_watching = false;
    remote::QrCode m_code;
    QLabel* picQr = nullptr;
    QLineEdit* txtLink = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdClose = nullptr;
};

// Shows the link over parent without blocking; the window deletes itself when closed.
dlgInviteLink* showInviteLink(QWidget* parent, const QString& link);

} // namespace quendo
