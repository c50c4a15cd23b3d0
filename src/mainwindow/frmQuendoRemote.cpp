// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part of a game with other homes: it deals when the
// host's session says everyone is in, deals the host's board when a guest's
// session brings it, lends the options to that game (never writing them),
// and shows and says what the game waits for and who comes and goes.

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "errors/Dialogs.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/frmQuendo.h"
#include "playwith/dlgInvitation.h"
#include "playwith/dlgPlayWith.h"
#include "remote/RemoteSession.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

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
        if (stage == RemoteSession::Stage::Gathering && m_remote)
            showRemoteNote(GetLang(text::WaitingFor).arg(m_remote->guests().join(QStringLiteral(", "))));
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
        dialogs().message(this, QApplication::applicationName(), GetLang(text::BrokenPromise), MsgButtons::Ok,
                          MsgIcon::Warning);
    });
    connect(session, &RemoteSession::failed, this, [this](const QString& why) {
        showRemoteNote(GetLang(text::PlayWithOthersFailed).arg(why));
        flushSpeech();
        dialogs().message(this, QApplication::applicationName(), GetLang(text::PlayWithOthersFailed).arg(why),
                          MsgButtons::Ok, MsgIcon::Warning);
    });
}

void frmQuendo::startPlayingWithOthers(const remote::XmppAccount& account, const QStringList& guests,
                                       const QString& acceptFrom, const QStringList& contacts)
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
    playWithOthers(session);
    connect(session, &RemoteSession::invitation, this, [this, session](const QString& from, const QString& room) {
        QPointer<RemoteSession> s(session);
        showInvitation(this, from, [s, room](bool join) {
            if (join && s)
                s->join(room);
        });
    });
    if (guests.isEmpty())
        session->guest(account, acceptFrom, contacts);
    else
        session->host(account, guests);
}

void frmQuendo::mnuPlayWith_Click()
{
    const std::optional<PlayWithRequest> asked = askPlayWith(this);
    if (!asked)
        return;
    remote::XmppAccount account{asked->account, asked->password, QString(), 0};
    if (!asked->server.isEmpty())
        remote::parseServer(asked->server, &account.host, &account.port);
    startPlayingWithOthers(account, asked->guests, QString(),
                           relativesFrom(settings().read(keys::PlayWith.name, QString())));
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
        const int theme = themeInfo(k.rules.theme) && k.rules.theme != kUserTheme ? k.rules.theme : 1;
        const int size = boardSizeOfPieces(theme, k.rules.pieces);
        if (size < 0)
            return;
        s.ThemeNo = static_cast<std::int16_t>(theme);
        s.BoardSize = static_cast<std::int16_t>(size);
        s.NumPlayers = static_cast<std::int16_t>(k.seats.size());
        int ownSeat = 0;
        for (int i = 0; i < kMaxPlayers; ++i) {
            const auto k2 = static_cast<std::size_t>(i);
            const bool here = i < k.seats.size() && remote::bareAddress(k.seats[i].jid) == remote::bareAddress(m_remote->link().boundJid());
            s.PlayerNames[k2] = i < k.seats.size() ? k.seats[i].name : own.PlayerNames[k2];
            s.Computer[k2] = here ? own.Computer[static_cast<std::size_t>(ownSeat++)] : 0;
        }
        s.DisplayTime = k.rules.displayMs / 1000.0;
        s.RemoveFound = k.rules.removeFound;
        s.SwapWrong = k.rules.swapMisses;
    } else if (m_remote->role() == RemoteSession::Role::Host) {
        const QStringList guests = m_remote->guests();
        const int ownSeats = std::clamp<int>(own.NumPlayers, 1, kMaxPlayers - static_cast<int>(guests.size()));
        s.NumPlayers = static_cast<std::int16_t>(ownSeats + guests.size());
        for (int i = 0; i < kMaxPlayers; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const bool guest = i >= ownSeats && i < s.NumPlayers;
            s.PlayerNames[k] = guest ? remote::nameOfAddress(guests[i - ownSeats]) : own.PlayerNames[k];
            s.Computer[k] = guest ? 0 : own.Computer[k];
        }
        // The guests have the built-in themes only.
        if (!themeInfo(s.ThemeNo) || s.ThemeNo == kUserTheme)
            s.ThemeNo = 1;
    } else {
        const remote::Payload& d = m_remote->deal();
        const int theme = themeInfo(d.rules.theme) && d.rules.theme != kUserTheme ? d.rules.theme : 1;
        const int size = boardSizeOfPieces(theme, d.rules.pieces);
        if (size < 0)
            return; // no board of ours has that many places
        s.ThemeNo = static_cast<std::int16_t>(theme);
        s.BoardSize = static_cast<std::int16_t>(size);
        s.NumPlayers = static_cast<std::int16_t>(d.seats.size());
        for (int i = 0; i < kMaxPlayers; ++i) {
            const auto k = static_cast<std::size_t>(i);
            s.PlayerNames[k] = i < d.seats.size() ? d.seats[i].name : own.PlayerNames[k];
            s.Computer[k] = i == m_remote->ownSeat() ? own.Computer[0] : 0;
        }
        s.DisplayTime = d.rules.displayMs / 1000.0;
        s.RemoveFound = d.rules.removeFound;
        s.SwapWrong = d.rules.swapMisses;
    }
    s.CsFile.clear();
    s.PairKind = 0;
    m_remoteGame = true;
    m_endingGame = false;
    if (lblRemote)
        lblRemote->hide();
    SetGame();
}

void frmQuendo::dealWithOthers(const Deal& deal)
{
    const ProgramState& s = program();
    std::vector<std::unique_ptr<Seat>> seats;
    if (m_remote->role() == RemoteSession::Role::Host && m_remote->keptGame()) {
        const remote::KeptGame& k = *m_remote->keptGame();
        // The kept deal's faces on this window's places, then its moves again.
        Deal kept = deal;
        for (std::size_t i = 0; i < kept.pieces.size() && i < static_cast<std::size_t>(k.motifs.size()); ++i)
            kept.pieces[i].tag = QString::number(k.motifs[static_cast<qsizetype>(i)]);
        auto own = seatsOfOptions();
        for (int i = 0; i < k.seats.size(); ++i) {
            const bool here = remote::bareAddress(k.seats[i].jid) == remote::bareAddress(m_remote->link().boundJid());
            if (here && static_cast<std::size_t>(i) < own.size())
                seats.push_back(std::move(own[static_cast<std::size_t>(i)]));
            else
                seats.push_back(std::make_unique<ElsewhereSeat>());
        }
        m_table.setSeats(std::move(seats));
        m_table.setPace(pace());
        m_table.deal(kept, s.GroupSize, s.BoardCols, rules(), k.rules.first);
        m_table.replay(m_remote->keptMoves());
        m_remote->hostResumed(m_table);
        return;
    }
    if (m_remote->role() == RemoteSession::Role::Host) {
        QList<remote::SeatInfo> infos;
        const QStringList guests = m_remote->guests();
        const int ownSeats = s.NumPlayers - static_cast<int>(guests.size());
        for (auto& seat : seatsOfOptions()) {
            const int i = static_cast<int>(seats.size());
            const auto k = static_cast<std::size_t>(i);
            if (i < ownSeats) {
                infos << remote::SeatInfo{QString(), s.PlayerNames[k].left(remote::kMaxNameLength),
                                          seat->strength() != Strength::Person};
                seats.push_back(std::move(seat));
            } else {
                infos << remote::SeatInfo{guests[i - ownSeats], s.PlayerNames[k].left(remote::kMaxNameLength), false};
                seats.push_back(std::make_unique<ElsewhereSeat>());
            }
        }
        m_table.setSeats(std::move(seats));
        m_table.setPace(pace());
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
    for (int i = 0; i < d.seats.size(); ++i) {
        if (i == m_remote->ownSeat()) {
            const Strength st = strengthFrom(s.Computer[static_cast<std::size_t>(i)]);
            if (st == Strength::Person)
                seats.push_back(std::make_unique<PersonSeat>());
            else
                seats.push_back(std::make_unique<ComputerSeat>(st));
        } else {
            seats.push_back(std::make_unique<ElsewhereSeat>(d.seats[i].computer ? Strength::Medium : Strength::Person));
        }
    }
    m_table.setSeats(std::move(seats));
    m_table.setPace(pace());
    m_table.deal(deal, s.GroupSize, s.BoardCols, rules(), d.rules.first);
    m_remote->guestDealt(m_table);
}

} // namespace quendo
