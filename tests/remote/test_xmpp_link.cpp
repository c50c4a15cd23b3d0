// SPDX-License-Identifier: GPL-3.0-or-later
// The XMPP link through a real Prosody of the test's own: logging in, the
// room service, a members-only room, a direct invitation, payloads both
// ways, a refused stranger, a wrong password, creating an account, the
// contacts, and a server that goes away.

#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>

#include "BuiltNetworkModule.h"
#include "ProsodyServer.h"
#include "remote/XmppLink.h"

using quendo::remote::XmppAccount;
using quendo::remote::XmppLink;
using quendo::test::ProsodyServer;

namespace {
// Each awaited signal or state gets this long; online() polls in 50 ms steps, so 15000 / 50 gives
// it at most 300 looks before it gives up.
constexpr int kWaitMs = 15000;
const QString kRoom = QStringLiteral("game-5f3a@rooms.localhost");
} // namespace

// The tests that log in with anna, ben or cleo share one server, started by serverUp the first
// time one of them needs it; the registration tests start servers of their own with other settings
// and leave the shared one alone.
class TestXmppLink : public QObject {
    Q_OBJECT

private:
    // Null until a start succeeds; the restart test stops and restarts this same server, so a
    // later test finds it running only if that restart worked.
    std::unique_ptr<ProsodyServer> m_server;
    // Why the server could not start or restart, shown by each test's QSKIP or QVERIFY2.
    QString m_why;

    // Starts the server at most once per run and reports whether it is running; a failed start
    // leaves m_server null, so every later call tries again.
    bool serverUp()
    {
        if (m_server)
            return true;
        // Built in a local pointer and moved in only after start succeeds, so a half-started
        // server is never kept.
        auto server = std::make_unique<ProsodyServer>();
        if (!server->start({{QStringLiteral("anna"), QStringLiteral("anna-pw")},
                            {QStringLiteral("ben"), QStringLiteral("ben-pw")},
                            {QStringLiteral("cleo"), QStringLiteral("cleo-pw")}},
                           &m_why))
            return false;
        m_server = std::move(server);
        return true;
    }

    // Needs m_server, so only after serverUp returned true; the link always goes to loopback at
    // the server's port, whatever domain the JID names.
    XmppAccount account(const QString& name, const QString& password) const
    {
        return {m_server->jid(name), password, QStringLiteral("127.0.0.1"), m_server->port()};
    }

    // Whether "127.1" reaches 127.0.0.1 here: the test's server under a name
    // the loopback rule does not know.
    static bool shortLoopbackWorks()
    {
        // Zeroed hints with only the family set: IPv4 answers only, of any socket type.
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        bool loopback = false;
        // A failed lookup counts as no loopback; found is freed only when the lookup succeeded,
        // since only then does it hold a list.
        if (::getaddrinfo("127.1", nullptr, &hints, &found) == 0) {
            for (addrinfo* a = found; a; a = a->ai_next)
                loopback =
                    loopback || reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
            ::freeaddrinfo(found);
        }
        return loopback;
    }

    // Registers on a link of its own: whether it was made and how it ended.
    static std::pair<bool, XmppLink::Registration> registerAs(const XmppAccount& a)
    {
        // A fresh link per attempt, so lastRegistration describes this registration alone.
        XmppLink link;
        QSignalSpy done(&link, &XmppLink::registered);
        link.registerAccount(a);
        // A timeout is reported as not made and Failed, so the caller's compare fails with a
        // readable pair.
        if (!done.wait(kWaitMs))
            return {false, XmppLink::Registration::Failed};
        // Inside a lambda because QCOMPARE and QVERIFY return from the function they are in on
        // failure; here that leaves only the lambda, and registerAs still returns its pair.
        [&] {
            QCOMPARE(done.size(), 1);
            QCOMPARE(link.state(), XmppLink::State::Offline);
            QVERIFY(!link.housekeeping());
            QVERIFY(!done.first().at(1).toString().isEmpty());
        }();
        // The signal's first argument says whether the account was made, the second, checked
        // above, is its text.
        return {done.first().first().toBool(), link.lastRegistration()};
    }

    // Connects and waits until the link is online.
    bool online(XmppLink& link, const QString& name)
    {
        // The spy is made after the call, which works only because a failure is reported later and
        // never inside connectTo.
        link.connectTo(account(name, name + QStringLiteral("-pw")));
        QSignalSpy failed(&link, &XmppLink::failed);
        // Stops early on Online or on the first failure, else after the 300 waits of kWaitMs.
        for (int k = 0; k < kWaitMs / 50 && link.state() != XmppLink::State::Online && failed.isEmpty(); ++k)
            QTest::qWait(50);
        // The last 2000 characters of the server's log go with the failure so a broken login can
        // be read from the test's output.
        if (!failed.isEmpty())
            qWarning() << name << failed.first().first().toString() << m_server->log().right(2000);
        // The state decides, so a timeout without any failure also gives false.
        return link.state() == XmppLink::State::Online;
    }

private slots:
    // The link's libraries come with the network module only: linking
    // remote/, as the program does, maps none of them.
    void initTestCase()
    {
        // Where /proc cannot be read the absence checks pass on empty text and the presence check
        // is skipped.
        QFile maps(QStringLiteral("/proc/self/maps"));
        const bool canLook = maps.open(QIODevice::ReadOnly);
        const QByteArray before = canLook ? maps.readAll() : QByteArray();
        // A plain substring match on the map text, so any version of each library counts.
        for (const char* library : {"libstrophe", "libssl", "libcrypto", "libqt6keychain"})
            QVERIFY2(!before.contains(library), library);
        // An empty problem text means the module loaded.
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (canLook) {
            // Read again from the start: the first readAll left the file at its end, and the map
            // shows the libraries loaded since.
            maps.seek(0);
            QVERIFY(maps.readAll().contains("libstrophe"));
        }
    }

    void cleanupTestCase() { m_server.reset(); }

    void serverText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << "127.0.0.1:15222" << true << "127.0.0.1" << 15222;
        // Without a port the usual XMPP port 5222 is taken.
        QTest::newRow("host alone takes the usual port") << "xmpp.example.org" << true << "xmpp.example.org" << 5222;
        // A port after an IPv6 address needs the brackets; without them, as two rows below, the
        // last colon could be the address's or the port's.
        QTest::newRow("bracketed IPv6") << "[::1]:5223" << true << "::1" << 5223;
        // Only ports 1 to 65535 pass: zero and 65536 are both refused.
        QTest::newRow("port zero") << "host:0" << false << "" << 0;
        QTest::newRow("port too large") << "host:65536" << false << "" << 0;
        QTest::newRow("not a number") << "host:abc" << false << "" << 0;
        QTest::newRow("empty host") << ":5222" << false << "" << 0;
        QTest::newRow("bare IPv6 is ambiguous") << "::1" << false << "" << 0;
        QTest::newRow("a path is no host") << "host/x:5222" << false << "" << 0;
    }
    void serverText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, port);
        QString host;
        quint16 parsedPort = 0;
        // parseServer answers whether the text is valid and writes host and port through the
        // pointers; they are compared only for valid rows, so nothing is assumed of what a refused
        // text leaves in them.
        QCOMPARE(quendo::remote::parseServer(text, &host, &parsedPort), valid);
        if (valid) {
            QTEST(host, "host");
            QCOMPARE(int(parsedPort), port);
        }
    }

    void loopback_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("LOCALHOST") << "LOCALHOST" << true;
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.1.2.3") << "127.1.2.3" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("a server elsewhere") << "xmpp.example.org" << false;
        QTest::newRow("a name that starts like loopback") << "127.0.0.1.example.org" << false;
        QTest::newRow("another address") << "10.0.0.1" << false;
        QTest::newRow("out of range") << "127.0.0.300" << false;
    }
    void loopback()
    {
        QFETCH(QString, host);
        QTEST(quendo::remote::isLoopbackHost(host), "loopback");
    }

    void roomWithInvitationAndPayloads()
    {
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        XmppLink host;
        XmppLink guest;
        QVERIFY(online(host, QStringLiteral("anna")));
        QVERIFY(online(guest, QStringLiteral("ben")));
        // The bound JID carries a resource after the slash; only the bare part before it is
        // compared.
        QCOMPARE(host.boundJid().section(QLatin1Char('/'), 0, 0), m_server->jid(QStringLiteral("anna")));

        QSignalSpy service(&host, &XmppLink::roomServiceFound);
        host.discoverRoomService();
        QVERIFY(service.wait(kWaitMs));
        QCOMPARE(service.first().first().toString(), QString::fromLatin1(ProsodyServer::Rooms));

        QSignalSpy ready(&host, &XmppLink::roomReady);
        QSignalSpy roomErrors(&host, &XmppLink::roomError);
        // The room is made members-only, which is what turns cleo away below.
        host.createRoom(kRoom, QStringLiteral("Anna"));
        QVERIFY(ready.wait(kWaitMs));
        QCOMPARE(ready.first().first().toString(), kRoom);
        QVERIFY(roomErrors.isEmpty());

        // Members only: a stranger is turned away.
        XmppLink stranger;
        QVERIFY(online(stranger, QStringLiteral("cleo")));
        QSignalSpy refused(&stranger, &XmppLink::roomError);
        stranger.joinRoom(kRoom, QStringLiteral("Cleo"));
        QVERIFY(refused.wait(kWaitMs));
        // The second argument of roomError is the server's condition for the refusal.
        QCOMPARE(refused.first().at(1).toString(), QStringLiteral("registration-required"));

        QSignalSpy member(&host, &XmppLink::memberAdded);
        // ben is made a member before he is invited and joins; without this he would be refused as
        // cleo was.
        host.addMember(kRoom, m_server->jid(QStringLiteral("ben")));
        QVERIFY(member.wait(kWaitMs));

        QSignalSpy invited(&guest, &XmppLink::invited);
        host.invite(m_server->jid(QStringLiteral("ben")), kRoom,
                    QStringLiteral("Anna invites you to a game of Quendo"));
        QVERIFY(invited.wait(kWaitMs));
        QCOMPARE(invited.first().at(0).toString(), m_server->jid(QStringLiteral("anna")));
        QCOMPARE(invited.first().at(1).toString(), kRoom);
        QCOMPARE(invited.first().at(2).toString(), QStringLiteral("Anna invites you to a game of Quendo"));

        // occupantChanged carries the nickname, the real JID and whether the occupant is present,
        // in arguments 1 to 3.
        QSignalSpy entered(&host, &XmppLink::occupantChanged);
        QSignalSpy guestReady(&guest, &XmppLink::roomReady);
        guest.joinRoom(kRoom, QStringLiteral("Ben"));
        QVERIFY(guestReady.wait(kWaitMs));
        // Polled rather than awaited, since the host may hear of ben before or after ben's own
        // roomReady.
        QTRY_VERIFY_WITH_TIMEOUT(!entered.isEmpty(), kWaitMs);
        QCOMPARE(entered.first().at(1).toString(), QStringLiteral("Ben"));
        QCOMPARE(entered.first().at(2).toString(), m_server->jid(QStringLiteral("ben")));
        QVERIFY(entered.first().at(3).toBool());

        // Payloads both ways; our own messages do not come back to us.
        QSignalSpy atGuest(&guest, &XmppLink::roomPayload);
        QSignalSpy atHost(&host, &XmppLink::roomPayload);
        const QByteArray deal = "<q xmlns=\"urn:x-quendo:game:1\" g=\"g1\" n=\"1\"><deal/></q>";
        QVERIFY(host.sendToRoom(kRoom, deal));
        QVERIFY(atGuest.wait(kWaitMs));
        QCOMPARE(atGuest.first().at(1).toString(), QStringLiteral("Anna"));
        QVERIFY(atGuest.first().at(2).toByteArray().contains("<deal/>"));
        QVERIFY(atGuest.first().at(2).toByteArray().contains("g=\"g1\""));
        const QByteArray move = "<q xmlns=\"urn:x-quendo:game:1\" g=\"g1\" n=\"1\"><move p=\"4\"/></q>";
        QVERIFY(guest.sendToRoom(kRoom, move));
        QVERIFY(atHost.wait(kWaitMs));
        QCOMPARE(atHost.first().at(1).toString(), QStringLiteral("Ben"));
        QVERIFY(atHost.first().at(2).toByteArray().contains("p=\"4\""));
        // Time for any echo of a link's own message to arrive; one payload at each side shows none
        // did.
        QTest::qWait(200);
        QCOMPARE(atGuest.size(), 1);
        QCOMPARE(atHost.size(), 1);
        // Text that is not XML is not accepted as a payload: sendToRoom answers false.
        QVERIFY(!host.sendToRoom(kRoom, "not xml"));

        // A session standing idle runs no timer of ours.
        QVERIFY(!host.housekeeping());
        QVERIFY(!guest.housekeeping());

        // A fresh spy, so only the leaving is seen; its presence argument is false.
        QSignalSpy left(&host, &XmppLink::occupantChanged);
        guest.leaveRoom(kRoom);
        QVERIFY(left.wait(kWaitMs));
        QCOMPARE(left.first().at(1).toString(), QStringLiteral("Ben"));
        QVERIFY(!left.first().at(3).toBool());

        QSignalSpy offline(&guest, &XmppLink::stateChanged);
        guest.disconnectFrom();
        // Polled because leaving the server completes after disconnectFrom returns.
        QTRY_COMPARE_WITH_TIMEOUT(guest.state(), XmppLink::State::Offline, kWaitMs);
        QVERIFY(!guest.housekeeping());
    }

    void wrongPasswordFails()
    {
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        XmppLink link;
        QSignalSpy failed(&link, &XmppLink::failed);
        link.connectTo(account(QStringLiteral("anna"), QStringLiteral("not-the-password")));
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(link.state(), XmppLink::State::Offline);
        QVERIFY(!link.housekeeping()); // no retrying a refused login
    }

    void noPasswordWithoutTls()
    {
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        // The same server by an address written in a form the loopback rule
        // does not know: TLS is then required, and this server offers none.
        if (!shortLoopbackWorks())
            QSKIP("the address 127.1 does not lead to 127.0.0.1 here");
        // The rule must not know 127.1, or the link would allow a login without TLS and the test
        // would prove nothing.
        QVERIFY(!quendo::remote::isLoopbackHost(QStringLiteral("127.1")));
        XmppLink link;
        QSignalSpy failed(&link, &XmppLink::failed);
        XmppAccount a = account(QStringLiteral("anna"), QStringLiteral("anna-pw"));
        a.host = QStringLiteral("127.1");
        link.connectTo(a);
        QVERIFY(failed.wait(kWaitMs));
        // The failure names the missing encryption, not a refused password.
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("encrypted")),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(link.state(), XmppLink::State::Offline);
    }

    void nobodyListeningFails()
    {
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        XmppLink link;
        QSignalSpy failed(&link, &XmppLink::failed);
        XmppAccount a = account(QStringLiteral("anna"), QStringLiteral("anna-pw"));
        a.port = 1; // nothing of ours listens there
        link.connectTo(a);
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(link.state(), XmppLink::State::Offline);
    }

    // In-band registration on a server that allows it: the new account logs
    // in; the same name again is taken; nothing is sent without a password.
    void registrationCreatesAccount()
    {
        // A server of the test's own, with no accounts, whose only job is to accept registrations.
        ProsodyServer open;
        open.allowRegistration = true;
        QString why;
        if (!open.start({}, &why))
            QSKIP(qPrintable(why));
        // The password holds characters that XML must escape; the login below succeeds only if the
        // registered password matches it exactly.
        const XmppAccount dora{open.jid(QStringLiteral("dora")), QStringLiteral("dora <&> pw"),
                               QStringLiteral("127.0.0.1"), open.port()};
        QCOMPARE(registerAs(dora), std::make_pair(true, XmppLink::Registration::Created));
        XmppLink login;
        QSignalSpy failed(&login, &XmppLink::failed);
        login.connectTo(dora);
        QTRY_COMPARE_WITH_TIMEOUT(login.state(), XmppLink::State::Online, kWaitMs);
        QVERIFY(failed.isEmpty());
        login.disconnectFrom();

        XmppAccount again = dora;
        again.password = QStringLiteral("another");
        // The same name again, with another password: the server says it is taken.
        QCOMPARE(registerAs(again), std::make_pair(false, XmppLink::Registration::Taken));
        XmppAccount empty = dora;
        empty.jid = open.jid(QStringLiteral("eve"));
        empty.password.clear();
        QCOMPARE(registerAs(empty), std::make_pair(false, XmppLink::Registration::Refused));
    }

    // Through STARTTLS: a certificate nobody vouches for gets no password; the
    // same certificate trusted, the account is made inside TLS, also under a
    // name that is no loopback by our rule (TLS required, and met), and logs in.
    void registrationAndLoginOverTls()
    {
        ProsodyServer secure;
        secure.allowRegistration = true;
        secure.tls = true;
        QString why;
        if (!secure.start({}, &why))
            QSKIP(qPrintable(why));
        XmppAccount a{secure.jid(QStringLiteral("hugo")), QStringLiteral("hugo-pw"), QStringLiteral("127.0.0.1"),
                      secure.port()};
        // The server's certificate is not yet trusted, so the link must stop before sending
        // anything.
        const auto untrusted = registerAs(a);
        if (untrusted.second != XmppLink::Registration::Untrusted)
            qWarning().noquote() << secure.log().right(3000);
        QCOMPARE(untrusted, std::make_pair(false, XmppLink::Registration::Untrusted));
        // The new account's name never reached the server's log, so no registration was sent.
        QVERIFY(!secure.log().contains(QStringLiteral("hugo")));

        // OpenSSL's default authorities, read when a connection starts TLS.
        const QByteArray before = qgetenv("SSL_CERT_FILE");
        const bool had = qEnvironmentVariableIsSet("SSL_CERT_FILE");
        // The server's certificate becomes the only authority for connections started from now on.
        qputenv("SSL_CERT_FILE", QFile::encodeName(secure.certificate()));
        const auto trusted = registerAs(a);
        // Counted as made when 127.1 does not lead to loopback here, so the compare below then
        // passes without that attempt.
        std::pair<bool, XmppLink::Registration> elsewhere{true, XmppLink::Registration::Created};
        if (shortLoopbackWorks()) {
            XmppAccount b = a;
            b.jid = secure.jid(QStringLiteral("ida"));
            b.host = QStringLiteral("127.1");
            elsewhere = registerAs(b);
        }
        // Restored before any compare, since a failed QCOMPARE returns at once and would leave the
        // variable set for later tests.
        if (had)
            qputenv("SSL_CERT_FILE", before);
        else
            qunsetenv("SSL_CERT_FILE");
        QCOMPARE(trusted, std::make_pair(true, XmppLink::Registration::Created));
        QCOMPARE(elsewhere, std::make_pair(true, XmppLink::Registration::Created));
        QVERIFY(secure.log().contains(QStringLiteral("Stream encrypted")));

        // Logging in: refused without the authority, online with it.
        XmppLink link;
        QSignalSpy failed(&link, &XmppLink::failed);
        // Now untrusted again: the login fails, and its reason names the certificate.
        link.connectTo(a);
        QVERIFY(failed.wait(kWaitMs));
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("certificate")),
                 qPrintable(failed.first().first().toString()));
        qputenv("SSL_CERT_FILE", QFile::encodeName(secure.certificate()));
        // The same link tries again after its failure, this time with the authority set.
        link.connectTo(a);
        QTRY_COMPARE_WITH_TIMEOUT(link.state(), XmppLink::State::Online, kWaitMs);
        if (had)
            qputenv("SSL_CERT_FILE", before);
        else
            qunsetenv("SSL_CERT_FILE");
        // The second attempt added no failure of its own.
        QCOMPARE(failed.size(), 1);
        link.disconnectFrom();
    }

    void registrationRefused_data()
    {
        QTest::addColumn<QString>("where"); // the test's server, no server, the server without TLS elsewhere
        QTest::addColumn<XmppLink::Registration>("outcome");
        QTest::newRow("a server that does not allow it") << "server" << XmppLink::Registration::NotAllowed;
        QTest::newRow("nobody listening") << "nobody" << XmppLink::Registration::Unreachable;
        QTest::newRow("no TLS off loopback: no password sent") << "elsewhere" << XmppLink::Registration::Unencrypted;
    }
    void registrationRefused()
    {
        QFETCH(QString, where);
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        XmppAccount a = account(QStringLiteral("fred"), QStringLiteral("fred-pw"));
        // Nothing of the test's listens on port 1, so the registration ends Unreachable.
        if (where == QLatin1String("nobody"))
            a.port = 1;
        if (where == QLatin1String("elsewhere")) {
            if (!shortLoopbackWorks())
                QSKIP("the address 127.1 does not lead to 127.0.0.1 here");
            // 127.1 is no loopback by the rule, so TLS is required and this server has none: the
            // password is never sent.
            a.host = QStringLiteral("127.1");
        }
        XmppLink link;
        QSignalSpy done(&link, &XmppLink::registered);
        link.registerAccount(a);
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(done.first().first().toBool(), false);
        QTEST(link.lastRegistration(), "outcome");
        // A refused registration leaves no retry pending.
        QVERIFY(!link.housekeeping());
        // The link logs in afterwards as if nothing had been.
        link.connectTo(account(QStringLiteral("anna"), QStringLiteral("anna-pw")));
        QTRY_COMPARE_WITH_TIMEOUT(link.state(), XmppLink::State::Online, kWaitMs);
    }

    // The contacts: none at first, then the one the account added.
    void rosterOfContacts()
    {
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        XmppLink link;
        QVERIFY(online(link, QStringLiteral("cleo")));
        QSignalSpy roster(&link, &XmppLink::roster);
        link.requestRoster();
        QVERIFY(roster.wait(kWaitMs));
        // takeFirst empties the spy so the next wait and takeFirst concern the second answer only.
        QCOMPARE(roster.takeFirst().first().toStringList(), QStringList());
        // Only the bare JID is expected back; the name given with it is not part of the roster's
        // list.
        link.addContact(m_server->jid(QStringLiteral("anna")), QStringLiteral("Anna"));
        link.requestRoster();
        QVERIFY(roster.wait(kWaitMs));
        QCOMPARE(roster.takeFirst().first().toStringList(), QStringList{m_server->jid(QStringLiteral("anna"))});
    }

    // The last test, so the shared server's stop and restart touch no test after it.
    void serverRestartReconnects()
    {
        if (!serverUp())
            QSKIP(qPrintable(m_why));
        XmppLink host;
        QVERIFY(online(host, QStringLiteral("anna")));
        QSignalSpy ready(&host, &XmppLink::roomReady);
        host.createRoom(QStringLiteral("game-restart@rooms.localhost"), QStringLiteral("Anna"));
        QVERIFY(ready.wait(kWaitMs));

        // Stopping the server must put the link into waiting, not offline.
        m_server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(host.state(), XmppLink::State::Waiting, kWaitMs);
        QVERIFY(host.housekeeping()); // the wait before trying again
        QVERIFY2(m_server->restart(&m_why), qPrintable(m_why));
        // Back online and in the room again (made anew: it was not kept).
        QTRY_COMPARE_WITH_TIMEOUT(host.state(), XmppLink::State::Online, 4 * kWaitMs);
        // roomReady fires a second time when the room is made again after the reconnect.
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, kWaitMs);
    }
};

// No GUI application is made: a core application runs the event loop that signals and waits need.
QTEST_GUILESS_MAIN(TestXmppLink)
#include "test_xmpp_link.moc"
