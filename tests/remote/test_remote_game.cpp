// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games between two homes through a real Prosody of the test's own:
// each home a session and a table, as the windows drive them. A host whose
// seat the hard computer plays and a guest whose seat the medium computer
// plays finish a game with the same result in both homes; a server killed
// mid-game pauses both and the game ends alike once it is back; a host that
// breaks its promise stops the guest's game; a guest that sends moves out of
// turn, replays, garbage and a flood is not heard.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "BuiltNetworkModule.h"
#include "ProsodyServer.h"
#include "remote/Commitment.h"
#include "remote/RemoteSession.h"
#include "remote/XmppLink.h"
#include "table/Seat.h"
#include "table/Table.h"

using namespace quendo;
using namespace quendo::remote;
using quendo::test::ProsodyServer;

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kWaitMs = 60000;

// A board of 12 places; motifs given (the host's deal) or all alike (a
// guest's, whose faces come with the reveals).
Deal board(const QList<int>& motifs)
{
    Deal d;
    for (int i = 0; i < kColumns * kRows; ++i) {
        DealtPiece p;
        p.tag = QString::number(motifs.isEmpty() ? 1 : motifs[i]);
        p.copy = motifs.isEmpty() ? 0 : i % 2;
        d.pieces.push_back(p);
    }
    return d;
}

QList<int> shuffledPairs(quint32 seed)
{
    QList<int> m;
    for (int i = 0; i < kColumns * kRows / 2; ++i)
        m << i + 3 << i + 3;
    QRandomGenerator r(seed);
    for (int i = int(m.size()) - 1; i > 0; --i)
        m.swapItemsAt(i, r.bounded(i + 1));
    return m;
}

Pace quickPace(double displayTime)
{
    Pace p;
    p.displayTime = displayTime;
    p.leavePause = 0.02;
    p.pickSeconds = 0.05;
    return p;
}

// One home: its session, its table, and what it saw.
struct Home {
    RemoteSession session;
    Table table;
    std::vector<TableEvent> events;
    bool over = false;
    GameResult result;
    QStringList ignored;
    Strength strength = Strength::Medium;

    Home()
    {
        QObject::connect(&table, &Table::happened, [this](const TableEvent& e) {
            events.push_back(e);
            if (e.kind == TableEvent::Kind::GameOver) {
                over = true;
                result = e.result;
            }
        });
        QObject::connect(&session, &RemoteSession::ignored, [this](const QString& why) { ignored << why; });
    }

    QList<int> scores() const { return {table.game().score(0), table.game().score(1)}; }
    QList<int> kinds() const
    {
        QList<int> k;
        for (const TableEvent& e : events)
            if (e.kind != TableEvent::Kind::ClockSecond)
                k << int(e.kind) * 100 + e.piece;
        return k;
    }
};

// What the host's window does: its own seat first, the guest's after it.
void hostDeals(Home& host, const QString& guestJid, quint32 seed, int displayMs,
               std::optional<Pace> pace = std::nullopt, bool swapMisses = false)
{
    std::vector<std::unique_ptr<Seat>> seats;
    seats.push_back(std::make_unique<ComputerSeat>(host.strength));
    seats.push_back(std::make_unique<ElsewhereSeat>());
    host.table.setSeats(std::move(seats));
    host.table.setPace(pace ? *pace : quickPace(displayMs / 1000.0));
    Rules rules;
    rules.players = 2;
    rules.removeFound = true;
    rules.swapWrong = swapMisses;
    host.table.deal(board(shuffledPairs(seed)), 2, kColumns, rules);
    DealRules dr;
    dr.theme = 1;
    dr.displayMs = displayMs;
    dr.removeFound = true;
    dr.swapMisses = swapMisses;
    host.session.hostDealt(host.table, {SeatInfo{QString(), QStringLiteral("Anna"), true},
                                        SeatInfo{guestJid, QStringLiteral("Ben"), false}},
                           dr);
    host.table.play();
}

// What the host's window does with a game kept from its last run: the kept
// faces, the moves again, and on.
void hostResumes(Home& host)
{
    const KeptGame& k = *host.session.keptGame();
    std::vector<std::unique_ptr<Seat>> seats;
    seats.push_back(std::make_unique<ComputerSeat>(host.strength));
    seats.push_back(std::make_unique<ElsewhereSeat>());
    host.table.setSeats(std::move(seats));
    host.table.setPace(quickPace(k.rules.displayMs / 1000.0));
    Rules rules;
    rules.players = 2;
    rules.removeFound = k.rules.removeFound;
    rules.swapWrong = k.rules.swapMisses;
    host.table.deal(board(k.motifs), 2, kColumns, rules, k.rules.first);
    QVERIFY(host.table.replay(host.session.keptMoves()));
    host.session.hostResumed(host.table);
    host.table.play();
}

// What a guest's window does with the host's deal: its own seat as its
// options say, the others played elsewhere.
void guestDeals(Home& guest)
{
    const Payload& d = guest.session.deal();
    std::vector<std::unique_ptr<Seat>> seats;
    for (int i = 0; i < d.seats.size(); ++i)
        if (i == guest.session.ownSeat())
            seats.push_back(std::make_unique<ComputerSeat>(guest.strength));
        else
            seats.push_back(std::make_unique<ElsewhereSeat>());
    guest.table.setSeats(std::move(seats));
    guest.table.setPace(quickPace(d.rules.displayMs / 1000.0));
    Rules rules;
    rules.players = int(d.seats.size());
    rules.removeFound = d.rules.removeFound;
    rules.swapWrong = d.rules.swapMisses;
    guest.table.deal(board({}), 2, kColumns, rules, d.rules.first);
    guest.session.guestDealt(guest.table);
    guest.table.play();
}

} // namespace

class TestRemoteGame : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProsodyServer> m_server;
    QString m_why;

    XmppAccount account(const QString& name) const
    {
        return {m_server->jid(name), name + QStringLiteral("-pw"), QStringLiteral("127.0.0.1"), m_server->port()};
    }

    template<typename F>
    static bool waitFor(F done, int ms = kWaitMs)
    {
        for (int k = 0; k < ms / 20 && !done(); ++k)
            QTest::qWait(20);
        return done();
    }

    // The host invites ben; ben takes invitations from anna without asking.
    void startGame(Home& host, Home& guest, int displayMs, quint32 seed)
    {
        QObject::connect(&host.session, &RemoteSession::readyToDeal,
                         [&host, this, displayMs, seed] { hostDeals(host, m_server->jid("ben"), seed, displayMs); });
        QObject::connect(&guest.session, &RemoteSession::dealArrived, [&guest] { guestDeals(guest); });
        guest.session.guest(account(QStringLiteral("ben")), m_server->jid(QStringLiteral("anna")), {});
        QVERIFY(waitFor([&] { return guest.session.stage() == RemoteSession::Stage::Invited; }));
        host.session.host(account(QStringLiteral("anna")), {m_server->jid(QStringLiteral("ben"))});
    }

private slots:
    void initTestCase()
    {
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        auto server = std::make_unique<ProsodyServer>();
        if (!server->start({{QStringLiteral("anna"), QStringLiteral("anna-pw")},
                            {QStringLiteral("ben"), QStringLiteral("ben-pw")},
                            {QStringLiteral("cleo"), QStringLiteral("cleo-pw")}},
                           &m_why))
            QSKIP(qPrintable(m_why));
        m_server = std::move(server);
    }

    void cleanupTestCase() { m_server.reset(); }

    void computersOfTwoHomesFinishTheSameGame_data()
    {
        QTest::addColumn<int>("displayMs");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("no display time") << 0 << 7u;
        QTest::newRow("display time longer than a pick") << 150 << 11u;
    }
    void computersOfTwoHomesFinishTheSameGame()
    {
        QFETCH(int, displayMs);
        QFETCH(quint32, seed);
        Home host, guest;
        host.strength = Strength::Hard;
        guest.strength = Strength::Medium;
        startGame(host, guest, displayMs, seed);
        QVERIFY2(waitFor([&] { return host.over && guest.over; }),
                 qPrintable(QStringLiteral("host over %1, guest over %2, host events %3, guest events %4")
                                .arg(host.over)
                                .arg(guest.over)
                                .arg(host.events.size())
                                .arg(guest.events.size())));
        QCOMPARE(guest.scores(), host.scores());
        QCOMPARE(guest.result.outcome.winner, host.result.outcome.winner);
        QCOMPARE(guest.result.outcome.tie, host.result.outcome.tie);
        QCOMPARE(guest.table.game().tries(), host.table.game().tries());
        // The same events in the same order in both homes.
        QCOMPARE(guest.kinds(), host.kinds());
        // Both seats played: the guest's moves reached the host as requests.
        QVERIFY(host.scores()[0] + host.scores()[1] == kColumns * kRows / 2);
        bool guestMoved = false;
        for (const TableEvent& e : host.events)
            guestMoved = guestMoved || (e.kind == TableEvent::Kind::PieceTurned && e.seat == 1);
        QVERIFY(guestMoved);
        QVERIFY2(!guest.ignored.join(';').contains(QLatin1String("order")), qPrintable(guest.ignored.join(';')));
    }

    // The server goes away mid-game: both homes pause; it comes back: the
    // game goes on and ends alike in both.
    void aServerRestartPausesAndResumes()
    {
        Home host, guest;
        host.strength = Strength::Hard;
        guest.strength = Strength::Medium;
        startGame(host, guest, 100, 5);
        QVERIFY(waitFor([&] { return host.table.game().tries() >= 2 || host.over; }));
        QVERIFY(!host.over);
        QSignalSpy hostPaused(&host.session, &RemoteSession::paused);
        QSignalSpy guestPaused(&guest.session, &RemoteSession::paused);
        m_server->stop();
        QVERIFY(waitFor([&] { return !hostPaused.isEmpty() && !guestPaused.isEmpty(); }, 20000));
        QVERIFY(host.table.paused());
        QVERIFY(guest.table.paused());
        const int triesWhilePaused = host.table.game().tries();
        QTest::qWait(500);
        QCOMPARE(host.table.game().tries(), triesWhilePaused);
        QVERIFY2(m_server->restart(&m_why), qPrintable(m_why));
        QVERIFY2(waitFor([&] { return host.over && guest.over; }, 90000),
                 qPrintable(QStringLiteral("host over %1 guest over %2 host stage %3 guest stage %4")
                                .arg(host.over)
                                .arg(guest.over)
                                .arg(int(host.session.stage()))
                                .arg(int(guest.session.stage()))));
        QCOMPARE(guest.scores(), host.scores());
        QCOMPARE(guest.kinds(), host.kinds());
    }

    // The host's program ends mid-game and starts again: it goes on with the
    // kept game (misses swapped, so the promises follow the cards), and both
    // homes end with the same result.
    void aHostThatStartsAgainGoesOn()
    {
        QTemporaryDir data;
        const QString keep = data.filePath(QStringLiteral("kept/RemoteGame.json"));
        auto host = std::make_unique<Home>();
        Home guest;
        host->strength = Strength::Easy;
        guest.strength = Strength::Easy;
        guest.session.setAbsenceGrace(300);
        host->session.setKeepFile(keep);
        QObject::connect(&host->session, &RemoteSession::readyToDeal, [&host, this] {
            hostDeals(*host, m_server->jid(QStringLiteral("ben")), 21, 50, std::nullopt, true);
        });
        QObject::connect(&guest.session, &RemoteSession::dealArrived, [&guest] { guestDeals(guest); });
        guest.session.guest(account(QStringLiteral("ben")), m_server->jid(QStringLiteral("anna")), {});
        QVERIFY(waitFor([&] { return guest.session.stage() == RemoteSession::Stage::Invited; }));
        host->session.host(account(QStringLiteral("anna")), {m_server->jid(QStringLiteral("ben"))});
        QVERIFY(waitFor([&] { return host->table.game().tries() >= 3 || host->over; }));
        QVERIFY(!host->over);
        QVERIFY(QFile::exists(keep));
        const int guestEventsBefore = int(guest.events.size());
        // The host's program ends, as on a terminating signal.
        QSignalSpy paused(&guest.session, &RemoteSession::paused);
        host->session.link().closeNow();
        host.reset();
        QVERIFY(waitFor([&] { return !paused.isEmpty(); }, 20000));

        Home again;
        again.strength = Strength::Easy;
        again.session.setKeepFile(keep);
        QObject::connect(&again.session, &RemoteSession::readyToDeal, [&again] { hostResumes(again); });
        again.session.host(account(QStringLiteral("anna")), {m_server->jid(QStringLiteral("ben"))});
        QVERIFY(waitFor([&] { return again.session.keptGame().has_value() || again.table.game().pieceCount() > 0; }));
        QVERIFY2(waitFor([&] { return again.over && guest.over; }, 90000),
                 qPrintable(QStringLiteral("host over %1 guest over %2 guest stage %3")
                                .arg(again.over)
                                .arg(guest.over)
                                .arg(int(guest.session.stage()))));
        QCOMPARE(guest.scores(), again.scores());
        QCOMPARE(guest.table.game().tries(), again.table.game().tries());
        QVERIFY(int(guest.events.size()) > guestEventsBefore);
        QVERIFY2(!guest.ignored.join(';').contains(QLatin1String("order (4)")), qPrintable(guest.ignored.join(';')));
        // The game is over: nothing is kept for the next start.
        QVERIFY(!QFile::exists(keep));
    }

    // A kept game that is damaged or does not fit is not taken.
    void aDamagedKeptGameIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not json") << QByteArray("{\"host\": ");
        QTest::newRow("salts missing") << QByteArray("{\"host\":\"a@b\",\"game\":\"g\",\"motifs\":[1,1],"
                                                     "\"seats\":[{\"jid\":\"a@b\",\"name\":\"A\"}],\"theme\":1}");
        QTest::newRow("a message that is none") << QByteArray("{\"host\":\"a@b\",\"game\":\"g\",\"motifs\":[1,1],"
                                                    "\"salts\":[\"AAAAAAAAAAAAAAAAAAAAAA==\",\"AAAAAAAAAAAAAAAAAAAAAA==\"],"
                                                    "\"seats\":[{\"jid\":\"a@b\",\"name\":\"A\"}],\"theme\":1,\"log\":[\"PGE+\"]}");
        QTest::newRow("motif out of range") << QByteArray("{\"host\":\"a@b\",\"game\":\"g\",\"motifs\":[99,99],"
                                                    "\"salts\":[\"AAAAAAAAAAAAAAAAAAAAAA==\",\"AAAAAAAAAAAAAAAAAAAAAA==\"],"
                                                    "\"seats\":[{\"jid\":\"a@b\",\"name\":\"A\"}],\"theme\":1}");
    }
    void aDamagedKeptGameIsRefused()
    {
        QFETCH(QByteArray, text);
        QString why;
        QVERIFY(!parseKeptGame(text, &why));
        QVERIFY(!why.isEmpty());
        // The same game whole is taken, and survives its text.
        KeptGame k;
        k.host = QStringLiteral("a@b");
        k.game = QStringLiteral("g");
        k.motifs = {1, 1};
        k.salts = {QByteArray(16, 'x'), QByteArray(16, 'y')};
        k.seats = {SeatInfo{QStringLiteral("a@b"), QStringLiteral("A"), false}};
        const std::optional<KeptGame> back = parseKeptGame(keptGameText(k), &why);
        QVERIFY2(back, qPrintable(why));
        QCOMPARE(back->motifs, k.motifs);
        QCOMPARE(back->salts, k.salts);
    }

    // A host whose reveal does not open its promise: the guest's game stops.
    void aBrokenPromiseStopsTheGuest()
    {
        Home guest;
        QSignalSpy stopped(&guest.session, &RemoteSession::stopped);
        QObject::connect(&guest.session, &RemoteSession::dealArrived, [&guest] { guestDeals(guest); });
        guest.session.guest(account(QStringLiteral("ben")), m_server->jid(QStringLiteral("cleo")), {});
        QVERIFY(waitFor([&] { return guest.session.stage() == RemoteSession::Stage::Invited; }));

        // cleo hosts by hand: a room, ben a member and invited, a deal, a false reveal.
        XmppLink cleo;
        const QString room = QStringLiteral("false-host@rooms.localhost");
        QSignalSpy ready(&cleo, &XmppLink::roomReady);
        QSignalSpy added(&cleo, &XmppLink::memberAdded);
        QSignalSpy occupants(&cleo, &XmppLink::occupantChanged);
        cleo.connectTo(account(QStringLiteral("cleo")));
        QVERIFY(waitFor([&] { return cleo.state() == XmppLink::State::Online; }));
        cleo.createRoom(room, QStringLiteral("Cleo"));
        QVERIFY(waitFor([&] { return !ready.isEmpty(); }));
        cleo.addMember(room, m_server->jid(QStringLiteral("ben")));
        QVERIFY(waitFor([&] { return !added.isEmpty(); }));
        cleo.invite(m_server->jid(QStringLiteral("ben")), room, QStringLiteral("Quendo"));
        QVERIFY(waitFor([&] { return !occupants.isEmpty(); }));

        const QList<int> motifs = shuffledPairs(3);
        const SealedDeal sealed = sealDeal(motifs);
        Payload deal;
        deal.game = QStringLiteral("g1");
        deal.seq = 1;
        deal.action = Action::Deal;
        deal.rules.pieces = kColumns * kRows;
        deal.seats = {SeatInfo{m_server->jid(QStringLiteral("cleo")), QStringLiteral("Cleo"), false},
                      SeatInfo{m_server->jid(QStringLiteral("ben")), QStringLiteral("Ben"), false}};
        deal.commitments = sealed.commitments;
        QVERIFY(cleo.sendToRoom(room, serializePayload(deal)));
        QVERIFY(waitFor([&] { return guest.table.game().pieceCount() == kColumns * kRows; }));

        // A true reveal is played ...
        Payload reveal;
        reveal.game = deal.game;
        reveal.seq = 2;
        reveal.action = Action::Reveal;
        reveal.seat = 0;
        reveal.place = 0;
        reveal.opening = Opening{0, motifs[0], sealed.salts[0]};
        QVERIFY(cleo.sendToRoom(room, serializePayload(reveal)));
        QVERIFY(waitFor([&] { return guest.table.game().piece(0).face == Face::Up; }));
        QCOMPARE(guest.table.game().piece(0).motif, motifs[0]);
        // ... a false one (another motif than promised) stops the game.
        const int other = motifs[0] == motifs[1] ? motifs[2] : motifs[1];
        reveal.seq = 3;
        reveal.place = 1;
        reveal.opening = Opening{1, other == motifs[1] ? motifs[0] : other, sealed.salts[1]};
        QVERIFY(cleo.sendToRoom(room, serializePayload(reveal)));
        QVERIFY(waitFor([&] { return !stopped.isEmpty(); }));
        QCOMPARE(stopped.first().first().toBool(), true);
        QCOMPARE(guest.session.stage(), RemoteSession::Stage::Stopped);
        QCOMPARE(guest.table.game().piece(1).face, Face::Down);
        guest.session.leave();
        cleo.disconnectFrom();
    }

    // The guest's seat holder sends what it must not: nothing of it moves the host's game.
    void aHostileGuestIsNotHeard()
    {
        Home host;
        host.strength = Strength::Hard;
        // A long display time and slow picks: the host's game stands still while ben talks.
        QObject::connect(&host.session, &RemoteSession::readyToDeal, [&host, this] {
            hostDeals(host, m_server->jid(QStringLiteral("ben")), 9, 60000, Pace{60, 0.02, 60, 1});
        });
        XmppLink ben;
        QSignalSpy invited(&ben, &XmppLink::invited);
        QSignalSpy payloads(&ben, &XmppLink::roomPayload);
        ben.connectTo(account(QStringLiteral("ben")));
        QVERIFY(waitFor([&] { return ben.state() == XmppLink::State::Online; }));
        host.session.host(account(QStringLiteral("anna")), {m_server->jid(QStringLiteral("ben"))});
        QVERIFY(waitFor([&] { return !invited.isEmpty(); }));
        const QString room = invited.first().at(1).toString();
        ben.joinRoom(room, QStringLiteral("Ben"));
        QVERIFY(waitFor([&] { return !payloads.isEmpty(); }));
        const std::optional<Payload> deal = parsePayload(payloads.first().at(2).toByteArray());
        QVERIFY(deal && deal->action == Action::Deal);
        const int onTurn = host.table.seatOnTurn();
        const int before = int(host.events.size());

        auto move = [&](quint32 seq, int seat, int place, quint32 after) {
            Payload p;
            p.game = deal->game;
            p.seq = seq;
            p.action = Action::Move;
            p.seat = seat;
            p.place = place;
            p.after = after;
            return serializePayload(p);
        };
        // Someone else's seat, a move for another game, garbage, a payload too large.
        ben.sendToRoom(room, move(1, 0, 0, 1));
        ben.sendToRoom(room, "<game xmlns='urn:x-quendo:game:1' id='other' seq='2'><move s='1' p='0' after='1'/></game>");
        ben.sendToRoom(room, "<game xmlns='urn:x-quendo:game:1' id='x' seq='3'><hack/></game>");
        ben.sendToRoom(room, "<game xmlns='urn:x-quendo:game:1' id='x' seq='4'><move s='1' p='0' after='1' extra='"
                                 + QByteArray(5000, 'a') + "'/></game>");
        // A flood of moves for its own seat (also out of turn when the host is on turn).
        for (quint32 k = 0; k < 40; ++k)
            ben.sendToRoom(room, move(10 + k, 1, int(k % 12), 1));
        QTest::qWait(1500);
        if (onTurn == 0) {
            // Not its turn: nothing moved.
            QCOMPARE(int(host.events.size()), before);
        } else {
            // On turn: its first valid request was taken, once, and nothing else.
            int turned = 0;
            for (int i = before; i < int(host.events.size()); ++i)
                turned += host.events[std::size_t(i)].kind == TableEvent::Kind::PieceTurned;
            QCOMPARE(turned, 1);
        }
        QVERIFY(host.ignored.size() >= 40);
        ben.disconnectFrom();
        host.session.leave();
    }
};

QTEST_GUILESS_MAIN(TestRemoteGame)
#include "test_remote_game.moc"
