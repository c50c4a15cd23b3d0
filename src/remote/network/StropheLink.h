// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The XMPP engine of the network module: libstrophe driven from Qt's event
// loop for one XmppLink, whose signals it raises through XmppEvents.

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "remote/NetworkModule.h"

class QNetworkAccessManager;
class QSocketNotifier;
struct _xmpp_ctx_t;
struct _xmpp_conn_t;
struct _xmpp_stanza_t;

namespace quendo::remote {

// A QObject only as the receiver of its own timers and notifiers: no
// signals of its own, no metaobject of its own.
class StropheLink : public QObject, public XmppEngine {
public:
    using State = XmppLink::State;
    using Registration = XmppLink::Registration;

    explicit StropheLink(XmppEvents& events);
    ~StropheLink() override;

    void connectTo(const XmppAccount& account) override;
    void disconnectFrom() override;
    void closeNow(int ms) override;
    State state() const override { return m_state; }
    QString boundJid() const override { return m_boundJid; }
    bool housekeeping() const override
    {
        return m_housekeeping.isActive() || m_reconnect.isActive() || m_registrationDeadline.isActive();
    }
    void discoverRoomService() override;
    void createRoom(const QString& room, const QString& nick, const QString& shownName) override;
    void joinRoom(const QString& room, const QString& nick, const QString& shownName) override;
    void leaveRoom(const QString& room) override;
    void addMember(const QString& room, const QString& bareJid) override;
    void invite(const QString& to, const QString& room, const QString& reason) override;
    bool sendToRoom(const QString& room, const QByteArray& payload) override;
    bool sendDirect(const QString& to, const QByteArray& payload) override;
    void registerAccount(const XmppAccount& account) override;
    Registration lastRegistration() const override { return m_registration; }
    void requestRoster() override;
    void addContact(const QString& bareJid, const QString& name) override;
    void discoverUploadService() override;
    void upload(const QString& service, const QString& fileName, const QByteArray& bytes) override;
    void download(const QString& url, qint64 maxBytes) override;

private:
    // The link's own words, under the link's name for a translation.
    static QString tr(const char* text);

    struct Room {
        QString nick;
        QString shownName;
        bool creating = false;
        bool joined = false;
        bool entering = false; // our presence went out, the room's answer has not come
    };
    using IqReply = std::function<void(_xmpp_stanza_t* reply, bool ok)>;

    friend struct StropheCallbacks;

    void startConnection();
    void pump();
    void afterRun();
    void watchSocket();
    void setState(State state);
    void later(std::function<void()> event);
    void send(const QString& xml);
    void sendIq(const QString& type, const QString& to, const QString& inner, IqReply reply);
    void handleIq(_xmpp_stanza_t* stanza);
    void handlePresence(_xmpp_stanza_t* stanza);
    void handleMessage(_xmpp_stanza_t* stanza);
    void configureRoom(const QString& room);
    void enterRoom(const QString& room);
    void connectionEvent(int event, int error);
    void registrationEvent(int event, int error);
    void registrationStanza(_xmpp_stanza_t* stanza);
    void askRegistrationForm();
    void finishRegistration(Registration outcome, const QString& condition = QString());
    void releaseConnection();
    // Asks every item of our domain for its info: take(jid, query) for each
    // answer until one is taken; none() when every answer was refused.
    void discoverItems(std::function<bool(const QString& jid, _xmpp_stanza_t* query)> take,
                       std::function<void()> none);
    void put(const QString& putUrl, const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& bytes,
             const QString& getUrl);
    QNetworkAccessManager& http();

    _xmpp_ctx_t* m_ctx = nullptr;
    _xmpp_conn_t* m_conn = nullptr;
    void* m_smState = nullptr; // what a resumed session needs, between connections
    XmppAccount m_account;
    State m_state = State::Offline;
    QString m_boundJid;
    bool m_wasOnline = false;
    bool m_tlsRequired = true;
    bool m_secured = false; // TLS was reached on the current connection
    bool m_untrusted = false; // the current connection's TLS failed on the server's certificate
    bool m_leaving = false;
    int m_reconnectWait = 0; // ms
    int m_connectionGeneration = 0;
    bool m_releasing = false;
    int m_fd = -1;
    int m_socketGeneration = 0;
    int m_watchedGeneration = -1;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    QTimer m_housekeeping;
    QTimer m_reconnect;
    bool m_pumping = false;
    std::vector<std::function<void()>> m_events;
    QHash<QString, IqReply> m_iqs;
    QHash<QString, Room> m_rooms;
    quint64 m_nextId = 0;
    bool m_registering = false;
    bool m_startedTls = false; // registration: STARTTLS asked on this connection
    Registration m_registration = Registration::Failed;
    QTimer m_registrationDeadline;
    QNetworkAccessManager* m_http = nullptr; // made for the first transfer, a child of ours
    XmppEvents& m_signals;
};

} // namespace quendo::remote
