// SPDX-License-Identifier: GPL-3.0-or-later
// Seats by link without a network: which token requests get a seat (a table
// of the cases, the clock given), what a seat request may hold, and the
// answer's words.

#include <QtTest>

#include "remote/SeatTokens.h"

using namespace quendo::remote;

// Registering SeatAnswer as a metatype lets redeem_data use it as a column type and redeem read it
// back with QFETCH.
Q_DECLARE_METATYPE(quendo::remote::SeatAnswer)

namespace {

// A fixed issue time, so each case sets the clock as kIssued plus an age instead of reading the
// real one.
constexpr qint64 kIssued = 1'800'000'000; // seconds since the epoch
const QString kGame = QStringLiteral("g1");
// Two guest addresses: kOma takes a token before the case, and kPhone is always the one asking in
// redeem.
const QString kOma = QStringLiteral("oma@guest.example.org");
const QString kPhone = QStringLiteral("x7k2@guest.example.org");

} // namespace

class TestSeatTokens : public QObject {
    Q_OBJECT
private slots:
    void tokenIsLongAndRandom();
    void redeem_data();
    void redeem();
    void waitingSeats();
    void request_data();
    void request();
    void answers();
};

void TestSeatTokens::tokenIsLongAndRandom()
{
    qsizetype asked = 0;
    // An injected byte source: SeatTokens passes a buffer of the size it wants, and this one
    // records that size and fills it with one fixed byte, so the token's exact bytes are known.
    SeatTokens fixed([&asked](QByteArray& b) {
        asked = b.size();
        b.fill('\x5a');
    });
    const QString token = fixed.issue(kGame, kIssued);
    // At least 16 random bytes, which is 128 bits of guessing per token.
    QVERIFY(asked * 8 >= 128);
    // base64url without padding: safe in a link's fragment as it is.
    QCOMPARE(QByteArray::fromBase64(token.toLatin1(), QByteArray::Base64UrlEncoding), QByteArray(asked, '\x5a'));
    // Base64url without padding uses '-' and '_', so none of the standard alphabet's '=', '+' or
    // '/' may show up.
    QVERIFY(!token.contains(QLatin1Char('=')) && !token.contains(QLatin1Char('+')) && !token.contains(QLatin1Char('/')));

    // With no byte source given, the tokens come from the system's randomness, and 50 issued in a
    // row must all differ.
    SeatTokens system;
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(system.issue(kGame, kIssued));
    QCOMPARE(seen.size(), 50);
}

// Each row sets up a prior holder, their presence, a second held seat and the game's end, then
// redeems once as kPhone and checks the answer and whom it displaced.
void TestSeatTokens::redeem_data()
{
    QTest::addColumn<QString>("taker"); // who took the token before (empty: nobody)
    QTest::addColumn<bool>("takerPresent");
    QTest::addColumn<bool>("askerHoldsOther"); // the asker took another link's seat of this game
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("token"); // "own": the issued one
    QTest::addColumn<QString>("game");
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("seatFree");
    QTest::addColumn<SeatAnswer>("answer");
    QTest::addColumn<QString>("replaced");

    const QString own = QStringLiteral("own");
    // The window runs from age 0 up to but not including kTokenSeconds: day - 1 gives Ok, day
    // gives Expired, and a negative age also gives Expired.
    const qint64 day = kTokenSeconds;
    // clang-format off
    QTest::newRow("first use")              << QString() << false << false << false << own << kGame << qint64(60) << true << SeatAnswer::Ok << QString();
    QTest::newRow("a day less a second")    << QString() << false << false << false << own << kGame << day - 1 << true << SeatAnswer::Ok << QString();
    QTest::newRow("after a day")            << QString() << false << false << false << own << kGame << day << true << SeatAnswer::Expired << QString();
    QTest::newRow("clock before issue")     << QString() << false << false << false << own << kGame << qint64(-5) << true << SeatAnswer::Expired << QString();
    QTest::newRow("no seat left")           << QString() << false << false << false << own << kGame << qint64(0) << false << SeatAnswer::Full << QString();
    QTest::newRow("another game")           << QString() << false << false << false << own << QStringLiteral("g2") << qint64(0) << true << SeatAnswer::Wrong << QString();
    QTest::newRow("after the game ended")   << QString() << false << false << true << own << kGame << qint64(0) << true << SeatAnswer::Expired << QString();
    QTest::newRow("unknown token")          << QString() << false << false << false << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA") << kGame << qint64(0) << true << SeatAnswer::Wrong << QString();
    QTest::newRow("too short")              << QString() << false << false << false << QStringLiteral("AAAA") << kGame << qint64(0) << true << SeatAnswer::Wrong << QString();
    QTest::newRow("standard base64")        << QString() << false << false << false << QStringLiteral("AAAAAAAAAAAAAAAAAAAA+/") << kGame << qint64(0) << true << SeatAnswer::Wrong << QString();
    QTest::newRow("empty")                  << QString() << false << false << false << QString() << kGame << qint64(0) << true << SeatAnswer::Wrong << QString();
    QTest::newRow("used twice")             << kOma << true << false << false << own << kGame << qint64(0) << true << SeatAnswer::Used << QString();
    QTest::newRow("used twice, game on")    << kOma << true << false << false << own << kGame << qint64(0) << false << SeatAnswer::Used << QString();
    // The holder asking again gets Ok even with no seat free, and nobody is replaced because the
    // seat is already its own.
    QTest::newRow("asked again by holder")  << kPhone << true << false << false << own << kGame << qint64(0) << false << SeatAnswer::Ok << QString();
    // kOma holds the seat but is absent, so kPhone gets it within the window and the grant names
    // kOma as replaced.
    QTest::newRow("back with a new address")<< kOma << false << false << false << own << kGame << qint64(600) << false << SeatAnswer::Ok << kOma;
    QTest::newRow("back after a day")       << kOma << false << false << false << own << kGame << day << false << SeatAnswer::Expired << QString();
    QTest::newRow("back after the end")     << kOma << false << false << true << own << kGame << qint64(0) << false << SeatAnswer::Expired << QString();
    // kPhone already holds the other token of the same game, so this game's own token is refused
    // as Used.
    QTest::newRow("a second seat")          << QString() << false << true << false << own << kGame << qint64(0) << true << SeatAnswer::Used << QString();
    // clang-format on
}

void TestSeatTokens::redeem()
{
    QFETCH(QString, taker);
    QFETCH(bool, takerPresent);
    QFETCH(bool, askerHoldsOther);
    QFETCH(bool, ended);
    QFETCH(QString, token);
    QFETCH(QString, game);
    QFETCH(qint64, age);
    QFETCH(bool, seatFree);
    QFETCH(SeatAnswer, answer);
    QFETCH(QString, replaced);

    SeatTokens tokens;
    // Two tokens for the same game: issued is the one under test, and other is used only by the "a
    // second seat" rows.
    const QString issued = tokens.issue(kGame, kIssued);
    const QString other = tokens.issue(kGame, kIssued);
    // Presence callback: only the prior taker counts as present, and only when the row says so;
    // every other address counts as gone.
    const auto present = [&](const QString& a) { return a == taker && takerPresent; };
    if (!taker.isEmpty())
        QCOMPARE(tokens.redeem(issued, kGame, taker, kIssued, true, present).answer, SeatAnswer::Ok);
    if (askerHoldsOther)
        QCOMPARE(tokens.redeem(other, kGame, kPhone, kIssued, true, present).answer, SeatAnswer::Ok);
    if (ended)
        tokens.endGame(kGame);
    // The word "own" in the table selects the freshly issued token, since its random value cannot
    // be written in the row.
    const QString asked = token == QLatin1String("own") ? issued : token;
    // The clock passed in is kIssued + age, so an age of -5 places the request before the token
    // was issued.
    const SeatTokens::Grant grant = tokens.redeem(asked, game, kPhone, kIssued + age, seatFree, present);
    QCOMPARE(grant.answer, answer);
    QCOMPARE(grant.replaced, replaced);
    // Only a granted seat changes hands.
    QCOMPARE(tokens.holder(issued), answer == SeatAnswer::Ok && token == QLatin1String("own") ? kPhone : taker);
}

void TestSeatTokens::waitingSeats()
{
    SeatTokens tokens;
    // Two tokens for kGame and one for g2, so the waiting counts are kept per game.
    const QString a = tokens.issue(kGame, kIssued);
    tokens.issue(kGame, kIssued);
    tokens.issue(QStringLiteral("g2"), kIssued);
    QCOMPARE(tokens.waiting(kGame), 2);
    // The first redemption has no earlier holder to check, so it is given no presence callback.
    QCOMPARE(tokens.redeem(a, kGame, kOma, kIssued, true, {}).answer, SeatAnswer::Ok);
    QCOMPARE(tokens.waiting(kGame), 1);
    // A refused request takes no seat.
    QCOMPARE(tokens.redeem(a, kGame, kPhone, kIssued, true, [](const QString&) { return true; }).answer,
             SeatAnswer::Used);
    QCOMPARE(tokens.waiting(kGame), 1);
    // Ending kGame drops its waiting seats and leaves g2's token waiting.
    tokens.endGame(kGame);
    QCOMPARE(tokens.waiting(kGame), 0);
    QCOMPARE(tokens.waiting(QStringLiteral("g2")), 1);
}

void TestSeatTokens::request_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");

    const QByteArray ns = "xmlns=\"urn:x-quendo:game:1\"";
    auto seat = [&ns](const QByteArray& attrs) { return "<seat " + ns + " " + attrs + "/>"; };
    // A fixed token attribute shared by every row; request checks that accepted rows return it
    // unchanged.
    const QByteArray token = "token=\"Qk9PT0tPT0tPT0tPT0tPT0\"";
    QTest::newRow("plain") << seat(token + " name=\"Oma\"") << true << QStringLiteral("Oma");
    QTest::newRow("accents and spaces") << seat(token + " name=\"Zoë van der Berg\"") << true
                                        << QStringLiteral("Zoë van der Berg");
    // Markup in a name is text: it stays as it came and is shown as text.
    QTest::newRow("html") << seat(token + " name=\"&lt;b&gt;Oma&lt;/b&gt;\"") << true << QStringLiteral("<b>Oma</b>");
    // Names are trimmed, so surrounding spaces go, and a name of only spaces ends up empty and is
    // refused.
    QTest::newRow("spaces around") << seat(token + " name=\"  Oma \"") << true << QStringLiteral("Oma");
    QTest::newRow("only spaces") << seat(token + " name=\"   \"") << false << QString();
    // 32 characters is the longest accepted name, and the next row shows 33 is refused.
    QTest::newRow("32 characters") << seat(token + " name=\"" + QByteArray(32, 'a') + "\"") << true
                                   << QString(32, QLatin1Char('a'));
    QTest::newRow("33 characters") << seat(token + " name=\"" + QByteArray(33, 'a') + "\"") << false << QString();
    QTest::newRow("empty name") << seat(token + " name=\"\"") << false << QString();
    // Control characters are refused whether they come as character references (newline, tab) or
    // as raw UTF-8 bytes (the C1 row).
    QTest::newRow("newline") << seat(token + " name=\"O&#10;ma\"") << false << QString();
    QTest::newRow("tab") << seat(token + " name=\"O&#9;ma\"") << false << QString();
    QTest::newRow("C1 control") << seat(token + " name=\"O\xc2\x85ma\"") << false << QString();
    QTest::newRow("no name") << seat(token) << false << QString();
    QTest::newRow("no token") << seat("name=\"Oma\"") << false << QString();
    // Only the token and name attributes may appear, so an extra attribute refuses the whole
    // request.
    QTest::newRow("unknown attribute") << seat(token + " name=\"Oma\" seat=\"0\"") << false << QString();
    QTest::newRow("other namespace") << QByteArray("<seat xmlns=\"jabber:client\" " + token + " name=\"Oma\"/>")
                                     << false << QString();
    QTest::newRow("child element") << QByteArray("<seat " + ns + " " + token + " name=\"Oma\"><x/></seat>") << false
                                   << QString();
    QTest::newRow("text inside") << QByteArray("<seat " + ns + " " + token + " name=\"Oma\">hi</seat>") << false
                                 << QString();
    QTest::newRow("two elements") << seat(token + " name=\"Oma\"") + seat(token + " name=\"Opa\"") << false
                                  << QString();
    // A document type declaring an entity is refused, so names are never built from entity
    // expansion.
    QTest::newRow("entity") << QByteArray("<!DOCTYPE seat [<!ENTITY e \"Oma\">]>" + seat(token + " name=\"&e;\""))
                            << false << QString();
    // Padding with 1100 spaces pushes the request past a size limit that the parser enforces on
    // its own.
    QTest::newRow("too large") << seat(token + " name=\"Oma\"" + QByteArray(1100, ' ')) << false
                               << QString();
    QTest::newRow("not xml") << QByteArray("<seat") << false << QString();
}

void TestSeatTokens::request()
{
    // Every refusal must also fill in why, and every accepted request must read back the same
    // after seatRequestText writes it.
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    QString why;
    const std::optional<SeatRequest> r = parseSeatRequest(xml, &why);
    QCOMPARE(r.has_value(), accepted);
    if (!accepted) {
        QVERIFY(!why.isEmpty());
        return;
    }
    QCOMPARE(r->name, name);
    QCOMPARE(r->token, QStringLiteral("Qk9PT0tPT0tPT0tPT0tPT0"));
    // What we write reads back the same.
    const std::optional<SeatRequest> again = parseSeatRequest(seatRequestText(*r));
    QVERIFY(again);
    QCOMPARE(again->name, name);
}

void TestSeatTokens::answers()
{
    // For each of the five answers, the written element carries its word as the result attribute
    // and parses back to the same value.
    for (SeatAnswer a : {SeatAnswer::Ok, SeatAnswer::Used, SeatAnswer::Wrong, SeatAnswer::Expired, SeatAnswer::Full}) {
        const QByteArray text = seatAnswerText(a);
        QVERIFY(text.contains("result=\"" + QByteArray(seatAnswerName(a).latin1()) + "\""));
        QVERIFY(parseSeatAnswer(text) == a);
    }
    // An unknown result word is refused, and so is a seat-answer element without the game's
    // namespace.
    QVERIFY(!parseSeatAnswer("<seat-answer xmlns=\"urn:x-quendo:game:1\" result=\"maybe\"/>"));
    QVERIFY(!parseSeatAnswer("<seat-answer result=\"ok\"/>"));
}

QTEST_GUILESS_MAIN(TestSeatTokens)
#include "test_seat_tokens.moc"
