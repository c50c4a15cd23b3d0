// SPDX-License-Identifier: GPL-3.0-or-later
// The secret store engine of the network module: QtKeychain's jobs.
#include "remote/network/KeychainStore.h"

#include <qt6keychain/keychain.h>

namespace quendo::remote {

namespace {

const QString kService = QStringLiteral("Quendo");

PasswordStore::Outcome outcomeOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError: return PasswordStore::Outcome::Done;
    case QKeychain::EntryNotFound: return PasswordStore::Outcome::NotFound;
    default: return PasswordStore::Outcome::Unavailable;
    }
}

// A job of ours: the secret store only, never the library's plain-text fallback.
template <typename Job> Job* newJob(QObject* parent, const QString& account)
{
    auto* job = new Job(kService, parent);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

} // namespace

KeychainStore::KeychainStore(SecretEvents& events) : m_signals(events) { }

// A job must not go before the secret store has answered it: libsecret's
// answer arrives later on the event loop with the job's address and would
// find it freed. The running ones are let go instead; each still deletes
// itself when it finishes, and its answer reaches nobody, since the
// connections to this store go with m_jobs.
KeychainStore::~KeychainStore()
{
    for (QKeychain::Job* job : m_jobs.findChildren<QKeychain::Job*>(Qt::FindDirectChildrenOnly))
        job->setParent(nullptr);
}

void KeychainStore::read(const QString& account)
{
    auto* job = newJob<QKeychain::ReadPasswordJob>(&m_jobs, account);
    QObject::connect(job, &QKeychain::Job::finished, &m_jobs, [this, account, job] {
        const PasswordStore::Outcome outcome = outcomeOf(*job);
        m_signals.readDone(account, outcome, outcome == PasswordStore::Outcome::Done ? job->textData() : QString());
    });
    job->start();
}

void KeychainStore::write(const QString& account, const QString& password)
{
    auto* job = newJob<QKeychain::WritePasswordJob>(&m_jobs, account);
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, &m_jobs,
                     [this, account, job] { m_signals.writeDone(account, outcomeOf(*job)); });
    job->start();
}

void KeychainStore::forget(const QString& account)
{
    auto* job = newJob<QKeychain::DeletePasswordJob>(&m_jobs, account);
    QObject::connect(job, &QKeychain::Job::finished, &m_jobs,
                     [this, account, job] { m_signals.forgetDone(account, outcomeOf(*job)); });
    job->start();
}

} // namespace quendo::remote
