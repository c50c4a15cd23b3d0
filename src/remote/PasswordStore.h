// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account's password in the desktop's secret store (QtKeychain), never
// in Quendo.ini nor in a file of ours. Where no secret store answers, nothing
// is kept: the caller asks for the password at each start. QtKeychain lives
// in the network module (remote/NetworkModule.h), loaded when the first store
// is made; without it every request answers Unavailable.

#include <QObject>
#include <QString>
#include <memory>

namespace quendo::remote {

class SecretEngine;

class PasswordStore : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Done, NotFound, Unavailable };
    Q_ENUM(Outcome)

    explicit PasswordStore(QObject* parent = nullptr);
    ~PasswordStore() override;

    // Each answers once through its signal; the address is the account's (user@server).
    void read(const QString& account);
    void write(const QString& account, const QString& password);
    void forget(const QString& account);

signals:
    // password is empty unless outcome is Done.
    void readDone(const QString& account, quendo::remote::PasswordStore::Outcome outcome, const QString& password);
    void writeDone(const QString& account, quendo::remote::PasswordStore::Outcome outcome);
    void forgetDone(const QString& account, quendo::remote::PasswordStore::Outcome outcome);

private:
    class Events;
    std::unique_ptr<Events> m_events; // outlives the engine
    std::unique_ptr<SecretEngine> m_engine; // nullptr without the network module
};

} // namespace quendo::remote
