// SPDX-License-Identifier: GPL-3.0-or-later
// The password store where no secret store answers (no session bus, as in
// CI): every request answers once, as unavailable, and nothing is kept
// anywhere else, so the caller asks at each start.

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "BuiltNetworkModule.h"
#include "remote/PasswordStore.h"

using quendo::remote::PasswordStore;

class TestPasswordStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No session bus and no X display: no secret store can answer here.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void withoutSecretStore()
    {
        PasswordStore store;
        QSignalSpy written(&store, &PasswordStore::writeDone);
        store.write(QStringLiteral("anna@example.org"), QStringLiteral("s3cret"));
        QVERIFY(written.wait(20000));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().at(1).value<PasswordStore::Outcome>(), PasswordStore::Outcome::Unavailable);

        QSignalSpy read(&store, &PasswordStore::readDone);
        store.read(QStringLiteral("anna@example.org"));
        QVERIFY(read.wait(20000));
        QCOMPARE(read.first().at(1).value<PasswordStore::Outcome>(), PasswordStore::Outcome::Unavailable);
        QVERIFY(read.first().at(2).toString().isEmpty());

        // Not in a file of ours either: the settings and data folders stay without it.
        for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation}) {
            QDirIterator it(QStandardPaths::writableLocation(location), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY2(!f.readAll().contains("s3cret"), qPrintable(f.fileName()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "test_password_store.moc"
