// SPDX-License-Identifier: GPL-3.0-or-later
#include "playwith/dlgInvitation.h"

#include "app/PlayAddress.h"
#include "language/Lang.h"
#include "language/TextIds.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quendo {

QString inviterName(const QString& bareAddress)
{
    // What arrives from the network is shown short and as plain text.
    QString name = addressName(bareAddress).left(40);
    // Only the first UTF-16 unit is raised to a capital; an empty name stays empty, and the cut to
    // 40 characters comes first.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

dlgInvitation::dlgInvitation(const QString& fromBareAddress, QWidget* parent) : QDialog(parent), m_from(fromBareAddress)
{
    setObjectName(QStringLiteral("dlgInvitation"));
    setWindowTitle(GetLang(text::InvitationTitle));
    // Plain text, so markup arriving in the address is shown as characters and never rendered.
    lblInvitation = new QLabel(GetLang(text::InvitesYou).arg(inviterName(fromBareAddress)), this);
    lblInvitation->setObjectName(QStringLiteral("lblInvitation"));
    lblInvitation->setTextFormat(Qt::PlainText);
    lblInvitation->setWordWrap(true);
    QFont big = lblInvitation->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    lblInvitation->setFont(big);
    auto* lblFrom = new QLabel(fromBareAddress.left(MaxAddressLength), this);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblFrom->setTextFormat(Qt::PlainText);

    cmdJoin = new QPushButton(GetLang(text::InvitationJoin), this);
    cmdJoin->setObjectName(QStringLiteral("cmdJoin"));
    cmdJoin->setDefault(true);
    cmdDecline = new QPushButton(GetLang(text::InvitationDecline), this);
    cmdDecline->setObjectName(QStringLiteral("cmdDecline"));
    // Join is the default button, and Decline never becomes one when focused, so Enter always
    // joins.
    cmdDecline->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdJoin);
    buttons->addWidget(cmdDecline);

    auto* main = new QVBoxLayout(this);
    main->addWidget(lblInvitation);
    main->addWidget(lblFrom);
    main->addSpacing(fontMetrics().height());
    main->addLayout(buttons);
    // The invitation on one line where it fits a modest window.
    const int margins = main->contentsMargins().left() + main->contentsMargins().right();
    // Wide enough for the enlarged invitation on one line plus margins and 4 pixels, held between
    // 48 and 90 average characters; a longer invitation wraps.
    setMinimumWidth(std::clamp(QFontMetrics(big).horizontalAdvance(lblInvitation->text()) + margins + 4,
                               fontMetrics().averageCharWidth() * 48, fontMetrics().averageCharWidth() * 90));

    connect(cmdJoin, &QPushButton::clicked, this, &dlgInvitation::cmdJoin_Click);
    connect(cmdDecline, &QPushButton::clicked, this, &dlgInvitation::cmdDecline_Click);
    // finished comes for Join, Decline, Escape and closing the window; m_answered lets answered be
    // emitted only the first time, and only Accepted (from Join) counts as joining.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (m_answered)
            return;
        m_answered = true;
        emit answered(result == QDialog::Accepted, m_from);
    });
}

// open() makes the dialog window-modal without a loop of its own; WA_DeleteOnClose deletes it
// after it closes, and the connection with its captured callback goes with it.
dlgInvitation* showInvitation(QWidget* parent, const QString& fromBareAddress, std::function<void(bool join)> answer)
{
    auto* dlg = new dlgInvitation(fromBareAddress, parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dlg, &dlgInvitation::answered, dlg, [answer = std::move(answer)](bool join, const QString&) {
        // A null callback is allowed; the answer is then only emitted.
        if (answer)
            answer(join);
    });
    dlg->open();
    return dlg;
}

} // namespace quendo
