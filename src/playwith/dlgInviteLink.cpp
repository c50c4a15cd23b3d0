// SPDX-License-Identifier: GPL-3.0-or-later
#include "playwith/dlgInviteLink.h"

#include "language/Lang.h"
#include "language/TextIds.h"
#include "playwith/QrPicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScreen>
#include <QWindow>

namespace quendo {

namespace {

// The code's side in logical pixels: large enough for a camera across a
// table, small enough for the window on a small screen.
constexpr int kCodeSide = 280;

} // namespace

dlgInviteLink::dlgInviteLink(const QString& link, QWidget* parent) : QDialog(parent), m_link(link)
{
    setObjectName(QStringLiteral("dlgInviteLink"));
    // Every '&' is taken out, since a window title would show it as it stands.
    setWindowTitle(GetLang(text::PlayInviteByLink).remove(QLatin1Char('&')));
    QString why;
    // A code that cannot be made has width 0; the picture's label then shows a text instead and
    // gives up its 280-pixel minimum.
    m_code = remote::qrCodeOf(link, &why);

    auto* lblHint = new QLabel(GetLang(text::InviteLinkHint), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setTextFormat(Qt::PlainText);
    lblHint->setWordWrap(true);
    picQr = new QLabel(this);
    picQr->setObjectName(QStringLiteral("picQr"));
    picQr->setAlignment(Qt::AlignCenter);
    picQr->setAccessibleName(GetLang(text::InviteLinkQrName));
    picQr->setMinimumSize(kCodeSide, kCodeSide);
    if (m_code.width == 0) {
        picQr->setTextFormat(Qt::PlainText);
        picQr->setWordWrap(true);
        picQr->setText(GetLang(text::InviteLinkNoQr));
        picQr->setMinimumSize(0, 0);
    }
    auto* lblLink = new QLabel(GetLang(text::InviteLinkLabel), this);
    txtLink = new QLineEdit(link, this);
    txtLink->setObjectName(QStringLiteral("txtLink"));
    txtLink->setReadOnly(true);
    // The start of a long link stays in view.
    txtLink->setCursorPosition(0);
    lblLink->setBuddy(txtLink);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);

    cmdCopy = new QPushButton(GetLang(text::InviteLinkCopy), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setDefault(true);
    cmdClose = new QPushButton(GetLang(text::InviteLinkClose), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(lblLink);
    linkRow->addWidget(txtLink, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHint);
    main->addWidget(picQr, 1);
    main->addLayout(linkRow);
    main->addLayout(buttons);
    // At least 60 average characters wide, so the link field is not squeezed next to its label.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    connect(cmdCopy, &QPushButton::clicked, this, &dlgInviteLink::cmdCopy_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // Drawn now at the widget's present ratio; showEvent draws again once the screen is known.
    drawCode();
}

// The whole link goes to the system clipboard; the status text stays until the window closes.
void dlgInviteLink::cmdCopy_Click()
{
    QGuiApplication::clipboard()->setText(m_link);
    lblStatus->setText(GetLang(text::InviteLinkCopied));
}

// Redraws from the stored code at the current devicePixelRatioF; with no code there is nothing to
// draw and the text stays.
void dlgInviteLink::drawCode()
{
    if (m_code.width == 0)
        return;
    const QImage image = drawQrCode(m_code, kCodeSide, devicePixelRatioF());
    picQr->setPixmap(QPixmap::fromImage(image));
}

void dlgInviteLink::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The screen is known now; moved to a screen of another ratio, it is drawn again.
    drawCode();
    // windowHandle exists only once shown, and m_watching keeps each later show from connecting
    // screenChanged a second time.
    if (QWindow* w = windowHandle(); w && !m_watching) {
        m_watching = true;
        connect(w, &QWindow::screenChanged, this, &dlgInviteLink::drawCode);
    }
}

// Shown modeless with show(), unlike the invitation's open(); the window deletes itself when
// closed, so the returned pointer is only good until then.
dlgInviteLink* showInviteLink(QWidget* parent, const QString& link)
{
    auto* dlg = new dlgInviteLink(link, parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    return dlg;
}

} // namespace quendo
