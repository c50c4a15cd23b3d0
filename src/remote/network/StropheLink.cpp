// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/network/StropheLink.h"

#include <QCoreApplication>

#include <QElapsedTimer>

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strophe.h>
#include <sys/socket.h>

// Warnings and above are logged by default; libstrophe's own log lines reach this category through
// logFromStrophe at the level it gives them.
Q_LOGGING_CATEGORY(lcXmpp, "quendo.xmpp", QtWarningMsg)

namespace quendo::remote {

namespace {

// These namespaces are used both to build outgoing XML and to match the children of incoming
// stanzas by namespace.
constexpr char kMuc[] = "http://jabber.org/protocol/muc";
constexpr char kMucUser[] = "http://jabber.org/protocol/muc#user";
constexpr char kConference[] = "jabber:x:conference";
constexpr char kDelay[] = "urn:xmpp:delay";
constexpr char kRegister[] = "jabber:iq:register";
constexpr char kRoster[] = "jabber:iq:roster";
constexpr char kTls[] = "urn:ietf:params:xml:ns:xmpp-tls";
constexpr char kStreams[] = "http://etherx.jabber.org/streams";
constexpr char kUpload[] = "urn:xmpp:http:upload:0";
constexpr char kDataForms[] = "jabber:x:data";
// A transfer that stalls this long has failed.
constexpr int kHttpStallMs = 60000;
// A registration that has not ended by then never will.
constexpr int kRegistrationMs = 30000;
// Reconnection waits start at 1 s and double on each further drop, up to 60 s: 1000, 2000, 4000 …
// 32000, then 64000 clamped to 60000.
constexpr int kFirstReconnectMs = 1000;
constexpr int kLongestReconnectMs = 60000;
// libstrophe reads at most 4 KiB a round and TLS may hold up to a 16 KiB
// record already taken from the socket: that many rounds without the socket
// being readable empty it.
constexpr int kQuietRoundsAfterTls = 4;
// Caps one pump's libstrophe rounds so a socket that keeps delivering cannot hold the Qt event
// loop for good.
constexpr int kMostRoundsAtOnce = 64;
// How often pump runs on its own while libstrophe has deadlines to keep (connecting, logging in,
// leaving).
constexpr int kHousekeepingMs = 250;

// The link whose libstrophe round runs now: the certificate callback is told no connection.
StropheLink* g_running = nullptr;

// libstrophe's socket and certificate callbacks receive only the connection, so they find their
// link here. Entries are added by startConnection and registerAccount and removed by
// releaseConnection, so a released connection maps to nothing.
QHash<xmpp_conn_t*, StropheLink*>& linkOfConnection()
{
    static QHash<xmpp_conn_t*, StropheLink*> links;
    return links;
}

// A null stanza or a missing attribute both give an empty string, so callers can chain lookups of
// children that may not exist.
QString attr(xmpp_stanza_t* s, const char* name)
{
    const char* v = s ? xmpp_stanza_get_attribute(s, name) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

QString bareOf(const QString& jid) { return jid.section(QLatin1Char('/'), 0, 0); }

// Everything after the first slash; none gives an empty string, which handlePresence and
// handleMessage use to drop stanzas from a room itself rather than from one of its occupants.
QString resourceOf(const QString& jid)
{
    const qsizetype slash = jid.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : jid.mid(slash + 1);
}

QString domainOf(const QString& jid)
{
    const QString bare = bareOf(jid);
    const qsizetype at = bare.indexOf(QLatin1Char('@'));
    return at < 0 ? bare : bare.mid(at + 1);
}

// Text safe inside a double-quoted attribute or an element.
QString esc(const QString& text) { return text.toHtmlEscaped(); }

// The defined condition of an error reply or error presence.
QString errorCondition(xmpp_stanza_t* stanza)
{
    // The condition is the first element child of <error> not named "text"; with no error child,
    // or only text inside it, the result is "undefined-condition".
    xmpp_stanza_t* error = xmpp_stanza_get_child_by_name(stanza, "error");
    for (xmpp_stanza_t* c = error ? xmpp_stanza_get_children(error) : nullptr; c; c = xmpp_stanza_get_next(c)) {
        const char* name = xmpp_stanza_is_tag(c) ? xmpp_stanza_get_name(c) : nullptr;
        if (name && qstrcmp(name, "text") != 0)
            return QString::fromUtf8(name);
    }
    return QStringLiteral("undefined-condition");
}

// Collects each <status code> under a MUC user element; a code that is not a number counts as 0,
// and a null element gives an empty list.
QList<int> statusCodes(xmpp_stanza_t* x)
{
    QList<int> codes;
    for (xmpp_stanza_t* c = x ? xmpp_stanza_get_children(x) : nullptr; c; c = xmpp_stanza_get_next(c))
        if (xmpp_stanza_is_tag(c) && qstrcmp(xmpp_stanza_get_name(c), "status") == 0)
            codes.append(attr(c, "code").toInt());
    return codes;
}

// Errors and warnings from libstrophe both become Qt warnings, so with the category's default
// threshold only those two levels are printed.
void logFromStrophe(void*, xmpp_log_level_t level, const char* area, const char* msg)
{
    switch (level) {
    case XMPP_LEVEL_ERROR:
    case XMPP_LEVEL_WARN: qCWarning(lcXmpp, "%s: %s", area, msg); break;
    case XMPP_LEVEL_INFO: qCInfo(lcXmpp, "%s: %s", area, msg); break;
    case XMPP_LEVEL_DEBUG: qCDebug(lcXmpp, "%s: %s", area, msg); break;
    }
}

// The logger given to every context this file makes; it needs no user data.
const xmpp_log_t kLog{&logFromStrophe, nullptr};

// TLS for every transfer, as for logging in, except on this machine's loopback.
bool httpAllowed(const QUrl& url)
{
    return url.isValid() && url.userInfo().isEmpty()
        && (url.scheme() == QLatin1String("https")
            || (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host())));
}

// The text inside an element (empty for none).
QString textOf(xmpp_ctx_t* ctx, xmpp_stanza_t* s)
{
    // libstrophe hands back its own copy of the text, freed here with the context it came from; a
    // null stanza gives an empty string.
    char* text = s ? xmpp_stanza_get_text(s) : nullptr;
    const QString out = text ? QString::fromUtf8(text) : QString();
    if (text)
        xmpp_free(ctx, text);
    return out;
}

// The upload service's largest file, from its info's form (0: none named).
qint64 maxFileSize(xmpp_ctx_t* ctx, xmpp_stanza_t* query)
{
    // Looks at each data form in the disco#info reply; a form counts only if its FORM_TYPE is the
    // upload namespace and its max-file-size parses to a positive number. Example: FORM_TYPE
    // "urn:xmpp:http:upload:0" with max-file-size "10485760" returns 10485760; an unreadable size
    // gives 0 and the search goes on.
    for (xmpp_stanza_t* x = query ? xmpp_stanza_get_children(query) : nullptr; x; x = xmpp_stanza_get_next(x)) {
        if (!xmpp_stanza_is_tag(x) || qstrcmp(xmpp_stanza_get_name(x), "x") != 0
            || qstrcmp(xmpp_stanza_get_ns(x), kDataForms) != 0)
            continue;
        bool uploadForm = false;
        // Both are reset per form, so one form's limit is never credited to another form's type.
        qint64 size = 0;
        for (xmpp_stanza_t* f = xmpp_stanza_get_children(x); f; f = xmpp_stanza_get_next(f)) {
            if (!xmpp_stanza_is_tag(f) || qstrcmp(xmpp_stanza_get_name(f), "field") != 0)
                continue;
            const QString value = textOf(ctx, xmpp_stanza_get_child_by_name(f, "value")).trimmed();
            if (attr(f, "var") == QLatin1String("FORM_TYPE"))
                uploadForm = value == QLatin1String(kUpload);
            else if (attr(f, "var") == QLatin1String("max-file-size"))
                size = value.toLongLong();
        }
        if (uploadForm && size > 0)
            return size;
    }
    return 0;
}

} // namespace

// libstrophe's callbacks, each handing over to the link it belongs to.
struct StropheCallbacks {
    // Records the socket and bumps its generation, so that watchSocket builds notifiers for the
    // new descriptor after a reconnect or after libstrophe moves on to another address.
    static int socket(xmpp_conn_t* conn, void* sock)
    {
        if (StropheLink* link = linkOfConnection().value(conn)) {
            link->m_fd = *static_cast<int*>(sock);
            ++link->m_socketGeneration;
        }
        // A move is one small stanza: sent at once, not held back to be
        // joined with the next (which cost 40 ms a message against the
        // server's delayed acknowledgement).
        const int on = 1;
        ::setsockopt(*static_cast<int*>(sock), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A connection that died quietly (a sleeping router) is noticed too.
        return xmpp_sockopt_cb_keepalive(conn, sock);
    }

    // A certificate that does not check out is refused; the link only notes why its TLS failed.
    static int certificateRefused(const xmpp_tlscert_t* cert, const char* const why)
    {
        // A certificate may come without its connection; then the link whose round is running now
        // (g_running) is taken. Flagging m_untrusted lets the failure message, or the registration
        // outcome, name the certificate, and returning 0 refuses it.
        StropheLink* link = linkOfConnection().value(xmpp_tlscert_get_conn(cert), g_running);
        if (link)
            link->m_untrusted = true;
        qCWarning(lcXmpp, "server certificate refused: %s", why ? why : "");
        return 0;
    }

    // Runs inside libstrophe's round, so it only records what must be read now and defers the
    // handling through later(); state changes and signals then happen in afterRun, with libstrophe
    // off the stack.
    static void connection(xmpp_conn_t*, xmpp_conn_event_t event, int error, xmpp_stream_error_t*, void* userdata)
    {
        auto* link = static_cast<StropheLink*>(userdata);
        // Releasing a connection closes it: that is no news.
        if (link->m_releasing)
            return;
        // The bound address is read while this connection is still the current one; a registration
        // connection never logs in, so it has none to read.
        if (event == XMPP_CONN_CONNECT && !link->m_registering)
            link->m_boundJid = QString::fromUtf8(xmpp_conn_get_bound_jid(link->m_conn));
        // The generation captured here lets a deferred event be dropped if the connection was
        // released or replaced before afterRun gets to it.
        const int generation = link->m_connectionGeneration;
        link->later([link, event, error, generation] {
            // An event of a connection released since is no news.
            if (generation == link->m_connectionGeneration)
                link->connectionEvent(int(event), error);
        });
    }

    // The handler is installed without filters, so every stanza arrives here. While registering,
    // stream-level elements (features, TLS answers, stream errors) go to registrationStanza, but
    // iq replies still reach handleIq so sendIq's callbacks resolve; returning 1 keeps the handler
    // installed.
    static int stanza(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata)
    {
        auto* link = static_cast<StropheLink*>(userdata);
        const char* name = xmpp_stanza_get_name(stanza);
        if (link->m_registering && qstrcmp(name, "iq") != 0)
            link->registrationStanza(stanza);
        else if (qstrcmp(name, "iq") == 0)
            link->handleIq(stanza);
        else if (qstrcmp(name, "presence") == 0)
            link->handlePresence(stanza);
        else if (qstrcmp(name, "message") == 0)
            link->handleMessage(stanza);
        return 1;
    }
};

StropheLink::StropheLink(XmppEvents& events) : m_signals(events)
{
    // libstrophe's global setup runs once per process, on the first link made, through a
    // function-local static.
    static const bool initialized = [] {
        xmpp_initialize();
        return true;
    }();
    Q_UNUSED(initialized);
    // Each link has a context of its own; every connection, stanza and text buffer of this link
    // belongs to it.
    m_ctx = xmpp_ctx_new(nullptr, &kLog);
    // Repeats pump while watchSocket finds libstrophe busy, so its own timeouts are checked
    // without any socket activity.
    m_housekeeping.setInterval(kHousekeepingMs);
    connect(&m_housekeeping, &QTimer::timeout, this, &StropheLink::pump);
    // A single wait before startConnection tries again with the same account, resuming the session
    // when a stream management state was kept.
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, &StropheLink::startConnection);
    // If the registration has not ended within kRegistrationMs it ends as Failed;
    // finishRegistration ignores the timeout when the registration already ended.
    m_registrationDeadline.setSingleShot(true);
    connect(&m_registrationDeadline, &QTimer::timeout, this,
            [this] { finishRegistration(Registration::Failed, QStringLiteral("remote-server-timeout")); });
}

StropheLink::~StropheLink()
{
    // Notifiers go first so nothing pumps a released socket; the connection is released before its
    // context is freed, and any kept resumption state is freed because nothing will resume it now.
    m_readable.reset();
    m_writable.reset();
    releaseConnection();
    if (m_smState)
        xmpp_free_sm_state(static_cast<xmpp_sm_state_t*>(m_smState));
    xmpp_ctx_free(m_ctx);
}

// A fresh start: a registration under way is abandoned, the old connection released, and the
// previous session's resumption state freed so a new account never resumes an old session.
void StropheLink::connectTo(const XmppAccount& account)
{
    m_reconnect.stop();
    m_registering = false;
    m_registrationDeadline.stop();
    releaseConnection();
    if (m_smState) {
        xmpp_free_sm_state(static_cast<xmpp_sm_state_t*>(m_smState));
        m_smState = nullptr;
    }
    m_account = account;
    // With m_wasOnline false, a failure before the first login is reported through failed instead
    // of being retried.
    m_wasOnline = false;
    m_leaving = false;
    m_reconnectWait = 0;
    // Rooms of an earlier session are not entered again by the next login.
    m_rooms.clear();
    startConnection();
}

// A live connection is asked to close and its socket stays watched; Offline is set later by
// connectionEvent, which sees m_leaving. With no live connection the link goes Offline at once.
void StropheLink::disconnectFrom()
{
    m_reconnect.stop();
    m_rooms.clear();
    if (m_conn && !xmpp_conn_is_disconnected(m_conn)) {
        m_leaving = true;
        xmpp_disconnect(m_conn);
        watchSocket();
        return;
    }
    releaseConnection();
    setState(State::Offline);
}

// Drives libstrophe directly, in rounds waiting up to 10 ms each, without the Qt event loop, until
// the connection is closed or ms has passed; the deferred events these rounds queue are not run
// here.
void StropheLink::closeNow(int ms)
{
    m_reconnect.stop();
    m_rooms.clear();
    if (!m_conn || xmpp_conn_is_disconnected(m_conn))
        return;
    // When a close was already asked for, only the wait remains.
    if (!m_leaving) {
        m_leaving = true;
        xmpp_disconnect(m_conn);
    }
    QElapsedTimer waited;
    waited.start();
    while (m_conn && !xmpp_conn_is_disconnected(m_conn) && waited.elapsed() < ms)
        xmpp_run_once(m_ctx, 10);
}

// Used for the first login and for every reconnect: a new connection each time, with a new
// generation so that events still queued for the old one are ignored.
void StropheLink::startConnection()
{
    releaseConnection();
    m_conn = xmpp_conn_new(m_ctx);
    ++m_connectionGeneration;
    linkOfConnection().insert(m_conn, this);
    const QString server = m_account.host.isEmpty() ? domainOf(m_account.jid) : m_account.host;
    // TLS is mandatory unless the server (the account's host, else its domain) is loopback: a host
    // of "localhost" sets no flags and TLS becomes optional.
    m_tlsRequired = !isLoopbackHost(server);
    m_secured = false;
    m_untrusted = false;
    xmpp_conn_set_flags(m_conn, m_tlsRequired ? XMPP_CONN_FLAG_MANDATORY_TLS : 0);
    xmpp_conn_set_certfail_handler(m_conn, &StropheCallbacks::certificateRefused);
    xmpp_conn_set_jid(m_conn, m_account.jid.toUtf8().constData());
    xmpp_conn_set_pass(m_conn, m_account.password.toUtf8().constData());
    xmpp_conn_set_sockopt_callback(m_conn, &StropheCallbacks::socket);
    // The kept stream management state is handed to the new connection so the session may be
    // resumed; the connection takes it over, hence the pointer is cleared.
    if (m_smState) {
        xmpp_conn_set_sm_state(m_conn, static_cast<xmpp_sm_state_t*>(m_smState));
        m_smState = nullptr;
    }
    xmpp_handler_add(m_conn, &StropheCallbacks::stanza, nullptr, nullptr, nullptr, this);
    // An empty host becomes nullptr so libstrophe finds the server from the domain; a port of 0
    // means its default.
    const QByteArray host = m_account.host.toUtf8();
    setState(State::Connecting);
    // A connect that fails at once is turned into a deferred XMPP_CONN_FAIL, so it ends the same
    // way as a failure reported later by libstrophe.
    if (xmpp_connect_client(m_conn, host.isEmpty() ? nullptr : host.constData(), m_account.port,
                            &StropheCallbacks::connection, this)
        != XMPP_EOK) {
        const int generation = m_connectionGeneration;
        later([this, generation] {
            if (generation == m_connectionGeneration)
                connectionEvent(XMPP_CONN_FAIL, -1);
        });
    }
    // Sets up socket watching for the new connection and runs whatever this call deferred.
    afterRun();
}

// May be called with no connection. Bumping the generation invalidates deferred events and
// registration ends queued for this connection; m_releasing silences the connection callback
// during xmpp_conn_release. Pending iq callbacks are dropped because their answers can no longer
// arrive.
void StropheLink::releaseConnection()
{
    m_readable.reset();
    m_writable.reset();
    m_watchedGeneration = -1;
    m_housekeeping.stop();
    if (!m_conn)
        return;
    linkOfConnection().remove(m_conn);
    ++m_connectionGeneration;
    m_releasing = true;
    xmpp_conn_release(m_conn);
    m_releasing = false;
    m_conn = nullptr;
    m_fd = -1;
    m_iqs.clear();
    m_boundJid.clear();
}

// Guarded against being re-entered from a callback or a signal handler. Each round runs libstrophe
// once without waiting. Without TLS one round is enough; with TLS rounds continue until
// kQuietRoundsAfterTls rounds in a row found the socket unreadable, because decrypted data may
// wait inside TLS where no notifier sees it. Example: readable in rounds 1 and 2, then quiet
// counts 1, 2, 3, 4 and the loop stops after round 6.
void StropheLink::pump()
{
    if (m_pumping || !m_conn)
        return;
    m_pumping = true;
    int quiet = 0;
    for (int round = 0; round < kMostRoundsAtOnce && m_conn; ++round) {
        bool readable = false;
        if (m_fd >= 0) {
            pollfd p{m_fd, POLLIN, 0};
            readable = ::poll(&p, 1, 0) > 0;
        }
        // The previous value is restored afterwards, so a round run from within another link's
        // round leaves that link's marker intact for the certificate callback.
        StropheLink* const outer = g_running;
        g_running = this;
        xmpp_run_once(m_ctx, 0);
        g_running = outer;
        quiet = readable ? 0 : quiet + 1;
        // Without TLS a round reads what the socket has; the notifier calls again for more.
        if (!xmpp_conn_is_secured(m_conn) || quiet >= kQuietRoundsAfterTls)
            break;
    }
    m_pumping = false;
    afterRun();
}

// m_secured latches once TLS has been reached, so a later failure message still knows it. Deferred
// events are swapped out before running, so events they queue run in the next pass; the QPointer
// stops the loop when a signal handler has destroyed this link.
void StropheLink::afterRun()
{
    if (m_conn && xmpp_conn_is_secured(m_conn))
        m_secured = true;
    watchSocket();
    QPointer<StropheLink> alive(this);
    while (alive && !m_events.empty()) {
        std::vector<std::function<void()>> events;
        events.swap(m_events);
        for (auto& event : events) {
            event();
            if (!alive)
                return;
        }
    }
    // Again, since the events just run may have sent stanzas, released the connection or changed
    // the state.
    watchSocket();
}

// Notifiers are rebuilt only when the socket generation changes. The write notifier is enabled
// only while connecting or while stanzas are queued; on a writable socket it would otherwise fire
// without pause.
void StropheLink::watchSocket()
{
    const bool open = m_conn && !xmpp_conn_is_disconnected(m_conn) && m_fd >= 0;
    if (!open) {
        m_readable.reset();
        m_writable.reset();
        m_watchedGeneration = -1;
    } else if (m_watchedGeneration != m_socketGeneration) {
        m_readable = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        m_writable = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
        connect(m_readable.get(), &QSocketNotifier::activated, this, &StropheLink::pump);
        connect(m_writable.get(), &QSocketNotifier::activated, this, &StropheLink::pump);
        m_watchedGeneration = m_socketGeneration;
    }
    if (m_writable)
        m_writable->setEnabled(xmpp_conn_is_connecting(m_conn) || xmpp_conn_send_queue_len(m_conn) > 0);
    // libstrophe's own deadlines (connecting, logging in, leaving) need a
    // clock; a session standing idle needs none.
    const bool busy = m_conn && !xmpp_conn_is_disconnected(m_conn) && (m_state != State::Online || m_leaving);
    if (busy && !m_housekeeping.isActive())
        m_housekeeping.start();
    else if (!busy)
        m_housekeeping.stop();
}

// stateChanged is raised only on an actual change.
void StropheLink::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_signals.stateChanged(state);
}

// Queued work runs in afterRun after the current libstrophe round, so that no signal reaches
// outside code while libstrophe is on the stack.
void StropheLink::later(std::function<void()> event) { m_events.push_back(std::move(event)); }

// During a registration every connection event belongs to registrationEvent. On login the session
// goes Online, the backoff restarts, the initial presence is sent, and each remembered room is
// entered again.
void StropheLink::connectionEvent(int event, int error)
{
    if (m_registering) {
        registrationEvent(event, error);
        return;
    }
    if (event == XMPP_CONN_CONNECT) {
        m_wasOnline = true;
        m_reconnectWait = 0;
        setState(State::Online);
        send(QStringLiteral("<presence/>"));
        // A resumed session is still in its rooms; a new one enters them again.
        for (auto it = m_rooms.begin(); it != m_rooms.end(); ++it) {
            it->joined = false;
            enterRoom(it.key());
        }
        return;
    }
    // Any other event while the connection is still open changes nothing; only a closed connection
    // is handled below.
    if (m_conn && !xmpp_conn_is_disconnected(m_conn))
        return;
    // The stream management state is taken before the release so a reconnect can resume the
    // session.
    if (m_conn) {
        m_smState = xmpp_conn_get_sm_state(m_conn);
        releaseConnection();
    }
    // A close we asked for ends with no retry, and resumption state is freed since nobody wants
    // it.
    if (m_leaving) {
        m_leaving = false;
        if (m_smState) {
            xmpp_free_sm_state(static_cast<xmpp_sm_state_t*>(m_smState));
            m_smState = nullptr;
        }
        setState(State::Offline);
        return;
    }
    // A link that never got online does not retry. The message is chosen in this order: a refused
    // certificate, a network error, TLS required but never reached, and otherwise the credentials.
    if (!m_wasOnline) {
        setState(State::Offline);
        if (m_untrusted)
            m_signals.failed(tr("The server's certificate could not be checked, and the password was not sent."));
        else if (error != 0)
            m_signals.failed(tr("The server could not be reached."));
        else if (m_tlsRequired && !m_secured)
            m_signals.failed(
                tr("The server offers no encrypted connection, and the password is never sent without one."));
        else
            m_signals.failed(tr("The server did not accept the address and password."));
        return;
    }
    // A short drop: try again, each wait twice the last, up to a minute.
    m_reconnectWait = std::clamp(m_reconnectWait * 2, kFirstReconnectMs, kLongestReconnectMs);
    setState(State::Waiting);
    m_reconnect.start(m_reconnectWait);
}

// Dropped without a word when not connected; text that libstrophe cannot parse is logged and
// dropped. Inside pump the socket is watched again by afterRun, so it is not done here.
void StropheLink::send(const QString& xml)
{
    if (!m_conn || !xmpp_conn_is_connected(m_conn))
        return;
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(m_ctx, xml.toUtf8().constData());
    if (!stanza) {
        qCWarning(lcXmpp, "not sent, not well-formed: %s", qPrintable(xml));
        return;
    }
    xmpp_send(m_conn, stanza);
    xmpp_stanza_release(stanza);
    if (!m_pumping)
        watchSocket();
}

// Ids run q1, q2 … and each pending reply is keyed by its id. When `to` is given the reply must
// come from exactly that address; with no `to` (a query to our own account) any sender is
// accepted.
void StropheLink::sendIq(const QString& type, const QString& to, const QString& inner, IqReply reply)
{
    const QString id = QStringLiteral("q%1").arg(++m_nextId);
    m_iqs.insert(id, [to, reply = std::move(reply)](xmpp_stanza_t* answer, bool ok) {
        // Only the one asked may answer.
        const QString from = attr(answer, "from");
        if (!to.isEmpty() && from != to)
            return;
        reply(answer, ok);
    });
    send(QStringLiteral("<iq type=\"%1\" id=\"%2\"%3>%4</iq>")
             .arg(type, id, to.isEmpty() ? QString() : QStringLiteral(" to=\"%1\"").arg(esc(to)), inner));
}

// Results and errors are matched to pending requests by id, and unknown ids are ignored. A get or
// set is answered: pings and roster pushes from our own account with an empty result, anything
// else with service-unavailable. Other types get no answer.
void StropheLink::handleIq(xmpp_stanza_t* stanza)
{
    const QString type = attr(stanza, "type");
    const QString id = attr(stanza, "id");
    if (type == QLatin1String("result") || type == QLatin1String("error")) {
        const IqReply reply = m_iqs.take(id);
        if (reply)
            reply(stanza, type == QLatin1String("result"));
        return;
    }
    if (type != QLatin1String("get") && type != QLatin1String("set"))
        return;
    const QString from = attr(stanza, "from");
    const QString to = from.isEmpty() ? QString() : QStringLiteral(" to=\"%1\"").arg(esc(from));
    // A stanza without a sender comes from our own account's server, so it counts as our own
    // account.
    const bool fromOwnAccount = from.isEmpty() || bareOf(from).compare(bareOf(m_boundJid), Qt::CaseInsensitive) == 0;
    // A roster push from our own account is taken note of (the roster is asked for when needed).
    if (xmpp_stanza_get_child_by_name_and_ns(stanza, "ping", "urn:xmpp:ping")
        || (type == QLatin1String("set") && fromOwnAccount
            && xmpp_stanza_get_child_by_name_and_ns(stanza, "query", kRoster)))
        send(QStringLiteral("<iq type=\"result\" id=\"%1\"%2/>").arg(esc(id), to));
    else
        send(QStringLiteral("<iq type=\"error\" id=\"%1\"%2><error type=\"cancel\"><service-unavailable "
                            "xmlns=\"urn:ietf:params:xml:ns:xmpp-stanzas\"/></error></iq>")
                 .arg(esc(id), to));
}

// Only presences from a room we want to be in, and from an occupant (with a nick), are looked at.
void StropheLink::handlePresence(xmpp_stanza_t* stanza)
{
    const QString from = attr(stanza, "from");
    const QString room = bareOf(from);
    const QString nick = resourceOf(from);
    auto it = m_rooms.find(room);
    if (it == m_rooms.end() || nick.isEmpty())
        return;
    const QString type = attr(stanza, "type");
    if (type == QLatin1String("error")) {
        // Refused entry ends our wish to be there; an error once inside (a
        // room going down with its server) leaves it for the next entry.
        const QString condition = errorCondition(stanza);
        // An error while already inside is ignored; one while entering drops the room and raises
        // roomError.
        if (!it->entering)
            return;
        m_rooms.erase(it);
        later([this, room, condition] { m_signals.roomError(room, condition); });
        return;
    }
    xmpp_stanza_t* x = xmpp_stanza_get_child_by_name_and_ns(stanza, "x", kMucUser);
    const QList<int> codes = statusCodes(x);
    // Status code 110 marks our own presence in XEP-0045; a nick equal to ours counts as ours too.
    const bool self = codes.contains(110) || nick == it->nick;
    const bool present = type != QLatin1String("unavailable");
    if (self) {
        if (!present) {
            it->joined = false;
            it->entering = false;
            return;
        }
        // Further presences of our own while inside are ignored, so roomReady comes once per
        // entry.
        if (it->joined)
            return;
        it->joined = true;
        it->entering = false;
        // A room just made stays locked until it is configured.
        if (codes.contains(201))
            configureRoom(room);
        else
            later([this, room] { m_signals.roomReady(room); });
        return;
    }
    // The real address comes from the item's jid, made bare; it stays empty in a room that hides
    // it.
    const QString realJid = bareOf(attr(x ? xmpp_stanza_get_child_by_name(x, "item") : nullptr, "jid"));
    xmpp_stanza_t* hello = xmpp_stanza_get_child_by_name_and_ns(stanza, "hello", kGameNamespace);
    // A name is taken only from an entering presence; on leaving it is always empty.
    const QString shownName = present ? attr(hello, "name") : QString();
    later([this, room, nick, realJid, present, shownName] {
        m_signals.occupantChanged(room, nick, realJid, present, shownName);
    });
}

// Error messages are dropped. A groupchat message is a room payload; another message carrying a
// payload is a direct payload; anything else may be a direct invitation.
void StropheLink::handleMessage(xmpp_stanza_t* stanza)
{
    const QString from = attr(stanza, "from");
    const QString type = attr(stanza, "type");
    if (type == QLatin1String("error"))
        return;
    if (type == QLatin1String("groupchat")) {
        const QString room = bareOf(from);
        const QString nick = resourceOf(from);
        auto it = m_rooms.find(room);
        // Our own messages come back from the room; what came before we entered is history.
        if (it == m_rooms.end() || nick.isEmpty() || nick == it->nick
            || xmpp_stanza_get_child_by_name_and_ns(stanza, "delay", kDelay))
            return;
        // The first child in the game's namespace is the payload; it is serialized back to text
        // and copied before libstrophe's buffer is freed.
        xmpp_stanza_t* payload = xmpp_stanza_get_child_by_ns(stanza, kGameNamespace);
        if (!payload)
            return;
        char* text = nullptr;
        size_t length = 0;
        if (xmpp_stanza_to_text(payload, &text, &length) != XMPP_EOK)
            return;
        const QByteArray bytes(text, qsizetype(length));
        xmpp_free(m_ctx, text);
        later([this, room, nick, bytes] { m_signals.roomPayload(room, nick, bytes); });
        return;
    }
    // Sent to us alone (a seat asked for by link, its answer); a room's
    // private messages are no such thing.
    if (xmpp_stanza_t* payload = xmpp_stanza_get_child_by_ns(stanza, kGameNamespace)) {
        // Dropped when the sender is unknown, is a room we are in (a room's private message), or
        // the message was delayed (stored while we were away).
        if (from.isEmpty() || m_rooms.contains(bareOf(from))
            || xmpp_stanza_get_child_by_name_and_ns(stanza, "delay", kDelay))
            return;
        char* text = nullptr;
        size_t length = 0;
        if (xmpp_stanza_to_text(payload, &text, &length) != XMPP_EOK)
            return;
        const QByteArray bytes(text, qsizetype(length));
        xmpp_free(m_ctx, text);
        later([this, from, bytes] { m_signals.directPayload(from, bytes); });
        return;
    }
    // An invitation from inside a room we are in is ignored, as is one that names no room or no
    // sender.
    xmpp_stanza_t* x = xmpp_stanza_get_child_by_name_and_ns(stanza, "x", kConference);
    if (!x || m_rooms.contains(bareOf(from)))
        return;
    const QString room = attr(x, "jid");
    const QString reason = attr(x, "reason");
    const QString sender = bareOf(from);
    if (room.isEmpty() || sender.isEmpty())
        return;
    later([this, sender, room, reason] { m_signals.invited(sender, room, reason); });
}

// Asks the account's domain for its items, then asks each item for its info in parallel. The first
// info that `take` accepts wins; `none` runs once when every answer came without a match, or when
// there were no items at all. Example: three items, the first info fails, the second is taken, and
// the third's later answer returns early.
void StropheLink::discoverItems(std::function<bool(const QString& jid, xmpp_stanza_t* query)> take,
                                std::function<void()> none)
{
    struct Search {
        int waiting = 0;
        bool found = false;
    };
    auto search = std::make_shared<Search>();
    const QString domain = domainOf(m_account.jid);
    sendIq(QStringLiteral("get"), domain, QStringLiteral("<query xmlns=\"http://jabber.org/protocol/disco#items\"/>"),
           [this, search, take, none](xmpp_stanza_t* reply, bool ok) {
               xmpp_stanza_t* query = ok ? xmpp_stanza_get_child_by_name(reply, "query") : nullptr;
               for (xmpp_stanza_t* item = query ? xmpp_stanza_get_children(query) : nullptr; item;
                    item = xmpp_stanza_get_next(item)) {
                   const QString jid = attr(item, "jid");
                   if (!xmpp_stanza_is_tag(item) || jid.isEmpty())
                       continue;
                   ++search->waiting;
                   sendIq(QStringLiteral("get"), jid,
                          QStringLiteral("<query xmlns=\"http://jabber.org/protocol/disco#info\"/>"),
                          [search, jid, take, none](xmpp_stanza_t* info, bool infoOk) {
                              --search->waiting;
                              xmpp_stanza_t* q = infoOk ? xmpp_stanza_get_child_by_name(info, "query") : nullptr;
                              if (search->found)
                                  return;
                              if (q && take(jid, q))
                                  search->found = true;
                              else if (search->waiting == 0) {
                                  search->found = true;
                                  none();
                              }
                          });
               }
               // No item was asked about (no items, or the items query failed), so the search ends
               // with nothing found.
               if (search->waiting == 0) {
                   search->found = true;
                   none();
               }
           });
}

// A service counts when it has a conference identity and the MUC feature; the first such service
// is announced.
void StropheLink::discoverRoomService()
{
    discoverItems(
        [this](const QString& jid, xmpp_stanza_t* q) {
            bool conference = false;
            bool muc = false;
            for (xmpp_stanza_t* c = xmpp_stanza_get_children(q); c; c = xmpp_stanza_get_next(c)) {
                if (!xmpp_stanza_is_tag(c))
                    continue;
                if (qstrcmp(xmpp_stanza_get_name(c), "identity") == 0
                    && attr(c, "category") == QLatin1String("conference"))
                    conference = true;
                if (qstrcmp(xmpp_stanza_get_name(c), "feature") == 0 && attr(c, "var") == QLatin1String(kMuc))
                    muc = true;
            }
            if (conference && muc)
                later([this, jid] { m_signals.roomServiceFound(jid); });
            return conference && muc;
        },
        [this] { later([this] { m_signals.roomServiceFound(QString()); }); });
}

// A service counts when it has a store/file identity and the upload feature; its size limit is
// read from its info's form.
void StropheLink::discoverUploadService()
{
    discoverItems(
        [this](const QString& jid, xmpp_stanza_t* q) {
            bool store = false;
            bool upload = false;
            for (xmpp_stanza_t* c = xmpp_stanza_get_children(q); c; c = xmpp_stanza_get_next(c)) {
                if (!xmpp_stanza_is_tag(c))
                    continue;
                if (qstrcmp(xmpp_stanza_get_name(c), "identity") == 0 && attr(c, "category") == QLatin1String("store")
                    && attr(c, "type") == QLatin1String("file"))
                    store = true;
                if (qstrcmp(xmpp_stanza_get_name(c), "feature") == 0 && attr(c, "var") == QLatin1String(kUpload))
                    upload = true;
            }
            if (!store || !upload)
                return false;
            const qint64 limit = maxFileSize(m_ctx, q);
            later([this, jid, limit] { m_signals.uploadServiceFound(jid, limit); });
            return true;
        },
        [this] { later([this] { m_signals.uploadServiceFound(QString(), 0); }); });
}

// Made on first use, as a child of this link; no proxy is used for any transfer.
QNetworkAccessManager& StropheLink::http()
{
    if (!m_http) {
        m_http = new QNetworkAccessManager(this);
        // No proxy of the desktop's: the file goes to the server we log in to.
        m_http->setProxy(QNetworkProxy::NoProxy);
    }
    return *m_http;
}

// Asks the service for a slot giving the file's name and size. A reply needs both a put and a get
// address; otherwise the reason is "no slot" or the error condition. Both addresses must pass
// httpAllowed, and of the put's headers only Authorization, Cookie and Expires are kept, with
// newlines removed.
void StropheLink::upload(const QString& service, const QString& fileName, const QByteArray& bytes)
{
    const QString request = QStringLiteral("<request xmlns=\"%1\" filename=\"%2\" size=\"%3\" "
                                           "content-type=\"application/zip\"/>")
                                .arg(QLatin1String(kUpload), esc(fileName))
                                .arg(bytes.size());
    sendIq(QStringLiteral("get"), service, request, [this, bytes](xmpp_stanza_t* reply, bool ok) {
        xmpp_stanza_t* slot = ok ? xmpp_stanza_get_child_by_name_and_ns(reply, "slot", kUpload) : nullptr;
        xmpp_stanza_t* putTo = slot ? xmpp_stanza_get_child_by_name(slot, "put") : nullptr;
        xmpp_stanza_t* getFrom = slot ? xmpp_stanza_get_child_by_name(slot, "get") : nullptr;
        const QString putUrl = attr(putTo, "url");
        const QString getUrl = attr(getFrom, "url");
        if (!ok || putUrl.isEmpty() || getUrl.isEmpty()) {
            const QString condition = ok ? QStringLiteral("no slot") : errorCondition(reply);
            later([this, condition] {
                m_signals.uploaded(QString(), tr("The server would not store the file (%1).").arg(condition));
            });
            return;
        }
        if (!httpAllowed(QUrl(putUrl)) || !httpAllowed(QUrl(getUrl))) {
            later([this] { m_signals.uploaded(QString(), tr("The server's file address is not encrypted.")); });
            return;
        }
        // Only the headers the service may ask for go along.
        QList<QPair<QByteArray, QByteArray>> headers;
        for (xmpp_stanza_t* h = xmpp_stanza_get_children(putTo); h; h = xmpp_stanza_get_next(h)) {
            const QString name = xmpp_stanza_is_tag(h) && qstrcmp(xmpp_stanza_get_name(h), "header") == 0
                ? attr(h, "name")
                : QString();
            if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Cookie"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Expires"), Qt::CaseInsensitive) == 0)
                headers.append({name.toLatin1(), textOf(m_ctx, h).remove(QLatin1Char('\n')).toUtf8()});
        }
        // The PUT starts after the libstrophe round, through the deferred queue.
        later([this, putUrl, headers, bytes, getUrl] { put(putUrl, headers, bytes, getUrl); });
    });
}

// Redirects are not followed and a transfer stalled for kHttpStallMs fails. Any 2xx status counts
// as stored; otherwise the reason names the status or, with no status, the network error.
void StropheLink::put(const QString& putUrl, const QList<QPair<QByteArray, QByteArray>>& headers,
                      const QByteArray& bytes, const QString& getUrl)
{
    QNetworkRequest request{QUrl(putUrl)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kHttpStallMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/zip"));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = http().put(request, bytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, getUrl] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString why = status >= 200 && status < 300
            ? QString()
            : tr("The server did not take the file (%1).")
                  .arg(status > 0 ? QString::number(status) : reply->errorString());
        // Told after this slot: the news may end the link.
        QMetaObject::invokeMethod(
            this, [this, getUrl, why] { m_signals.uploaded(why.isEmpty() ? getUrl : QString(), why); },
            Qt::QueuedConnection);
    });
}

// An address httpAllowed rejects is reported as Failed through the event loop, never from within
// this call.
void StropheLink::download(const QString& url, qint64 maxBytes)
{
    const QUrl address(url);
    if (!httpAllowed(address)) {
        QMetaObject::invokeMethod(
            this, [this, url] { m_signals.downloaded(url, {}, XmppLink::Download::Failed); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kHttpStallMs);
    QNetworkReply* reply = http().get(request);
    struct Body {
        QByteArray bytes;
        bool tooLarge = false;
    };
    auto body = std::make_shared<Body>();
    // Reads at most maxBytes + 1 bytes in all. Example with maxBytes 100: 60 bytes arrive and
    // read(101) takes 60; then 50 more, read(41) takes 41, making 101 > 100, so the body is marked
    // too large, cleared and the transfer aborted.
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, maxBytes] {
        if (body->tooLarge)
            return;
        body->bytes += reply->read(maxBytes + 1 - body->bytes.size());
        // More than was announced is not taken: the rest is never read.
        if (body->bytes.size() > maxBytes || reply->bytesAvailable() > 0) {
            body->tooLarge = true;
            body->bytes.clear();
            reply->abort();
        }
    });
    // Takes what is left, then classifies in order: too large, a 3xx status as Redirected, any
    // network error or a status other than 200 as Failed; bytes go along only with Done.
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, url, maxBytes] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!body->tooLarge)
            body->bytes += reply->read(maxBytes + 1 - body->bytes.size());
        XmppLink::Download result = XmppLink::Download::Done;
        if (body->tooLarge || body->bytes.size() > maxBytes)
            result = XmppLink::Download::TooLarge;
        else if (status >= 300 && status < 400)
            result = XmppLink::Download::Redirected;
        else if (reply->error() != QNetworkReply::NoError || status != 200)
            result = XmppLink::Download::Failed;
        const QByteArray bytes = result == XmppLink::Download::Done ? body->bytes : QByteArray();
        QMetaObject::invokeMethod(
            this, [this, url, bytes, result] { m_signals.downloaded(url, bytes, result); }, Qt::QueuedConnection);
    });
}

// Both keep the room with its nick and name, replacing any earlier entry for it, then enter it;
// whether the room is configured depends on the server's 201 status, not on which of the two was
// called.
void StropheLink::createRoom(const QString& room, const QString& nick, const QString& shownName)
{
    m_rooms.insert(room, Room{nick, shownName, true, false});
    enterRoom(room);
}

void StropheLink::joinRoom(const QString& room, const QString& nick, const QString& shownName)
{
    m_rooms.insert(room, Room{nick, shownName, false, false});
    enterRoom(room);
}

// Marks the room as being entered, so an error presence ends the wish to be there instead of being
// ignored.
void StropheLink::enterRoom(const QString& room)
{
    Room& r = m_rooms[room];
    r.entering = true;
    // No history: what was said before we came is no message to us.
    // The player's own name travels with every entry, so a home that comes back says it again.
    const QString hello = r.shownName.isEmpty() ? QString()
                                                : QStringLiteral("<hello xmlns=\"%1\" name=\"%2\"/>")
                                                      .arg(QLatin1String(kGameNamespace), esc(r.shownName));
    // The presence is addressed to room/nick and carries the MUC element asking for no history,
    // plus the hello when a name is set.
    send(QStringLiteral("<presence to=\"%1/%2\"><x xmlns=\"%3\"><history maxstanzas=\"0\"/></x>%4</presence>")
             .arg(esc(room), esc(r.nick), QLatin1String(kMuc), hello));
}

// Unknown rooms are ignored; the entry is erased at once, so later presences and messages from the
// room are dropped.
void StropheLink::leaveRoom(const QString& room)
{
    const auto it = m_rooms.find(room);
    if (it == m_rooms.end())
        return;
    send(QStringLiteral("<presence type=\"unavailable\" to=\"%1/%2\"/>").arg(esc(room), esc(it->nick)));
    m_rooms.erase(it);
}

// Submits the owner form: members-only, not listed, not persistent, real addresses visible to
// anyone, no invitations or subject changes by occupants, no history. A result raises roomReady,
// an error roomError.
void StropheLink::configureRoom(const QString& room)
{
    auto field = [](const char* var, const char* value) {
        return QStringLiteral("<field var=\"%1\"><value>%2</value></field>")
            .arg(QLatin1String(var), QLatin1String(value));
    };
    const QString form = QStringLiteral("<query xmlns=\"http://jabber.org/protocol/muc#owner\">"
                                        "<x xmlns=\"jabber:x:data\" type=\"submit\">")
        + field("FORM_TYPE", "http://jabber.org/protocol/muc#roomconfig") + field("muc#roomconfig_roomname", "Quendo")
        + field("muc#roomconfig_membersonly", "1") + field("muc#roomconfig_publicroom", "0")
        + field("muc#roomconfig_persistentroom", "0") + field("muc#roomconfig_whois", "anyone")
        + field("muc#roomconfig_allowinvites", "0") + field("muc#roomconfig_changesubject", "0")
        + field("muc#roomconfig_historylength", "0") + QStringLiteral("</x></query>");
    sendIq(QStringLiteral("set"), room, form, [this, room](xmpp_stanza_t* reply, bool ok) {
        const QString condition = ok ? QString() : errorCondition(reply);
        later([this, room, condition] {
            if (condition.isEmpty())
                m_signals.roomReady(room);
            else
                m_signals.roomError(room, condition);
        });
    });
}

// Sets the bare address's affiliation to member through the room's admin query; the answer becomes
// memberAdded or roomError.
void StropheLink::addMember(const QString& room, const QString& bareJid)
{
    sendIq(QStringLiteral("set"), room,
           QStringLiteral("<query xmlns=\"http://jabber.org/protocol/muc#admin\">"
                          "<item affiliation=\"member\" jid=\"%1\"/></query>")
               .arg(esc(bareJid)),
           [this, room, bareJid](xmpp_stanza_t* reply, bool ok) {
               const QString condition = ok ? QString() : errorCondition(reply);
               later([this, room, bareJid, condition] {
                   if (condition.isEmpty())
                       m_signals.memberAdded(room, bareJid);
                   else
                       m_signals.roomError(room, condition);
               });
           });
}

// A direct invitation sent as a plain message; it needs no room membership of the invitee.
void StropheLink::invite(const QString& to, const QString& room, const QString& reason)
{
    send(QStringLiteral("<message to=\"%1\"><x xmlns=\"%2\" jid=\"%3\" reason=\"%4\"/></message>")
             .arg(esc(to), QLatin1String(kConference), esc(room), esc(reason)));
}

// The payload is parsed only to check that it is one well-formed element, then sent as its own
// text. False also when the room is not joined; a message dropped by send for lack of a connection
// still returns true.
bool StropheLink::sendToRoom(const QString& room, const QByteArray& payload)
{
    xmpp_stanza_t* element = xmpp_stanza_new_from_string(m_ctx, payload.constData());
    if (!element)
        return false;
    xmpp_stanza_release(element);
    if (!m_rooms.value(room).joined)
        return false;
    send(QStringLiteral("<message type=\"groupchat\" to=\"%1\">").arg(esc(room)) + QString::fromUtf8(payload)
         + QStringLiteral("</message>"));
    return true;
}

// Needs an Online link and an address; the payload is checked as in sendToRoom.
bool StropheLink::sendDirect(const QString& to, const QByteArray& payload)
{
    xmpp_stanza_t* element = xmpp_stanza_new_from_string(m_ctx, payload.constData());
    if (!element)
        return false;
    xmpp_stanza_release(element);
    if (m_state != State::Online || to.isEmpty())
        return false;
    send(QStringLiteral("<message type=\"chat\" to=\"%1\">").arg(esc(to)) + QString::fromUtf8(payload)
         + QStringLiteral("</message>"));
    return true;
}

// Opens a raw connection to the domain with no login, so the stream can be secured and the
// registration asked for by hand. The outcome starts as Failed and the deadline starts with the
// attempt.
void StropheLink::registerAccount(const XmppAccount& account)
{
    m_reconnect.stop();
    releaseConnection();
    if (m_smState) {
        xmpp_free_sm_state(static_cast<xmpp_sm_state_t*>(m_smState));
        m_smState = nullptr;
    }
    m_rooms.clear();
    m_account = account;
    m_leaving = false;
    // While registering, this flag means a stream was opened, which registrationEvent uses to tell
    // an unreachable server from a failure.
    m_wasOnline = false; // here: the stream was opened
    m_registering = true;
    m_startedTls = false;
    m_registration = Registration::Failed;
    m_conn = xmpp_conn_new(m_ctx);
    ++m_connectionGeneration;
    linkOfConnection().insert(m_conn, this);
    const QString domain = domainOf(account.jid);
    const QString server = account.host.isEmpty() ? domain : account.host;
    m_tlsRequired = !isLoopbackHost(server);
    m_secured = false;
    m_untrusted = false;
    xmpp_conn_set_certfail_handler(m_conn, &StropheCallbacks::certificateRefused);
    // Without an account the stream is opened to the domain alone.
    xmpp_conn_set_jid(m_conn, domain.toUtf8().constData());
    xmpp_conn_set_sockopt_callback(m_conn, &StropheCallbacks::socket);
    xmpp_handler_add(m_conn, &StropheCallbacks::stanza, nullptr, nullptr, nullptr, this);
    setState(State::Connecting);
    m_registrationDeadline.start(kRegistrationMs);
    const QByteArray host = account.host.toUtf8();
    const int generation = m_connectionGeneration;
    // Even an answer known at once comes from the event loop, never from within this call.
    auto endSoon = [this, generation](Registration outcome, const QString& condition) {
        QTimer::singleShot(0, this, [this, generation, outcome, condition] {
            if (generation == m_connectionGeneration)
                finishRegistration(outcome, condition);
        });
    };
    if (!account.jid.contains(QLatin1Char('@')) || account.jid.startsWith(QLatin1Char('@'))
        || account.password.isEmpty())
        endSoon(Registration::Refused, QStringLiteral("not-acceptable"));
    else if (xmpp_connect_raw(m_conn, host.isEmpty() ? nullptr : host.constData(), account.port,
                              &StropheCallbacks::connection, this)
             != XMPP_EOK)
        endSoon(Registration::Unreachable, QString());
    afterRun();
}

// The raw connection's open opens the default stream; the stream's open only sets the flag. A
// close ends as Failed when a stream was opened, else as Unreachable, with libstrophe's error
// number in the condition.
void StropheLink::registrationEvent(int event, int error)
{
    if (event == XMPP_CONN_RAW_CONNECT) {
        xmpp_conn_open_stream_default(m_conn);
        return;
    }
    if (event == XMPP_CONN_CONNECT) {
        m_wasOnline = true; // the features follow
        return;
    }
    if (m_conn && !xmpp_conn_is_disconnected(m_conn))
        return;
    // No stream ever opened: nobody there speaks XMPP.
    finishRegistration(m_wasOnline ? Registration::Failed : Registration::Unreachable,
                       QStringLiteral("connection-closed (%1)").arg(error));
}

// Features lead to STARTTLS once when offered and not yet secured; after TLS the server sends
// features again in the new stream, which then lead to the registration form. Without TLS where it
// is required the outcome is Unencrypted.
void StropheLink::registrationStanza(xmpp_stanza_t* stanza)
{
    const char* name = xmpp_stanza_get_name(stanza);
    const char* ns = xmpp_stanza_get_ns(stanza);
    const int generation = m_connectionGeneration;
    auto end = [this, generation](Registration outcome, const QString& condition) {
        later([this, generation, outcome, condition] {
            if (generation == m_connectionGeneration)
                finishRegistration(outcome, condition);
        });
    };
    if (qstrcmp(name, "features") == 0 && qstrcmp(ns, kStreams) == 0) {
        const bool secured = xmpp_conn_is_secured(m_conn);
        if (!secured && !m_startedTls && xmpp_stanza_get_child_by_name_and_ns(stanza, "starttls", kTls)) {
            m_startedTls = true;
            send(QStringLiteral("<starttls xmlns=\"%1\"/>").arg(QLatin1String(kTls)));
            return;
        }
        if (m_tlsRequired && !secured) {
            end(Registration::Unencrypted, QString());
            return;
        }
        later([this, generation] {
            if (generation == m_connectionGeneration)
                askRegistrationForm();
        });
        return;
    }
    if (qstrcmp(name, "proceed") == 0 && qstrcmp(ns, kTls) == 0) {
        // The server waits for the handshake: TLS starts here, then a new stream inside it.
        if (xmpp_conn_tls_start(m_conn) == 0) {
            m_secured = true;
            xmpp_conn_open_stream_default(m_conn);
        } else {
            // A failed handshake counts as Untrusted when the certificate was refused, else as
            // Unencrypted.
            end(m_untrusted ? Registration::Untrusted : Registration::Unencrypted, QString());
        }
        return;
    }
    if (qstrcmp(name, "failure") == 0 && qstrcmp(ns, kTls) == 0) {
        end(Registration::Unencrypted, QString());
        return;
    }
    if (qstrcmp(name, "error") == 0 && qstrcmp(ns, kStreams) == 0)
        end(Registration::Failed, QStringLiteral("stream-error"));
}

namespace {

// Maps a stanza error condition to a kind of outcome; e.g. "conflict" gives Taken, "jid-malformed"
// Refused, and any condition not listed gives Failed.
StropheLink::Registration registrationOutcome(const QString& condition)
{
    using R = StropheLink::Registration;
    static const QHash<QString, R> kinds{
        {QStringLiteral("conflict"), R::Taken},
        {QStringLiteral("not-allowed"), R::NotAllowed},
        {QStringLiteral("service-unavailable"), R::NotAllowed},
        {QStringLiteral("feature-not-implemented"), R::NotAllowed},
        {QStringLiteral("forbidden"), R::NotAllowed},
        {QStringLiteral("registration-required"), R::NotAllowed},
        {QStringLiteral("not-authorized"), R::NotAllowed},
        {QStringLiteral("not-acceptable"), R::Refused},
        {QStringLiteral("bad-request"), R::Refused},
        {QStringLiteral("jid-malformed"), R::Refused},
        {QStringLiteral("policy-violation"), R::Refused},
    };
    return kinds.value(condition, R::Failed);
}

} // namespace

// Asks the server for its registration fields; only a form that offers both username and password
// is filled in, sending the address's local part and the password.
void StropheLink::askRegistrationForm()
{
    const int generation = m_connectionGeneration;
    auto end = [this, generation](Registration outcome, const QString& condition) {
        later([this, generation, outcome, condition] {
            if (generation == m_connectionGeneration)
                finishRegistration(outcome, condition);
        });
    };
    sendIq(QStringLiteral("get"), QString(), QStringLiteral("<query xmlns=\"%1\"/>").arg(QLatin1String(kRegister)),
           [this, end](xmpp_stanza_t* reply, bool ok) {
               if (!ok) {
                   const QString condition = errorCondition(reply);
                   end(registrationOutcome(condition), condition);
                   return;
               }
               xmpp_stanza_t* query = xmpp_stanza_get_child_by_name_and_ns(reply, "query", kRegister);
               // A server that asks for more (a form, a picture to read) wants a person at its web page.
               if (!query || !xmpp_stanza_get_child_by_name(query, "username")
                   || !xmpp_stanza_get_child_by_name(query, "password")) {
                   end(Registration::NotAllowed, QStringLiteral("form"));
                   return;
               }
               const QString user = m_account.jid.section(QLatin1Char('@'), 0, 0);
               sendIq(QStringLiteral("set"), QString(),
                      QStringLiteral("<query xmlns=\"%1\"><username>%2</username><password>%3</password></query>")
                          .arg(QLatin1String(kRegister), esc(user), esc(m_account.password)),
                      [end](xmpp_stanza_t* answer, bool done) {
                          if (done) {
                              end(Registration::Created, QString());
                              return;
                          }
                          const QString condition = errorCondition(answer);
                          end(registrationOutcome(condition), condition);
                      });
           });
}

// Only the first end of a registration counts, whether a reply, an error or the deadline. The
// connection is released, the link goes Offline, and the outcome is kept for lastRegistration
// before registered is raised.
void StropheLink::finishRegistration(Registration outcome, const QString& condition)
{
    if (!m_registering)
        return;
    m_registering = false;
    m_registrationDeadline.stop();
    m_registration = outcome;
    releaseConnection();
    setState(State::Offline);
    QString why;
    switch (outcome) {
    case Registration::Created: why = tr("The account was created."); break;
    case Registration::Taken: why = tr("This address is taken already."); break;
    case Registration::NotAllowed: why = tr("This server does not let a program create accounts."); break;
    case Registration::Refused: why = tr("The server refused this name or password."); break;
    case Registration::Unreachable: why = tr("The server could not be reached."); break;
    case Registration::Unencrypted:
        why = tr("The server offers no encrypted connection, and the password is never sent without one.");
        break;
    case Registration::Untrusted:
        why = tr("The server's certificate could not be checked, and the password was not sent.");
        break;
    case Registration::Failed: why = tr("The account could not be created (%1).").arg(condition); break;
    }
    m_signals.registered(outcome == Registration::Created, why);
}

// Our bare address is taken when asking; a reply from another bare address is ignored. Items being
// removed are skipped and duplicates differing only in case are kept once; a failed query gives an
// empty list.
void StropheLink::requestRoster()
{
    const QString own = bareOf(m_boundJid);
    sendIq(QStringLiteral("get"), QString(), QStringLiteral("<query xmlns=\"%1\"/>").arg(QLatin1String(kRoster)),
           [this, own](xmpp_stanza_t* reply, bool ok) {
               // Only our own account (or the server for it) tells us our contacts.
               const QString from = attr(reply, "from");
               if (!from.isEmpty() && bareOf(from).compare(own, Qt::CaseInsensitive) != 0)
                   return;
               QStringList contacts;
               xmpp_stanza_t* query = ok ? xmpp_stanza_get_child_by_name_and_ns(reply, "query", kRoster) : nullptr;
               for (xmpp_stanza_t* item = query ? xmpp_stanza_get_children(query) : nullptr; item;
                    item = xmpp_stanza_get_next(item)) {
                   if (!xmpp_stanza_is_tag(item) || qstrcmp(xmpp_stanza_get_name(item), "item") != 0
                       || attr(item, "subscription") == QLatin1String("remove"))
                       continue;
                   const QString jid = bareOf(attr(item, "jid"));
                   if (!jid.isEmpty() && !contacts.contains(jid, Qt::CaseInsensitive))
                       contacts << jid;
               }
               later([this, contacts] { m_signals.roster(contacts); });
           });
}

// Adds or renames the contact on the server's roster; the answer is ignored.
void StropheLink::addContact(const QString& bareJid, const QString& name)
{
    sendIq(QStringLiteral("set"), QString(),
           QStringLiteral("<query xmlns=\"%1\"><item jid=\"%2\" name=\"%3\"/></query>")
               .arg(QLatin1String(kRoster), esc(bareJid), esc(name)),
           [](xmpp_stanza_t*, bool) {});
}

// Translated in XmppLink's context, so these messages share their translations with that class.
QString StropheLink::tr(const char* text) { return QCoreApplication::translate("quendo::remote::XmppLink", text); }

} // namespace quendo::remote
