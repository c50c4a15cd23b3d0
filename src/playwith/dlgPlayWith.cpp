// SPDX-License-Identifier: GPL-3.0-or-later
#include "playwith/dlgPlayWith.h"

#include "app/PlayAddress.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "errors/Procedure.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "remote/XmppLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace quendo {

namespace {

// More relatives than this in the setting is damage, not family.
constexpr int MostRemembered = 50;
// A stored text longer than this is not read at all.
constexpr int LongestStored = 8192;

// Text longer than LongestStored comes back empty, anything else trimmed. Callers still check its
// form (isBareAddress, isServerText) before showing it.
QString storedText(const SettingKey& key)
{
    const QString text = readText(key);
    return text.size() > LongestStored ? QString() : text.trimmed();
}

// Maps a registration outcome to the text id shown in the status line. Failed, and any value not
// listed, falls through to PlayNotCreated.
int registrationText(remote::XmppLink::Registration outcome)
{
    using R = remote::XmppLink::Registration;
    switch (outcome) {
    case R::Created: return text::PlayCreated;
    case R::Taken: return text::PlayTaken;
    case R::NotAllowed: return text::PlayNotAllowed;
    case R::Refused: return text::PlayRefused;
    case R::Unreachable: return text::PlayUnreachable;
    case R::Unencrypted: return text::PlayUnencrypted;
    case R::Untrusted: return text::PlayUntrusted;
    case R::Failed: break;
    }
    return text::PlayNotCreated;
}

// Texts of the checked items, in list order. Unchecked relatives stay in the list and in the
// settings, but they are not invited.
QStringList checkedRelatives(const QListWidget& list)
{
    QStringList checked;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            checked << list.item(i)->text();
    return checked;
}

} // namespace

QStringList relativesFrom(const QString& stored)
{
    QStringList relatives;
    QSet<QString> seen;
    // Needed here because loadSettings passes readText's raw value, not storedText's.
    if (stored.size() > LongestStored)
        return relatives;
    for (const QString& part : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        // seen holds lower-cased forms, so letter case alone never adds a second entry.
        if (!isBareAddress(address) || seen.contains(address.toLower()))
            continue;
        seen.insert(address.toLower());
        relatives << address;
        if (relatives.size() == MostRemembered)
            break;
    }
    return relatives;
}

// The order matters. The controls must exist before loadSettings fills them, and the address must
// be loaded before the store is asked, because the read uses txtAddress's text.
dlgPlayWith::dlgPlayWith(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgPlayWith"));
    buildControls();
    loadSettings();
    m_store = new remote::PasswordStore(this);
    // The answer arrives later. passwordRead compares the account it answers for with the field as
    // it is at that moment.
    connect(m_store, &remote::PasswordStore::readDone, this, &dlgPlayWith::passwordRead);
    // Asked even without an address: the answer also says whether a secret store is there.
    m_store->read(txtAddress->text());
}

dlgPlayWith::~dlgPlayWith() = default;

void dlgPlayWith::buildControls()
{
    // The menu text's ellipsis, as one character or as three dots, is dropped for the window
    // title.
    setWindowTitle(GetLang(text::PlayWithOthers).remove(QStringLiteral("…")).remove(QStringLiteral("...")));
    auto* grid = new QGridLayout;
    // Each label gets a buddy, so its mnemonic moves the focus to that field.
    auto label = [this](int id, QWidget* buddy) {
        auto* l = new QLabel(GetLang(id), this);
        l->setBuddy(buddy);
        return l;
    };
    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setMaxLength(MaxAddressLength);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(1023);
    chkRemember = new QCheckBox(GetLang(text::PlayRemember), this);
    chkRemember->setObjectName(QStringLiteral("chkRemember"));
    lblStore = new QLabel(this);
    lblStore->setObjectName(QStringLiteral("lblStore"));
    lblStore->setWordWrap(true);
    lblStore->setTextFormat(Qt::PlainText);
    lblStore->hide();
    txtServer = new QLineEdit(this);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    txtServer->setMaxLength(300);
    cmdCreateAccount = new QPushButton(GetLang(text::PlayCreateAccount), this);
    cmdCreateAccount->setObjectName(QStringLiteral("cmdCreateAccount"));
    // Only cmdInvite is the default button. Every other button turns auto-default off, so Enter in
    // a field presses Invite and nothing else.
    cmdCreateAccount->setAutoDefault(false);

    int row = 0;
    grid->addWidget(label(text::PlayAddressLabel, txtAddress), row, 0);
    grid->addWidget(txtAddress, row++, 1);
    grid->addWidget(label(text::PlayPasswordLabel, txtPassword), row, 0);
    grid->addWidget(txtPassword, row++, 1);
    grid->addWidget(chkRemember, row++, 1);
    grid->addWidget(lblStore, row++, 1);
    grid->addWidget(label(text::PlayServerLabel, txtServer), row, 0);
    grid->addWidget(txtServer, row++, 1);
    grid->addWidget(cmdCreateAccount, row++, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    lstRelatives = new QListWidget(this);
    lstRelatives->setObjectName(QStringLiteral("lstRelatives"));
    // Room for about five rows of text.
    lstRelatives->setMinimumHeight(fontMetrics().height() * 5);
    txtRelative = new QLineEdit(this);
    txtRelative->setObjectName(QStringLiteral("txtRelative"));
    txtRelative->setMaxLength(MaxAddressLength);
    txtRelative->setAccessibleName(GetLang(text::PlayRelativeName));
    txtRelative->setToolTip(GetLang(text::PlayRelativeName));
    // Lets Enter in this field add the relative instead of pressing Invite (see eventFilter).
    txtRelative->installEventFilter(this);
    cmdAddRelative = new QPushButton(GetLang(text::PlayAddRelative), this);
    cmdAddRelative->setObjectName(QStringLiteral("cmdAddRelative"));
    cmdAddRelative->setAutoDefault(false);
    cmdRemoveRelative = new QPushButton(GetLang(text::PlayRemoveRelative), this);
    cmdRemoveRelative->setObjectName(QStringLiteral("cmdRemoveRelative"));
    cmdRemoveRelative->setAutoDefault(false);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(txtRelative, 1);
    addRow->addWidget(cmdAddRelative);
    addRow->addWidget(cmdRemoveRelative);

    auto* lblNote = new QLabel(GetLang(text::PlayThemesNote), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setTextFormat(Qt::PlainText);

    cmdInvite = new QPushButton(GetLang(text::PlayInvite), this);
    cmdInvite->setObjectName(QStringLiteral("cmdInvite"));
    cmdInvite->setDefault(true);
    cmdInviteLink = new QPushButton(GetLang(text::PlayInviteByLink), this);
    cmdInviteLink->setObjectName(QStringLiteral("cmdInviteLink"));
    cmdInviteLink->setAutoDefault(false);
    cmdOnline = new QPushButton(GetLang(text::PlayGoOnline), this);
    cmdOnline->setObjectName(QStringLiteral("cmdOnline"));
    cmdOnline->setAutoDefault(false);
    cmdCancel = new QPushButton(GetLang(text::PlayCancel), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addStretch(1);
    buttons->addWidget(cmdInviteLink);
    buttons->addWidget(cmdInvite);
    buttons->addWidget(cmdCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(line);
    main->addWidget(label(text::PlayRelativesLabel, lstRelatives));
    main->addWidget(lstRelatives, 1);
    main->addLayout(addRow);
    main->addWidget(lblNote);
    main->addWidget(lblStatus);
    main->addLayout(buttons);
    // About 64 average characters wide, so an address and its label fit on one line.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);

    connect(cmdInvite, &QPushButton::clicked, this, &dlgPlayWith::cmdInvite_Click);
    connect(cmdOnline, &QPushButton::clicked, this, &dlgPlayWith::cmdOnline_Click);
    connect(cmdInviteLink, &QPushButton::clicked, this, &dlgPlayWith::cmdInviteLink_Click);
    // Cancel rejects, so m_request stays empty.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAddRelative, &QPushButton::clicked, this, &dlgPlayWith::cmdAddRelative_Click);
    connect(cmdRemoveRelative, &QPushButton::clicked, this, &dlgPlayWith::cmdRemoveRelative_Click);
    connect(cmdCreateAccount, &QPushButton::clicked, this, &dlgPlayWith::cmdCreateAccount_Click);
}

void dlgPlayWith::loadSettings()
{
    // A damaged value leaves its field empty; it is written anew with Invite.
    const QString account = storedText(keys::PlayAccount);
    // An account that is not a bare address is left out rather than shown.
    txtAddress->setText(isBareAddress(account) ? account : QString());
    const QString server = storedText(keys::PlayServer);
    txtServer->setText(isServerText(server) ? server : QString());
    // relativesFrom has already limited, checked and de-duplicated the list. Every remembered
    // relative starts checked.
    for (const QString& relative : relativesFrom(readText(keys::PlayWith))) {
        auto* item = new QListWidgetItem(relative, lstRelatives);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

QString dlgPlayWith::status() const { return lblStatus->text(); }

void dlgPlayWith::showStatus(int textId)
{
    // Id 0 clears the line; any other id also chooses below which field takes the focus.
    lblStatus->setText(textId ? GetLang(textId) : QString());
    // The field to mend gets the focus, so that a screen reader names it too.
    QWidget* field = nullptr;
    switch (textId) {
    case text::PlayBadAddress: field = txtAddress; break;
    case text::PlayNoPassword: field = txtPassword; break;
    case text::PlayBadServer: field = txtServer; break;
    case text::PlayNoneChecked:
    case text::PlayTooMany: field = lstRelatives; break;
    default: break;
    }
    if (field)
        field->setFocus();
}

void dlgPlayWith::passwordRead(const QString& account, remote::PasswordStore::Outcome outcome, const QString& password)
{
    using Outcome = remote::PasswordStore::Outcome;
    // With no secret store, the box is unchecked and disabled, and m_storeAnswers turns false.
    // This way finish neither writes nor forgets a password.
    if (outcome == Outcome::Unavailable) {
        m_storeAnswers = false;
        chkRemember->setChecked(false);
        chkRemember->setEnabled(false);
        lblStore->setText(GetLang(text::PlayNoSecretStore));
        lblStore->show();
        return;
    }
    // Only for the address still in the field, and never over what was typed meanwhile.
    if (outcome != Outcome::Done || account.isEmpty() || account != txtAddress->text()
        || !txtPassword->text().isEmpty())
        return;
    // A kept password fills the field and checks the box, since the player chose to keep it
    // before.
    txtPassword->setText(password);
    chkRemember->setChecked(true);
    lblStore->setText(GetLang(text::PlayPasswordKept));
    lblStore->show();
}

// The checks run in a fixed order, so the first problem is the one reported: the address, then the
// password, then the server. An empty server passes.
int dlgPlayWith::accountProblem() const
{
    if (!isBareAddress(txtAddress->text().trimmed()))
        return text::PlayBadAddress;
    // The password is not trimmed: its spaces belong to it.
    if (txtPassword->text().isEmpty())
        return text::PlayNoPassword;
    const QString server = txtServer->text().trimmed();
    if (!server.isEmpty() && !isServerText(server))
        return text::PlayBadServer;
    return 0;
}

// A valid address that is not the player's own is added checked. An address already listed, in any
// letter case, is checked and selected instead of added twice.
void dlgPlayWith::cmdAddRelative_Click()
{
    const QString address = txtRelative->text().trimmed();
    if (!isBareAddress(address)) {
        showStatus(text::PlayBadAddress);
        // showStatus(PlayBadAddress) gives the focus to txtAddress, so it is moved back to the
        // field that is actually wrong.
        txtRelative->setFocus();
        return;
    }
    if (address.compare(txtAddress->text().trimmed(), Qt::CaseInsensitive) == 0) {
        showStatus(text::PlayNotYourself);
        return;
    }
    for (int i = 0; i < lstRelatives->count(); ++i) {
        if (lstRelatives->item(i)->text().compare(address, Qt::CaseInsensitive) == 0) {
            lstRelatives->item(i)->setCheckState(Qt::Checked);
            lstRelatives->setCurrentRow(i);
            txtRelative->clear();
            showStatus(0);
            return;
        }
    }
    auto* item = new QListWidgetItem(address, lstRelatives);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    lstRelatives->setCurrentItem(item);
    txtRelative->clear();
    showStatus(0);
}

// With no current row (-1) nothing happens. takeItem hands the item over, so it is deleted here.
void dlgPlayWith::cmdRemoveRelative_Click()
{
    const int row = lstRelatives->currentRow();
    if (row < 0)
        return;
    delete lstRelatives->takeItem(row);
}

// Registration runs in the background on a new XmppLink. The button stays disabled until
// registrationDone, so only one registration runs at a time.
void dlgPlayWith::cmdCreateAccount_Click()
{
    if (const int problem = accountProblem()) {
        showStatus(problem);
        return;
    }
    const remote::XmppAccount account =
        remote::accountOf(txtAddress->text().trimmed(), txtPassword->text(), txtServer->text().trimmed());
    m_registration = std::make_unique<remote::XmppLink>();
    connect(m_registration.get(), &remote::XmppLink::registered, this,
            [this](bool ok, const QString&) { registrationDone(ok); });
    cmdCreateAccount->setEnabled(false);
    showStatus(text::PlayCreating);
    m_registration->registerAccount(account);
}

void dlgPlayWith::registrationDone(bool ok)
{
    // Read before the link is let go, because m_registration is empty after release().
    const auto outcome = m_registration->lastRegistration();
    // The link is done; it goes once its signal has returned.
    m_registration.release()->deleteLater();
    cmdCreateAccount->setEnabled(true);
    showStatus(registrationText(outcome));
    emit accountCreationDone(ok);
}

// Checks in this order: the account, at least one checked relative, at most three guests, and not
// the player's own address.
void dlgPlayWith::cmdInvite_Click()
{
    if (const int problem = accountProblem()) {
        showStatus(problem);
        return;
    }
    const QStringList guests = checkedRelatives(*lstRelatives);
    if (guests.isEmpty()) {
        showStatus(text::PlayNoneChecked);
        return;
    }
    // The host and three guests fill the four seats.
    if (guests.size() > 3) {
        showStatus(text::PlayTooMany);
        return;
    }
    if (guests.contains(txtAddress->text().trimmed(), Qt::CaseInsensitive)) {
        showStatus(text::PlayNotYourself);
        return;
    }
    finish(guests);
}

void dlgPlayWith::cmdInviteLink_Click()
{
    if (const int problem = accountProblem()) {
        showStatus(problem);
        return;
    }
    const QStringList guests = checkedRelatives(*lstRelatives);
    // The link's seat is one of the four.
    if (guests.size() > 2) {
        showStatus(text::PlayTooMany);
        return;
    }
    if (guests.contains(txtAddress->text().trimmed(), Qt::CaseInsensitive)) {
        showStatus(text::PlayNotYourself);
        return;
    }
    finish(guests, 1);
}

void dlgPlayWith::cmdOnline_Click()
{
    if (const int problem = accountProblem()) {
        showStatus(problem);
        return;
    }
    // No guest checks here. The settings are still written by finish.
    finish({});
}

// Every listed relative is remembered, checked or not. If any setting cannot be written, steps()
// returns false and the dialog stays open with no request.
void dlgPlayWith::finish(const QStringList& guests, int linkSeats)
{
    const QString account = txtAddress->text().trimmed();
    QStringList relatives;
    for (int i = 0; i < lstRelatives->count(); ++i)
        relatives << lstRelatives->item(i)->text();
    const QString server = txtServer->text().trimmed();
    Procedure p{QStringLiteral("dlgPlayWith"), QStringLiteral("finish")};
    if (!p.steps({
            [&] { writeSetting(keys::PlayAccount, account); },
            [&] { writeSetting(keys::PlayServer, server); },
            [&] { writeSetting(keys::PlayWith, relatives.join(QLatin1Char(','))); },
        }))
        return;

    // The secret store answers later: a store of its own outlives the dialog.
    if (m_storeAnswers) {
        // Parented to qApp so that it outlives the dialog, which is destroyed after accept(). It
        // deletes itself when the write or forget answers.
        auto* store = new remote::PasswordStore(qApp);
        const auto done = [store] { store->deleteLater(); };
        connect(store, &remote::PasswordStore::writeDone, store, done);
        connect(store, &remote::PasswordStore::forgetDone, store, done);
        if (chkRemember->isChecked())
            store->write(account, txtPassword->text());
        else
            store->forget(account);
    }
    // The password goes untrimmed, as typed; the account and server are trimmed.
    m_request = PlayWithRequest{account, txtPassword->text(), server, guests, linkSeats};
    accept();
}

bool dlgPlayWith::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the relative's field adds the relative; it does not invite yet.
    if (watched == txtRelative && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdAddRelative_Click();
            // Returning true consumes the key, so the default Invite button is not pressed.
            return true;
        }
    }
    // Other keys, and events for other objects, go on as usual.
    return QDialog::eventFilter(watched, event);
}

std::optional<PlayWithRequest> askPlayWith(QWidget* parent)
{
    // The dialog lives on the stack. Its request is copied out before it is destroyed.
    dlgPlayWith dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.request();
}

} // namespace quendo
