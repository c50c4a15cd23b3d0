// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/Table.h"

#include "game/RandomNumber.h"
#include "table/Seat.h"

#include <cmath>

namespace quendo {

double Pace::displayTimeOf(int seat) const
{
    if (seat >= 0 && seat < kMaxPlayers && own[static_cast<std::size_t>(seat)])
        return own[static_cast<std::size_t>(seat)]->displayTime;
    return displayTime;
}

// Chosen the same way as displayTimeOf: a seat's own untilClick wins, otherwise the shared one
// applies.
bool Pace::untilClickOf(int seat) const
{
    if (seat >= 0 && seat < kMaxPlayers && own[static_cast<std::size_t>(seat)])
        return own[static_cast<std::size_t>(seat)]->untilClick;
    return untilClick;
}

// The clock timer repeats, and each timeout is one clockTick. The request timer fires once, and
// when it does schedulePick runs again so this home's seat may make its request again.
Table::Table(QObject* parent) : QObject(parent)
{
    m_clock.setObjectName(QStringLiteral("Timer1"));
    connect(&m_clock, &QTimer::timeout, this, &Table::clockTick);
    m_request.setSingleShot(true);
    // No answer: the request was lost or refused; this home may ask again.
    connect(&m_request, &QTimer::timeout, this, &Table::schedulePick);
}

Table::~Table() = default;

// Null entries stay in place so that index i is still player i; seatAt returns null for them, and
// the table treats them as people at this screen.
void Table::setSeats(std::vector<std::unique_ptr<Seat>> seats)
{
    m_seats = std::move(seats);
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i]) {
            m_seats[i]->m_table = this;
            m_seats[i]->m_index = static_cast<int>(i);
        }
}

Seat* Table::seatAt(int index) const
{
    return index >= 0 && index < seatCount() ? m_seats[static_cast<std::size_t>(index)].get() : nullptr;
}

const Seat* Table::seat(int index) const { return seatAt(index); }

// A missing seat, null or past the end, counts as played here.
bool Table::playedHere(int seat) const
{
    const Seat* s = seatAt(seat);
    return !s || s->playedHere();
}

// False only for a seat that is neither played here nor picks by itself, such as an ElsewhereSeat;
// missing seats count as this home's.
bool Table::ofThisHome(int seat) const
{
    const Seat* s = seatAt(seat);
    return !s || s->playedHere() || s->picksItself();
}

bool Table::onTurnHere() const { return playedHere(m_game.currentPlayer()); }

bool Table::onTurnElsewhere() const { return m_dealt && m_game.phase() != Phase::Over && !onTurnHere(); }

// Also false while this table's try wait or a click wait runs (waiting()), and while the game
// itself still holds a shown try.
bool Table::awaitsMoveHere() const
{
    return m_dealt && !m_stopped && !m_paused && m_game.phase() != Phase::Over && !waiting() && !m_game.waiting()
        && onTurnHere();
}

bool Table::onTurnPicksItself() const
{
    const Seat* s = seatAt(m_game.currentPlayer());
    return m_dealt && m_game.phase() != Phase::Over && s && s->picksItself();
}

// Only the rules' players are looked at, so seats past rules.players never count.
bool Table::anyPlayedElsewhere() const
{
    for (int i = 0; i < m_rules.players; ++i)
        if (!playedHere(i))
            return true;
    return false;
}

// Every timer and every kept reveal of the old game goes first, so no late waitOver or reveal
// reaches the new board. Picks are not scheduled here; they begin with play().
void Table::deal(const Deal& dealt, int groupSize, int columns, const Rules& rules, int firstSeat)
{
    m_clickWait = false;
    m_wait.stop();
    m_pick.stop();
    m_clock.stop();
    m_request.stop();
    m_reveals.clear();
    m_paused = false;
    m_rules = rules;
    m_game.deal(dealt, groupSize, rules);
    if (firstSeat >= 0)
        m_game.setFirstPlayer(firstSeat, rules.players);
    m_dealt = true;
    m_stopped = false;
    // A draw only when a seat picks by itself, so a game of people draws as it always did.
    bool any = false;
    for (int i = 0; i < rules.players; ++i)
        if (const Seat* s = seatAt(i); s && s->picksItself())
            any = true;
    // With base seed 100 the seats get 100, 8019 and 15938 (index times 7919 added). Without a
    // seat that picks by itself the base is 0, so seat i gets i*7919.
    const auto seed = any ? static_cast<std::uint32_t>(RandomNumber(0, 32766)) : 0u;
    for (int i = 0; i < rules.players; ++i)
        if (Seat* s = seatAt(i))
            s->dealt(m_game, columns, seed + static_cast<std::uint32_t>(i) * 7919u);
    // Told only after every seat has its new board, with the seat on turn after any
    // setFirstPlayer.
    TableEvent e;
    e.kind = TableEvent::Kind::Dealt;
    e.seat = m_game.currentPlayer();
    tell(e);
}

void Table::play() { schedulePick(); }

// m_dealt and the game stay as they are. m_stopped makes startWait, schedulePick and playReveals
// do nothing until the next deal clears it.
void Table::stop()
{
    m_clickWait = false;
    m_wait.stop();
    m_pick.stop();
    m_clock.stop();
    m_request.stop();
    m_reveals.clear();
    m_stopped = true;
}

// The order of the checks decides the reason. A piece out of range on another seat's turn is
// NoSuchPiece, not NotOnTurn. Only a face-down piece is taken; any face other than Down or Up
// reads as Gone.
Refusal Table::check(int seat, int piece) const
{
    if (!m_dealt || m_game.phase() == Phase::Over)
        return Refusal::NoGame;
    if (piece < 0 || piece >= m_game.pieceCount())
        return Refusal::NoSuchPiece;
    if (seat != m_game.currentPlayer())
        return Refusal::NotOnTurn;
    if (m_game.waiting() || m_paused)
        return Refusal::Waiting;
    switch (m_game.piece(piece).face) {
    case Face::Down: return Refusal::None;
    case Face::Up: return Refusal::AlreadyUp;
    default: return Refusal::Gone;
    }
}

// During a click wait, a click only tries to go on and never turns a piece, even when goOn
// declines because the faces are still turning.
Refusal Table::moveHere(int piece)
{
    if (m_clickWait) {
        goOn();
        return Refusal::Waiting;
    }
    if (onTurnElsewhere())
        return Refusal::NotOnTurn;
    return move(m_game.currentPlayer(), piece);
}

// Seconds become milliseconds: 3.0 gives 3000. A running request is stopped first.
void Table::setForward(std::function<void(int seat, int piece)> forward, double patience)
{
    m_forward = std::move(forward);
    m_request.stop();
    m_request.setInterval(static_cast<int>(std::lround(patience * 1000)));
}

// With forwarding on, a request is also refused while reveals are kept, so requests and reveals
// stay in order. The request timer runs until playReveal stops it, or until its timeout calls
// schedulePick.
Refusal Table::move(int seat, int piece)
{
    if (const Refusal r = check(seat, piece); r != Refusal::None)
        return r;
    if (!m_forward)
        return play(seat, piece);
    // Only the dealer's reveal moves the seats of other homes here.
    if (!ofThisHome(seat))
        return Refusal::NotOnTurn;
    if (m_request.isActive() || !m_reveals.empty())
        return Refusal::Waiting;
    m_request.start();
    m_forward(seat, piece);
    return Refusal::Requested;
}

// Seat and piece are checked only when the reveal is played. A kept reveal is answered None, and
// queuing behind earlier kept reveals keeps the dealer's order.
Refusal Table::reveal(int seat, int piece, int motif)
{
    if (!m_dealt || m_game.phase() == Phase::Over)
        return Refusal::NoGame;
    // The dealer's table was quicker than this one: the move follows this table's wait.
    if (m_game.waiting() || m_paused || !m_reveals.empty()) {
        m_reveals.push_back({seat, piece, motif});
        return Refusal::None;
    }
    return playReveal(seat, piece, motif);
}

// The face learned from the dealer is set before the piece turns; if it cannot be set, the move is
// refused as Gone. Stopping m_request ends the wait for this answer.
Refusal Table::playReveal(int seat, int piece, int motif)
{
    if (const Refusal r = check(seat, piece); r != Refusal::None)
        return r;
    if (!m_game.setMotif(piece, motif))
        return Refusal::Gone;
    m_request.stop();
    return play(seat, piece);
}

// Pausing stops only the pick timer, so a running try wait still ends. Going on resumes picks and
// then the kept reveals.
void Table::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (paused) {
        m_pick.stop();
        return;
    }
    schedulePick();
    playReveals();
}

// Works on the game alone: no events, no timers, no seat hears it. Waits are ended on the spot
// with waitOver. On the first move that does not fit, it returns false and keeps the moves played
// before it.
bool Table::replay(const std::vector<std::pair<int, int>>& moves)
{
    for (const auto& [seat, piece] : moves) {
        while (m_game.waiting())
            m_game.waitOver(m_rules);
        if (check(seat, piece) != Refusal::None)
            return false;
        m_game.turnUp(piece, m_rules, gameClock().now());
    }
    while (m_game.waiting())
        m_game.waitOver(m_rules);
    return true;
}

// Runs oldest first and stops again when a played reveal begins a wait; waitOver resumes it. Once
// one is refused, all later ones are dropped, since they followed it.
void Table::playReveals()
{
    while (!m_reveals.empty() && !m_game.waiting() && !m_stopped && !m_paused) {
        const Reveal r = m_reveals.front();
        m_reveals.erase(m_reveals.begin());
        if (const Refusal why = playReveal(r.seat, r.piece, r.motif); why != Refusal::None) {
            m_reveals.clear();
            emit revealRefused(r.seat, r.piece, why);
            return;
        }
    }
}

// Event::None means the game did not take the piece (it still waits), which is reported as
// Waiting.
Refusal Table::play(int seat, int piece)
{
    const Happened h = m_game.turnUp(piece, m_rules, gameClock().now());
    if (h.what == Event::None)
        return Refusal::Waiting;
    moved(seat, h);
    schedulePick();
    return Refusal::None;
}

void Table::moved(int seat, const Happened& h)
{
    // clockSeconds 1.0 gives a 1000 ms step.
    if (h.clockStarted && !m_stopped)
        m_clock.start(static_cast<int>(std::lround(m_pace.clockSeconds * 1000)));
    TableEvent turned;
    turned.kind = TableEvent::Kind::PieceTurned;
    turned.seat = seat;
    turned.happened = h;
    if (h.what == Event::FirstUp) {
        turned.piece = h.first;
        tell(turned);
        return;
    }
    turned.piece = h.second;
    turned.second = true;
    // Reset before the try's second piece is told, so only this try's showing times count;
    // showingTakes keeps the largest.
    m_showing = 0;
    tell(turned);
    // Found pairs that stay on the board are counted at once, with no wait.
    if (h.what == Event::PairFound) {
        pairCounted(h, false);
        return;
    }
    TableEvent shown;
    shown.kind = h.what == Event::MissShown ? TableEvent::Kind::MissShown : TableEvent::Kind::PairShown;
    shown.seat = seat;
    shown.happened = h;
    // A game with other homes keeps one pace for all of them. Observers
    // already know while they hear it that the wait is for a click.
    bool otherHomes = false;
    for (int i = 0; i < m_rules.players; ++i)
        otherHomes = otherHomes || !ofThisHome(i);
    // Set before the shown event is told, so observers already see waitsForClick(). Forwarding, or
    // any seat of another home, makes it a timed wait instead.
    m_clickWait = m_pace.untilClickOf(seat) && !m_stopped && playedHere(seat) && !m_forward && !otherHomes;
    tell(shown);
    if (m_clickWait) {
        // Example: now 10.0 and m_showing 0.4, so goOn ignores any click before 10.4.
        m_clickFrom = gameClock().now() + m_showing;
        return;
    }
    // Example: display time 1 and showing 0.4 give a wait of 1.4 s.
    startWait(m_pace.displayTimeOf(seat) + m_showing);
}

bool Table::goOn()
{
    // A click while the faces still turn up (a double click) does not cover them unseen.
    if (!m_clickWait || gameClock().now() < m_clickFrom)
        return false;
    m_clickWait = false;
    waitOver();
    return true;
}

void Table::showingTakes(double seconds) { m_showing = std::max(m_showing, seconds); }

void Table::startWait(double seconds)
{
    if (m_stopped)
        return;
    m_wait.start(seconds, [this] { waitOver(); });
}

// One stage of the shown try ends. A leaving pair starts a further leavePause wait, after which it
// is counted. A covered miss is followed by TurnPassed when the turn moved (previousPlayer >= 0).
void Table::waitOver()
{
    const Happened h = m_game.waitOver(m_rules);
    TableEvent e;
    e.seat = m_game.currentPlayer();
    e.happened = h;
    switch (h.what) {
    case Event::PairLeaving:
        e.kind = TableEvent::Kind::PairLeaving;
        tell(e);
        startWait(m_pace.leavePause);
        break;
    case Event::PairFound: pairCounted(h, true); break;
    case Event::MissCovered:
        e.kind = TableEvent::Kind::MissCovered;
        tell(e);
        if (h.previousPlayer >= 0) {
            e.kind = TableEvent::Kind::TurnPassed;
            e.previous = h.previousPlayer;
            tell(e);
        }
        break;
    default: break;
    }
    // Picks and kept reveals may continue once the game stops waiting.
    schedulePick();
    playReveals();
}

void Table::pairCounted(const Happened& h, bool left)
{
    // The clock stops before PairFound is told, so no ClockSecond follows the last pair.
    if (h.gameOver)
        m_clock.stop();
    TableEvent e;
    e.kind = TableEvent::Kind::PairFound;
    e.seat = m_game.currentPlayer();
    e.left = left;
    e.happened = h;
    tell(e);
    if (!h.gameOver)
        return;
    e.kind = TableEvent::Kind::GameOver;
    e.result = m_game.result(m_rules);
    tell(e);
}

void Table::clockTick()
{
    TableEvent e;
    e.kind = TableEvent::Kind::ClockSecond;
    e.seat = m_game.currentPlayer();
    e.seconds = m_game.tick(gameClock().now());
    tell(e);
}

// While a request waits for its answer nothing happens here; its timeout calls this again. onTurn
// may be heard more than once by the same seat in one turn. A pick timer already running is not
// restarted.
void Table::schedulePick()
{
    // Once the game takes a move again; a shown pair or miss ends first.
    if (m_stopped || !m_dealt || m_game.phase() == Phase::Over || m_game.waiting() || m_paused)
        return;
    if (m_request.isActive())
        return;
    if (Seat* s = seatAt(m_game.currentPlayer()))
        s->onTurn();
    if (onTurnPicksItself() && !m_pick.isActive())
        m_pick.start(m_pace.pickSeconds, [this] { pickNow(); });
}

void Table::pickNow()
{
    // Held (a dialog over the view): the seat looks again a pace later.
    if (m_held && m_held()) {
        schedulePick();
        return;
    }
    const int on = m_game.currentPlayer();
    Seat* s = seatAt(on);
    // -1 when the seat has no piece now or is not picking by itself; this is treated like
    // NoSuchPiece, and the seat is asked again a pace later.
    const int index = s && onTurnPicksItself() ? s->pick(m_game) : -1;
    // Played as any other move once the game takes it; until then it looks
    // again (a request waits for its answer first).
    const Refusal r = index < 0 ? Refusal::NoSuchPiece : move(on, index);
    // None has already scheduled through play, and Requested waits for its reveal; any refusal
    // schedules a new look.
    if (r != Refusal::None && r != Refusal::Requested)
        schedulePick();
}

// Seats hear each event in seat order, before the signal reaches the view.
void Table::tell(TableEvent e)
{
    for (auto& s : m_seats)
        if (s)
            s->happened(e, m_game);
    emit happened(e);
}

} // namespace quendo
