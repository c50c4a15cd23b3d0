// SPDX-License-Identifier: GPL-3.0-or-later
// The host's own set travelling to a guest through a real Prosody's upload
// service (http_file_share): the guest fetches it, checks its size and hash,
// and both homes finish the game of its cards (the sessions carry the file's
// bytes; opening it as a set is the window's). A file changed on the server after its hash
// went out, and one larger than the guest takes, are declined with the reason
// at both homes and the game is dealt again with built-in cards; a set larger
// than the server takes, and a server without the service, keep the set at
// home with the reason. Each home is a session and a table, as the windows
// drive them. A download takes no redirect and no more than it may.

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "BuiltNetworkModule.h"
#include "ProsodyServer.h"
#include "remote/RemoteSession.h"
#include "table/Seat.h"
#include "table/Table.h"

using namespace quendo;
using namespace quendo::remote;
using quendo::test::ProsodyServer;

Q_DECLARE_METATYPE(quendo::remote::SetProblem)
Q_DECLARE_METATYPE(quendo::remote::RemoteSession::ShareProblem)
Q_DECLARE_METATYPE(quendo::remote::XmppLink::Download)

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kPairs = kColumns * kRows / 2;
constexpr int kWaitMs = 60000;
// What the server takes.
constexpr qint64 kUploadLimit = 256 * 1024;

// A file of so many bytes standing for a set (the sessions never look inside).
QString writeSet(const QString& folder, const QString& name, qint64 bytes)
{
    QByteArray content(bytes, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& c : content)
        c = char(random.generate());
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".quendoset");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == bytes ? path : QString();
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Pace quickPace()
{
    Pace p;
    p.displayTime = 0;
    p.leavePause = 0.02;
    p.pickSeconds = 0.05;
    return p;
}

Rules twoPlayers()
{
    Rules rules;
    rules.players = 2;
    rules.removeFound = true;
    return rules;
}

// One home: its session, its table, and what it saw.
struct Home {
    RemoteSession session;
    Table table;
    bool over = false;
    int deals = 0;
    // Host: the declines it heard. Guest: the problems it had, the set's bytes it played.
    QList<SetProblem> problems;
    QStringList declinedBy;
    QByteArray played;

    Home()
    {
        QObject::connect(&table, &Table::happened, [this](const TableEvent& e) {
            if (e.kind == TableEvent::Kind::GameOver)
                over = true;
        });
    }
    QList<int> scores() const { return {table.game().score(0), table.game().score(1)}; }
};

// What the host's window does: its own set's cards where the set is on the
// server, else a built-in theme; its own seat first, the guest's after it.
void hostDeals(Home& host, const QString& guestJid, quint32 seed)
{
    const bool withSet = !host.session.sharedSet().isEmpty();
    QList<int> motifs;
    for (int i = 0; i < kPairs; ++i)
        motifs << i + 1 << i + 1;
    QRandomGenerator r(seed);
    for (int i = int(motifs.size()) - 1; i > 0; --i)
        motifs.swapItemsAt(i, r.bounded(i + 1));
    Deal d;
    for (int i = 0; i < kColumns * kRows; ++i) {
        DealtPiece p;
        p.tag = QString::number(motifs[i]);
        p.copy = i % 2;
        d.pieces.push_back(p);
    }
    std::vector<std::unique_ptr<Seat>> seats;
    seats.push_back(std::make_unique<ComputerSeat>(Strength::Hard));
    seats.push_back(std::make_unique<ElsewhereSeat>());
    host.table.setSeats(std::move(seats));
    host.table.setPace(quickPace());
    host.table.deal(d, 2, kColumns, twoPlayers());
    DealRules dr;
    dr.theme = withSet ? kSetTheme : 1;
    dr.removeFound = true;
    // Motif m shows the set's card 7 - m: not simply the first cards.
    QList<int> cards;
    for (int m = 1; m <= kPairs && withSet; ++m)
        cards << 7 - m;
    host.session.hostDealt(host.table,
                           {SeatInfo{QString(), QStringLiteral("Anna"), true}, SeatInfo{guestJid, QStringLiteral("Ben"), false}},
                           dr, cards);
    ++host.deals;
    host.table.play();
}

// What a guest's window does with the host's deal: the set's file is there
// before the deal is.
void guestDeals(Home& guest)
{
    const Payload& d = guest.session.deal();
    if (!d.set.isEmpty()) {
        guest.played = bytesOf(guest.session.setFile());
        if (guest.played.isEmpty()) {
            guest.session.declineSet(SetProblem::File);
            return;
        }
    }
    std::vector<std::unique_ptr<Seat>> seats;
    seats.push_back(std::make_unique<ElsewhereSeat>());
    seats.push_back(std::make_unique<ComputerSeat>(Strength::Medium));
    guest.table.setSeats(std::move(seats));
    guest.table.setPace(quickPace());
    Deal faces;
    for (int i = 0; i < kColumns * kRows; ++i) {
        DealtPiece p;
        p.tag = QStringLiteral("1");
        faces.pieces.push_back(p);
    }
    guest.table.deal(faces, 2, kColumns, twoPlayers(), d.rules.first);
    guest.session.guestDealt(guest.table);
    ++guest.deals;
    guest.table.play();
}

} // namespace

class TestSetTravel : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProsodyServer> m_server;
    QTemporaryDir m_sets;
    QString m_set; // as large as a small set
    QString m_bigSet; // larger than the server takes
    QString m_why;

    static XmppAccount account(const ProsodyServer& server, const QString& name)
    {
        return {server.jid(name), name + QStringLiteral("-pw"), QStringLiteral("127.0.0.1"), server.port()};
    }

    template<typename F>
    static bool waitFor(F done, int ms = kWaitMs)
    {
        for (int k = 0; k < ms / 20 && !done(); ++k)
            QTest::qWait(20);
        return done();
    }

    // The host shares `set` and invites ben, who takes anna's invitations;
    // beforeDeal runs when the host is ready, before each of its deals.
    void startGame(ProsodyServer& server, Home& host, Home& guest, const QString& set,
                   std::function<void()> beforeDeal = {})
    {
        const QString ben = server.jid(QStringLiteral("ben"));
        QObject::connect(&host.session, &RemoteSession::readyToDeal, [&host, ben, beforeDeal] {
            if (beforeDeal)
                beforeDeal();
            hostDeals(host, ben, 3);
        });
        // As the window: a decline is heard, then the game is dealt again, with built-in cards.
        QObject::connect(&host.session, &RemoteSession::setDeclined,
                         [&host, ben](const QString& name, SetProblem problem) {
                             host.declinedBy << name;
                             host.problems << problem;
                             QTimer::singleShot(0, &host.session, [&host, ben] { hostDeals(host, ben, 5); });
                         });
        QObject::connect(&guest.session, &RemoteSession::dealArrived, [&guest] { guestDeals(guest); });
        QObject::connect(&guest.session, &RemoteSession::setUnusable,
                         [&guest](SetProblem problem) { guest.problems << problem; });
        guest.session.guest(account(server, QStringLiteral("ben")), server.jid(QStringLiteral("anna")), {});
        QVERIFY(waitFor([&] { return guest.session.stage() == RemoteSession::Stage::Invited; }));
        host.session.shareSet(set);
        host.session.host(account(server, QStringLiteral("anna")), {ben});
    }

    void bothFinish(Home& host, Home& guest)
    {
        QVERIFY2(waitFor([&] { return host.over && guest.over; }),
                 qPrintable(QStringLiteral("host over %1 (deals %2), guest over %3 (deals %4, stage %5)")
                                .arg(host.over)
                                .arg(host.deals)
                                .arg(guest.over)
                                .arg(guest.deals)
                                .arg(int(guest.session.stage()))));
        QCOMPARE(guest.scores(), host.scores());
        QCOMPARE(host.scores()[0] + host.scores()[1], kPairs);
    }

private slots:
    void initTestCase()
    {
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_set = writeSet(m_sets.path(), QStringLiteral("Colours"), 40 * 1024);
        m_bigSet = writeSet(m_sets.path(), QStringLiteral("Noise"), kUploadLimit + 1);
        QVERIFY(!m_set.isEmpty() && !m_bigSet.isEmpty());
        auto server = std::make_unique<ProsodyServer>();
        server->upload = true;
        server->uploadLimit = kUploadLimit;
        // Without Prosody only the downloads are tried.
        if (server->start({{QStringLiteral("anna"), QStringLiteral("anna-pw")},
                           {QStringLiteral("ben"), QStringLiteral("ben-pw")}},
                          &m_why))
            m_server = std::move(server);
    }

    void init()
    {
        if (!m_server && QByteArray(QTest::currentTestFunction()) != "downloadsTakeNoMoreThanTheyMay")
            QSKIP(qPrintable(m_why));
    }

    void cleanupTestCase() { m_server.reset(); }

    // One answer of a server on loopback, whatever was asked.
    void downloadsTakeNoMoreThanTheyMay_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty: nobody listens
        QTest::addColumn<QString>("host"); // of the address asked for
        QTest::addColumn<XmppLink::Download>("result");
        const QByteArray body(1000, 'q');
        auto ok = [](const QByteArray& b) {
            return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(b.size()) + "\r\nConnection: close\r\n\r\n"
                + b;
        };
        const QString loopback = QStringLiteral("127.0.0.1");
        QTest::newRow("the bytes, as many as allowed") << ok(body) << loopback << XmppLink::Download::Done;
        QTest::newRow("a byte more than allowed") << ok(body + 'q') << loopback << XmppLink::Download::TooLarge;
        QTest::newRow("more than allowed, its length unsaid")
            << "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body + body << loopback
            << XmppLink::Download::TooLarge;
        QTest::newRow("a redirect, even to the same server")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: /other\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            << loopback << XmppLink::Download::Redirected;
        QTest::newRow("not found")
            << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n") << loopback
            << XmppLink::Download::Failed;
        QTest::newRow("the answer cut short")
            << "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + body.left(10) << loopback
            << XmppLink::Download::Failed;
        QTest::newRow("nobody listening") << QByteArray() << loopback << XmppLink::Download::Failed;
        // Refused before any connection: plain http leaves this machine never.
        QTest::newRow("plain http to another machine") << ok(body) << QStringLiteral("192.0.2.1")
                                                       << XmppLink::Download::Failed;
    }
    void downloadsTakeNoMoreThanTheyMay()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, host);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        if (answer.isEmpty())
            server.close();
        QObject::connect(&server, &QTcpServer::newConnection, [&server, answer] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write(answer);
                socket->disconnectFromHost();
            });
        });
        XmppLink link;
        QSignalSpy done(&link, &XmppLink::downloaded);
        const QString url = QStringLiteral("http://%1:%2/file_share/x/set.quendoset").arg(host).arg(port);
        link.download(url, 1000);
        QVERIFY(done.wait(20000));
        QCOMPARE(done.at(0).at(0).toString(), url);
        QFETCH(XmppLink::Download, result);
        QCOMPARE(done.at(0).at(2).value<XmppLink::Download>(), result);
        QCOMPARE(done.at(0).at(1).toByteArray(), result == XmppLink::Download::Done ? QByteArray(1000, 'q') : QByteArray());
    }

    void theSetTravelsAndBothFinish()
    {
        Home host, guest;
        startGame(*m_server, host, guest, m_set);
        bothFinish(host, guest);
        QCOMPARE(host.deals, 1);
        QCOMPARE(guest.problems, QList<SetProblem>());
        // The guest played the host's file itself, and the deal's cards of it.
        const SharedSet& got = guest.session.deal().set;
        QCOMPARE(got.cards, (QList<int>{6, 5, 4, 3, 2, 1}));
        QVERIFY2(got.url.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(got.url));
        const QString received = guest.session.setFile();
        QCOMPARE(bytesOf(received), bytesOf(m_set));
        QCOMPARE(guest.played, bytesOf(m_set));
        // Kept only for the game: the temporary folder goes with it.
        guest.session.leave();
        QVERIFY(!QFileInfo::exists(received));
    }

    void aSetThatIsNotTheOneAnnouncedIsDeclined_data()
    {
        QTest::addColumn<bool>("changeOnServer");
        QTest::addColumn<qint64>("guestLimit");
        QTest::addColumn<SetProblem>("problem");
        QTest::newRow("a byte changed on the server after the hash went out")
            << true << kMaxSharedSetBytes << SetProblem::Hash;
        QTest::newRow("larger than the guest takes") << false << qint64(1024) << SetProblem::Size;
    }
    void aSetThatIsNotTheOneAnnouncedIsDeclined()
    {
        QFETCH(bool, changeOnServer);
        QFETCH(qint64, guestLimit);
        QFETCH(SetProblem, problem);
        Home host, guest;
        guest.session.setSetSizeLimit(guestLimit);
        const QByteArray original = bytesOf(m_set);
        bool changed = false;
        startGame(*m_server, host, guest, m_set, [&] {
            if (!changeOnServer || changed)
                return;
            // The server's copy of the file just put there: same size, one byte else.
            for (const QString& path : m_server->uploadedFiles()) {
                QFile file(path);
                if (!file.open(QIODevice::ReadWrite) || file.readAll() != original)
                    continue;
                file.seek(original.size() / 2);
                file.write(QByteArray(1, char(original.at(original.size() / 2) ^ 0x55)));
                changed = true;
            }
        });
        bothFinish(host, guest);
        QCOMPARE(changed, changeOnServer);
        // Both homes were told why, and the game was dealt again without the set.
        QCOMPARE(guest.problems, QList<SetProblem>{problem});
        QCOMPARE(host.problems, QList<SetProblem>{problem});
        QCOMPARE(host.declinedBy, QStringList{QStringLiteral("Ben")});
        QCOMPARE(host.deals, 2);
        QCOMPARE(guest.deals, 1);
        QVERIFY(guest.session.deal().set.isEmpty());
        QCOMPARE(guest.session.deal().rules.theme, 1);
        QVERIFY(guest.session.setFile().isEmpty());
    }

    void theSetStaysHome_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("big");
        QTest::addColumn<RemoteSession::ShareProblem>("problem");
        QTest::newRow("a set larger than the server takes") << true << true << RemoteSession::ShareProblem::TooLarge;
        QTest::newRow("a server without an upload service")
            << false << false << RemoteSession::ShareProblem::NoService;
    }
    void theSetStaysHome()
    {
        QFETCH(bool, upload);
        QFETCH(bool, big);
        QFETCH(RemoteSession::ShareProblem, problem);
        std::unique_ptr<ProsodyServer> own;
        ProsodyServer* server = m_server.get();
        if (!upload) {
            own = std::make_unique<ProsodyServer>();
            QVERIFY2(own->start({{QStringLiteral("anna"), QStringLiteral("anna-pw")},
                                 {QStringLiteral("ben"), QStringLiteral("ben-pw")}},
                                &m_why),
                     qPrintable(m_why));
            server = own.get();
        }
        Home host, guest;
        startGame(*server, host, guest, big ? m_bigSet : m_set);
        bothFinish(host, guest);
        QCOMPARE(host.session.shareProblem(), problem);
        if (problem == RemoteSession::ShareProblem::TooLarge)
            QCOMPARE(host.session.shareDetail().toLongLong(), kUploadLimit);
        QVERIFY(host.session.sharedSet().isEmpty());
        QVERIFY(guest.session.deal().set.isEmpty());
        QCOMPARE(host.deals, 1);
        QCOMPARE(guest.problems, QList<SetProblem>());
    }
};

QTEST_MAIN(TestSetTravel)
#include "test_set_travel.moc"
