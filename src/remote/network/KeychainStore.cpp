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

// The jobs are children of m_jobs: those still running go with the store, unanswered.
KeychainStore::~KeychainStore() = default;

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
