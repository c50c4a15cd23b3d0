// SPDX-License-Identifier: GPL-3.0-or-later
// The game's messages without a network: every kind survives its XML form,
// hostile or damaged payloads are refused, the deal's promises catch a false
// reveal (also after swaps), the referee hears only the seat on turn once and
// in order, and a guest takes the host's messages exactly once, in order.

#include <QtTest>

#include "remote/Commitment.h"
#include "remote/Payload.h"
#include "remote/Referee.h"

using namespace quendo::remote;

// Registered so Payload and Referee::Verdict can be columns of the data-driven tests and be read
// with QFETCH and QTEST.
Q_DECLARE_METATYPE(quendo::remote::Payload)
Q_DECLARE_METATYPE(quendo::remote::Referee::Verdict)

namespace {

// A salt of kSaltBytes with every byte set to fill; different fills give distinct salts for the
// ledger tests.
QByteArray salt(char fill) { return QByteArray(kSaltBytes, fill); }

// A payload with only game id, sequence number and action. The id g-7Kx2 is the one the referees
// below expect and the edited texts search for.
Payload base(Action action, quint32 seq = 1)
{
    Payload p;
    p.game = QStringLiteral("g-7Kx2");
    p.seq = seq;
    p.action = action;
    return p;
}

// Commitment i is filled with byte i, so no two are equal. Each seat's address is padded with x to
// kMaxJidLength - 10 characters, and its name is nameLength copies of é, two bytes each in UTF-8,
// so names stretch the payload's byte size. The third field is true only for seat 1.
Payload deal(int pieces, int seats, int nameLength = 5)
{
    Payload p = base(Action::Deal);
    p.rules = {pieces, 3, 1500, true, true};
    for (int s = 0; s < seats; ++s)
        p.seats.append(
            {QStringLiteral("person%1@example.org").arg(s).leftJustified(kMaxJidLength - 10, QLatin1Char('x')),
             QString(nameLength, QChar(0x00e9)), s == 1});
    for (int i = 0; i < pieces; ++i)
        p.commitments.append(QByteArray(kCommitmentBytes, char(i)));
    return p;
}

// A deal of the host's own set: twelve places, six cards of the set.
Payload setDeal()
{
    // Six distinct card numbers for twelve places, one per pair. refused_data edits this exact
    // list, the hash and the %20 in the address.
    Payload p = deal(12, 2);
    p.rules.theme = kSetTheme;
    p.set.url = QStringLiteral("https://upload.example.org/share/8f2a/Family%20pets.quendoset");
    p.set.sha256 = QByteArray(32, '\x5a');
    p.set.size = 123456;
    p.set.cards = {499, 0, 17, 3, 250, 42};
    return p;
}

// after is the host's sequence number the guest last saw; the referee compares it with the
// Situation's host number.
Payload move(int seat, int place, quint32 seq, quint32 after)
{
    Payload p = base(Action::Move, seq);
    p.seat = seat;
    p.place = place;
    p.after = after;
    return p;
}

// A valid payload's text with one piece replaced.
QByteArray edited(const Payload& p, const QByteArray& from, const QByteArray& to)
{
    // Q_ASSERT checks only in debug builds that the piece is present. QByteArray::replace changes
    // every occurrence, not just the first.
    QByteArray text = serializePayload(p);
    Q_ASSERT(text.contains(from));
    return text.replace(from, to);
}

const QByteArray kNs = "urn:x-quendo:game:1";

} // namespace

class TestGameMessages : public QObject {
    Q_OBJECT

private slots:
    // Each row must come back unchanged through serializePayload and parsePayload, at the limits
    // of counts, names and sequence numbers.
    void roundTrip_data()
    {
        QTest::addColumn<Payload>("payload");
        QTest::newRow("smallest deal") << deal(12, 1);
        QTest::newRow("largest deal: 76 places, four seats, long names") << deal(kMaxPieces, kMaxSeats, kMaxNameLength);
        QTest::newRow("move") << move(2, 75, 9, 41);
        Payload reveal = base(Action::Reveal, 4);
        reveal.seat = 1;
        reveal.opening = {17, 38, salt('\xff')};
        QTest::newRow("reveal") << reveal;
        Payload end = base(Action::End, 99);
        for (int place = 0; place < kMaxPieces; ++place)
            end.openings.append({place, 1 + place % kMaxMotif, salt(char(place))});
        QTest::newRow("end opening all 76 places") << end;
        QTest::newRow("end with nothing left") << base(Action::End, 5);
        Payload pause = base(Action::Pause, 6);
        pause.reason = Reason::Left;
        QTest::newRow("pause") << pause;
        QTest::newRow("resume") << base(Action::Resume, 7);
        Payload stop = base(Action::Stop, 0xFFFFFFFFu);
        stop.reason = Reason::Commitment;
        QTest::newRow("stop, the largest sequence number") << stop;
        QTest::newRow("deal of a shared set") << setDeal();
        // setDeal() grown to the most places, kMaxPieces commitments and the largest set size, so
        // the biggest shared-set deal must still fit kMaxPayloadBytes.
        Payload largest = setDeal();
        largest.rules.pieces = kMaxPieces;
        largest.commitments = deal(kMaxPieces, 1).commitments;
        largest.set.url = QStringLiteral("https://upload.family.example.org:5281/file_share/"
                                         "0190e3f4-7a1b-7c2d-9e8f-0a1b2c3d4e5f/set.quendoset");
        largest.set.size = kMaxSharedSetBytes;
        // Four seats of everyday addresses and names: the largest deal of a set that must fit.
        largest.seats.clear();
        for (const QString& name : {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo"),
                                   QStringLiteral("Dora")})
            largest.seats.append(SeatInfo{name.toLower() + QStringLiteral(".family@example.org"), name, false});
        largest.set.cards.clear();
        // Half as many cards as places, counted down from kMaxSetCards - 1, so none repeats.
        for (int c = 0; c < kMaxPieces / 2; ++c)
            largest.set.cards << kMaxSetCards - 1 - c;
        QTest::newRow("largest deal of a shared set") << largest;
        Payload decline = base(Action::Decline, 2);
        decline.problem = SetProblem::Hash;
        QTest::newRow("decline") << decline;
    }
    void roundTrip()
    {
        QFETCH(Payload, payload);
        const QByteArray text = serializePayload(payload);
        QVERIFY2(!text.isEmpty(), "refused to write a valid payload");
        // The limit is checked on the written text, so the largest rows prove that they fit.
        QVERIFY(text.size() <= kMaxPayloadBytes);
        QString why;
        const auto back = parsePayload(text, &why);
        QVERIFY2(back, qPrintable(why + QLatin1Char(' ') + QString::fromUtf8(text.left(300))));
        // Relies on Payload's equality covering every field, seats and openings among them.
        QVERIFY(*back == payload);
    }

    // Every row damages one thing in a valid text. The reason column is a substring the parser's
    // message must contain.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const Payload m = move(1, 4, 3, 2);
        const QByteArray good = serializePayload(m);
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Premature end");
        QTest::newRow("not XML") << QByteArray("move 4") << QStringLiteral("Start tag expected");
        QTest::newRow("cut short") << good.left(good.size() - 3) << QStringLiteral("Premature end");
        // Adding kMaxPayloadBytes spaces passes the limit whatever the size of the valid text.
        QTest::newRow("larger than 4 KiB")
            << good + QByteArray(kMaxPayloadBytes, ' ') << QStringLiteral("larger than 4096");
        // The closing tag is renamed as well, so the document stays well formed and only the
        // root's name is wrong.
        QTest::newRow("another root") << edited(m, "<game", "<gamex").replace("</game>", "</gamex>")
                                      << QStringLiteral("not a game");
        QTest::newRow("another namespace") << edited(m, kNs, "urn:other") << QStringLiteral("another namespace");
        // The end tag takes the place of />, relying on the move being the only self-closing
        // element, so only the namespace is wrong.
        QTest::newRow("child of another namespace")
            << edited(m, "<move", "<x:move xmlns:x=\"urn:other\"").replace("/>", "></x:move>")
            << QStringLiteral("another namespace");
        QTest::newRow("unknown action") << edited(m, "<move", "<jump") << QStringLiteral("unknown action");
        QTest::newRow("unknown attribute")
            << edited(m, "<move ", "<move extra=\"1\" ") << QStringLiteral("unknown attribute");
        QTest::newRow("namespaced attribute")
            << edited(m, "<move ", "<move xmlns:y=\"urn:y\" y:s=\"1\" ") << QStringLiteral("unknown attribute");
        QTest::newRow("two actions") << edited(m, "</game>", "<resume/></game>")
                                     << QStringLiteral("more than one action");
        // Written by hand, since the writer never produces a game without an action.
        QTest::newRow("no action") << QByteArray("<game xmlns=\"" + kNs + "\" id=\"g\" seq=\"1\"/>")
                                   << QStringLiteral("no action");
        QTest::newRow("text in the payload")
            << edited(m, "</game>", "boo</game>") << QStringLiteral("text where none belongs");
        QTest::newRow("something after it") << good + "<game/>" << QStringLiteral("Extra content");
        QTest::newRow("a comment") << edited(m, "</game>", "<!-- x --></game>") << QStringLiteral("comment");
        QTest::newRow("an instruction") << edited(m, "</game>", "<?pi x?></game>") << QStringLiteral("instruction");
        // Nested entity definitions; the document type declaration alone is enough to refuse them.
        QTest::newRow("entities from a document type")
            << QByteArray("<!DOCTYPE game [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>") + good
            << QStringLiteral("declaration");
        QTest::newRow("an undeclared entity")
            << edited(m, "id=\"g-7Kx2\"", "id=\"&x;\"") << QStringLiteral("not declared");
        QTest::newRow("sequence number 0")
            << edited(m, "seq=\"3\"", "seq=\"0\"") << QStringLiteral("seq is out of range");
        QTest::newRow("negative sequence number")
            << edited(m, "seq=\"3\"", "seq=\"-3\"") << QStringLiteral("seq is out of range");
        // 4294967296 is 2^32, one past the largest quint32.
        QTest::newRow("sequence number beyond 32 bits")
            << edited(m, "seq=\"3\"", "seq=\"4294967296\"") << QStringLiteral("seq is out of range");
        // A leading plus is refused even though the value itself is in range.
        QTest::newRow("sequence number with a sign")
            << edited(m, "seq=\"3\"", "seq=\"+3\"") << QStringLiteral("seq is out of range");
        QTest::newRow("game id with a space")
            << edited(m, "id=\"g-7Kx2\"", "id=\"g 7\"") << QStringLiteral("id is missing or malformed");
        QTest::newRow("game id too long") << edited(m, "id=\"g-7Kx2\"", "id=\"" + QByteArray(33, 'a') + "\"")
                                          << QStringLiteral("id is missing or malformed");
        // Seats count from 0 to 3, so 4 is the first seat out of range; places likewise stop at
        // 75.
        QTest::newRow("seat 4") << edited(m, "s=\"1\"", "s=\"4\"") << QStringLiteral("s is out of range");
        QTest::newRow("place 76") << edited(m, "p=\"4\"", "p=\"76\"") << QStringLiteral("p is out of range");
        QTest::newRow("missing place") << edited(m, "p=\"4\" ", "") << QStringLiteral("p is missing");

        Payload r = base(Action::Reveal);
        r.seat = 0;
        r.opening = {3, 5, salt('a')};
        QTest::newRow("an element inside the reveal")
            << edited(r, "/></game>", "><resume/></reveal></game>") << QStringLiteral("an element where none belongs");
        QTest::newRow("motif 0") << edited(r, "m=\"5\"", "m=\"0\"") << QStringLiteral("m is out of range");
        QTest::newRow("motif 39") << edited(r, "m=\"5\"", "m=\"39\"") << QStringLiteral("m is out of range");
        // Fifteen bytes, base64-encoded, make a salt too short.
        QTest::newRow("salt too short") << edited(r, salt('a').toBase64(), salt('a').left(15).toBase64())
                                        << QStringLiteral("salt is malformed");
        QTest::newRow("salt not base64") << edited(r, salt('a').toBase64(), "!!!!")
                                         << QStringLiteral("salt is malformed");

        const Payload d = deal(12, 2);
        QByteArray all;
        // All commitments joined as in the deal's text. The slices count 32 bytes per commitment:
        // 11 * 32 is eleven whole ones for twelve places, and 12 * 32 - 1 ends one byte inside the
        // last.
        for (const QByteArray& c : d.commitments)
            all += c;
        QTest::newRow("odd number of pieces")
            << edited(d, "pieces=\"12\"", "pieces=\"11\"") << QStringLiteral("pieces is out of range");
        QTest::newRow("fewer commitments than places") << edited(d, all.toBase64(), all.left(11 * 32).toBase64())
                                                       << QStringLiteral("one commitment for every place");
        QTest::newRow("commitments cut inside one") << edited(d, all.toBase64(), all.left(12 * 32 - 1).toBase64())
                                                    << QStringLiteral("commitments are malformed");
        QTest::newRow("commitments twice") << edited(d, "</deal>", "<commit>" + all.toBase64() + "</commit></deal>")
                                           << QStringLiteral("repeated element");
        QByteArray noSeat = serializePayload(deal(12, 1));
        // Cuts the only seat element from <seat through its closing />, leaving a deal without
        // seats.
        const qsizetype onlySeat = noSeat.indexOf("<seat");
        noSeat.remove(onlySeat, noSeat.indexOf("/>", onlySeat) + 2 - onlySeat);
        QTest::newRow("no seat") << noSeat << QStringLiteral("one to four seats");
        QByteArray fiveSeats = serializePayload(deal(12, 4));
        const qsizetype seatAt = fiveSeats.indexOf("<seat");
        // A copy of the first of four seat elements goes in before it, making five.
        fiveSeats.insert(seatAt, fiveSeats.mid(seatAt, fiveSeats.indexOf("/>", seatAt) + 2 - seatAt));
        QTest::newRow("five seats") << fiveSeats << QStringLiteral("more than four seats");
        // &#9; puts a tab, a control character, at the start of the name.
        QTest::newRow("a name with a control character")
            << edited(d, "name=\"", "name=\"&#9;") << QStringLiteral("address or name is malformed");
        QTest::newRow("remove is no flag")
            << edited(d, "remove=\"1\"", "remove=\"2\"") << QStringLiteral("remove is out of range");

        const Payload sd = setDeal();
        // toHex writes lowercase digits, so the capitals row differs only in case, and the
        // 62-digit row is one byte short.
        const QByteArray hash = QByteArray(32, '\x5a').toHex();
        QTest::newRow("a set in a built-in theme")
            << edited(sd, "theme=\"99\"", "theme=\"3\"") << QStringLiteral("shared set is malformed");
        QTest::newRow("a set with a card too few")
            << edited(sd, "cards=\"499 0 17 3 250 42\"", "cards=\"499 0 17 3 250\"")
            << QStringLiteral("shared set is malformed");
        QTest::newRow("a set with a card twice")
            << edited(sd, "cards=\"499 0", "cards=\"499 499") << QStringLiteral("shared set is malformed");
        QTest::newRow("a set's card 500")
            << edited(sd, "cards=\"499", "cards=\"500") << QStringLiteral("cards are malformed");
        QTest::newRow("a set's cards with two spaces")
            << edited(sd, "499 0", "499  0") << QStringLiteral("cards are malformed");
        QTest::newRow("a set without cards")
            << edited(sd, "cards=\"499 0 17 3 250 42\"", "cards=\"\"") << QStringLiteral("cards are malformed");
        QTest::newRow("a hash in capitals") << edited(sd, hash, hash.toUpper()) << QStringLiteral("hash is malformed");
        QTest::newRow("a hash too short") << edited(sd, hash, hash.left(62)) << QStringLiteral("hash is malformed");
        QTest::newRow("a set of 0 bytes") << edited(sd, "size=\"123456\"", "size=\"0\"")
                                          << QStringLiteral("size is out of range");
        QTest::newRow("a set over the limit")
            << edited(sd, "size=\"123456\"", "size=\"" + QByteArray::number(kMaxSharedSetBytes + 1) + "\"")
            << QStringLiteral("size is out of range");
        QTest::newRow("a set by ftp") << edited(sd, "https://", "ftp://") << QStringLiteral("shared set is malformed");
        QTest::newRow("a set's address with a space")
            << edited(sd, "%20", " ") << QStringLiteral("shared set is malformed");
        QTest::newRow("two sets") << edited(sd, "<commit>", "<set/><commit>") << QStringLiteral("repeated element");
        Payload decline = base(Action::Decline);
        decline.problem = SetProblem::Size;
        // Both an unknown reason word and a missing why attribute count as an unknown problem.
        QTest::newRow("a decline for no known reason")
            << edited(decline, "why=\"size\"", "why=\"bored\"") << QStringLiteral("unknown problem");
        QTest::newRow("a decline without a reason")
            << edited(decline, " why=\"size\"", "") << QStringLiteral("unknown problem");

        Payload e = base(Action::End);
        // Openings of places 1 and 2; turning the second into 1 leaves place 1 opened twice.
        e.openings = {{1, 2, salt('x')}, {2, 2, salt('y')}};
        QTest::newRow("a place opened twice") << edited(e, "p=\"2\"", "p=\"1\"") << QStringLiteral("opened twice");
        Payload stop = base(Action::Stop);
        stop.reason = Reason::Host;
        QTest::newRow("unknown reason") << edited(stop, "why=\"host\"", "why=\"bored\"")
                                        << QStringLiteral("unknown reason");
    }
    // The parse must fail and its message must contain the row's reason; the first 300 bytes are
    // shown when it does not fail.
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QString why;
        const auto parsed = parsePayload(bytes, &why);
        QVERIFY2(!parsed, bytes.left(300).constData());
        QFETCH(QString, reason);
        QVERIFY2(why.contains(reason), qPrintable(why));
    }

    // A player's name announced with a home's entry into the room.
    void shownNames_data()
    {
        // Ends are trimmed and inner spaces stay; 32 characters pass and 33 do not. A control
        // character or line break rejects the whole name, and markup stays plain text.
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("shown"); // empty: the address's name part is shown instead
        QTest::newRow("a name") << QStringLiteral("Otto") << QStringLiteral("Otto");
        QTest::newRow("spaces inside stay") << QStringLiteral("Oma Erna") << QStringLiteral("Oma Erna");
        QTest::newRow("spaces around go") << QStringLiteral("  Otto ") << QStringLiteral("Otto");
        QTest::newRow("32 characters") << QString(32, QLatin1Char('x')) << QString(32, QLatin1Char('x'));
        QTest::newRow("33 characters") << QString(33, QLatin1Char('x')) << QString();
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
        QTest::newRow("a control character") << (QStringLiteral("Ot") + QChar(7) + QStringLiteral("to")) << QString();
        QTest::newRow("a line break") << QStringLiteral("Otto\nAnna") << QString();
        QTest::newRow("markup is a name like any") << QStringLiteral("<b>Otto</b>") << QStringLiteral("<b>Otto</b>");
        QTest::newRow("umlauts") << QString::fromUtf8("J\xC3\xBCrgen") << QString::fromUtf8("J\xC3\xBCrgen");
    }
    void shownNames()
    {
        QFETCH(QString, announced);
        QTEST(shownName(announced), "shown");
    }

    // Where a guest fetches a host's set from.
    void setAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("hostDomain");
        QTest::addColumn<bool>("allowed");
        const QString family = QStringLiteral("family.example.org");
        QTest::newRow("the upload service under the host's domain")
            << QStringLiteral("https://upload.family.example.org/share/x/a.quendoset") << family << true;
        QTest::newRow("the host's domain itself, a port")
            << QStringLiteral("https://family.example.org:5281/share/x") << family << true;
        QTest::newRow("names compare without case")
            << QStringLiteral("https://Upload.Family.Example.org/x") << QStringLiteral("FAMILY.example.org") << true;
        QTest::newRow("plain http off loopback") << QStringLiteral("http://upload.family.example.org/x") << family
                                                 << false;
        QTest::newRow("another server") << QStringLiteral("https://files.example.net/x") << family << false;
        QTest::newRow("a name that only ends like the domain")
            << QStringLiteral("https://evilfamily.example.org/x") << family << false;
        QTest::newRow("the domain as a mere prefix")
            << QStringLiteral("https://family.example.org.evil.net/x") << family << false;
        QTest::newRow("a user in the address")
            << QStringLiteral("https://me@upload.family.example.org/x") << family << false;
        QTest::newRow("this machine, from a server elsewhere") << QStringLiteral("http://127.0.0.1:631/x") << family
                                                               << false;
        QTest::newRow("loopback, for a server on loopback")
            << QStringLiteral("http://127.0.0.1:5280/share/x") << QStringLiteral("localhost") << true;
        QTest::newRow("another machine, for a server on loopback")
            << QStringLiteral("http://192.168.1.9/x") << QStringLiteral("localhost") << false;
        QTest::newRow("not an address") << QStringLiteral("https://") << family << false;
    }
    void setAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, hostDomain);
        QTEST(setAddressAllowed(url, hostDomain), "allowed");
    }

    // The writer returns empty text for a missing commitment, sequence 0 or a game id with spaces,
    // the same payloads the parser refuses.
    void writerRefusesWhatReadersWould()
    {
        Payload p = deal(12, 1);
        p.commitments.removeLast();
        QVERIFY(serializePayload(p).isEmpty());
        QVERIFY(serializePayload(base(Action::Resume, 0)).isEmpty());
        Payload m = move(0, 1, 1, 0);
        m.game = QStringLiteral("no spaces please");
        QVERIFY(serializePayload(m).isEmpty());
    }

    void promisesCatchFalseReveals()
    {
        // Two pairs, so places 0 and 2 share motif 3 and show that equal motifs still give unequal
        // commitments.
        const QList<int> motifs{3, 7, 3, 7};
        const QList<QByteArray> salts{salt('a'), salt('b'), salt('c'), salt('d')};
        const SealedDeal sealed = sealDeal(motifs, salts);
        QCOMPARE(sealed.commitments.size(), 4);
        QCOMPARE(sealed.commitments[0].size(), kCommitmentBytes);
        // Same motif, other salt and place: nothing links the two promises.
        QVERIFY(sealed.commitments[0] != sealed.commitments[2]);

        // keeps accepts an opening only with the place, motif and salt sealed for it; each refused
        // row changes one of the three.
        DealLedger ledger(sealed.commitments);
        QVERIFY(ledger.keeps({0, 3, salt('a')}));
        QVERIFY(ledger.keeps({3, 7, salt('d')}));
        QVERIFY(!ledger.keeps({0, 7, salt('a')})); // another motif
        QVERIFY(!ledger.keeps({0, 3, salt('c')})); // another card's salt
        QVERIFY(!ledger.keeps({2, 3, salt('a')})); // another place
        QVERIFY(!ledger.keeps({4, 3, salt('a')})); // off the board
        QVERIFY(!ledger.keeps({0, 3, QByteArray()}));

        // A miss swapped the cards of places 0 and 1: the promises follow them.
        ledger.swap(0, 1);
        // After the swap place 0 holds card 1 with motif 7 and salt b, and place 1 holds card 0
        // with motif 3 and salt a.
        QCOMPARE(ledger.cardAt(0), 1);
        QVERIFY(ledger.keeps({0, 7, salt('b')}));
        QVERIFY(ledger.keeps({1, 3, salt('a')}));
        QVERIFY(!ledger.keeps({0, 3, salt('a')}));

        // Fresh salts differ, so a promise reveals nothing of its motif.
        const SealedDeal first = sealDeal(motifs);
        const SealedDeal second = sealDeal(motifs);
        QCOMPARE(first.salts[0].size(), kSaltBytes);
        // Without salts sealDeal draws fresh ones of kSaltBytes, so two seals of the same motifs
        // differ in both salts and commitments.
        QVERIFY(first.salts[0] != second.salts[0]);
        QVERIFY(first.commitments[0] != second.commitments[0]);
    }

    // Each row breaks one condition of an otherwise accepted move and expects its own verdict.
    void referee_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<Payload>("payload");
        QTest::addColumn<Referee::Verdict>("verdict");
        const QString ben = QStringLiteral("ben@example.org");
        using V = Referee::Verdict;
        // Seat 1 (Ben) on turn, the host's last message 10, places 0..11 open except 5.
        QTest::newRow("the seat on turn, in order") << ben << move(1, 4, 1, 10) << V::Accepted;
        QTest::newRow("an occupant without a seat")
            << QStringLiteral("eve@example.org") << move(1, 4, 1, 10) << V::NotSeated;
        QTest::newRow("the host's own seat is not Ben's") << ben << move(0, 4, 1, 10) << V::NotTheirSeat;
        QTest::newRow("Ben's other seat, not on turn") << ben << move(2, 4, 1, 10) << V::NotOnTurn;
        QTest::newRow("another game") << ben << [] {
            Payload p = move(1, 4, 1, 10);
            p.game = QStringLiteral("old-game");
            return p;
        }() << V::WrongGame;
        QTest::newRow("a guest does not reveal") << ben << base(Action::Reveal) << V::NotAMove;
        QTest::newRow("asked before the last change") << ben << move(1, 4, 1, 9) << V::Stale;
        QTest::newRow("a piece that takes no click") << ben << move(1, 5, 1, 10) << V::NotOpen;
        QTest::newRow("beyond the board") << ben << move(1, 40, 1, 10) << V::NotOpen;
    }
    void referee()
    {
        QFETCH(QString, sender);
        QFETCH(Payload, payload);
        // Seat 0 has an empty address and seats 1 and 2 are both Ben's, so Ben can hold a seat
        // that is not on turn.
        Referee referee(QStringLiteral("g-7Kx2"),
                        {QString(), QStringLiteral("ben@example.org"), QStringLiteral("ben@example.org")});
        const Referee::Situation now{1, 10, [](int place) { return place >= 0 && place < 12 && place != 5; }};
        // Each row is the first request a fresh referee hears, at time 0.
        QTEST(referee.judge(sender, payload, now, 0), "verdict");
    }

    // Each home's sequence numbers must rise; a number at or below the last one heard is a Replay,
    // whatever else it asks.
    void refereeHearsEachNumberOnce()
    {
        const QString ben = QStringLiteral("ben@example.org");
        Referee referee(QStringLiteral("g-7Kx2"), {QString(), ben});
        Referee::Situation now{1, 10, [](int) { return true; }};
        using V = Referee::Verdict;
        QCOMPARE(referee.judge(ben, move(1, 4, 1, 10), now, 0), V::Accepted);
        // The same request again, or an older one: a replay.
        QCOMPARE(referee.judge(ben, move(1, 4, 1, 10), now, 10), V::Replay);
        // Sequence 1 is used up, even when the place differs.
        QCOMPARE(referee.judge(ben, move(1, 6, 1, 10), now, 20), V::Replay);
        // A refused request still uses its number up.
        QCOMPARE(referee.judge(ben, move(1, 6, 2, 9), now, 30), V::Stale);
        // Sequence 2 was refused as stale but still counts as heard, so sending it again is a
        // replay.
        QCOMPARE(referee.judge(ben, move(1, 6, 2, 10), now, 40), V::Replay);
        // The host moved on (its reveal was 11): the next pick in order is taken.
        now.hostSeq = 11;
        QCOMPARE(referee.judge(ben, move(1, 6, 3, 11), now, 50), V::Accepted);
        // Two requests for the same moment: the first one counts.
        now.hostSeq = 12;
        QCOMPARE(referee.judge(ben, move(1, 7, 4, 12), now, 60), V::Accepted);
        now.hostSeq = 13;
        // A new sequence number but after 12 while the host is at 13: the earlier request for that
        // moment already counted.
        QCOMPARE(referee.judge(ben, move(1, 8, 5, 12), now, 70), V::Stale);
    }

    // Two hundred requests at one moment; heard counts every verdict but Flood, here all Stale
    // since after 0 is behind the host's 1. Only kFloodBurst get past the limit.
    void refereeLimitsAFlood()
    {
        const QString ben = QStringLiteral("ben@example.org");
        const QString cleo = QStringLiteral("cleo@example.org");
        Referee referee(QStringLiteral("g-7Kx2"), {ben, cleo});
        const Referee::Situation now{0, 1, [](int) { return true; }};
        int heard = 0;
        quint32 seq = 0;
        for (int k = 0; k < 200; ++k)
            heard += referee.judge(ben, move(0, 1, ++seq, 0), now, 1000) != Referee::Verdict::Flood;
        QCOMPARE(heard, int(kFloodBurst));
        // Another home is not silenced by it.
        QCOMPARE(referee.judge(cleo, move(1, 1, 1, 1), now, 1000), Referee::Verdict::NotOnTurn);
        // After a pause the flooding home is heard again, at the steady rate.
        QCOMPARE(referee.judge(ben, move(0, 1, ++seq, 1), now, 1500), Referee::Verdict::Accepted);
        // 500 later two more are heard and the third is flooded again, showing the refill rate
        // rather than a fresh burst.
        QCOMPARE(referee.judge(ben, move(0, 1, ++seq, 1), now, 1500), Referee::Verdict::Accepted);
        QCOMPARE(referee.judge(ben, move(0, 1, ++seq, 1), now, 1500), Referee::Verdict::Flood);
    }

    // With anna as host a deal starts a game. Each later message must name that game and carry
    // exactly the next number: a repeat is a Replay and a skip is a Gap.
    void guestTakesTheHostsMessagesInOrder()
    {
        const QString anna = QStringLiteral("anna@example.org");
        HostOrder order(anna);
        using V = HostOrder::Verdict;
        Payload reveal = base(Action::Reveal, 2);
        QCOMPARE(order.take(anna, reveal), V::WrongGame); // nothing before a deal
        Payload d = deal(12, 2);
        QCOMPARE(order.take(QStringLiteral("ben@example.org"), d), V::NotHost);
        QCOMPARE(order.take(anna, d), V::Next);
        QCOMPARE(order.take(anna, reveal), V::Next);
        QCOMPARE(order.take(anna, reveal), V::Replay);
        reveal.seq = 4;
        // 4 after 2 skips 3, so it is a Gap. lastSeq stays at 2, which is why 3 is taken next.
        QCOMPARE(order.take(anna, reveal), V::Gap);
        reveal.seq = 3;
        reveal.game = QStringLiteral("other");
        QCOMPARE(order.take(anna, reveal), V::WrongGame);
        reveal.game = d.game;
        QCOMPARE(order.take(anna, reveal), V::Next);
        QCOMPARE(order.lastSeq(), 3u);
        // A new deal starts the next game with its own numbers.
        d.game = QStringLiteral("g-next");
        d.seq = 1;
        // A deal with a new id resets the numbering, so seq 1 is accepted though 3 came last.
        QCOMPARE(order.take(anna, d), V::Next);
        QCOMPARE(order.game(), QStringLiteral("g-next"));
    }
};

QTEST_GUILESS_MAIN(TestGameMessages)
#include "test_game_messages.moc"
