// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteSession.h"

#include "app/PlayAddress.h"
#include "table/Table.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>

namespace quendo::remote {

namespace {

// How long a seat's home, or for a guest the host, may be out of the room before the game pauses;
// and how often the host re-invites a missing home.
constexpr int kAbsenceMs = 30000;
constexpr int kReinviteMs = 10000;
// An upload, or a guest's fetch of the set, that has not ended by then has failed.
constexpr int kSetTransferMs = 120000;
// The host's messages a guest keeps while it fetches the set: more than a game has.
constexpr qsizetype kMostHeld = 4096;

// Fills bytes / 4 whole 32-bit words from the system generator. The callers pass 4 and 8, giving 8
// and 16 hex digits.
QString randomHex(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex());
}

} // namespace

QString bareAddress(const QString& jid) { return jid.section(QLatin1Char('/'), 0, 0).toLower(); }

// Takes addressName's result, cut to kMaxNameLength, and upper-cases its first character. An empty
// result stays empty.
QString nameOfAddress(const QString& bareJid)
{
    QString name = addressName(bareJid).left(kMaxNameLength);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// Compact JSON. Salts and logged messages go in as Base64 strings, and savedAt as a double because
// JSON numbers are doubles. The piece count is not written; parseKeptGame derives it from the
// motifs.
QByteArray keptGameText(const KeptGame& k)
{
    QJsonObject o;
    o[QStringLiteral("host")] = k.host;
    o[QStringLiteral("guests")] = QJsonArray::fromStringList(k.guests);
    o[QStringLiteral("game")] = k.game;
    o[QStringLiteral("theme")] = k.rules.theme;
    o[QStringLiteral("wait")] = k.rules.displayMs;
    o[QStringLiteral("remove")] = k.rules.removeFound;
    o[QStringLiteral("swap")] = k.rules.swapMisses;
    o[QStringLiteral("first")] = k.rules.first;
    QJsonArray seats;
    for (const SeatInfo& seat : k.seats)
        seats.append(QJsonObject{{QStringLiteral("jid"), seat.jid},
                                 {QStringLiteral("name"), seat.name},
                                 {QStringLiteral("computer"), seat.computer}});
    o[QStringLiteral("seats")] = seats;
    auto numbers = [](const QList<int>& l) {
        QJsonArray a;
        for (int n : l)
            a.append(n);
        return a;
    };
    auto blobs = [](const QList<QByteArray>& l) {
        QJsonArray a;
        for (const QByteArray& b : l)
            a.append(QString::fromLatin1(b.toBase64()));
        return a;
    };
    o[QStringLiteral("motifs")] = numbers(k.motifs);
    o[QStringLiteral("salts")] = blobs(k.salts);
    o[QStringLiteral("opened")] = numbers(k.opened);
    o[QStringLiteral("log")] = blobs(k.log);
    o[QStringLiteral("savedAt")] = double(k.savedAt);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Reads every field leniently, with missing values becoming defaults. The result must then pass
// the same range checks a deal message would, and every salt, motif, opened place and logged
// message is checked against it.
std::optional<KeptGame> parseKeptGame(const QByteArray& text, QString* why)
{
    auto fail = [why](const char* what) -> std::optional<KeptGame> {
        if (why)
            *why = QString::fromLatin1(what);
        return std::nullopt;
    };
    // A kept game is a few KiB; anything much larger is not one of ours.
    if (text.size() > 1024 * 1024)
        return fail("too large");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return fail("not a kept game");
    const QJsonObject o = doc.object();
    KeptGame k;
    k.host = o.value(QStringLiteral("host")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("guests")).toArray())
        k.guests << v.toString();
    k.game = o.value(QStringLiteral("game")).toString();
    k.rules.theme = o.value(QStringLiteral("theme")).toInt();
    k.rules.displayMs = o.value(QStringLiteral("wait")).toInt();
    k.rules.removeFound = o.value(QStringLiteral("remove")).toBool();
    k.rules.swapMisses = o.value(QStringLiteral("swap")).toBool();
    k.rules.first = o.value(QStringLiteral("first")).toInt();
    for (const QJsonValue& v : o.value(QStringLiteral("seats")).toArray()) {
        const QJsonObject seat = v.toObject();
        k.seats << SeatInfo{seat.value(QStringLiteral("jid")).toString(), seat.value(QStringLiteral("name")).toString(),
                            seat.value(QStringLiteral("computer")).toBool()};
    }
    auto numbers = [&o](const char* key) {
        QList<int> l;
        for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
            l << v.toInt(-1);
        return l;
    };
    auto blobs = [&o](const char* key, bool* ok) {
        QList<QByteArray> l;
        for (const QJsonValue& v : o.value(QLatin1String(key)).toArray()) {
            // Base64 errors abort decoding. ok falls for a non-string value or bad Base64, yet an
            // entry is still appended so the list keeps its count until the whole parse fails.
            const auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            *ok = *ok && v.isString() && decoded;
            l << *decoded;
        }
        return l;
    };
    bool ok = true;
    k.motifs = numbers("motifs");
    k.salts = blobs("salts", &ok);
    k.opened = numbers("opened");
    k.log = blobs("log", &ok);
    k.savedAt = qint64(o.value(QStringLiteral("savedAt")).toDouble());
    // One motif per place, so the board's size is the motif count.
    k.rules.pieces = int(k.motifs.size());
    if (!ok)
        return fail("a damaged salt or message");
    // The deal must be one the game's messages could carry.
    Payload deal;
    // The deal is built as it would have been sent, with one zero-filled commitment of the right
    // length per place. serializePayload's range checks then cover the game id, rules, seats and
    // piece count.
    deal.game = k.game;
    deal.seq = 1;
    deal.action = Action::Deal;
    deal.rules = k.rules;
    deal.seats = k.seats;
    for (int i = 0; i < k.motifs.size(); ++i)
        deal.commitments << QByteArray(kCommitmentBytes, '\0');
    if (serializePayload(deal).isEmpty())
        return fail("the deal is out of range");
    // Each place needs a salt of exactly kSaltBytes (16) and a motif from 1 to kMaxMotif (38).
    if (k.salts.size() != k.motifs.size()
        || std::any_of(k.salts.begin(), k.salts.end(), [](const QByteArray& b) { return b.size() != kSaltBytes; })
        || std::any_of(k.motifs.begin(), k.motifs.end(), [](int m) { return m < 1 || m > kMaxMotif; }))
        return fail("the salts or motifs do not fit the deal");
    // Opened entries are card indices into motifs and salts, so each must lie in 0 ..
    // motifs.size() - 1.
    for (int p : k.opened)
        if (p < 0 || p >= k.motifs.size())
            return fail("an opened card is not on the board");
    // Every kept message must parse again, because the host replays them to the room on resume.
    for (const QByteArray& m : k.log)
        if (!parsePayload(m))
            return fail("a kept message is damaged");
    return k;
}

RemoteSession::RemoteSession(QObject* parent) : QObject(parent), m_link(std::make_unique<XmppLink>())
{
    // The absence timer runs once per departure, while the reinvite timer repeats until the lambda
    // stops it: no one is missing, or this home is no longer the host.
    m_absence.setSingleShot(true);
    m_absence.setInterval(kAbsenceMs);
    connect(&m_absence, &QTimer::timeout, this, &RemoteSession::absenceOver);
    m_reinvite.setInterval(kReinviteMs);
    connect(&m_reinvite, &QTimer::timeout, this, [this] {
        if (m_missing.isEmpty() || m_role != Role::Host)
            m_reinvite.stop();
        else
            m_link->invite(m_missing, m_room, QStringLiteral("Quendo"));
    });
    connect(m_link.get(), &XmppLink::stateChanged, this, &RemoteSession::online);
    connect(m_link.get(), &XmppLink::failed, this, [this](const QString& why) {
        setStage(Stage::Failed);
        emit failed(why);
    });
    connect(m_link.get(), &XmppLink::roomServiceFound, this, &RemoteSession::serviceFound);
    connect(m_link.get(), &XmppLink::roomReady, this, &RemoteSession::roomReady);
    // Only errors about the current room count. A host past Connecting calls serviceFound again
    // with the same service, which leaves the old room and creates a new one under a fresh random
    // name.
    connect(m_link.get(), &XmppLink::roomError, this, [this](const QString& room, const QString& condition) {
        if (room != m_room)
            return;
        // The host's room is gone and another took its name (a server that
        // restarted): the game moves to a new room.
        if (m_role == Role::Host && m_stage != Stage::Connecting)
            serviceFound(m_service);
        else
            emit ignored(QStringLiteral("the room refused us: ") + condition);
    });
    // Membership comes first and the invitation only after the server confirms it, so the invited
    // home is let into a members-only room.
    connect(m_link.get(), &XmppLink::memberAdded, this, [this](const QString& room, const QString& bare) {
        if (room == m_room && m_role == Role::Host)
            m_link->invite(bare, room, QStringLiteral("Quendo"));
    });
    connect(m_link.get(), &XmppLink::occupantChanged, this, &RemoteSession::occupant);
    // Roster entries are added as bare addresses, each once, to the contacts whose invitations are
    // offered to the player.
    connect(m_link.get(), &XmppLink::roster, this, [this](const QStringList& contacts) {
        for (const QString& c : contacts)
            if (!m_contacts.contains(bareAddress(c)))
                m_contacts << bareAddress(c);
    });
    connect(m_link.get(), &XmppLink::invited, this, &RemoteSession::invited);
    connect(m_link.get(), &XmppLink::roomPayload, this, &RemoteSession::payload);
    connect(m_link.get(), &XmppLink::directPayload, this, &RemoteSession::directPayload);
    connect(m_link.get(), &XmppLink::uploadServiceFound, this, &RemoteSession::uploadServiceFound);
    connect(m_link.get(), &XmppLink::uploaded, this, &RemoteSession::uploaded);
    connect(m_link.get(), &XmppLink::downloaded, this, &RemoteSession::downloaded);
    m_setDeadline.setSingleShot(true);
    m_setDeadline.setInterval(kSetTransferMs);
    // Whichever transfer is still running when two minutes pass fails. The host drops the set and
    // deals built-in cards, while the guest declines the set with Fetch.
    connect(&m_setDeadline, &QTimer::timeout, this, [this] {
        if (m_role == Role::Host && m_sharing) {
            shareFailed(ShareProblem::Refused, QStringLiteral("no answer"));
        } else if (m_role == Role::Guest && m_fetching) {
            declineSet(SetProblem::Fetch);
            emit setUnusable(SetProblem::Fetch);
        }
    });
    // Seconds since the epoch for the seat tokens; m_clock gives the steady milliseconds the flood
    // limits use.
    m_now = [] { return QDateTime::currentSecsSinceEpoch(); };
    m_clock.start();
}

RemoteSession::~RemoteSession()
{
    // The link's signals must not reach a session half gone.
    m_link->disconnect(this);
}

void RemoteSession::setStage(Stage s)
{
    if (m_stage == s)
        return;
    m_stage = s;
    emit stageChanged(s);
}

// The name from the address, a dash, and the 8 hex digits drawn when hosting or joining began.
QString RemoteSession::nick() const
{
    // Two homes may share a local part; the room needs distinct names.
    return nameOfAddress(m_me) + QLatin1Char('-') + m_nickTag;
}

// A name announced in the room or in a seat request wins over the one derived from the address.
QString RemoteSession::nameOf(const QString& bare) const
{
    const QString announced = m_names.value(bare);
    return announced.isEmpty() ? nameOfAddress(bare) : announced;
}

// Starting as host clears the sharing state, the link seats and their game id. Only the first
// kMaxSeats - 1 (3) distinct guests other than this home are taken; of five listed, the first
// three distinct ones remain.
void RemoteSession::host(const XmppAccount& account, const QStringList& guests, int linkSeats)
{
    m_role = Role::Host;
    m_account = account;
    m_me = bareAddress(account.jid);
    m_nickTag = randomHex(4);
    m_guests.clear();
    for (const QString& g : guests) {
        const QString bare = bareAddress(g);
        if (!bare.isEmpty() && bare != m_me && !m_guests.contains(bare) && m_guests.size() < kMaxSeats - 1)
            m_guests << bare;
    }
    m_sharing = false;
    m_shared = SharedSet();
    m_shareProblem = ShareProblem::None;
    m_shareDetail.clear();
    m_setDealt = false;
    m_setDeclined = false;
    m_tokens = SeatTokens();
    m_linkGame = randomHex(8);
    m_linkTokens.clear();
    m_byLink.clear();
    // addLinkSeat checks the stage as it is before setStage(Connecting) below, and refuses once
    // guests plus waiting tokens reach 3.
    for (int i = 0; i < linkSeats; ++i)
        addLinkSeat();
    m_kept.reset();
    QFile file(m_keepFile);
    // A game with seats by link starts afresh: its guests' addresses are new each time.
    if (m_linkTokens.isEmpty() && !m_keepFile.isEmpty() && file.open(QIODevice::ReadOnly)) {
        QString why;
        std::optional<KeptGame> kept = parseKeptGame(file.read(1024 * 1024 + 1), &why);
        // Guest lists are compared sorted, so the order in which guests were named does not
        // matter.
        QStringList a = kept ? kept->guests : QStringList(), b = m_guests;
        a.sort();
        b.sort();
        // A negative age, from a clock set back, never resumes; nor does a game kept longer than
        // kKeptGameSeconds ago or by another host.
        const qint64 age = kept ? QDateTime::currentSecsSinceEpoch() - kept->savedAt : -1;
        if (!kept)
            emit ignored(QStringLiteral("the kept game is damaged: ") + why);
        else if (kept->host == m_me && a == b && age >= 0 && age < kKeptGameSeconds)
            m_kept = std::move(kept);
    }
    setStage(Stage::Connecting);
    m_link->connectTo(account);
}

// Returns the new token, or empty outside the gathering stages or when seats are full. With 2
// guests and 1 token waiting, 2 + 1 ≥ 3 and no token is issued.
QString RemoteSession::addLinkSeat()
{
    if (m_role != Role::Host || (m_stage != Stage::Idle && m_stage != Stage::Connecting && m_stage != Stage::Gathering)
        || m_guests.size() + m_tokens.waiting(m_linkGame) >= kMaxSeats - 1)
        return {};
    const QString token = m_tokens.issue(m_linkGame, m_now());
    m_linkTokens << token;
    return token;
}

// An invitation from acceptFrom is joined at once; one from a contact is offered to the player;
// any other is ignored.
void RemoteSession::guest(const XmppAccount& account, const QString& acceptFrom, const QStringList& contacts)
{
    m_role = Role::Guest;
    m_account = account;
    m_me = bareAddress(account.jid);
    m_nickTag = randomHex(4);
    m_acceptFrom = bareAddress(acceptFrom);
    m_contacts.clear();
    for (const QString& c : contacts)
        m_contacts << bareAddress(c);
    setStage(Stage::Connecting);
    m_link->connectTo(account);
}

// Ending the link game's tokens stops any outstanding link from granting a seat. The table's
// forward is cleared so clicks are no longer sent, and dropping m_setDir removes a fetched set's
// folder.
void RemoteSession::leave()
{
    m_tokens.endGame(m_linkGame);
    if (!m_room.isEmpty())
        m_link->leaveRoom(m_room);
    m_link->disconnectFrom();
    m_absence.stop();
    m_reinvite.stop();
    m_setDeadline.stop();
    m_sharing = false;
    m_fetching = false;
    m_held.clear();
    m_setFile.clear();
    m_setHash.clear();
    m_setDir.reset();
    if (m_table)
        m_table->setForward({});
    m_role = Role::None;
    setStage(Stage::Idle);
}

// Only the first Online while Connecting starts the host's room search and upload, or the guest's
// roster request. Later reconnects only lift the offline pause.
void RemoteSession::online(XmppLink::State state)
{
    if (state == XmppLink::State::Online) {
        if (m_stage == Stage::Connecting) {
            if (m_role == Role::Host) {
                m_link->discoverRoomService();
                // The guests deal the host's own set only once it is on the server.
                if (!m_setPath.isEmpty()) {
                    m_sharing = true;
                    m_setDeadline.start();
                    m_link->discoverUploadService();
                }
            } else {
                // The account's contacts may invite us as well as the kept relatives.
                m_link->requestRoster();
                setStage(Stage::Invited);
            }
        }
        m_offline = false;
        updatePause();
        return;
    }
    // The pause and its signal happen once per loss of connection, not on every Waiting report.
    if (state == XmppLink::State::Waiting && !m_offline) {
        // Nothing this home sends arrives now: it waits with the others.
        m_offline = true;
        updatePause();
        emit paused(QString(), PauseReason::Connection);
    }
}

// An empty service means the server has no rooms, which fails the whole session. Otherwise the
// room is named "quendo-", 16 hex digits, "@" and the service.
void RemoteSession::serviceFound(const QString& service)
{
    if (m_role != Role::Host)
        return;
    if (service.isEmpty()) {
        setStage(Stage::Failed);
        emit failed(QStringLiteral("The server offers no rooms for a game."));
        return;
    }
    m_service = service;
    // On a second call, after a room error, the old room is left before its successor is created.
    if (!m_room.isEmpty())
        m_link->leaveRoom(m_room);
    m_room = QStringLiteral("quendo-") + randomHex(8) + QLatin1Char('@') + service;
    m_link->createRoom(m_room, nick(), m_ownName);
}

void RemoteSession::roomReady(const QString& room)
{
    if (room != m_room)
        return;
    if (m_role == Role::Host) {
        // Members first: a members-only room turns anyone else away.
        for (const QString& g : m_guests)
            m_link->addMember(room, g);
        if (m_stage == Stage::Connecting)
            setStage(Stage::Gathering);
        emit roomOpened(room);
        // Guests may already be present, for example after a room move, so readyToDeal can follow
        // at once.
        checkGathered();
    }
}

// The limit is the server's maximum capped at kMaxSharedSetBytes (64 MiB), or 64 MiB when the
// server names none. A server at 10 MiB gives 10 MiB.
void RemoteSession::uploadServiceFound(const QString& service, qint64 maxBytes)
{
    if (m_role != Role::Host || !m_sharing)
        return;
    if (service.isEmpty()) {
        shareFailed(ShareProblem::NoService);
        return;
    }
    QFile file(m_setPath);
    if (!file.open(QIODevice::ReadOnly)) {
        shareFailed(ShareProblem::Unreadable, file.errorString());
        return;
    }
    const qint64 limit = maxBytes > 0 ? std::min(maxBytes, kMaxSharedSetBytes) : kMaxSharedSetBytes;
    if (file.size() > limit) {
        shareFailed(ShareProblem::TooLarge, QString::number(limit));
        return;
    }
    // One byte past the limit is read so a file that grew after the size check is still caught.
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.isEmpty() || bytes.size() > limit) {
        shareFailed(bytes.isEmpty() ? ShareProblem::Unreadable : ShareProblem::TooLarge, QString::number(limit));
        return;
    }
    // Hash and size are recorded now, but the set counts as shared only once uploaded gives its
    // address.
    m_shared.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    m_shared.size = bytes.size();
    // A short name keeps the address short: the set's own name is inside the file.
    m_link->upload(service, QStringLiteral("set.quendoset"), bytes);
}

void RemoteSession::uploaded(const QString& url, const QString& why)
{
    if (m_role != Role::Host || !m_sharing)
        return;
    // An address longer than kMaxSetUrlLength (256) could not go into a deal message, so the share
    // fails.
    if (url.isEmpty() || url.size() > kMaxSetUrlLength) {
        shareFailed(ShareProblem::Refused, url.isEmpty() ? why : QStringLiteral("the file's address is too long"));
        return;
    }
    m_shared.url = url;
    m_sharing = false;
    m_setDeadline.stop();
    checkGathered();
}

// Clearing m_shared makes the deal use built-in cards. checkGathered may then let the deal go
// ahead, since the wait for the upload is over.
void RemoteSession::shareFailed(ShareProblem problem, const QString& detail)
{
    m_sharing = false;
    m_setDeadline.stop();
    m_shared = SharedSet();
    m_shareProblem = problem;
    m_shareDetail = detail;
    checkGathered();
}

// readyToDeal needs all of these: host role, Gathering, no link token still waiting, no upload
// running, and every guest present in the room.
void RemoteSession::checkGathered()
{
    if (m_role != Role::Host || m_stage != Stage::Gathering || m_tokens.waiting(m_linkGame) > 0 || m_sharing)
        return;
    for (const QString& g : m_guests)
        if (!m_present.contains(g))
            return;
    emit readyToDeal();
}

// Looks only at the current deal's seats; before any deal m_seats has none, so no one holds a
// seat.
bool RemoteSession::holdsSeat(const QString& bare) const
{
    for (const SeatInfo& s : m_seats)
        if (s.jid == bare)
            return true;
    return false;
}

// Maps each nick to its bare address, which payload uses to name a message's sender. An occupant
// with no real address is mapped to empty, and its messages have no sender.
void RemoteSession::occupant(const QString& room, const QString& nickName, const QString& realJid, bool present,
                             const QString& announcedName)
{
    if (room != m_room)
        return;
    const QString bare = bareAddress(realJid);
    if (present) {
        m_occupants.insert(nickName, bare);
        if (bare.isEmpty())
            return;
        // A name that cannot be shown leaves the address's name part.
        if (const QString name = shownName(announcedName); !name.isEmpty())
            m_names.insert(bare, name);
        const bool isNew = !m_present.contains(bare);
        m_present.insert(bare);
        if (m_role == Role::Host) {
            if (m_stage == Stage::Gathering) {
                if (isNew && m_guests.contains(bare))
                    emit someoneJoined(nameOf(bare));
                checkGathered();
            } else if (holdsSeat(bare)) {
                if (isNew)
                    emit someoneJoined(nameOf(bare));
                // Whatever it missed, in order: it takes only what it has not taken yet.
                for (const QByteArray& b : std::as_const(m_log))
                    m_link->sendToRoom(m_room, b);
                // Only the home being timed ends the pause; another returning seat just catches
                // up.
                if (m_missing == bare) {
                    m_missing.clear();
                    m_absence.stop();
                    m_reinvite.stop();
                    m_seatGone = false;
                    updatePause();
                }
            }
        } else if (bare == m_host && m_missing == bare) {
            m_missing.clear();
            m_absence.stop();
            emit someoneJoined(nameOf(bare));
            // The wait was this home's own; a pause the host sent ends with its resume.
            if (m_hostGone) {
                m_hostGone = false;
                m_hostPaused = false;
                updatePause();
            }
        }
        return;
    }
    m_occupants.remove(nickName);
    // remove returns false for an address not counted present, so a repeated departure is ignored.
    if (bare.isEmpty() || !m_present.remove(bare))
        return;
    // The host counts seat holders and invited guests, while a guest counts only the host.
    const bool counts = m_role == Role::Host ? holdsSeat(bare) || m_guests.contains(bare) : bare == m_host;
    if (!counts)
        return;
    emit someoneLeft(nameOf(bare));
    // Only one absence is timed at a time; a second departure while one home is missing starts no
    // timer.
    if ((m_stage == Stage::Playing || m_stage == Stage::Paused) && m_missing.isEmpty()) {
        m_missing = bare;
        m_absence.start();
    }
}

void RemoteSession::absenceOver()
{
    if (m_missing.isEmpty())
        return;
    // The host sends Pause with reason Left so the guests pause as well, and keeps inviting the
    // missing home.
    if (m_role == Role::Host) {
        // A home that started again knows no room: it is invited anew, now
        // and every few seconds while it stays away.
        m_link->invite(m_missing, m_room, QStringLiteral("Quendo"));
        m_reinvite.start();
        m_seatGone = true;
        Payload p;
        p.action = Action::Pause;
        p.reason = Reason::Left;
        send(p);
        updatePause();
        emit paused(nameOf(m_missing), PauseReason::SeatLeft);
    } else {
        m_hostPaused = true;
        m_hostGone = true;
        updatePause();
        emit paused(nameOf(m_missing), PauseReason::HostLeft);
    }
}

// Pauses when offline, and also for the host when a seat is gone, or for a guest when the host
// paused or left. Stage follows between Playing and Paused. The host sends Resume only if its
// table had been paused, so guests get it once per pause.
void RemoteSession::updatePause()
{
    bool pause = m_offline;
    if (m_role == Role::Host)
        pause = pause || m_seatGone;
    else
        pause = pause || m_hostPaused;
    const bool was = m_table && m_table->paused();
    if (m_table)
        m_table->setPaused(pause);
    if (m_stage == Stage::Playing && pause)
        setStage(Stage::Paused);
    if (m_stage == Stage::Paused && !pause) {
        setStage(Stage::Playing);
        if (m_role == Role::Host && was) {
            Payload p;
            p.action = Action::Resume;
            send(p);
        }
        emit resumed();
    }
}

// Records room and inviter in m_invitations for join. Outside the Invited stage, or once in a
// room, only the current host's invitations are followed.
void RemoteSession::invited(const QString& from, const QString& room, const QString&)
{
    if (m_role != Role::Guest)
        return;
    const QString bare = bareAddress(from);
    // The host of our game moved it to a new room (its server restarted).
    if (!m_host.isEmpty() && bare == m_host) {
        join(room);
        return;
    }
    if (m_stage != Stage::Invited || !m_room.isEmpty()) {
        emit ignored(QStringLiteral("an invitation during a game"));
        return;
    }
    m_invitations.insert(room, bare);
    if (!m_acceptFrom.isEmpty() && bare == m_acceptFrom)
        join(room);
    else if (m_contacts.contains(bare))
        emit invitation(bare, room);
    else
        emit ignored(QStringLiteral("an invitation from a stranger"));
}

// The inviter of the room becomes the host. For a room move with no recorded invitation, the
// current host stays.
void RemoteSession::join(const QString& room)
{
    if (m_role != Role::Guest)
        return;
    const QString from = m_invitations.value(room, m_host);
    if (from.isEmpty())
        return;
    if (!m_room.isEmpty() && m_room != room)
        m_link->leaveRoom(m_room);
    m_host = from;
    // The order is kept across a room move once a game has begun, so the host's resent log is
    // taken without gaps or repeats.
    if (!m_order || m_order->game().isEmpty())
        m_order.emplace(m_host);
    m_room = room;
    m_invitations.clear();
    m_link->joinRoom(room, nick(), m_ownName);
}

void RemoteSession::payload(const QString& room, const QString& nickName, const QByteArray& bytes)
{
    if (room != m_room)
        return;
    // A nick not in the occupant map gives an empty sender, which the referee refuses as NotSeated
    // and HostOrder as NotHost.
    const QString sender = m_occupants.value(nickName);
    QString why;
    const std::optional<Payload> p = parsePayload(bytes, &why);
    if (!p) {
        emit ignored(why);
        return;
    }
    if (m_role == Role::Host)
        hostHeard(sender, *p);
    else if (m_role == Role::Guest)
        guestHeard(sender, *p);
}

// Seat requests from guests who came by link arrive as direct messages. They are limited per bare
// address like moves, and every request that passes the limit gets an answer, Wrong when
// malformed.
void RemoteSession::directPayload(const QString& from, const QByteArray& bytes)
{
    if (m_role != Role::Host || m_linkGame.isEmpty())
        return;
    const QString bare = bareAddress(from);
    // Asking is limited like moves: a guessing page soon is not heard for a while.
    if (bare.isEmpty() || !m_seatFlood.allow(bare, m_clock.elapsed())) {
        emit ignored(QStringLiteral("a seat request over the flood limit"));
        return;
    }
    QString why;
    const std::optional<SeatRequest> request = parseSeatRequest(bytes, &why);
    // A malformed request (or a name no seat may carry) uses no token.
    const SeatAnswer answer = request ? seatAsked(bare, *request) : SeatAnswer::Wrong;
    if (!request)
        emit ignored(QStringLiteral("a malformed seat request: ") + why);
    m_link->sendDirect(from, seatAnswerText(answer));
    emit seatAnswered(bare, answer);
}

SeatAnswer RemoteSession::seatAsked(const QString& bare, const SeatRequest& request)
{
    // The host, and a guest invited by address, have their seats already.
    if (bare == m_me || (m_guests.contains(bare) && !m_byLink.contains(bare)))
        return SeatAnswer::Used;
    // A new seat is free only while gathering and with fewer than 3 guests. The presence test goes
    // to redeem, which decides whether a seat moves to a new address.
    const bool gathering = m_stage == Stage::Connecting || m_stage == Stage::Gathering;
    const bool seatFree = gathering && m_guests.size() < kMaxSeats - 1;
    const SeatTokens::Grant grant = m_tokens.redeem(request.token, m_linkGame, bare, m_now(), seatFree,
                                                    [this](const QString& a) { return m_present.contains(a); });
    if (grant.answer != SeatAnswer::Ok)
        return grant.answer;
    // A non-empty replaced address is the seat's former holder. The guest list, names, link set,
    // dealt seats, referee and absence timer all move to the new address.
    if (!grant.replaced.isEmpty()) {
        // The seat's person is back with a new address: the seat follows it,
        // under the name it was dealt with.
        const QString before = grant.replaced;
        if (const qsizetype i = m_guests.indexOf(before); i >= 0)
            m_guests.replace(i, bare);
        m_names.insert(bare, m_names.take(before));
        m_byLink.remove(before);
        m_byLink.insert(bare);
        for (SeatInfo& seat : m_seats)
            if (seat.jid == before)
                seat.jid = bare;
        if (m_referee)
            m_referee->reseat(before, bare);
        if (m_missing == before)
            m_missing = bare;
        // Saved at once so a kept game lists the new address, which must match the guest list when
        // hosting again.
        keep();
    } else if (!m_guests.contains(bare)) {
        m_guests << bare;
        m_byLink.insert(bare);
        m_names.insert(bare, request.name);
    }
    // Asked again (its answer lost) or new: a member, and the invitation once more.
    if (m_stage != Stage::Connecting && !m_room.isEmpty())
        m_link->addMember(m_room, bare);
    return SeatAnswer::Ok;
}

void RemoteSession::hostHeard(const QString& sender, const Payload& p)
{
    // A decline counts only when a set was dealt, none was declined yet, it names this game, and
    // it comes from a seated guest other than the host.
    if (p.action == Action::Decline) {
        // Once a game, from a guest's seat, about a deal that showed the set.
        if (!m_setDealt || m_setDeclined || p.game != m_game || sender.isEmpty() || sender == m_me
            || !holdsSeat(sender)) {
            emit ignored(QStringLiteral("a decline of no set of ours"));
            return;
        }
        m_setDeclined = true;
        emit setDeclined(nameOf(sender), p.problem);
        return;
    }
    if (!m_referee || !m_table) {
        emit ignored(QStringLiteral("no game yet"));
        return;
    }
    // The referee gets the seat on turn, the host's last sequence number for the Stale test, and a
    // check that the place is a piece still face down.
    Referee::Situation now;
    now.seatOnTurn = m_table->seatOnTurn();
    now.hostSeq = m_seq;
    const Game& g = m_table->game();
    // A piece still face down: the host's own wait may outlast the guest's.
    now.takesClick = [&g](int place) { return place >= 0 && place < g.pieceCount() && g.piece(place).face == Face::Down; };
    const Referee::Verdict v = m_referee->judge(sender, p, now, m_clock.elapsed());
    if (v != Referee::Verdict::Accepted) {
        emit ignored(QStringLiteral("a move refused by the referee (%1)").arg(int(v)));
        return;
    }
    // The referee has already used up the message's number, so a held move is the only second
    // chance. Only the latest held move is kept.
    const Refusal r = m_table->move(p.seat, p.place);
    if (r == Refusal::Waiting)
        m_heldMove = {p.seat, p.place}; // played when this table's wait is over
    else if (r != Refusal::None)
        emit ignored(QStringLiteral("a move the table refused"));
}

// Order is checked before holding, so held messages still advance the guest's sequence.
void RemoteSession::guestHeard(const QString& sender, const Payload& p)
{
    if (!m_order) {
        emit ignored(QStringLiteral("no host yet"));
        return;
    }
    const HostOrder::Verdict v = m_order->take(sender, p);
    if (v != HostOrder::Verdict::Next) {
        emit ignored(QStringLiteral("a message out of order (%1)").arg(int(v)));
        return;
    }
    // A Deal always goes through, even after a refused set, since it starts over.
    if (p.action != Action::Deal) {
        // A deal this home declined is not played.
        if (m_setRefusedHere)
            return;
        // The game goes on at the host while the set comes: played once it is here.
        if (m_fetching) {
            // At most kMostHeld (4096) messages are held; later ones are dropped.
            if (m_held.size() < kMostHeld)
                m_held << p;
            return;
        }
    }
    guestTake(p);
}

void RemoteSession::guestTake(const Payload& p)
{
    // A stopped game takes nothing but a new deal.
    if (m_stage == Stage::Stopped && p.action != Action::Deal)
        return;
    switch (p.action) {
    case Action::Deal:
        m_fetching = false;
        m_held.clear();
        m_setRefusedHere = false;
        m_setDeadline.stop();
        m_deal = p;
        m_game = p.game;
        m_seq = 0;
        m_ownSeat = -1;
        // The own seat is matched by bare address; a home with no seat in the deal keeps -1.
        for (int i = 0; i < p.seats.size(); ++i)
            if (bareAddress(p.seats[i].jid) == m_me) {
                m_ownSeat = i;
                break;
            }
        // The ledger holds the deal's commitments, and every Reveal and End opening is checked
        // against it.
        m_ledger = DealLedger(p.commitments);
        m_hostPaused = false;
        // A set this home has from an earlier deal of the game is not fetched again.
        if (!p.set.isEmpty() && (m_setFile.isEmpty() || p.set.sha256 != m_setHash)) {
            fetchSet();
            return;
        }
        emit dealArrived();
        return;
    case Action::Reveal: {
        if (!m_table)
            return;
        // An opening that does not match its commitment stops the game as broken (stopped(true)).
        if (!m_ledger.keeps(p.opening)) {
            stopBroken();
            return;
        }
        if (const Refusal r = m_table->reveal(p.seat, p.opening.place, p.opening.motif); r != Refusal::None)
            emit ignored(QStringLiteral("a reveal that does not fit the game"));
        return;
    }
    // All remaining openings must match before the end is accepted; one mismatch stops the game.
    case Action::End:
        for (const Opening& o : p.openings)
            if (!m_ledger.keeps(o)) {
                stopBroken();
                return;
            }
        emit ended();
        return;
    case Action::Pause:
        m_hostPaused = true;
        updatePause();
        emit paused(QString(), p.reason == Reason::Host ? PauseReason::HostLeft : PauseReason::SeatLeft);
        return;
    case Action::Resume:
        m_hostPaused = false;
        updatePause();
        return;
    case Action::Stop:
        if (m_table)
            m_table->stop();
        setStage(Stage::Stopped);
        emit stopped(p.reason == Reason::Commitment);
        return;
    case Action::Move:
    case Action::Decline: emit ignored(QStringLiteral("a guest's message sent to a guest")); return;
    }
}

void RemoteSession::fetchSet()
{
    const SharedSet& set = m_deal.set;
    SetProblem problem = SetProblem::None;
    if (!setAddressAllowed(set.url, m_host.section(QLatin1Char('@'), 1)))
        problem = SetProblem::Address;
    else if (set.size > m_setLimit)
        problem = SetProblem::Size;
    if (problem != SetProblem::None) {
        declineSet(problem);
        emit setUnusable(problem);
        return;
    }
    m_fetching = true;
    m_setFile.clear();
    m_setHash.clear();
    m_setDeadline.start();
    emit setFetching();
    m_link->download(set.url, set.size);
}

// Checked in order: a size over the limit or differing from the deal's, any other failed download,
// then a hash differing from the deal's.
void RemoteSession::downloaded(const QString& url, const QByteArray& bytes, XmppLink::Download result)
{
    if (m_role != Role::Guest || !m_fetching || url != m_deal.set.url)
        return;
    m_setDeadline.stop();
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    SetProblem problem = SetProblem::None;
    if (result == XmppLink::Download::TooLarge
        || (result == XmppLink::Download::Done && bytes.size() != m_deal.set.size))
        problem = SetProblem::Size;
    else if (result != XmppLink::Download::Done)
        problem = SetProblem::Fetch;
    else if (hash != m_deal.set.sha256)
        problem = SetProblem::Hash;
    QString path;
    if (problem == SetProblem::None) {
        // Only for this game: the folder goes with the session.
        if (!m_setDir)
            m_setDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quendo-set-XXXXXX"));
        // The file is named by its hex hash inside a temporary folder owned by the session; an
        // invalid folder yields an empty path and the File problem.
        path = m_setDir->isValid() ? m_setDir->filePath(QString::fromLatin1(hash.toHex()) + QStringLiteral(".quendoset"))
                                   : QString();
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves no partial set.
        QSaveFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            problem = SetProblem::File;
    }
    if (problem != SetProblem::None) {
        declineSet(problem);
        emit setUnusable(problem);
        return;
    }
    m_setFile = path;
    m_setHash = hash;
    m_fetching = false;
    emit dealArrived();
    // What the host played meanwhile, in order, unless the set was refused here after all.
    const QList<Payload> held = std::exchange(m_held, {});
    for (const Payload& p : held) {
        if (m_setRefusedHere || m_fetching || m_role != Role::Guest)
            break;
        guestTake(p);
    }
}

void RemoteSession::declineSet(SetProblem problem)
{
    // Without a game no Decline can be addressed, so nothing is sent. Otherwise m_setRefusedHere
    // makes guestHeard skip every later message until the next deal.
    if (m_role != Role::Guest || m_game.isEmpty())
        return;
    m_fetching = false;
    m_held.clear();
    m_setDeadline.stop();
    m_setRefusedHere = true;
    Payload p;
    p.action = Action::Decline;
    p.problem = problem;
    send(p);
}

// Used when the host's opening breaks its commitment: the table stops and the stop is reported as
// broken.
void RemoteSession::stopBroken()
{
    if (m_table)
        m_table->stop();
    setStage(Stage::Stopped);
    emit stopped(true);
}

// Signals are connected once per table. A destroyed table clears the pointer so later events and
// pauses skip it.
void RemoteSession::attach(Table& table)
{
    if (m_table != &table) {
        if (m_table)
            disconnect(m_table, nullptr, this, nullptr);
        m_table = &table;
        connect(&table, &Table::happened, this, &RemoteSession::tableEvent);
        connect(&table, &Table::revealRefused, this,
                [this](int, int, Refusal) { emit ignored(QStringLiteral("a reveal that does not fit the game")); });
        connect(&table, &QObject::destroyed, this, [this] { m_table = nullptr; });
    }
}

// Called with the table already dealt. Motifs are read from its pieces and sealed into commitments
// and salts under a fresh 16-hex game id. The sequence restarts at 0, and any saved game is
// dropped.
void RemoteSession::hostDealt(Table& table, QList<SeatInfo> seats, const DealRules& rules, const QList<int>& setCards)
{
    if (m_role != Role::Host)
        return;
    attach(table);
    table.setForward({});
    const Game& g = table.game();
    QList<int> motifs;
    for (int i = 0; i < g.pieceCount(); ++i)
        motifs << g.piece(i).motif;
    m_motifs = motifs;
    m_kept.reset();
    m_sealed = sealDeal(motifs);
    m_ledger = DealLedger(m_sealed.commitments);
    m_opened.clear();
    m_log.clear();
    m_heldMove.reset();
    m_game = randomHex(8);
    m_seq = 0;
    // The host's own seats get the host's address, which seatPlayers turns into empty referee
    // holders.
    for (SeatInfo& s : seats)
        if (s.jid.isEmpty())
            s.jid = m_me;
    seatPlayers(seats);
    Payload p;
    p.action = Action::Deal;
    p.rules = rules;
    p.rules.pieces = g.pieceCount();
    p.rules.first = table.seatOnTurn();
    p.seats = seats;
    p.commitments = m_sealed.commitments;
    // The set is dealt only for theme kSetTheme with an uploaded set and a non-empty card list.
    m_setDealt = rules.theme == kSetTheme && !sharedSet().isEmpty() && !setCards.isEmpty();
    if (m_setDealt) {
        p.set = m_shared;
        p.set.cards = setCards;
        // Long addresses and names on the largest board may leave no room for
        // the set in a message: that game is dealt again with built-in cards.
        p.game = m_game;
        p.seq = m_seq + 1;
        if (serializePayload(p).isEmpty()) {
            m_setDealt = false;
            m_shared = SharedSet();
            m_shareProblem = ShareProblem::Refused;
            m_shareDetail = QStringLiteral("the deal is too large to name the set");
            // The stage is not changed and nothing is sent; a new deal is expected with built-in
            // cards.
            emit shareDropped();
            return;
        }
    }
    setStage(Stage::Playing);
    send(p);
    updatePause();
}

// Each click is forwarded as a Move whose after value is the last host number this guest took; the
// referee refuses it as Stale if the host has moved on since.
void RemoteSession::guestDealt(Table& table)
{
    if (m_role != Role::Guest)
        return;
    attach(table);
    m_seats = m_deal.seats;
    table.setForward([this](int seat, int piece) {
        Payload p;
        p.action = Action::Move;
        p.seat = seat;
        p.place = piece;
        p.after = m_order ? m_order->lastSeq() : 0;
        send(p);
    });
    setStage(Stage::Playing);
    updatePause();
}

void RemoteSession::tableEvent(const TableEvent& e)
{
    if (!m_table)
        return;
    const Game& g = m_table->game();
    switch (e.kind) {
    // Only the host sends Reveal, with the turned piece's motif and the salt of the card the
    // ledger puts at that place. The card is marked opened so End leaves it out.
    case TableEvent::Kind::PieceTurned:
        if (m_role == Role::Host) {
            const int card = m_ledger.cardAt(e.piece);
            if (card < 0 || card >= m_sealed.salts.size())
                return;
            Payload p;
            p.action = Action::Reveal;
            p.seat = e.seat;
            p.place = e.piece;
            p.opening = Opening{e.piece, g.piece(e.piece).motif, m_sealed.salts[card]};
            m_opened.insert(card);
            send(p);
        }
        return;
    // Both roles swap the ledger, so later openings are checked against the cards' new places.
    // break, not return, lets the held-move check below run.
    case TableEvent::Kind::MissCovered:
        // The cards changed places with their motifs: so do their promises.
        if (e.happened.swapped)
            m_ledger.swap(e.happened.first, e.happened.second);
        break;
    // End carries the opening of every card not yet revealed so guests can check the whole deal.
    // The kept file is removed because a finished game is not resumed.
    case TableEvent::Kind::GameOver:
        if (m_role == Role::Host) {
            Payload p;
            p.action = Action::End;
            for (int place = 0; place < g.pieceCount(); ++place) {
                const int card = m_ledger.cardAt(place);
                if (card >= 0 && !m_opened.contains(card))
                    p.openings << Opening{place, g.piece(place).motif, m_sealed.salts[card]};
            }
            send(p);
            forget();
            emit ended();
        }
        return;
    default: break;
    }
    // A guest's move that came while this table still waited, once the
    // table has finished telling this change.
    if (m_role == Role::Host && m_heldMove)
        QTimer::singleShot(0, this, &RemoteSession::playHeldMove);
}

// If the table still waits, the move stays held, and the next table event tries it again.
void RemoteSession::playHeldMove()
{
    if (!m_table || !m_heldMove || m_table->waiting())
        return;
    const auto [seat, place] = *m_heldMove;
    m_heldMove.reset();
    m_table->move(seat, place);
}

// Every message gets this game's id and the next number. The host logs and saves each one, and the
// log is what it resends to returning homes.
void RemoteSession::send(Payload p)
{
    p.game = m_game;
    p.seq = ++m_seq;
    const QByteArray bytes = serializePayload(p);
    if (bytes.isEmpty())
        return;
    if (m_role == Role::Host) {
        m_log << bytes;
        keep();
    }
    m_link->sendToRoom(m_room, bytes);
}

void RemoteSession::keep()
{
    if (m_keepFile.isEmpty() || m_role != Role::Host || m_game.isEmpty())
        return;
    // A game of the host's own set is not kept: its file may be gone from the server by then.
    if (m_setDealt) {
        forget();
        return;
    }
    KeptGame k;
    k.host = m_me;
    k.guests = m_guests;
    k.game = m_game;
    // Rules and seats come from the first Deal in the log.
    for (const QByteArray& b : std::as_const(m_log))
        if (const auto p = parsePayload(b); p && p->action == Action::Deal) {
            k.rules = p->rules;
            k.seats = p->seats;
            break;
        }
    k.motifs = m_motifs;
    k.salts = m_sealed.salts;
    k.opened = QList<int>(m_opened.begin(), m_opened.end());
    k.log = m_log;
    k.savedAt = QDateTime::currentSecsSinceEpoch();
    // Written whole or not at all, like the highscores; a full disk keeps the last.
    QDir().mkpath(QFileInfo(m_keepFile).absolutePath());
    QSaveFile file(m_keepFile);
    if (file.open(QIODevice::WriteOnly) && file.write(keptGameText(k)) >= 0)
        file.commit();
}

void RemoteSession::forget()
{
    if (!m_keepFile.isEmpty())
        QFile::remove(m_keepFile);
}

void RemoteSession::seatPlayers(const QList<SeatInfo>& seats)
{
    // Guests' seats hold their bare addresses for the referee, and the host's own seats hold
    // empty, so no guest can move for them.
    m_seats = seats;
    // The referee hears the guests' homes; the host's own seats move here.
    QList<QString> holders;
    for (const SeatInfo& seat : seats)
        holders << (seat.jid == m_me ? QString() : seat.jid);
    m_referee.emplace(m_game, holders);
}

// The seat and place of each Reveal in the kept log, in order, for the table to replay.
std::vector<std::pair<int, int>> RemoteSession::keptMoves() const
{
    std::vector<std::pair<int, int>> moves;
    if (!m_kept)
        return moves;
    for (const QByteArray& b : m_kept->log)
        if (const auto p = parsePayload(b); p && p->action == Action::Reveal)
            moves.emplace_back(p->seat, p->opening.place);
    return moves;
}

void RemoteSession::hostResumed(Table& table)
{
    if (m_role != Role::Host || !m_kept)
        return;
    attach(table);
    table.setForward({});
    const KeptGame k = *m_kept;
    m_kept.reset();
    m_game = k.game;
    m_motifs = k.motifs;
    // Reusing the kept salts gives the same commitments the guests already hold.
    m_sealed = sealDeal(k.motifs, k.salts);
    // The cards lie where the kept moves left them: every miss swapped them
    // when the rule says so (the table's replay covered a miss left shown too).
    m_ledger = DealLedger(m_sealed.commitments);
    std::optional<Opening> first;
    // Reveals come in pairs, each pair a turn. When misses swap, a pair with different motifs
    // swaps the two places: reveals at 3 then 7 with motifs 5 and 9 give swap(3, 7).
    for (const QByteArray& b : std::as_const(k.log)) {
        const auto p = parsePayload(b);
        if (!p || p->action != Action::Reveal)
            continue;
        if (!first) {
            first = p->opening;
            continue;
        }
        if (k.rules.swapMisses && first->motif != p->opening.motif)
            m_ledger.swap(first->place, p->opening.place);
        first.reset();
    }
    m_opened = QSet<int>(k.opened.begin(), k.opened.end());
    m_log = k.log;
    // The log holds one message per number from 1, so its length is the last number sent.
    m_seq = quint32(m_log.size());
    m_heldMove.reset();
    seatPlayers(k.seats);
    setStage(Stage::Playing);
    // Whoever is in the room takes what it has not taken yet.
    for (const QByteArray& b : std::as_const(m_log))
        m_link->sendToRoom(m_room, b);
    keep();
    updatePause();
}

} // namespace quendo::remote
