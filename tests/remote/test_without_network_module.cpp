// SPDX-License-Identifier: GPL-3.0-or-later
// A program whose network module is missing (a broken installation, or a
// package built without it): links stay offline and say why, the password
// store answers as a desktop without a secret store, and nothing hangs
// waiting for an answer that would never come.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "remote/NetworkModule.h"
#include "remote/PasswordStore.h"
#include "remote/XmppLink.h"

using quendo::remote::PasswordStore;
using quendo::remote::XmppAccount;
using quendo::remote::XmppLink;

class TestWithoutNetworkModule : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_empty;
    const XmppAccount m_account{QStringLiteral("anna@localhost"), QStringLiteral("anna-pw"),
                                QStringLiteral("127.0.0.1"), 5222};

private slots:
    void initTestCase()
    {
        QVERIFY(m_empty.isValid());
        // An empty folder only: not even the build's module beside the test.
        quendo::remote::setNetworkModuleDirs({m_empty.path()});
        const quendo::remote::NetworkModule& module = quendo::remote::networkModule();
        QVERIFY(!module.makeXmpp && !module.makeSecrets);
        QVERIFY2(module.problem.contains(QLatin1String("quendo_network.so")), qPrintable(module.problem));
    }

    void linkFailsAndStaysOffline()
    {
        XmppLink link;
        QSignalSpy states(&link, &XmppLink::stateChanged);
        QSignalSpy failed(&link, &XmppLink::failed);
        link.connectTo(m_account);
        QVERIFY(failed.isEmpty()); // later, as every other failure: never inside the call
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(QLatin1String("quendo_network.so")),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(link.state(), XmppLink::State::Offline);
        QVERIFY(states.isEmpty());
        QVERIFY(!link.housekeeping());
        QVERIFY(link.boundJid().isEmpty());
        // A session that never started takes nothing further.
        link.createRoom(QStringLiteral("game@rooms.localhost"), QStringLiteral("anna"));
        QVERIFY(!link.sendToRoom(QStringLiteral("game@rooms.localhost"), "<move xmlns=\"x\"/>"));
        link.disconnectFrom();
        link.closeNow(10);
        QCOMPARE(link.state(), XmppLink::State::Offline);
    }

    void registrationEndsUncreated()
    {
        XmppLink link;
        QSignalSpy done(&link, &XmppLink::registered);
        link.registerAccount(m_account);
        QVERIFY(done.wait(5000));
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toBool(), false);
        QVERIFY(done.first().at(1).toString().contains(QLatin1String("quendo_network.so")));
        QCOMPARE(link.lastRegistration(), XmppLink::Registration::Failed);
        QCOMPARE(link.state(), XmppLink::State::Offline);
    }

    // Each request answers once, as Unavailable, so the caller asks for the password instead.
    void storeAnswersUnavailable_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("read") << QStringLiteral("read");
        QTest::newRow("write") << QStringLiteral("write");
        QTest::newRow("forget") << QStringLiteral("forget");
    }

    void storeAnswersUnavailable()
    {
        QFETCH(QString, request);
        const QString account = QStringLiteral("anna@localhost");
        PasswordStore store;
        QSignalSpy read(&store, &PasswordStore::readDone);
        QSignalSpy written(&store, &PasswordStore::writeDone);
        QSignalSpy forgotten(&store, &PasswordStore::forgetDone);
        if (request == QLatin1String("read"))
            store.read(account);
        else if (request == QLatin1String("write"))
            store.write(account, QStringLiteral("s3cret"));
        else
            store.forget(account);
        QVERIFY(read.isEmpty() && written.isEmpty() && forgotten.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(read.size() + written.size() + forgotten.size(), 1, 5000);
        QSignalSpy& answer = request == QLatin1String("read") ? read
            : request == QLatin1String("write")               ? written
                                                              : forgotten;
        QCOMPARE(answer.size(), 1);
        QCOMPARE(answer.first().at(0).toString(), account);
        QCOMPARE(answer.first().at(1).value<PasswordStore::Outcome>(), PasswordStore::Outcome::Unavailable);
        if (request == QLatin1String("read"))
            QVERIFY(answer.first().at(2).toString().isEmpty());
        // Once only: nothing more arrives.
        QTest::qWait(50);
        QCOMPARE(read.size() + written.size() + forgotten.size(), 1);
    }

    // A store deleted before its answer takes nothing down with it.
    void storeGoneBeforeAnswer()
    {
        auto* store = new PasswordStore;
        store->read(QStringLiteral("anna@localhost"));
        delete store;
        QTest::qWait(20);
    }
};

QTEST_GUILESS_MAIN(TestWithoutNetworkModule)
#include "test_without_network_module.moc"
