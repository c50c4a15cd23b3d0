// SPDX-License-Identifier: GPL-3.0-or-later
// The password store where no secret store answers (no session bus, as in
// CI): every request answers once, as unavailable, and nothing is kept
// anywhere else, so the caller asks at each start.

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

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

    // A window closed before the secret store answered takes its store with
    // it; the store's requests are still in the desktop's hands (libsecret
    // answers later on this event loop) and must find nothing freed.
    void storeGoneBeforeTheAnswer_data()
    {
        QTest::addColumn<int>("request");
        QTest::newRow("read") << 0;
        QTest::newRow("write") << 1;
        QTest::newRow("forget") << 2;
    }
    void storeGoneBeforeTheAnswer()
    {
        QFETCH(int, request);
        const QString account = QStringLiteral("anna@example.org");
        for (int i = 0; i < 3; ++i) {
            auto store = std::make_unique<PasswordStore>();
            switch (request) {
            case 0: store->read(account); break;
            case 1: store->write(account, QStringLiteral("pw")); break;
            default: store->forget(account); break;
            }
            // The request is on its way to the secret store when the store goes.
            QCoreApplication::sendPostedEvents();
        }
        // A later store's answer comes after the earlier requests' answers.
        PasswordStore later;
        QSignalSpy read(&later, &PasswordStore::readDone);
        later.read(account);
        QVERIFY(read.wait(20000));
        QCOMPARE(read.size(), 1);
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "test_password_store.moc"
