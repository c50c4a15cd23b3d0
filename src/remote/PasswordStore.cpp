// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/PasswordStore.h"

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

void PasswordStore::read(const QString& account)
{
    auto* job = newJob<QKeychain::ReadPasswordJob>(this, account);
    connect(job, &QKeychain::Job::finished, this, [this, account, job] {
        const Outcome outcome = outcomeOf(*job);
        emit readDone(account, outcome, outcome == Outcome::Done ? job->textData() : QString());
    });
    job->start();
}

void PasswordStore::write(const QString& account, const QString& password)
{
    auto* job = newJob<QKeychain::WritePasswordJob>(this, account);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, account, job] { emit writeDone(account, outcomeOf(*job)); });
    job->start();
}

void PasswordStore::forget(const QString& account)
{
    auto* job = newJob<QKeychain::DeletePasswordJob>(this, account);
    connect(job, &QKeychain::Job::finished, this, [this, account, job] { emit forgetDone(account, outcomeOf(*job)); });
    job->start();
}

} // namespace quendo::remote
