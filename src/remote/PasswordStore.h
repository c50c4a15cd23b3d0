// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account's password in the desktop's secret store (QtKeychain), never
// in Quendo.ini nor in a file of ours. Where no secret store answers, nothing
// is kept: the caller asks for the password at each start.

#include <QObject>
#include <QString>

namespace quendo::remote {

class PasswordStore : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Done, NotFound, Unavailable };
    Q_ENUM(Outcome)

    explicit PasswordStore(QObject* parent = nullptr) : QObject(parent) { }

    // Each answers once through its signal; the address is the account's (user@server).
    void read(const QString& account);
    void write(const QString& account, const QString& password);
    void forget(const QString& account);

signals:
    // password is empty unless outcome is Done.
    void readDone(const QString& account, quendo::remote::PasswordStore::Outcome outcome, const QString& password);
    void writeDone(const QString& account, quendo::remote::PasswordStore::Outcome outcome);
    void forgetDone(const QString& account, quendo::remote::PasswordStore::Outcome outcome);
};

} // namespace quendo::remote
