// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/XmppLink.h"

#include "remote/NetworkModule.h"

#include <QMetaObject>

namespace quendo::remote {

// The engine's news, as the link's signals.
class XmppLink::Events final : public XmppEvents {
public:
    // Each override only re-emits the matching signal, so listeners connect to the link and never
    // to the engine; the link owns this object through m_events, so the reference lives as long as
    // it does.
    explicit Events(XmppLink& link) : m_link(link) { }
    void stateChanged(State state) override { emit m_link.stateChanged(state); }
    void failed(const QString& why) override { emit m_link.failed(why); }
    void roomServiceFound(const QString& service) override { emit m_link.roomServiceFound(service); }
    void roomReady(const QString& room) override { emit m_link.roomReady(room); }
    void roomError(const QString& room, const QString& condition) override { emit m_link.roomError(room, condition); }
    void memberAdded(const QString& room, const QString& bareJid) override { emit m_link.memberAdded(room, bareJid); }
    void occupantChanged(const QString& room, const QString& nick, const QString& realJid, bool present,
                         const QString& shownName) override
    {
        emit m_link.occupantChanged(room, nick, realJid, present, shownName);
    }
    void invited(const QString& fromBareJid, const QString& room, const QString& reason) override
    {
        emit m_link.invited(fromBareJid, room, reason);
    }
    void roomPayload(const QString& room, const QString& nick, const QByteArray& payload) override
    {
        emit m_link.roomPayload(room, nick, payload);
    }
    void directPayload(const QString& fromJid, const QByteArray& payload) override
    {
        emit m_link.directPayload(fromJid, payload);
    }
    void registered(bool ok, const QString& why) override { emit m_link.registered(ok, why); }
    void roster(const QStringList& bareJids) override { emit m_link.roster(bareJids); }
    void uploadServiceFound(const QString& service, qint64 maxBytes) override
    {
        emit m_link.uploadServiceFound(service, maxBytes);
    }
    void uploaded(const QString& getUrl, const QString& why) override { emit m_link.uploaded(getUrl, why); }
    void downloaded(const QString& url, const QByteArray& bytes, Download result) override
    {
        emit m_link.downloaded(url, bytes, result);
    }

private:
    XmppLink& m_link;
};

// m_events exists before the body hands its pointer to the factory; with no factory, m_engine
// stays null and every method below takes its fallback.
XmppLink::XmppLink(QObject* parent) : QObject(parent), m_events(std::make_unique<Events>(*this))
{
    if (const MakeXmppEngine make = networkModule().makeXmpp)
        m_engine.reset(make(m_events.get()));
}

// Defaulted here, where Events is a complete type, because the unique_ptr's deleter needs it.
XmppLink::~XmppLink() = default;

namespace {

// Without the module the link never leaves Offline; it says so where a
// connection or a registration would have ended.
QString withoutModule()
{
    // tr under XmppLink's context, so the message is looked up among the link's translations.
    return XmppLink::tr("The network module (quendo_network.so) could not be loaded, so there is no connection.");
}

} // namespace

void XmppLink::connectTo(const XmppAccount& account)
{
    // Without an engine the failure is queued, so it arrives from the event loop after connectTo
    // returns and never runs a slot inside the caller's own call.
    if (m_engine)
        m_engine->connectTo(account);
    else
        QMetaObject::invokeMethod(
            this, [this] { emit failed(withoutModule()); }, Qt::QueuedConnection);
}

void XmppLink::registerAccount(const XmppAccount& account)
{
    // Same queued path as connectTo, reported as registered(false, …).
    if (m_engine)
        m_engine->registerAccount(account);
    else
        QMetaObject::invokeMethod(
            this, [this] { emit registered(false, withoutModule()); }, Qt::QueuedConnection);
}

void XmppLink::disconnectFrom()
{
    // Without an engine nothing was ever connected, so there is nothing to close.
    if (m_engine)
        m_engine->disconnectFrom();
}

void XmppLink::closeNow(int ms)
{
    if (m_engine)
        m_engine->closeNow(ms);
}

// No engine reads as Offline, the state the link then stays in.
XmppLink::State XmppLink::state() const { return m_engine ? m_engine->state() : State::Offline; }

QString XmppLink::boundJid() const { return m_engine ? m_engine->boundJid() : QString(); }

bool XmppLink::housekeeping() const { return m_engine && m_engine->housekeeping(); }

XmppLink::Registration XmppLink::lastRegistration() const
{
    // No engine reads as a failed registration, matching the queued registered(false, …).
    return m_engine ? m_engine->lastRegistration() : Registration::Failed;
}

void XmppLink::discoverRoomService()
{
    if (m_engine)
        m_engine->discoverRoomService();
}

void XmppLink::createRoom(const QString& room, const QString& nick, const QString& shownName)
{
    if (m_engine)
        m_engine->createRoom(room, nick, shownName);
}

void XmppLink::joinRoom(const QString& room, const QString& nick, const QString& shownName)
{
    if (m_engine)
        m_engine->joinRoom(room, nick, shownName);
}

void XmppLink::leaveRoom(const QString& room)
{
    if (m_engine)
        m_engine->leaveRoom(room);
}

void XmppLink::addMember(const QString& room, const QString& bareJid)
{
    if (m_engine)
        m_engine->addMember(room, bareJid);
}

void XmppLink::invite(const QString& to, const QString& room, const QString& reason)
{
    if (m_engine)
        m_engine->invite(to, room, reason);
}

bool XmppLink::sendToRoom(const QString& room, const QByteArray& payload)
{
    // False tells the caller the payload was not handed on; there is no queued signal for sends.
    return m_engine && m_engine->sendToRoom(room, payload);
}

bool XmppLink::sendDirect(const QString& to, const QByteArray& payload)
{
    return m_engine && m_engine->sendDirect(to, payload);
}

void XmppLink::requestRoster()
{
    if (m_engine)
        m_engine->requestRoster();
}

void XmppLink::addContact(const QString& bareJid, const QString& name)
{
    if (m_engine)
        m_engine->addContact(bareJid, name);
}

void XmppLink::discoverUploadService()
{
    if (m_engine)
        m_engine->discoverUploadService();
    else
        QMetaObject::invokeMethod(
            this, [this] { emit uploadServiceFound(QString(), 0); }, Qt::QueuedConnection);
}

void XmppLink::upload(const QString& service, const QString& fileName, const QByteArray& bytes)
{
    if (m_engine)
        m_engine->upload(service, fileName, bytes);
    else
        QMetaObject::invokeMethod(
            this, [this] { emit uploaded(QString(), withoutModule()); }, Qt::QueuedConnection);
}

void XmppLink::download(const QString& url, qint64 maxBytes)
{
    if (m_engine)
        m_engine->download(url, maxBytes);
    else
        QMetaObject::invokeMethod(
            this, [this, url] { emit downloaded(url, {}, Download::Failed); }, Qt::QueuedConnection);
}

} // namespace quendo::remote
