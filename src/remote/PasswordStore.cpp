// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/PasswordStore.h"

#include "remote/NetworkModule.h"

#include <QMetaObject>

namespace quendo::remote {

// The secret store's answers, as the store's signals.
class PasswordStore::Events final : public SecretEvents {
public:
    // A reference is enough: the store owns this object through m_events, so the store lives as
    // long as it does.
    explicit Events(PasswordStore& store) : m_store(store) { }
    void readDone(const QString& account, Outcome outcome, const QString& password) override
    {
        emit m_store.readDone(account, outcome, password);
    }
    void writeDone(const QString& account, Outcome outcome) override { emit m_store.writeDone(account, outcome); }
    void forgetDone(const QString& account, Outcome outcome) override { emit m_store.forgetDone(account, outcome); }

private:
    PasswordStore& m_store;
};

// m_events is built in the initializer list before the engine is made, so the engine receives a
// live pointer. Declared after m_events, m_engine is destroyed first. Without the module's maker,
// m_engine stays null and every request takes the queued fallback.
PasswordStore::PasswordStore(QObject* parent) : QObject(parent), m_events(std::make_unique<Events>(*this))
{
    if (const MakeSecretEngine make = networkModule().makeSecrets)
        m_engine.reset(make(m_events.get()));
}

PasswordStore::~PasswordStore() = default;

// Without the module each request answers once, later, as from a desktop without a secret store.
void PasswordStore::read(const QString& account)
{
    // The answer is queued so that it arrives after read() returns, as it would from an engine.
    // With this as the context object, the call is dropped if the store is deleted first.
    if (m_engine)
        m_engine->read(account);
    else
        QMetaObject::invokeMethod(
            this, [this, account] { emit readDone(account, Outcome::Unavailable, QString()); }, Qt::QueuedConnection);
}

void PasswordStore::write(const QString& account, const QString& password)
{
    // Same queued fallback as read(); the password is not captured, since nothing is stored.
    if (m_engine)
        m_engine->write(account, password);
    else
        QMetaObject::invokeMethod(
            this, [this, account] { emit writeDone(account, Outcome::Unavailable); }, Qt::QueuedConnection);
}

void PasswordStore::forget(const QString& account)
{
    // Same queued fallback as read(), answering Unavailable once.
    if (m_engine)
        m_engine->forget(account);
    else
        QMetaObject::invokeMethod(
            this, [this, account] { emit forgetDone(account, Outcome::Unavailable); }, Qt::QueuedConnection);
}

} // namespace quendo::remote
