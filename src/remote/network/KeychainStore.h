// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The secret store engine of the network module: the desktop's secret store
// through QtKeychain, for one PasswordStore, whose signals it raises.

#include <QObject>

#include "remote/NetworkModule.h"

namespace quendo::remote {

class KeychainStore : public SecretEngine {
public:
    explicit KeychainStore(SecretEvents& events);
    ~KeychainStore() override;

    void read(const QString& account) override;
    void write(const QString& account, const QString& password) override;
    void forget(const QString& account) override;

private:
    SecretEvents& m_signals;
    QObject m_jobs; // the running jobs' parent
};

} // namespace quendo::remote
