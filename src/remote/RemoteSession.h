// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One home's part in a game played with other homes through a room
// (docs/REMOTE.md). The host's session makes the room, invites the guests,
// and once they are in it deals on its own table and sends the deal sealed;
// it judges the guests' move requests (Referee) and plays them on its table,
// and reveals every piece its table turns. A guest's session joins the room
// it is invited to, gives its table the host's deal, sends its own seat's
// moves as requests (Table::setForward) and plays the host's reveals once
// they keep their promises (DealLedger). Every home's table runs the same
// game and its own waits, so every home sees the same events in order.
//
// The session knows no window: the view deals when it is told to and
// reports the deal back (hostDealt, guestDealt).

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "remote/Commitment.h"
#include "remote/Payload.h"
#include "remote/Referee.h"
#include "remote/SeatTokens.h"
#include "remote/XmppLink.h"

namespace quendo {
class Table;
struct TableEvent;
} // namespace quendo

namespace quendo::remote {

// The name a player of another home is shown by: the address's local part,
// its first letter made upper case ("grandma@example.org" -> "Grandma").
QString nameOfAddress(const QString& bareJid);
// The bare form of an address ("a@b/c" -> "a@b"), lower-cased as servers compare it.
QString bareAddress(const QString& jid);

// What a host keeps of the game in play, so that a host that starts again
// within a day goes on with it: the deal with its salts, the seats and every
// message sent (where the cards lie follows from the moves).
struct KeptGame {
    QString host; // bare
    QStringList guests;
    QString game;
    DealRules rules;
    QList<SeatInfo> seats;
    QList<int> motifs; // by dealt place
    QList<QByteArray> salts; // by dealt place
    QList<int> opened; // dealt places revealed
    QList<QByteArray> log;
    qint64 savedAt = 0; // seconds since the epoch
};
QByteArray keptGameText(const KeptGame& kept);
// Nothing, with why, for a text that is not a whole and consistent kept game.
std::optional<KeptGame> parseKeptGame(const QByteArray& text, QString* why = nullptr);
inline constexpr qint64 kKeptGameSeconds = 24 * 60 * 60;

class RemoteSession : public QObject {
    Q_OBJECT
public:
    enum class Role { None, Host, Guest };
    enum class Stage {
        Idle,
        Connecting, // logging in
        Gathering, // host: the room is open, not every guest is in yet
        Invited, // guest: logged in, waiting for an invitation or the deal
        Playing,
        Paused,
        Stopped, // the game ended for good (a broken promise, the host stopped it)
        Failed, // logging in failed
    };
    Q_ENUM(Stage)
    enum class PauseReason { SeatLeft, HostLeft, Connection };
    // Why the host's own set does not travel (the game then has built-in cards).
    enum class ShareProblem { None, NoService, TooLarge, Refused, Unreadable };

    explicit RemoteSession(QObject* parent = nullptr);
    ~RemoteSession() override;

    XmppLink& link() { return *m_link; }
    Role role() const { return m_role; }
    // The bare address this home plays with (lower case).
    QString account() const { return m_me; }
    Stage stage() const { return m_stage; }
    bool active() const { return m_role != Role::None; }

    // Host: log in, make a room and invite the guests (bare addresses, at
    // most three); linkSeats more seats wait for someone with a link's token.
    void host(const XmppAccount& account, const QStringList& guests, int linkSeats = 0);
    // Host: the set of one's own to put on the server's upload service for
    // the guests before the first deal (set before host; empty: none).
    void shareSet(const QString& path) { m_setPath = path; }
    // Host: the set on the server once it is there, for every deal of this
    // game with others (its cards empty); empty when there is none, or a guest declined it.
    SharedSet sharedSet() const { return m_setDeclined ? SharedSet() : m_shared; }
    // Host: why the set asked for is not on the server, with the server's words where it said any.
    ShareProblem shareProblem() const { return m_shareProblem; }
    QString shareDetail() const { return m_shareDetail; }
    // Host: one more seat for someone with a link; its token (empty: no seat left).
    QString addLinkSeat();
    // Host: the tokens of the links made so far, in order.
    QStringList linkTokens() const { return m_linkTokens; }
    // The room of the game (empty until it is chosen).
    QString room() const { return m_room; }
    // Where the tokens' time comes from, in seconds since the epoch (tests).
    void setClock(std::function<qint64()> nowSecs) { m_now = std::move(nowSecs); }
    // Guest: log in and wait. An invitation from acceptFrom is joined at
    // once; one from a contact is offered (invitation); others are ignored.
    void guest(const XmppAccount& account, const QString& acceptFrom, const QStringList& contacts);
    // The person's answer to an invitation.
    void join(const QString& room);
    // The name of this home's player, announced to the others with each
    // entry into a room (before host or guest; an unshowable name is not sent).
    void setOwnName(const QString& name) { m_ownName = shownName(name); }
    // The name another home's player is shown by: the name its entry
    // announced, else the name part of its address.
    QString nameOf(const QString& bare) const;
    // Leaves the room and logs out; the table is left as it is.
    void leave();

    // Host: how many seats the guests take, and their addresses in seat order after the host's own.
    QStringList guests() const { return m_guests; }
    // Host: the table was dealt for the room. seats: every seat in order,
    // the host's own first (empty jid: the host's own address is put in);
    // rules as dealt. Seals the deal and sends it; the session follows the
    // table from now on.
    // setCards: for a deal of the shared set (theme kSetTheme), the set's
    // card of each motif.
    void hostDealt(Table& table, QList<SeatInfo> seats, const DealRules& rules, const QList<int>& setCards = {});

    // Host: where the game in play is kept (written whole after every
    // message, removed at its end); empty keeps nothing.
    void setKeepFile(const QString& path) { m_keepFile = path; }
    // Host: the game kept by a run of this account with the same guests that
    // ended less than a day ago (read by host()); readyToDeal then asks for it.
    const std::optional<KeptGame>& keptGame() const { return m_kept; }
    // Host: the kept game's moves in order (seat, place), for Table::replay.
    std::vector<std::pair<int, int>> keptMoves() const;
    // Host: the table was dealt as the kept game and replayed to its end:
    // the game goes on, and the guests get its messages again.
    void hostResumed(Table& table);

    // Guest: the deal the host sent (valid after dealArrived).
    const Payload& deal() const { return m_deal; }
    // Guest: the seat this home plays in that deal (-1: none).
    int ownSeat() const { return m_ownSeat; }
    // Guest: the table was dealt as the host's deal says; its moves go to the host from now on.
    void guestDealt(Table& table);
    // Guest: the file of the deal's set, fetched and checked against its
    // hash (valid after dealArrived of a deal with a set); it lies in a
    // temporary folder that goes with the session.
    QString setFile() const { return m_setFile; }
    // Guest: this home cannot play the deal's set: the host is told, and the
    // host's messages of that deal are not played.
    void declineSet(SetProblem problem);
    // Guest: removes the fetched set's folder now (a program that ends at once).
    void discardSet()
    {
        m_setFile.clear();
        m_setDir.reset();
    }
    // Guest: the largest set file taken (tests).
    void setSetSizeLimit(qint64 bytes) { m_setLimit = bytes; }

    // The host's messages a guest took, or the host's own sent (tests, benchmarks).
    quint32 hostSequence() const { return m_role == Role::Host ? m_seq : m_order ? m_order->lastSeq() : 0; }
    // How long a seat's person may be gone before the game pauses.
    void setAbsenceGrace(int ms) { m_absence.setInterval(ms); }

signals:
    void stageChanged(quendo::remote::RemoteSession::Stage stage);
    // Logging in failed for good: why, for people.
    void failed(const QString& why);
    // Host: the room is open for the guests (again, after a server restarted).
    void roomOpened(const QString& room);
    // Host: every guest is in the room: deal now (then hostDealt).
    void readyToDeal();
    // Host: a seat asked for by link (bare address) got this answer.
    void seatAnswered(const QString& bareJid, quendo::remote::SeatAnswer answer);
    // Guest: an invitation of a contact, for the person to answer (join).
    void invitation(const QString& fromBareJid, const QString& room);
    // Guest: the host dealt: deal the same board (then guestDealt).
    void dealArrived();
    // Someone of the game entered or left the room (name as shown).
    void someoneJoined(const QString& name);
    void someoneLeft(const QString& name);
    // The game waits for a seat's person, for the host, or for this home's
    // connection (name: who is missing, when known).
    void paused(const QString& name, quendo::remote::RemoteSession::PauseReason why);
    void resumed();
    // The game ended for good; broken: a reveal broke its promise.
    void stopped(bool broken);
    // The last pair was found: the host sent its <end>, or a guest took it
    // and every opening kept its promise.
    void ended();
    // Guest: the deal shows the host's own set, which is being fetched.
    void setFetching();
    // Guest: the deal's set cannot be played here; the host was told.
    void setUnusable(quendo::remote::SetProblem problem);
    // Host: a guest's home cannot play the shared set (name as shown): deal
    // again, with built-in cards.
    void setDeclined(const QString& name, quendo::remote::SetProblem problem);
    // Host: the deal just made cannot name the set (shareProblem says why):
    // deal again, with built-in cards.
    void shareDropped();
    // A payload was ignored (hostile or stale); the reason is for logs and tests.
    void ignored(const QString& why);

private:
    void setStage(Stage s);
    void online(XmppLink::State state);
    void serviceFound(const QString& service);
    void roomReady(const QString& room);
    void occupant(const QString& room, const QString& nick, const QString& realJid, bool present,
                  const QString& announcedName);
    void invited(const QString& from, const QString& room, const QString& reason);
    void payload(const QString& room, const QString& nick, const QByteArray& bytes);
    void directPayload(const QString& from, const QByteArray& bytes);
    SeatAnswer seatAsked(const QString& bare, const SeatRequest& request);
    void hostHeard(const QString& sender, const Payload& p);
    void guestHeard(const QString& sender, const Payload& p);
    void guestTake(const Payload& p);
    void uploadServiceFound(const QString& service, qint64 maxBytes);
    void uploaded(const QString& url, const QString& why);
    void shareFailed(ShareProblem problem, const QString& detail = {});
    void fetchSet();
    void downloaded(const QString& url, const QByteArray& bytes, XmppLink::Download result);
    void tableEvent(const TableEvent& e);
    void send(Payload p);
    void stopBroken();
    void checkGathered();
    void absenceOver();
    void updatePause();
    void attach(Table& table);
    void playHeldMove();
    void keep();
    void forget();
    // The seats of this game and the referee of their moves.
    void seatPlayers(const QList<SeatInfo>& seats);
    bool holdsSeat(const QString& bare) const;
    QString nick() const;

    std::unique_ptr<XmppLink> m_link;
    Role m_role = Role::None;
    Stage m_stage = Stage::Idle;
    XmppAccount m_account;
    QString m_me; // bare
    QString m_nickTag;
    bool m_offline = false; // this home's connection is down
    QString m_room;
    QString m_service;
    QStringList m_guests;
    QString m_acceptFrom;
    QStringList m_contacts;
    QHash<QString, QString> m_occupants; // nick -> bare address
    QSet<QString> m_present; // bare addresses in the room
    QString m_ownName; // announced with each entry; empty: none
    QHash<QString, QString> m_names; // bare address -> the name its entry announced

    Table* m_table = nullptr;
    QString m_game;
    quint32 m_seq = 0; // our own messages in this game
    // Host
    SealedDeal m_sealed;
    std::optional<Referee> m_referee;
    QList<SeatInfo> m_seats;
    QSet<int> m_opened; // dealt cards already revealed
    QList<QByteArray> m_log; // this game's messages, for a home that comes back
    std::optional<std::pair<int, int>> m_heldMove; // seat, place: came during this table's wait
    QElapsedTimer m_clock;
    QString m_keepFile;
    // Seats by link: the tokens of this session's game, who holds a seat by one
    // (its name, given with the token, is in m_names).
    SeatTokens m_tokens;
    QString m_linkGame;
    QStringList m_linkTokens;
    QSet<QString> m_byLink;
    FloodLimit m_seatFlood;
    std::function<qint64()> m_now;
    std::optional<KeptGame> m_kept;
    QList<int> m_motifs; // the deal's, by place
    QTimer m_absence; // a seat's person (or the host) is gone
    QTimer m_reinvite; // host: the person gone is invited again
    QString m_missing;
    bool m_seatGone = false; // host: m_missing was gone long enough to pause
    // The host's own set on the server
    QString m_setPath;
    bool m_sharing = false; // asked for, not yet there nor failed
    SharedSet m_shared;
    ShareProblem m_shareProblem = ShareProblem::None;
    QString m_shareDetail;
    bool m_setDealt = false; // the current game shows it
    bool m_setDeclined = false;
    QTimer m_setDeadline; // an upload, or a guest's fetch, that takes too long has failed
    // Guest
    QHash<QString, QString> m_invitations; // room -> who invited us
    QString m_host; // bare
    Payload m_deal;
    int m_ownSeat = -1;
    std::optional<HostOrder> m_order;
    DealLedger m_ledger;
    bool m_hostPaused = false; // the host said the game waits, or is gone
    bool m_hostGone = false; // this home paused because the host has been gone
    // The deal's set: where it lies once fetched, and the host's messages that came meanwhile
    std::unique_ptr<QTemporaryDir> m_setDir;
    QString m_setFile;
    QByteArray m_setHash;
    bool m_fetching = false;
    bool m_setRefusedHere = false; // this home declined the current deal's set
    QList<Payload> m_held;
    qint64 m_setLimit = kMaxSharedSetBytes;
};

} // namespace quendo::remote
