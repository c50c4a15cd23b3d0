// SPDX-License-Identifier: GPL-3.0-or-later
// Seats by link through a real Prosody of the test's own, set up as a
// family's server is for browsers (WebSocket, the page's folder over HTTP,
// an anonymous host): a client with the link's token asks the host for a
// seat over an ordinary login, is answered, made a member, invited and
// seated under the name it gave; a second use, a wrong token and a bad name
// are refused without a seat; once the seat's person is gone, the same token
// seats a new address in the same seat. The real program started with
// --play-with-link prints a link that seats a client the same way.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "BuiltNetworkModule.h"
#include "ProsodyServer.h"
#include "remote/InviteLink.h"
#include "remote/RemoteSession.h"
#include "remote/SeatTokens.h"
#include "remote/XmppLink.h"
#include "support/ProcessSupport.h"

using namespace quendo;
using namespace quendo::remote;
using quendo::test::ProsodyServer;

namespace {

constexpr int kWaitMs = 30000;

template<typename F>
bool waitFor(F done, int ms = kWaitMs)
{
    for (int k = 0; k < ms / 20 && !done(); ++k)
        QTest::qWait(20);
    return done();
}

// What a plain HTTP request to 127.0.0.1:port answers (status line, headers
// and body), read until the server closes or 64 KiB came.
QByteArray httpAsk(quint16 port, const QByteArray& request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::send(fd, request.constData(), size_t(request.size()), 0) == request.size()) {
        char buffer[4096];
        ssize_t n = 0;
        while (answer.size() < 65536 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
            answer.append(buffer, n);
            // A WebSocket's upgrade stays open: its headers are all there is.
            if (answer.startsWith("HTTP/1.1 101") && answer.contains("\r\n\r\n"))
                break;
        }
    }
    ::close(fd);
    return answer;
}

// A client that asks for seats: logged in, it sends requests and keeps the answers.
struct Asker {
    XmppLink link;
    QList<SeatAnswer> answers;
    QStringList invitedTo;

    Asker()
    {
        QObject::connect(&link, &XmppLink::directPayload, [this](const QString&, const QByteArray& bytes) {
            if (const auto a = parseSeatAnswer(bytes))
                answers << *a;
        });
        QObject::connect(&link, &XmppLink::invited,
                         [this](const QString&, const QString& room, const QString&) { invitedTo << room; });
    }
    bool online(const XmppAccount& account)
    {
        link.connectTo(account);
        return waitFor([this] { return link.state() == XmppLink::State::Online; });
    }
    // Sends a request and waits for its answer's word ("none": no answer).
    QString ask(const QString& host, const QString& token, const QString& name)
    {
        return askWith(host, seatRequestText({token, name}));
    }
    QString askWith(const QString& host, const QByteArray& request)
    {
        const qsizetype before = answers.size();
        if (!link.sendDirect(host, request))
            return QStringLiteral("not sent");
        if (!waitFor([&] { return answers.size() > before; }))
            return QStringLiteral("none");
        return seatAnswerName(answers.last());
    }
};

} // namespace

class TestSeatByLink : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProsodyServer> m_server;
    QTemporaryDir m_page;

    XmppAccount account(const QString& name) const
    {
        return {m_server->jid(name), name + QStringLiteral("-pw"), QStringLiteral("127.0.0.1"), m_server->port()};
    }

private slots:
    void initTestCase()
    {
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(m_page.isValid());
        QFile index(m_page.filePath(QStringLiteral("index.html")));
        QVERIFY(index.open(QIODevice::WriteOnly) && index.write("<!doctype html><title>Quendo</title>") > 0);
        index.close();
        m_server = std::make_unique<ProsodyServer>();
        m_server->web = true;
        m_server->webFolder = m_page.path();
        QString why;
        QList<QPair<QString, QString>> accounts;
        for (const char* name : {"anna", "oma", "opa", "ben"})
            accounts << qMakePair(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral("-pw"));
        if (!m_server->start(accounts, &why))
            QSKIP(qPrintable(why));
    }

    // The server as a browser meets it: the page's folder at /quendo/, and
    // XMPP over WebSocket beside it.
    void serverForBrowsers()
    {
        const QByteArray page = httpAsk(m_server->httpPort(), "GET /quendo/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                               "Connection: close\r\n\r\n");
        QVERIFY2(page.startsWith("HTTP/1.1 200"), page.left(200).constData());
        QVERIFY(page.contains("<title>Quendo</title>"));
        QVERIFY(page.toLower().contains("content-type: text/html"));
        const QByteArray upgrade = httpAsk(m_server->httpPort(),
                                           "GET /xmpp-websocket HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                           "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Protocol: xmpp\r\n\r\n");
        QVERIFY2(upgrade.startsWith("HTTP/1.1 101"), upgrade.left(200).constData());
        QVERIFY(upgrade.toLower().contains("sec-websocket-protocol: xmpp"));
    }

    void seatByLink()
    {
        RemoteSession host;
        QSignalSpy opened(&host, &RemoteSession::roomOpened);
        QSignalSpy ready(&host, &RemoteSession::readyToDeal);
        QSignalSpy joined(&host, &RemoteSession::someoneJoined);
        host.host(account(QStringLiteral("anna")), {}, 1);
        QCOMPARE(host.linkTokens().size(), 1);
        const QString token = host.linkTokens().first();
        QVERIFY(opened.wait(kWaitMs));
        // Nobody is in yet: the seat by link is waited for.
        QCOMPARE(ready.size(), 0);
        const QString anna = m_server->jid(QStringLiteral("anna"));

        // A name with markup and an apostrophe: it is a name, nothing more.
        const QString name = QStringLiteral("Oma <b>'Inge'</b>");
        Asker oma;
        QVERIFY(oma.online(account(QStringLiteral("oma"))));
        QCOMPARE(oma.ask(anna, token, name), QStringLiteral("ok"));
        QVERIFY(waitFor([&] { return !oma.invitedTo.isEmpty(); }));
        QCOMPARE(oma.invitedTo.first(), host.room());
        const QString omaJid = m_server->jid(QStringLiteral("oma"));
        QCOMPARE(host.guests(), QStringList{omaJid});
        QCOMPARE(host.nameOf(omaJid), name);
        // Members only: the invitation lets it in, and the host deals.
        oma.link.joinRoom(host.room(), QStringLiteral("Oma"));
        QVERIFY(waitFor([&] { return ready.size() == 1; }));
        QCOMPARE(joined.last().first().toString(), name);

        // Refused, each without a seat: the token again from another
        // address while its holder is here, a wrong token, a bad name, and
        // a second seat for the holder by the same link.
        Asker opa;
        QVERIFY(opa.online(account(QStringLiteral("opa"))));
        QCOMPARE(opa.ask(anna, token, QStringLiteral("Opa")), QStringLiteral("used"));
        QCOMPARE(opa.ask(anna, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA"), QStringLiteral("Opa")), QStringLiteral("wrong"));
        QCOMPARE(opa.askWith(anna, "<seat xmlns=\"urn:x-quendo:game:1\" token=\"" + token.toLatin1()
                                        + "\" name=\"O&#x85;pa\"/>"),
                 QStringLiteral("wrong"));
        QCOMPARE(opa.ask(anna, token, QString(33, QLatin1Char('o'))), QStringLiteral("wrong"));
        QCOMPARE(oma.ask(anna, token, name), QStringLiteral("ok"));
        QCOMPARE(host.guests(), QStringList{omaJid});
        QVERIFY(opa.invitedTo.isEmpty());
        // A guest invited by address has its seat already; the host too.
        Asker anna2;
        QVERIFY(anna2.online(account(QStringLiteral("anna"))));
        QCOMPARE(anna2.ask(anna, token, QStringLiteral("Anna")), QStringLiteral("used"));

        // Oma's phone lost its network and comes back with a new address:
        // once the old one is gone, the same token gives it the same seat.
        QSignalSpy left(&host, &RemoteSession::someoneLeft);
        oma.link.leaveRoom(host.room());
        QVERIFY(left.wait(kWaitMs));
        const QString opaJid = m_server->jid(QStringLiteral("opa"));
        QCOMPARE(opa.ask(anna, token, QStringLiteral("Opa")), QStringLiteral("ok"));
        QCOMPARE(host.guests(), QStringList{opaJid});
        QCOMPARE(host.nameOf(opaJid), name);
        QVERIFY(waitFor([&] { return opa.invitedTo.contains(host.room()); }));
        const qsizetype before = joined.size();
        opa.link.joinRoom(host.room(), QStringLiteral("Opa"));
        QVERIFY(waitFor([&] { return joined.size() > before; }));
        // The old address has no seat any more.
        QCOMPARE(oma.ask(anna, token, name), QStringLiteral("used"));

        // After the host left, the link is over.
        host.leave();
        QVERIFY(waitFor([&] { return host.link().state() == XmppLink::State::Offline; }));
    }

    // A flood of guesses is not heard for a while: no answer at all.
    void seatRequestsFlood()
    {
        RemoteSession host;
        QSignalSpy opened(&host, &RemoteSession::roomOpened);
        QSignalSpy answered(&host, &RemoteSession::seatAnswered);
        QSignalSpy ignored(&host, &RemoteSession::ignored);
        host.host(account(QStringLiteral("anna")), {}, 1);
        QVERIFY(opened.wait(kWaitMs));
        Asker ben;
        QVERIFY(ben.online(account(QStringLiteral("ben"))));
        constexpr int kGuesses = 200;
        for (int i = 0; i < kGuesses; ++i)
            QVERIFY(ben.link.sendDirect(m_server->jid(QStringLiteral("anna")),
                                        seatRequestText({QStringLiteral("guess%1").arg(i), QStringLiteral("Ben")})));
        QVERIFY(waitFor([&] { return answered.size() + ignored.size() >= kGuesses; }));
        QVERIFY(answered.size() < kGuesses);
        QVERIFY(ignored.size() > 0);
        for (const QList<QVariant>& a : std::as_const(answered))
            QCOMPARE(a.at(1).value<SeatAnswer>(), SeatAnswer::Wrong);
        QVERIFY(host.guests().isEmpty());
        host.leave();
    }

    // The program as a script starts it: the link on standard output, one
    // line, and a client with that link gets the seat.
    void programPrintsLink()
    {
        QTemporaryDir home;
        QVERIFY(quendo::test::makeUserFolders(QDir(home.path())));
        const QString passwordFile = QDir(home.path()).filePath(QStringLiteral("anna.pw"));
        QFile pw(passwordFile);
        QVERIFY(pw.open(QIODevice::WriteOnly) && pw.write("anna-pw\n") > 0);
        pw.close();
        QVERIFY(pw.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QProcess program;
        program.setProcessEnvironment(quendo::test::userEnvironment(QDir(home.path()), QStringLiteral("offscreen")));
        program.start(QStringLiteral(QUENDO_EXECUTABLE),
                      {QStringLiteral("--play-with-link"), QStringLiteral("--account"),
                       m_server->jid(QStringLiteral("anna")), QStringLiteral("--password-file"), passwordFile,
                       QStringLiteral("--server"), QStringLiteral("127.0.0.1:%1").arg(m_server->port()),
                       QStringLiteral("--page-url"), m_server->pageUrl(), QStringLiteral("--websocket-url"),
                       m_server->webSocketUrl(), QStringLiteral("--guest-domain"),
                       QLatin1String(ProsodyServer::GuestDomain)});
        QVERIFY(program.waitForStarted(30000));
        const QByteArray out = quendo::test::readOutputUntil(program, "\n", 60000);
        QVERIFY2(out.endsWith('\n') && out.count('\n') == 1,
                 (out + program.readAllStandardError()).right(2000).constData());
        const std::optional<InviteLink> link = parseInviteLink(QString::fromUtf8(out.trimmed()));
        QVERIFY2(link, out.constData());
        QCOMPARE(link->pageUrl, m_server->pageUrl());
        QCOMPARE(link->webSocketUrl, m_server->webSocketUrl());
        QCOMPARE(link->host, m_server->jid(QStringLiteral("anna")));
        QCOMPARE(link->guestDomain, QLatin1String(ProsodyServer::GuestDomain));
        QVERIFY(link->room.endsWith(QLatin1Char('@') + QLatin1String(ProsodyServer::Rooms)));
        QCOMPARE(link->token.size(), 22);

        Asker ben;
        QVERIFY(ben.online(account(QStringLiteral("ben"))));
        QCOMPARE(ben.ask(link->host, link->token, QStringLiteral("Ben")), QStringLiteral("ok"));
        QVERIFY(waitFor([&] { return ben.invitedTo.contains(link->room); }));
        program.terminate(); // SIGTERM to its own process id
        QVERIFY(program.waitForFinished(30000));
    }

    void cleanupTestCase() { m_server.reset(); }
};

QTEST_GUILESS_MAIN(TestSeatByLink)
#include "test_seat_by_link.moc"
