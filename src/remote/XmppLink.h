// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one XMPP connection: libstrophe driven from Qt's event loop
// (its socket watched by QSocketNotifier, its waits by QTimer, nothing
// polled), with the few things a game in a room needs: log in, find the room
// service, make and configure a room, members, direct invitations, presence
// in the room and room messages that carry our payload. The work is done by
// an engine from the network module (remote/NetworkModule.h), loaded when
// the first link is made; without the module a link stays offline and says why.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "remote/GameNamespace.h"

namespace quendo::remote {

class XmppEngine;

struct XmppAccount {
    QString jid; // user@server
    QString password;
    QString host; // empty: the address's domain, looked up as usual
    quint16 port = 0; // 0: the usual port
};

// "host:port" or "host" (port 5222); false for anything else.
bool parseServer(const QString& text, QString* host, quint16* port);
// The account of an address and password on the server of `server`
// ("host[:port]"; empty or unreadable: the address's domain, looked up).
XmppAccount accountOf(const QString& jid, const QString& password, const QString& server);
// True for the names and addresses of this machine's loopback.
bool isLoopbackHost(const QString& host);

class XmppLink : public QObject {
    Q_OBJECT
public:
    enum class State { Offline, Connecting, Online, Waiting };
    Q_ENUM(State)

    explicit XmppLink(QObject* parent = nullptr);
    ~XmppLink() override;

    // TLS is required unless the server is on this machine's loopback.
    void connectTo(const XmppAccount& account);
    // Ends the session; no reconnect follows.
    void disconnectFrom();
    // Ends the session before returning (at most ms), for a process that ends
    // next: a connection simply dropped would be kept by the server for a
    // resumption, and the others would see us stay in the room.
    void closeNow(int ms = 300);
    State state() const;
    // The full address the server bound for this session (empty while offline).
    QString boundJid() const;
    // Whether any timer of ours runs: only while logging in, leaving or
    // waiting to reconnect, never while a session stands idle.
    bool housekeeping() const;

    // Asks the server's items for a multi-user chat service: roomServiceFound.
    void discoverRoomService();
    // Enters the room as nick and, when it is new, configures it members-only,
    // not public, real addresses visible: roomReady once others may enter.
    // shownName: the player's name this home announces in its entry (a
    // `hello` of the game's namespace), empty for none.
    void createRoom(const QString& room, const QString& nick, const QString& shownName = {});
    void joinRoom(const QString& room, const QString& nick, const QString& shownName = {});
    void leaveRoom(const QString& room);
    // Makes a bare address a member of a members-only room we own: memberAdded.
    void addMember(const QString& room, const QString& bareJid);
    // A direct invitation (jabber:x:conference) to a bare address.
    void invite(const QString& to, const QString& room, const QString& reason);
    // A groupchat message whose only content is payload, one XML element.
    // False when payload is no single well-formed element.
    bool sendToRoom(const QString& room, const QByteArray& payload);
    // A chat message to one address (full or bare) whose only content is
    // payload, one XML element; false as for sendToRoom.
    bool sendDirect(const QString& to, const QByteArray& payload);

    // Creates the account on its server by in-band registration (XEP-0077):
    // a connection of its own, without logging in, TLS required as for
    // logging in; registered once it is done. Ends any other connection of
    // this link, so a link of its own is best.
    void registerAccount(const XmppAccount& account);
    // How the last registration ended (registered's why, in kinds).
    enum class Registration { Created, Taken, NotAllowed, Refused, Unreachable, Unencrypted, Untrusted, Failed };
    Q_ENUM(Registration)
    Registration lastRegistration() const;

    // Asks the server for this account's contacts: roster.
    void requestRoster();
    // Adds a bare address to the account's contacts (no subscription is asked).
    void addContact(const QString& bareJid, const QString& name);

    // Asks the server's items for an HTTP upload service (XEP-0363): uploadServiceFound.
    void discoverUploadService();
    // Puts a file on that service (a slot asked for, then an HTTP PUT of the
    // bytes with the slot's headers): uploaded.
    void upload(const QString& service, const QString& fileName, const QByteArray& bytes);
    // Fetches an address by HTTP GET, following no redirect and taking at
    // most maxBytes; plain http only on loopback: downloaded.
    void download(const QString& url, qint64 maxBytes);
    enum class Download { Done, Failed, Redirected, TooLarge };
    Q_ENUM(Download)

signals:
    void stateChanged(quendo::remote::XmppLink::State state);
    // Logging in failed or the connection ended for good; why is for people.
    void failed(const QString& why);
    void roomServiceFound(const QString& service); // empty: none
    void roomReady(const QString& room);
    void roomError(const QString& room, const QString& condition);
    void memberAdded(const QString& room, const QString& bareJid);
    // Someone entered (present) or left the room; realJid is bare, empty when
    // hidden; shownName is the name its entry announced, unchecked, or empty.
    void occupantChanged(const QString& room, const QString& nick, const QString& realJid, bool present,
                         const QString& shownName);
    void invited(const QString& fromBareJid, const QString& room, const QString& reason);
    // Our payload element from another occupant, as the text of that element.
    void roomPayload(const QString& room, const QString& nick, const QByteArray& payload);
    // Our payload element in a message sent to us directly, not through a
    // room; fromJid is the sender's full address as the server gave it.
    void directPayload(const QString& fromJid, const QByteArray& payload);
    // The account was made (ok) or not, and why for people (English; see lastRegistration).
    void registered(bool ok, const QString& why);
    // The account's contacts, bare addresses; empty also when the server did not answer.
    void roster(const QStringList& bareJids);
    // The upload service's address and the largest file it takes (0: it
    // names no limit); an empty service: the server offers none.
    void uploadServiceFound(const QString& service, qint64 maxBytes);
    // The address a file was put at, or empty with why (English, for people).
    void uploaded(const QString& getUrl, const QString& why);
    // A download's bytes (Done) or why there are none.
    void downloaded(const QString& url, const QByteArray& bytes, quendo::remote::XmppLink::Download result);

private:
    class Events;
    std::unique_ptr<Events> m_events; // outlives the engine
    std::unique_ptr<XmppEngine> m_engine; // nullptr without the network module
};

} // namespace quendo::remote
