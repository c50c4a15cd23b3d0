// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/SeatTokens.h"

#include "remote/GameNamespace.h"
#include "remote/Payload.h"

#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace quendo::remote {

namespace {

// Pairs each SeatAnswer with the word it travels as; seatAnswerName and parseSeatAnswer both read
// kAnswers, so a word added here is written and read alike.
struct AnswerName {
    SeatAnswer answer;
    const char* name;
};
constexpr AnswerName kAnswers[] = {{SeatAnswer::Ok, "ok"},
                                   {SeatAnswer::Used, "used"},
                                   {SeatAnswer::Wrong, "wrong"},
                                   {SeatAnswer::Expired, "expired"},
                                   {SeatAnswer::Full, "full"}};

// Base64url without trailing '=' is the form tokenBytes accepts: 16 bytes are 128 bits, and 128 /
// 6 rounds up to 22 characters.
constexpr auto kTokenEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The token's bytes; empty for text that is no token of ours.
QByteArray tokenBytes(const QString& token)
{
    // 16 bytes are 22 characters, without padding.
    if (token.size() != 22)
        return {};
    // Only the base64url alphabet passes, so standard base64 with '+' or '/' and any '=' padding
    // is refused before decoding.
    for (QChar c : token)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
              || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return {};
    // The decoding status and the size check must both hold; anything else gives the empty array
    // that callers read as "no token".
    const auto decoded = QByteArray::fromBase64Encoding(token.toLatin1(), kTokenEncoding);
    return decoded && decoded.decoded.size() == kTokenBytes ? decoded.decoded : QByteArray();
}

// Equal bytes of equal length, compared in full whatever differs first.
bool sameSecret(const QByteArray& a, const QByteArray& b)
{
    // Only the length ends the comparison early; every real secret has kTokenBytes, so the length
    // says nothing about the bytes.
    if (a.size() != b.size())
        return false;
    // Each byte pair is XORed and ORed into diff with no early return, so the loop always runs
    // over every byte; diff stays 0 only if all bytes match.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// One element of ours, empty, with exactly the attributes named; their values.
std::optional<QList<QString>> readEmptyElement(const QByteArray& bytes, const char* name,
                                               std::initializer_list<const char*> attributes, QString* why)
{
    // why is written only when the caller gave somewhere to put it, so parseSeatAnswer can pass
    // nullptr.
    auto fail = [why](const QString& text) -> std::optional<QList<QString>> {
        if (why)
            *why = text;
        return std::nullopt;
    };
    // Input is refused by size before any reader is built, so oversized bytes are never parsed.
    if (bytes.size() > kMaxSeatRequestBytes)
        return fail(QStringLiteral("too large"));
    QXmlStreamReader xml(bytes);
    QList<QString> values;
    bool seen = false;
    // The walk accepts only the document start and end, one start element with its end, and
    // whitespace after that start; every other token ends in a named failure.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument: break;
        case QXmlStreamReader::StartElement: {
            // seen refuses a second element, nested or beside the first; an element with the right
            // local name is still refused outside kGameNamespace.
            if (seen || xml.name() != QLatin1String(name) || xml.namespaceUri() != QLatin1String(kGameNamespace))
                return fail(QStringLiteral("an unknown element"));
            seen = true;
            const QXmlStreamAttributes attrs = xml.attributes();
            // The count check plus one lookup per name means exactly the listed attributes are
            // present; values come out in the order of the attributes list, not the document's
            // order.
            if (attrs.size() != qsizetype(attributes.size()))
                return fail(QStringLiteral("missing or unknown attributes"));
            for (const char* a : attributes) {
                if (!attrs.hasAttribute(QLatin1String(a)))
                    return fail(QStringLiteral("the attribute %1 is missing").arg(QLatin1String(a)));
                values << attrs.value(QLatin1String(a)).toString();
            }
            break;
        }
        case QXmlStreamReader::EndElement: break;
        // Text is refused before the element even when it is whitespace, because seen is still
        // false then.
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace() || !seen)
                return fail(QStringLiteral("text where none belongs"));
            break;
        // Invalid passes on the reader's own message, such as one for truncated or mismatched
        // markup.
        case QXmlStreamReader::Invalid: return fail(xml.errorString());
        default: return fail(QStringLiteral("a comment, declaration or instruction"));
        }
    }
    // seen catches input with no element at all, such as empty bytes.
    if (xml.hasError() || !seen)
        return fail(QStringLiteral("not well-formed"));
    return values;
}

} // namespace

QLatin1String seatAnswerName(SeatAnswer answer)
{
    for (const AnswerName& a : kAnswers)
        if (a.answer == answer)
            return QLatin1String(a.name);
    // An answer missing from kAnswers is written as "wrong".
    return QLatin1String("wrong");
}

std::optional<SeatRequest> parseSeatRequest(const QByteArray& bytes, QString* why)
{
    // values holds the token first, then the name, in the order asked for.
    const auto values = readEmptyElement(bytes, "seat", {"token", "name"}, why);
    if (!values)
        return std::nullopt;
    // The name as a room entry's hello is taken: trimmed, then a deal's name.
    SeatRequest r{values->at(0), shownName(values->at(1))};
    // The token is not checked here; redeem judges it. Only an empty shown name is refused.
    if (r.name.isEmpty()) {
        if (why)
            *why = QStringLiteral("the name is empty, too long or holds control characters");
        return std::nullopt;
    }
    return r;
}

// QXmlStreamWriter escapes attribute values, so any characters in token or name stay inside their
// attributes; with no writeStartDocument the output has no XML declaration.
QByteArray seatRequestText(const SeatRequest& request)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Declaring the default namespace first makes the element come out with a plain xmlns rather
    // than a generated prefix.
    w.writeDefaultNamespace(QLatin1String(kGameNamespace));
    w.writeEmptyElement(QLatin1String(kGameNamespace), QStringLiteral("seat"));
    w.writeAttribute(QStringLiteral("token"), request.token);
    w.writeAttribute(QStringLiteral("name"), request.name);
    w.writeEndDocument();
    return out;
}

QByteArray seatAnswerText(SeatAnswer answer)
{
    // The words in kAnswers are plain lowercase letters, so the result attribute is spliced in
    // without escaping.
    return QByteArrayLiteral("<seat-answer xmlns=\"") + kGameNamespace + QByteArrayLiteral("\" result=\"")
        + seatAnswerName(answer).latin1() + QByteArrayLiteral("\"/>");
}

// The word must match a kAnswers entry exactly; an unknown word gives nothing rather than Wrong,
// unlike seatAnswerName's fallback.
std::optional<SeatAnswer> parseSeatAnswer(const QByteArray& bytes)
{
    const auto values = readEmptyElement(bytes, "seat-answer", {"result"}, nullptr);
    if (!values)
        return std::nullopt;
    for (const AnswerName& a : kAnswers)
        if (values->at(0) == QLatin1String(a.name))
            return a.answer;
    return std::nullopt;
}

SeatTokens::SeatTokens(std::function<void(QByteArray&)> random) : m_random(std::move(random))
{
    // A null random is replaced, so m_random is always callable; a filler that is passed in
    // decides every token's bytes.
    if (!m_random)
        m_random = [](QByteArray& b) {
            for (char& c : b)
                c = static_cast<char>(QRandomGenerator::system()->bounded(256));
        };
}

QString SeatTokens::issue(const QString& game, qint64 nowSecs)
{
    Entry e;
    // The buffer is sized before filling, and random only overwrites bytes already there, so each
    // secret has kTokenBytes bytes.
    e.secret = QByteArray(kTokenBytes, '\0');
    m_random(e.secret);
    e.game = game;
    e.issuedAt = nowSecs;
    // Entries are only ever appended; expiry and endGame are judged when a token is redeemed, not
    // by removal.
    m_entries << e;
    // This is the encoding that tokenBytes reverses, so the 22-character text round-trips.
    return QString::fromLatin1(e.secret.toBase64(kTokenEncoding));
}

SeatTokens::Entry* SeatTokens::find(const QString& token)
{
    const QByteArray secret = tokenBytes(token);
    if (secret.isEmpty())
        return nullptr;
    // Every entry is compared in full, so the time taken tells nothing of
    // which bytes of a guess were right.
    Entry* found = nullptr;
    // There is no break on a match; if two entries had the same secret, the last one would be
    // returned.
    for (Entry& e : m_entries)
        if (sameSecret(e.secret, secret))
            found = &e;
    return found;
}

SeatTokens::Grant SeatTokens::redeem(const QString& token, const QString& game, const QString& address,
                                     qint64 nowSecs, bool seatFree, const std::function<bool(const QString&)>& present)
{
    Entry* e = find(token);
    // An unknown token and a token of another game get the same Wrong answer.
    if (!e || e->game != game)
        return {SeatAnswer::Wrong, {}};
    // Issued at 1000, a token is good up to 87399 and Expired from 87400 (1000 + 86400); a clock
    // set before the issue time also gives Expired.
    if (m_ended.contains(game) || nowSecs < e->issuedAt || nowSecs - e->issuedAt >= kTokenSeconds)
        return {SeatAnswer::Expired, {}};
    // Expiry is tested first, so after the day the holder asking again is refused as well.
    if (e->holder == address)
        return {SeatAnswer::Ok, {}}; // its answer was lost: asked again
    // One seat per address: a second link gives no second seat.
    for (const Entry& other : std::as_const(m_entries))
        if (&other != e && other.game == game && other.holder == address)
            return {SeatAnswer::Used, {}};
    // With present null, the seat always moves to the new address; before is returned so the
    // caller can let go of the old address.
    if (!e->holder.isEmpty()) {
        // The seat's person may come back from a new address (a new login
        // after a lost network), but never take it from someone still here.
        if (present && present(e->holder))
            return {SeatAnswer::Used, {}};
        const QString before = e->holder;
        e->holder = address;
        return {SeatAnswer::Ok, before};
    }
    // seatFree is read only for a token's first taker; a re-seat takes no new seat.
    if (!seatFree)
        return {SeatAnswer::Full, {}};
    e->holder = address;
    return {SeatAnswer::Ok, {}};
}

void SeatTokens::endGame(const QString& game)
{
    // Ending a game twice leaves one entry.
    if (!m_ended.contains(game))
        m_ended << game;
}

int SeatTokens::waiting(const QString& game) const
{
    int n = 0;
    for (const Entry& e : m_entries)
        if (e.game == game && e.holder.isEmpty())
            ++n;
    // An ended game waits for nobody, whatever its entries hold.
    return m_ended.contains(game) ? 0 : n;
}

QString SeatTokens::holder(const QString& token) const
{
    // Malformed text matches nothing, so it gives the same empty result as a token whose seat is
    // not taken yet.
    const QByteArray secret = tokenBytes(token);
    for (const Entry& e : m_entries)
        if (!secret.isEmpty() && sameSecret(e.secret, secret))
            return e.holder;
    return {};
}

} // namespace quendo::remote
