// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The network's module, "quendo_network": the XMPP connection (libstrophe and
// OpenSSL) and the secret store (QtKeychain), loaded the first time an
// XmppLink or a PasswordStore is made, so that a game at one desktop never
// loads them. XmppLink and PasswordStore stay the classes everyone uses; the
// module makes the engines behind them. Only plain interfaces cross: the
// module's own copy of a metaobject would not be the program's.

#include "remote/PasswordStore.h"
#include "remote/XmppLink.h"

#include <QString>
#include <QStringList>

namespace quendo::remote {

// What an XMPP engine tells its link; each is the link's signal of the same name.
class XmppEvents {
public:
    virtual void stateChanged(XmppLink::State state) = 0;
    virtual void failed(const QString& why) = 0;
    virtual void roomServiceFound(const QString& service) = 0;
    virtual void roomReady(const QString& room) = 0;
    virtual void roomError(const QString& room, const QString& condition) = 0;
    virtual void memberAdded(const QString& room, const QString& bareJid) = 0;
    virtual void occupantChanged(const QString& room, const QString& nick, const QString& realJid, bool present,
                                 const QString& shownName) = 0;
    virtual void invited(const QString& fromBareJid, const QString& room, const QString& reason) = 0;
    virtual void roomPayload(const QString& room, const QString& nick, const QByteArray& payload) = 0;
    virtual void directPayload(const QString& fromJid, const QByteArray& payload) = 0;
    virtual void registered(bool ok, const QString& why) = 0;
    virtual void roster(const QStringList& bareJids) = 0;
    virtual void uploadServiceFound(const QString& service, qint64 maxBytes) = 0;
    virtual void uploaded(const QString& getUrl, const QString& why) = 0;
    virtual void downloaded(const QString& url, const QByteArray& bytes, XmppLink::Download result) = 0;

protected:
    ~XmppEvents() = default;
};

// The connection behind an XmppLink; each call is the link's of the same name.
// Its events may delete the link, and with it the engine.
class XmppEngine {
public:
    virtual ~XmppEngine() = default;
    virtual void connectTo(const XmppAccount& account) = 0;
    virtual void disconnectFrom() = 0;
    virtual void closeNow(int ms) = 0;
    virtual XmppLink::State state() const = 0;
    virtual QString boundJid() const = 0;
    virtual bool housekeeping() const = 0;
    virtual void discoverRoomService() = 0;
    virtual void createRoom(const QString& room, const QString& nick, const QString& shownName) = 0;
    virtual void joinRoom(const QString& room, const QString& nick, const QString& shownName) = 0;
    virtual void leaveRoom(const QString& room) = 0;
    virtual void addMember(const QString& room, const QString& bareJid) = 0;
    virtual void invite(const QString& to, const QString& room, const QString& reason) = 0;
    virtual bool sendToRoom(const QString& room, const QByteArray& payload) = 0;
    virtual bool sendDirect(const QString& to, const QByteArray& payload) = 0;
    virtual void registerAccount(const XmppAccount& account) = 0;
    virtual XmppLink::Registration lastRegistration() const = 0;
    virtual void requestRoster() = 0;
    virtual void addContact(const QString& bareJid, const QString& name) = 0;
    virtual void discoverUploadService() = 0;
    virtual void upload(const QString& service, const QString& fileName, const QByteArray& bytes) = 0;
    virtual void download(const QString& url, qint64 maxBytes) = 0;
};

// What the secret store answers; each is the PasswordStore's signal of the same name.
class SecretEvents {
public:
    virtual void readDone(const QString& account, PasswordStore::Outcome outcome, const QString& password) = 0;
    virtual void writeDone(const QString& account, PasswordStore::Outcome outcome) = 0;
    virtual void forgetDone(const QString& account, PasswordStore::Outcome outcome) = 0;

protected:
    ~SecretEvents() = default;
};

// The secret store behind a PasswordStore; its answers come later, never during a call.
class SecretEngine {
public:
    virtual ~SecretEngine() = default;
    virtual void read(const QString& account) = 0;
    virtual void write(const QString& account, const QString& password) = 0;
    virtual void forget(const QString& account) = 0;
};

// The module's entries; the caller owns what they make, the events outlive it.
using MakeXmppEngine = XmppEngine* (*)(XmppEvents* events);
using MakeSecretEngine = SecretEngine* (*)(SecretEvents* events);
inline constexpr char kMakeXmppEngine[] = "quendo_make_xmpp_engine";
inline constexpr char kMakeSecretEngine[] = "quendo_make_secret_engine";
// The QR code of a text (remote/QrCode.h): its width in modules, the modules
// written row by row (1 dark); 0 when none can be made, minus the width when
// capacity is too small.
using EncodeQr = int (*)(const char* utf8, unsigned char* modules, int capacity);
inline constexpr char kEncodeQr[] = "quendo_encode_qr";

struct NetworkModule {
    MakeXmppEngine makeXmpp = nullptr; // both or neither
    MakeSecretEngine makeSecrets = nullptr;
    EncodeQr encodeQr = nullptr; // may be missing alone: no QR code then
    QString problem; // why they are missing, for the log
};

// The module, loaded on the first call from the first folder that has it
// (networkModuleDirs()) and kept to the end.
const NetworkModule& networkModule();
// Beside the executable (the build), then the installed modules' folder.
QStringList defaultNetworkModuleDirs();
// Where networkModule() looks; takes effect only before its first call (the tests' folders).
void setNetworkModuleDirs(const QStringList& dirs);

} // namespace quendo::remote
