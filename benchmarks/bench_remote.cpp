// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a move in one home shows in the other, through a Prosody of its
// own on loopback (docs/PERFORMANCE.md). Two homes in this process, each a
// session and a table as the windows drive them, people on both seats (the
// benchmark clicks for them, display time 0). Measured per piece turned:
//   host move  -> guest shown   (one room message)
//   guest click -> host shown   (the request, judged and played)
//   guest click -> guest shown  (the request and the host's reveal back)
// beside the reference: one bare room message from one link to the other.
// Prints medians and 95th percentiles in milliseconds.
//   bench_remote [ROUNDS]   (pieces turned per figure, default 200)

#include "ProsodyServer.h"
#include "remote/RemoteSession.h"
#include "remote/XmppLink.h"
#include "table/Seat.h"
#include "table/Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace quendo;
using namespace quendo::remote;
using quendo::test::ProsodyServer;

namespace {

QElapsedTimer g_clock;
double nowMs() { return double(g_clock.nsecsElapsed()) / 1e6; }

template<typename F>
bool waitFor(F done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

void report(const char* name, std::vector<double> v, double referenceMedian)
{
    if (v.empty()) {
        std::printf("%-28s no samples\n", name);
        return;
    }
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    const double p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    std::printf("%-28s n=%4zu  median %6.2f ms  p95 %6.2f ms  max %6.2f ms", name, v.size(), median, p95, v.back());
    if (referenceMedian > 0)
        std::printf("  (median %.2f x the bare message)", median / referenceMedian);
    std::printf("\n");
}

Deal board(int pieces, bool motifs)
{
    QList<int> m;
    for (int i = 0; i < pieces / 2; ++i)
        m << i + 1 << i + 1;
    for (int i = int(m.size()) - 1; i > 0; --i)
        m.swapItemsAt(i, QRandomGenerator::global()->bounded(i + 1));
    Deal d;
    for (int i = 0; i < pieces; ++i) {
        DealtPiece p;
        p.tag = QString::number(motifs ? m[i] : 1);
        d.pieces.push_back(p);
    }
    return d;
}

// A face-down piece that takes a click, not `other`.
int anyDown(const Game& g, int other)
{
    QList<int> open;
    for (int i = 0; i < g.pieceCount(); ++i)
        if (i != other && g.piece(i).face == Face::Down)
            open << i;
    return open.isEmpty() ? -1 : open[QRandomGenerator::global()->bounded(int(open.size()))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, atoi(argv[1])) : 200;
    g_clock.start();
    ProsodyServer server;
    QString why;
    if (!server.start({{QStringLiteral("anna"), QStringLiteral("anna-pw")}, {QStringLiteral("ben"), QStringLiteral("ben-pw")}},
                      &why)) {
        std::fprintf(stderr, "bench_remote: %s\n", qPrintable(why));
        return 1;
    }
    auto account = [&server](const char* name) {
        return XmppAccount{server.jid(QLatin1String(name)), QLatin1String(name) + QStringLiteral("-pw"),
                           QStringLiteral("127.0.0.1"), server.port()};
    };

    // The reference: a bare payload from one link to the other through a room.
    std::vector<double> bare;
    {
        XmppLink a, b;
        a.connectTo(account("anna"));
        b.connectTo(account("ben"));
        if (!waitFor([&] { return a.state() == XmppLink::State::Online && b.state() == XmppLink::State::Online; }))
            return 1;
        const QString room = QStringLiteral("bench@rooms.localhost");
        bool ready = false, joined = false;
        QObject::connect(&a, &XmppLink::roomReady, [&] { ready = true; });
        a.createRoom(room, QStringLiteral("A"));
        waitFor([&] { return ready; });
        a.addMember(room, server.jid(QStringLiteral("ben")));
        QObject::connect(&a, &XmppLink::occupantChanged, [&](auto&, auto&, auto&, bool present) { joined = present; });
        QTest::qWait(300);
        b.joinRoom(room, QStringLiteral("B"));
        waitFor([&] { return joined; });
        double sent = 0;
        int got = 0;
        QObject::connect(&b, &XmppLink::roomPayload, [&](auto&, auto&, auto&) {
            bare.push_back(nowMs() - sent);
            ++got;
        });
        for (int i = 0; i < rounds; ++i) {
            sent = nowMs();
            a.sendToRoom(room, QByteArrayLiteral("<game xmlns='urn:x-quendo:game:1' id='b' seq='1'><resume/></game>"));
            waitFor([&] { return got > i; }, 5000);
        }
        a.disconnectFrom();
        b.disconnectFrom();
        QTest::qWait(300);
    }

    // Two homes: people on both seats, the benchmark's clicks.
    RemoteSession hostSession, guestSession;
    Table host, guest;
    constexpr int kPieces = 40;
    Pace pace;
    pace.displayTime = 0;
    pace.leavePause = 0;
    QObject::connect(&hostSession, &RemoteSession::readyToDeal, [&] {
        std::vector<std::unique_ptr<Seat>> seats;
        seats.push_back(std::make_unique<PersonSeat>());
        seats.push_back(std::make_unique<ElsewhereSeat>());
        host.setSeats(std::move(seats));
        host.setPace(pace);
        host.deal(board(kPieces, true), 2, 8, Rules{2, true, false});
        hostSession.hostDealt(host,
                              {SeatInfo{QString(), QStringLiteral("Anna"), false},
                               SeatInfo{server.jid(QStringLiteral("ben")), QStringLiteral("Ben"), false}},
                              DealRules{kPieces, 1, 0, true, false, 0});
        host.play();
    });
    QObject::connect(&guestSession, &RemoteSession::dealArrived, [&] {
        std::vector<std::unique_ptr<Seat>> seats;
        seats.push_back(std::make_unique<ElsewhereSeat>());
        seats.push_back(std::make_unique<PersonSeat>());
        guest.setSeats(std::move(seats));
        guest.setPace(pace);
        guest.deal(board(kPieces, false), 2, 8, Rules{2, true, false}, guestSession.deal().rules.first);
        guestSession.guestDealt(guest);
        guest.play();
    });
    // When each piece showed in each home.
    QHash<int, double> hostShown, guestShown;
    int dealsSeen = 0;
    QObject::connect(&host, &Table::happened, [&](const TableEvent& e) {
        if (e.kind == TableEvent::Kind::PieceTurned)
            hostShown[e.piece] = nowMs();
    });
    QObject::connect(&guest, &Table::happened, [&](const TableEvent& e) {
        if (e.kind == TableEvent::Kind::PieceTurned)
            guestShown[e.piece] = nowMs();
        if (e.kind == TableEvent::Kind::Dealt)
            ++dealsSeen;
    });
    guestSession.guest(account("ben"), server.jid(QStringLiteral("anna")), {});
    waitFor([&] { return guestSession.stage() == RemoteSession::Stage::Invited; });
    hostSession.host(account("anna"), {server.jid(QStringLiteral("ben"))});
    if (!waitFor([&] { return dealsSeen > 0; })) {
        std::fprintf(stderr, "bench_remote: no deal reached the guest\n");
        return 1;
    }

    std::vector<double> hostToGuest, guestToHost, guestRoundTrip;
    int first = -1;
    while (int(std::min(hostToGuest.size(), guestRoundTrip.size())) < rounds) {
        // Both homes past their waits and agreeing on the turn.
        if (!waitFor([&] {
                return !host.waiting() && !guest.waiting() && host.seatOnTurn() == guest.seatOnTurn()
                    && host.game().phase() == guest.game().phase();
            })) {
            std::fprintf(stderr, "bench_remote: the homes disagree\n");
            return 1;
        }
        if (host.game().phase() == Phase::Over) {
            // A new game when this one is over.
            const int deals = dealsSeen;
            host.stop();
            emit hostSession.readyToDeal();
            if (!waitFor([&] { return dealsSeen > deals; }))
                return 1;
            first = -1;
            continue;
        }
        const bool hostOnTurn = host.seatOnTurn() == 0;
        const int piece = anyDown(host.game(), first);
        if (piece < 0)
            return 1;
        hostShown.remove(piece);
        guestShown.remove(piece);
        // Slower than the host's flood limit (four a second), as people are.
        QTest::qWait(260);
        const double t0 = nowMs();
        if (hostOnTurn)
            host.moveHere(piece);
        else
            guest.moveHere(piece);
        if (!waitFor([&] { return hostShown.contains(piece) && guestShown.contains(piece); }, 5000)) {
            std::fprintf(stderr, "bench_remote: piece %d did not show in both homes\n", piece);
            return 1;
        }
        if (hostOnTurn) {
            hostToGuest.push_back(guestShown[piece] - t0);
        } else {
            guestToHost.push_back(hostShown[piece] - t0);
            guestRoundTrip.push_back(guestShown[piece] - t0);
        }
        first = host.game().phase() == Phase::FirstUp ? piece : -1;
    }
    std::vector<double> sortedBare = bare;
    std::sort(sortedBare.begin(), sortedBare.end());
    const double ref = sortedBare.empty() ? 0 : sortedBare[sortedBare.size() / 2];
    std::printf("two homes through Prosody on 127.0.0.1, no TLS, display time 0\n");
    report("bare room message", bare, 0);
    report("host move -> guest shown", hostToGuest, ref);
    report("guest click -> host shown", guestToHost, ref);
    report("guest click -> guest shown", guestRoundTrip, ref);
    hostSession.leave();
    guestSession.leave();
    return 0;
}
