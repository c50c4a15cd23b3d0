// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part of a game with other homes: it deals when the
// host's session says everyone is in, deals the host's board when a guest's
// session brings it, lends the options to that game (never writing them),
// and shows and says what the game waits for and who comes and goes.

#include "app/Paths.h"
#include "app/PlayAddress.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "errors/Dialogs.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/frmQuendo.h"
#include "playwith/dlgInvitation.h"
#include "playwith/dlgInviteLink.h"
#include "playwith/dlgPlayWith.h"
#include "remote/RemoteSession.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quendo {

using remote::RemoteSession;

namespace {

// The board size of a theme that has so many places (-1: none).
int boardSizeOfPieces(int theme, int pieces)
{
    for (int size = 0; size < kBoardSizes; ++size)
        if (const auto a = boardArea(theme, size, 1024, 768); a && a->cols * a->rows == pieces)
            return size;
    return -1;
}

// The seats of `seats` that the account plays, in order.
QList<int> seatsOfAccount(const QList<remote::SeatInfo>& seats, const QString& account)
{
    QList<int> here;
    for (int i = 0; i < seats.size(); ++i)
        if (remote::bareAddress(seats[i].jid) == account)
            here << i;
    return here;
}

} // namespace

void frmQuendo::playWithOthers(RemoteSession* session)
{
    m_remote = session;
    if (!lblRemote) {
        lblRemote = new QLabel(this);
        lblRemote->setObjectName(QStringLiteral("lblRemote"));
        lblRemote->setWordWrap(true);
        lblRemote->setMargin(8);
        lblRemote->setStyleSheet(QStringLiteral("background: rgba(255, 255, 240, 230); color: black; "
                                                "border: 1px solid #806000; border-radius: 6px;"));
        lblRemote->hide();
        m_remoteNoteTimer = new QTimer(this);
        m_remoteNoteTimer->setSingleShot(true);
        connect(m_remoteNoteTimer, &QTimer::timeout, lblRemote, &QLabel::hide);
    }
    connect(session, &RemoteSession::readyToDeal, this, &frmQuendo::remoteDeal);
    connect(session, &RemoteSession::dealArrived, this, &frmQuendo::remoteDeal);
    connect(session, &RemoteSession::stageChanged, this, [this](RemoteSession::Stage stage) {
        if (stage == RemoteSession::Stage::Gathering && m_remote) {
            QStringList waitingFor = m_remote->guests();
            for (qsizetype i = 0; i < m_remote->linkTokens().size(); ++i)
                waitingFor << GetLang(text::InviteLinkGuest);
            showRemoteNote(GetLang(text::WaitingFor).arg(waitingFor.join(QStringLiteral(", "))));
        }
    });
    connect(session, &RemoteSession::someoneJoined, this,
            [this](const QString& name) { showRemoteNote(GetLang(text::JoinedGame).arg(name), 5); });
    connect(session, &RemoteSession::someoneLeft, this,
            [this](const QString& name) { showRemoteNote(GetLang(text::LeftGame).arg(name), 5); });
    connect(session, &RemoteSession::paused, this, [this](const QString& name, RemoteSession::PauseReason why) {
        switch (why) {
        case RemoteSession::PauseReason::SeatLeft:
            showRemoteNote(GetLang(text::WaitsForSeat).arg(name.isEmpty() ? QStringLiteral("…") : name));
            break;
        case RemoteSession::PauseReason::HostLeft: showRemoteNote(GetLang(text::WaitsForHost)); break;
        case RemoteSession::PauseReason::Connection: showRemoteNote(GetLang(text::WaitsForServer)); break;
        }
    });
    connect(session, &RemoteSession::resumed, this, [this] { showRemoteNote(GetLang(text::GameGoesOn), 3); });
    connect(session, &RemoteSession::stopped, this, [this](bool broken) {
        stopMotion();
        if (!broken)
            return;
        showRemoteNote(GetLang(text::BrokenPromise));
        flushSpeech();
        // The box opens after the session's signal has reached everyone.
        QMetaObject::invokeMethod(
            this,
            [this] {
                dialogs().message(this, QApplication::applicationName(), GetLang(text::BrokenPromise), MsgButtons::Ok,
                                  MsgIcon::Warning);
            },
            Qt::QueuedConnection);
    });
    connect(session, &RemoteSession::failed, this, [this](const QString& why) {
        showRemoteNote(GetLang(text::PlayWithOthersFailed).arg(why));
        flushSpeech();
        QMetaObject::invokeMethod(
            this,
            [this, why] {
                dialogs().message(this, QApplication::applicationName(), GetLang(text::PlayWithOthersFailed).arg(why),
                                  MsgButtons::Ok, MsgIcon::Warning);
            },
            Qt::QueuedConnection);
    });
}

void frmQuendo::setLinkPlaces(const remote::LinkPlaces& given, bool printLinks)
{
    m_linkGiven = given;
    m_printLinks = printLinks;
}

void frmQuendo::startPlayingWithOthers(const remote::XmppAccount& account, const QStringList& guests,
                                       const QString& acceptFrom, const QStringList& contacts, int linkSeats)
{
    // One game with others at a time: a new one ends the last.
    if (m_remote && m_remote->parent() == this) {
        m_remote->leave();
        m_remote->deleteLater();
    }
    m_remote = nullptr;
    auto* session = new RemoteSession(this);
    session->setObjectName(QStringLiteral("remoteSession"));
    // A host that starts again within a day goes on with its game.
    session->setKeepFile(paths::dataDir() + QStringLiteral("/RemoteGame.json"));
    // The other homes show this home's player by its own name.
    session->setOwnName((m_ownOptions ? *m_ownOptions : program()).PlayerNames[0]);
    playWithOthers(session);
    connect(session, &RemoteSession::invitation, this, [this, session](const QString& from, const QString& room) {
        QPointer<RemoteSession> s(session);
        showInvitation(this, from, [s, room](bool join) {
            if (join && s)
                s->join(room);
        });
    });
    m_inviteLinks.clear();
    if (linkSeats > 0) {
        // The command line's places first, then the settings', then the server's defaults.
        remote::LinkPlaces given = m_linkGiven;
        auto orSetting = [](QString& value, const SettingKey& key) {
            if (value.isEmpty())
                value = settings().read(key.name, key.def).trimmed();
        };
        orSetting(given.pageUrl, keys::PlayPageUrl);
        orSetting(given.webSocketUrl, keys::PlayWebSocketUrl);
        orSetting(given.guestDomain, keys::PlayGuestDomain);
        if (!isPageUrl(given.pageUrl))
            given.pageUrl.clear();
        if (!isWebSocketUrl(given.webSocketUrl))
            given.webSocketUrl.clear();
        if (!isDomainName(given.guestDomain))
            given.guestDomain.clear();
        m_linkPlaces = remote::linkPlacesFor(account.jid, account.host, given);
        connect(session, &RemoteSession::roomOpened, this, &frmQuendo::linksReady);
    }
    if (guests.isEmpty() && linkSeats == 0)
        session->guest(account, acceptFrom, contacts);
    else
        session->host(account, guests, linkSeats);
}

void frmQuendo::linksReady()
{
    // Made once: a room made again (a server that restarted) invites its
    // seats itself, and a printed link stays good.
    if (!m_remote || !m_inviteLinks.isEmpty())
        return;
    for (const QString& token : m_remote->linkTokens()) {
        remote::InviteLink link{m_linkPlaces.pageUrl, m_remote->room(),        m_remote->account(),
                                m_linkPlaces.webSocketUrl, token, m_linkPlaces.guestDomain};
        m_inviteLinks << remote::inviteLinkText(link);
    }
    if (m_printLinks) {
        for (const QString& link : std::as_const(m_inviteLinks))
            std::fprintf(stdout, "%s\n", link.toUtf8().constData());
        std::fflush(stdout);
    }
    // The person at this screen shows the code to the guest's camera; over
    // this window, so not before it shows (the splash may still be up).
    if (isVisible())
        showInviteLinks();
    else
        m_linksWaitForWindow = true;
}

void frmQuendo::showInviteLinks()
{
    for (const QString& link : std::as_const(m_inviteLinks))
        showInviteLink(this, link);
}

void frmQuendo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The offer goes over the window once it is on the screen.
        QTimer::singleShot(0, this, &frmQuendo::offerGentleStart);
    }
    if (m_linksWaitForWindow) {
        m_linksWaitForWindow = false;
        // Once this window is on the screen, the link's window goes over it.
        QTimer::singleShot(0, this, &frmQuendo::showInviteLinks);
    }
}

void frmQuendo::mnuPlayWith_Click()
{
    const std::optional<PlayWithRequest> asked = askPlayWith(this);
    if (!asked)
        return;
    startPlayingWithOthers(remote::accountOf(asked->account, asked->password, asked->server), asked->guests, QString(),
                           relativesFrom(settings().read(keys::PlayWith.name, QString())), asked->linkSeats);
}

QString frmQuendo::remoteNote() const { return lblRemote && !lblRemote->isHidden() ? lblRemote->text() : QString(); }

void frmQuendo::showRemoteNote(const QString& text, int seconds)
{
    if (!lblRemote)
        return;
    lblRemote->setText(text);
    const int width = std::max(200, std::min(480, this->width() - PanelWidth - 40));
    lblRemote->setFixedWidth(width);
    lblRemote->adjustSize();
    lblRemote->move(std::max(0, (this->width() - PanelWidth - width) / 2), 12);
    lblRemote->show();
    lblRemote->raise();
    if (seconds > 0)
        m_remoteNoteTimer->start(seconds * 1000);
    else
        m_remoteNoteTimer->stop();
    announce(text);
    flushSpeech();
}

bool frmQuendo::guestHere() const { return m_remote && m_remoteGame && m_remote->role() == RemoteSession::Role::Guest; }

bool frmQuendo::mayChangeGame()
{
    if (!m_remoteGame)
        return true;
    showRemoteNote(GetLang(text::OptionsAfterRemoteGame), 5);
    return false;
}

void frmQuendo::remoteDeal()
{
    if (!m_remote)
        return;
    ProgramState& s = program();
    // The player's own options stay as they were; the game with others borrows them.
    if (!m_ownOptions)
        m_ownOptions = s;
    const ProgramState& own = *m_ownOptions;
    if (m_remote->role() == RemoteSession::Role::Host && m_remote->keptGame()) {
        // The game of the last run goes on as it was dealt.
        const remote::KeptGame& k = *m_remote->keptGame();
        if (!lendDealtGame(k.rules, k.seats, seatsOfAccount(k.seats, m_remote->account())))
            return;
    } else if (m_remote->role() == RemoteSession::Role::Host) {
        const QStringList guests = m_remote->guests();
        const int ownSeats = std::clamp<int>(own.NumPlayers, 1, kMaxPlayers - static_cast<int>(guests.size()));
        s.NumPlayers = static_cast<std::int16_t>(ownSeats + guests.size());
        for (int i = 0; i < kMaxPlayers; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const bool guest = i >= ownSeats && i < s.NumPlayers;
            s.PlayerNames[k] = guest ? m_remote->nameOf(guests[i - ownSeats]) : own.PlayerNames[k];
            s.Computer[k] = guest ? 0 : own.Computer[k];
        }
        // The guests have the built-in themes only.
        if (!themeInfo(s.ThemeNo) || s.ThemeNo == kUserTheme)
            s.ThemeNo = 1;
    } else if (!lendDealtGame(m_remote->deal().rules, m_remote->deal().seats, {m_remote->ownSeat()})) {
        return;
    }
    s.CsFile.clear();
    s.PairKind = 0;
    m_remoteGame = true;
    m_endingGame = false;
    if (lblRemote)
        lblRemote->hide();
    SetGame();
}

bool frmQuendo::lendDealtGame(const remote::DealRules& r, const QList<remote::SeatInfo>& seats, const QList<int>& here)
{
    ProgramState& s = program();
    const ProgramState& own = *m_ownOptions;
    const int theme = themeInfo(r.theme) && r.theme != kUserTheme ? r.theme : 1;
    const int size = boardSizeOfPieces(theme, r.pieces);
    if (size < 0)
        return false; // no board of ours has that many places
    s.ThemeNo = static_cast<std::int16_t>(theme);
    s.BoardSize = static_cast<std::int16_t>(size);
    s.NumPlayers = static_cast<std::int16_t>(seats.size());
    for (int i = 0; i < kMaxPlayers; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.PlayerNames[k] = i < seats.size() ? seats[i].name : own.PlayerNames[k];
        // This home's seats are played as its own first seats are.
        const qsizetype mine = here.indexOf(i);
        s.Computer[k] = mine >= 0 && mine < kMaxPlayers ? own.Computer[static_cast<std::size_t>(mine)] : 0;
    }
    s.DisplayTime = r.displayMs / 1000.0;
    s.RemoveFound = r.removeFound;
    s.SwapWrong = r.swapMisses;
    return true;
}

std::vector<std::unique_ptr<Seat>> frmQuendo::seatsWithOthers(const QList<remote::SeatInfo>& seats,
                                                             const QList<int>& here)
{
    std::vector<std::unique_ptr<Seat>> table = seatsOfOptions();
    for (int i = 0; i < seats.size() && i < static_cast<int>(table.size()); ++i)
        if (!here.contains(i))
            table[static_cast<std::size_t>(i)] =
                std::make_unique<ElsewhereSeat>(seats[i].computer ? Strength::Medium : Strength::Person);
    return table;
}

void frmQuendo::dealWithOthers(const Deal& deal)
{
    const ProgramState& s = program();
    m_table.setPace(pace());
    if (m_remote->role() == RemoteSession::Role::Host && m_remote->keptGame()) {
        const remote::KeptGame& k = *m_remote->keptGame();
        // The kept deal's faces on this window's places, then its moves again.
        Deal kept = deal;
        for (std::size_t i = 0; i < kept.pieces.size() && i < static_cast<std::size_t>(k.motifs.size()); ++i)
            kept.pieces[i].tag = QString::number(k.motifs[static_cast<qsizetype>(i)]);
        m_table.setSeats(seatsWithOthers(k.seats, seatsOfAccount(k.seats, m_remote->account())));
        m_table.deal(kept, s.GroupSize, s.BoardCols, rules(), k.rules.first);
        m_table.replay(m_remote->keptMoves());
        m_remote->hostResumed(m_table);
        return;
    }
    if (m_remote->role() == RemoteSession::Role::Host) {
        // The host's own seats first, the guests' after them.
        const QStringList guests = m_remote->guests();
        const int ownSeats = s.NumPlayers - static_cast<int>(guests.size());
        QList<remote::SeatInfo> infos;
        QList<int> here;
        for (int i = 0; i < s.NumPlayers; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const QString name = s.PlayerNames[k].left(remote::kMaxNameLength);
            if (i < ownSeats) {
                infos << remote::SeatInfo{QString(), name, strengthFrom(s.Computer[k]) != Strength::Person};
                here << i;
            } else {
                infos << remote::SeatInfo{guests[i - ownSeats], name, false};
            }
        }
        m_table.setSeats(seatsWithOthers(infos, here));
        m_table.deal(deal, s.GroupSize, s.BoardCols, rules());
        remote::DealRules dr;
        dr.theme = s.ThemeNo;
        dr.displayMs = static_cast<int>(std::lround(s.DisplayTime * 1000));
        dr.removeFound = s.RemoveFound;
        dr.swapMisses = s.SwapWrong;
        m_remote->hostDealt(m_table, infos, dr);
        return;
    }
    const remote::Payload& d = m_remote->deal();
    m_table.setSeats(seatsWithOthers(d.seats, {m_remote->ownSeat()}));
    m_table.deal(deal, s.GroupSize, s.BoardCols, rules(), d.rules.first);
    m_remote->guestDealt(m_table);
}

} // namespace quendo
