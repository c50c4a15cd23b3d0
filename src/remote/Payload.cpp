// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/Payload.h"

#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <initializer_list>

#include "remote/GameNamespace.h"
#include "remote/XmppLink.h"

namespace quendo::remote {

namespace {

// Each table pairs an enumerator with its wire name. The reader matches names against the table
// and the writer looks them up in it, so an entry added here works in both directions.
struct ReasonName {
    Reason reason;
    const char* name;
};
constexpr ReasonName kReasons[] = {
    {Reason::Commitment, "commitment"}, {Reason::Left, "left"}, {Reason::Host, "host"}, {Reason::Other, "other"}};

struct ProblemName {
    SetProblem problem;
    const char* name;
};
// The wire names of a Decline's problem, carried in its why attribute.
constexpr ProblemName kProblems[] = {{SetProblem::Address, "address"},
                                     {SetProblem::Fetch, "fetch"},
                                     {SetProblem::Size, "size"},
                                     {SetProblem::Hash, "hash"},
                                     {SetProblem::File, "file"}};

struct ActionName {
    Action action;
    const char* name;
};
// The element names of the actions; each is a child of <game>.
constexpr ActionName kActions[] = {{Action::Deal, "deal"}, {Action::Move, "move"},   {Action::Reveal, "reveal"},
                                   {Action::End, "end"},   {Action::Pause, "pause"}, {Action::Resume, "resume"},
                                   {Action::Stop, "stop"}, {Action::Decline, "decline"}};

// Null for a reason missing from the table, and serializePayload then writes no why attribute at
// all.
const char* nameOf(Reason reason)
{
    for (const auto& r : kReasons)
        if (r.reason == reason)
            return r.name;
    return nullptr;
}

// Null for an unlisted problem, which validPayload turns into a refused Decline.
const char* nameOf(SetProblem problem)
{
    for (const auto& p : kProblems)
        if (p.problem == problem)
            return p.name;
    return nullptr;
}

// Returns an empty name rather than null because the writer uses the result directly; validPayload
// has already refused unknown actions by then.
const char* nameOf(Action action)
{
    for (const auto& a : kActions)
        if (a.action == action)
            return a.name;
    return "";
}

// Only ASCII letters, digits, '-' and '_' are allowed, with a length from 1 to kMaxGameIdLength.
// "table-7" passes, while "table 7" and "é" fail.
bool validGameId(const QString& id)
{
    if (id.isEmpty() || id.size() > kMaxGameIdLength)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
    });
}

// The text must be non-empty, at most longest characters long, and free of control characters;
// white space is allowed only when spaces is set. "Ann Lee" passes with spaces true and fails with
// false.
bool validText(const QString& text, int longest, bool spaces)
{
    if (text.isEmpty() || text.size() > longest)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [spaces](QChar c) { return c.category() == QChar::Other_Control || (!spaces && c.isSpace()); });
}

// The URL must be http or https with a host. The hash must be exactly kCommitmentBytes long, and
// the size must lie in 1..kMaxSharedSetBytes. There must be exactly one distinct card in
// 0..kMaxSetCards-1 per pair: 12 pieces need 6 different cards.
bool validSharedSet(const SharedSet& set, int pieces)
{
    const QUrl url(set.url, QUrl::StrictMode);
    if (set.url.size() > kMaxSetUrlLength || !validText(set.url, kMaxSetUrlLength, false) || !url.isValid()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) || url.host().isEmpty())
        return false;
    if (set.sha256.size() != kCommitmentBytes || set.size < 1 || set.size > kMaxSharedSetBytes)
        return false;
    if (set.cards.size() * 2 != pieces)
        return false;
    const QSet<int> distinct(set.cards.begin(), set.cards.end());
    return distinct.size() == set.cards.size()
        && std::all_of(set.cards.begin(), set.cards.end(), [](int c) { return c >= 0 && c < kMaxSetCards; });
}

// An opening's place must lie in 0..kMaxPieces-1 and its motif in 1..kMaxMotif, and its salt must
// be exactly kSaltBytes long.
bool validOpening(const Opening& o)
{
    return o.place >= 0 && o.place < kMaxPieces && o.motif >= 1 && o.motif <= kMaxMotif && o.salt.size() == kSaltBytes;
}

// What one payload may hold; both directions check it.
bool validPayload(const Payload& p, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!validGameId(p.game))
        return fail(QStringLiteral("the game's id is missing or malformed"));
    // Zero is outside the range, so the first payload of a game carries 1.
    if (p.seq == 0)
        return fail(QStringLiteral("the sequence number must be at least 1"));
    switch (p.action) {
    case Action::Deal:
        // Pieces come in pairs, so an odd count is refused even when it lies within range.
        if (p.rules.pieces < kMinPieces || p.rules.pieces > kMaxPieces || p.rules.pieces % 2 != 0)
            return fail(QStringLiteral("the number of pieces is out of range"));
        if (p.rules.theme < 1 || p.rules.theme > kMaxTheme || p.rules.displayMs < 0
            || p.rules.displayMs > kMaxDisplayMs)
            return fail(QStringLiteral("a rule is out of range"));
        if (p.seats.isEmpty() || p.seats.size() > kMaxSeats)
            return fail(QStringLiteral("there must be one to four seats"));
        // first is an index into seats, so with two seats only 0 and 1 pass.
        if (p.rules.first < 0 || p.rules.first >= p.seats.size())
            return fail(QStringLiteral("the first seat is not one of the seats"));
        for (const SeatInfo& s : p.seats)
            if (!validText(s.jid, kMaxJidLength, false) || !validSeatName(s.name))
                return fail(QStringLiteral("a seat's address or name is malformed"));
        if (p.commitments.size() != p.rules.pieces)
            return fail(QStringLiteral("there must be one commitment for every place"));
        for (const QByteArray& c : p.commitments)
            if (c.size() != kCommitmentBytes)
                return fail(QStringLiteral("a commitment has the wrong length"));
        // A set's faces are a deal of the set's theme, one card for every pair.
        if (!p.set.isEmpty() && (p.rules.theme != kSetTheme || !validSharedSet(p.set, p.rules.pieces)))
            return fail(QStringLiteral("the shared set is malformed"));
        return true;
    case Action::Move:
        // Seat and place are checked against the fixed maxima only, since a lone payload does not
        // carry the deal's real counts.
        if (p.seat < 0 || p.seat >= kMaxSeats || p.place < 0 || p.place >= kMaxPieces)
            return fail(QStringLiteral("the seat or the place is out of range"));
        return true;
    case Action::Reveal:
        if (p.seat < 0 || p.seat >= kMaxSeats || !validOpening(p.opening))
            return fail(QStringLiteral("the reveal is out of range"));
        return true;
    // Each opened place may appear only once: two openings at place 3 are refused at the second
    // one.
    case Action::End: {
        QSet<int> places;
        for (const Opening& o : p.openings) {
            if (!validOpening(o))
                return fail(QStringLiteral("an opening is out of range"));
            if (places.contains(o.place))
                return fail(QStringLiteral("a place is opened twice"));
            places.insert(o.place);
        }
        return true;
    }
    case Action::Pause:
    case Action::Stop: return true;
    case Action::Resume: return true;
    // The problem must have a wire name, or the writer would have nothing to put in why.
    case Action::Decline:
        if (!nameOf(p.problem))
            return fail(QStringLiteral("a decline names no problem"));
        return true;
    }
    // Reached only by an Action value outside the enumerators.
    return fail(QStringLiteral("unknown action"));
}

// A whole number of decimal digits within [low, high].
bool number(QStringView text, qint64 low, qint64 high, qint64* out)
{
    // No sign is allowed, and at most ten digits, so the value stays far below qint64's limit.
    // Leading zeros pass, so "007" gives 7. *out is untouched on failure.
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value < low || value > high)
        return false;
    *out = value;
    return true;
}

// Any base64 error gives an empty array, which every caller refuses by its size.
QByteArray strictBase64(QStringView text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

// Pulls tokens from one QXmlStreamReader in document order. Every method returns false at the
// first problem, and m_why keeps that first reason.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_xml(bytes) { }

    // Structure comes first (root, one action, nothing after), then the same validPayload that the
    // writer applies.
    std::optional<Payload> read(QString* why)
    {
        Payload p;
        if (!rootElement(&p) || !action(&p) || !documentEnd())
            return report(why);
        if (!validPayload(p, &m_why))
            return report(why);
        return p;
    }

private:
    // The reader's own reason is preferred; the XML error string is used only when no check named
    // one.
    std::optional<Payload> report(QString* why)
    {
        if (why)
            *why = m_why.isEmpty() ? m_xml.errorString() : m_why;
        return std::nullopt;
    }

    // Only the first reason is kept, so the false values passed back up through the callers cannot
    // overwrite it.
    bool fail(const QString& text)
    {
        if (m_why.isEmpty())
            m_why = text;
        return false;
    }

    // The next element's start within the current one; false at its end.
    // Only elements and white space may come between.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (m_xml.namespaceUri() != QLatin1String(kGameNamespace))
                    return fail(QStringLiteral("an element of another namespace"));
                return true;
            // Returns false without a reason: the current element has closed, which callers read
            // as "no more children".
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::StartDocument: break;
            case QXmlStreamReader::Invalid:
                return fail(m_xml.errorString().isEmpty() ? QStringLiteral("not well-formed") : m_xml.errorString());
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    return fail(QStringLiteral("text where none belongs"));
                break;
            // Any other token, such as a comment, processing instruction, DTD or entity reference,
            // is refused.
            default: return fail(QStringLiteral("a comment, declaration or instruction"));
            }
        }
        return fail(QStringLiteral("the payload ends early"));
    }

    // The current element has only these attributes (no namespaced ones).
    bool onlyAttributes(std::initializer_list<const char*> known)
    {
        // A namespaced attribute is always refused, and any other attribute must be in the known
        // list; onlyAttributes({}) therefore refuses every attribute.
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            bool ok = a.namespaceUri().isEmpty();
            if (ok) {
                ok = false;
                for (const char* k : known)
                    ok = ok || a.name() == QLatin1String(k);
            }
            if (!ok)
                return fail(QStringLiteral("an unknown attribute %1").arg(a.qualifiedName()));
        }
        return true;
    }

    // A missing optional attribute succeeds and leaves *out as it was; a present one must pass
    // number(). For example, seq="0" fails against its low bound of 1.
    bool attrNumber(const char* name, qint64 low, qint64 high, qint64* out, bool required = true)
    {
        const QXmlStreamAttributes attrs = m_xml.attributes();
        if (!attrs.hasAttribute(QLatin1String(name)))
            return !required || fail(QStringLiteral("the attribute %1 is missing").arg(QLatin1String(name)));
        if (!number(attrs.value(QLatin1String(name)), low, high, out))
            return fail(QStringLiteral("the attribute %1 is out of range").arg(QLatin1String(name)));
        return true;
    }

    // Accepts only "0" or "1"; when the attribute is missing, *out keeps the caller's default.
    bool attrFlag(const char* name, bool* out)
    {
        qint64 v = 0;
        if (!attrNumber(name, 0, 1, &v, false))
            return false;
        if (m_xml.attributes().hasAttribute(QLatin1String(name)))
            *out = v == 1;
        return true;
    }

    // A missing attribute reads as an empty string.
    QString attrText(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    // Without a why attribute, the payload's default reason stays in place.
    bool attrReason(Reason* out)
    {
        if (!m_xml.attributes().hasAttribute(QLatin1String("why")))
            return true;
        const QString text = attrText("why");
        for (const auto& r : kReasons)
            if (text == QLatin1String(r.name)) {
                *out = r.reason;
                return true;
            }
        return fail(QStringLiteral("an unknown reason"));
    }

    // There is no default here: a missing why reads as empty text, which matches no problem name.
    bool attrProblem(SetProblem* out)
    {
        const QString text = attrText("why");
        for (const auto& r : kProblems)
            if (text == QLatin1String(r.name)) {
                *out = r.problem;
                return true;
            }
        return fail(QStringLiteral("an unknown problem"));
    }

    // <set url sha256 size cards/>: the cards are decimal numbers separated by single spaces.
    bool sharedSet(SharedSet* set)
    {
        qint64 size = 0;
        if (!onlyAttributes({"url", "sha256", "size", "cards"}) || !attrNumber("size", 1, kMaxSharedSetBytes, &size))
            return false;
        set->url = attrText("url");
        set->size = size;
        const QString hash = attrText("sha256");
        // Exactly 2 × kCommitmentBytes lowercase hex digits are required; uppercase digits are
        // refused.
        const bool hex = hash.size() == 2 * kCommitmentBytes
            && std::all_of(hash.begin(), hash.end(), [](QChar c) {
                   return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
               });
        if (!hex)
            return fail(QStringLiteral("the shared set's hash is malformed"));
        set->sha256 = QByteArray::fromHex(hash.toLatin1());
        const QString cards = attrText("cards");
        // Splits on single spaces. A double space or an empty attribute yields an empty part,
        // which number() refuses. The count is checked before each append, so at most kMaxPieces/2
        // cards are read.
        for (const QStringView c : QStringView(cards).split(QLatin1Char(' '))) {
            qint64 card = 0;
            if (set->cards.size() == kMaxPieces / 2 || !number(c, 0, kMaxSetCards - 1, &card))
                return fail(QStringLiteral("the shared set's cards are malformed"));
            set->cards.append(int(card));
        }
        // <set> must have no children.
        return empty();
    }

    // The id is only taken here; validPayload checks its form later.
    bool rootElement(Payload* p)
    {
        if (!nextElement())
            return fail(QStringLiteral("no payload element"));
        if (m_xml.name() != QLatin1String("game"))
            return fail(QStringLiteral("the payload element is not a game"));
        qint64 seq = 0;
        // The high bound keeps seq within quint32 before it is narrowed.
        if (!onlyAttributes({"id", "seq"}) || !attrNumber("seq", 1, 0xFFFFFFFFLL, &seq))
            return false;
        p->game = attrText("id");
        p->seq = quint32(seq);
        return true;
    }

    bool action(Payload* p)
    {
        if (!nextElement())
            return fail(QStringLiteral("no action"));
        // Every table entry is compared; the names are distinct, so at most one matches.
        bool known = false;
        for (const auto& a : kActions)
            if (m_xml.name() == QLatin1String(a.name)) {
                p->action = a.action;
                known = true;
            }
        if (!known)
            return fail(QStringLiteral("an unknown action %1").arg(m_xml.name()));
        bool ok = false;
        switch (p->action) {
        case Action::Deal: ok = deal(p); break;
        case Action::Move: ok = move(p); break;
        case Action::Reveal: ok = opening(&p->opening, true, &p->seat) && empty(); break;
        case Action::End: ok = end(p); break;
        case Action::Pause:
        case Action::Stop: ok = onlyAttributes({"why"}) && attrReason(&p->reason) && empty(); break;
        case Action::Resume: ok = onlyAttributes({}) && empty(); break;
        case Action::Decline: ok = onlyAttributes({"why"}) && attrProblem(&p->problem) && empty(); break;
        }
        if (!ok)
            return false;
        // Nothing after the action but the payload's end.
        if (nextElement())
            return fail(QStringLiteral("more than one action"));
        return m_why.isEmpty();
    }

    // The current element has no content.
    bool empty()
    {
        // This consumes the element's end tag, which the callers rely on to stay at the right
        // depth.
        if (nextElement())
            return fail(QStringLiteral("an element where none belongs"));
        return m_why.isEmpty();
    }

    bool deal(Payload* p)
    {
        qint64 pieces = 0, theme = 0, wait = 0, first = 0;
        // first, remove and swap are optional; pieces, theme and wait are required. first keeps 0
        // when it is absent.
        if (!onlyAttributes({"pieces", "theme", "wait", "remove", "swap", "first"})
            || !attrNumber("first", 0, kMaxSeats - 1, &first, false)
            || !attrNumber("pieces", kMinPieces, kMaxPieces, &pieces) || !attrNumber("theme", 1, kMaxTheme, &theme)
            || !attrNumber("wait", 0, kMaxDisplayMs, &wait) || !attrFlag("remove", &p->rules.removeFound)
            || !attrFlag("swap", &p->rules.swapMisses))
            return false;
        p->rules.pieces = int(pieces);
        p->rules.theme = int(theme);
        p->rules.displayMs = int(wait);
        p->rules.first = int(first);
        bool commitSeen = false;
        while (nextElement()) {
            if (m_xml.name() == QLatin1String("seat")) {
                // Seats are counted while reading, so a fifth <seat> is refused before it is
                // stored.
                if (p->seats.size() == kMaxSeats)
                    return fail(QStringLiteral("more than four seats"));
                SeatInfo seat;
                if (!onlyAttributes({"jid", "name", "computer"}) || !attrFlag("computer", &seat.computer))
                    return false;
                seat.jid = attrText("jid");
                seat.name = attrText("name");
                p->seats.append(seat);
                if (!empty())
                    return false;
            } else if (m_xml.name() == QLatin1String("set") && p->set.isEmpty()) {
                if (!sharedSet(&p->set))
                    return false;
            } else if (m_xml.name() == QLatin1String("commit") && !commitSeen) {
                commitSeen = true;
                if (!onlyAttributes({}))
                    return false;
                // Any child element inside <commit> is an error; the call also consumes the end
                // tag. The text is trimmed, decoded, and cut into kCommitmentBytes pieces, so a
                // remainder refuses the whole element.
                const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (m_xml.hasError())
                    return fail(QStringLiteral("the commitments are malformed"));
                const QByteArray all = strictBase64(QStringView(text).trimmed());
                if (all.isEmpty() || all.size() % kCommitmentBytes != 0)
                    return fail(QStringLiteral("the commitments are malformed"));
                for (qsizetype i = 0; i < all.size(); i += kCommitmentBytes)
                    p->commitments.append(all.mid(i, kCommitmentBytes));
            } else {
                return fail(QStringLiteral("an unknown or repeated element in the deal"));
            }
        }
        // A deal without a <commit> element is refused, even if everything else in it is well
        // formed.
        return m_why.isEmpty() && (commitSeen || fail(QStringLiteral("the deal has no commitments")));
    }

    bool move(Payload* p)
    {
        qint64 seat = 0, place = 0, after = 0;
        // All three attributes are required, and after is a quint32 like seq.
        if (!onlyAttributes({"s", "p", "after"}) || !attrNumber("s", 0, kMaxSeats - 1, &seat)
            || !attrNumber("p", 0, kMaxPieces - 1, &place) || !attrNumber("after", 0, 0xFFFFFFFFLL, &after))
            return false;
        p->seat = int(seat);
        p->place = int(place);
        p->after = quint32(after);
        return empty();
    }

    // A reveal's or an end's opening; a reveal also names the seat.
    bool opening(Opening* o, bool withSeat, int* seat)
    {
        qint64 place = 0, motif = 0, s = 0;
        const bool attrs = withSeat ? onlyAttributes({"s", "p", "m", "salt"}) : onlyAttributes({"p", "m", "salt"});
        if (!attrs || (withSeat && !attrNumber("s", 0, kMaxSeats - 1, &s))
            || !attrNumber("p", 0, kMaxPieces - 1, &place) || !attrNumber("m", 1, kMaxMotif, &motif))
            return false;
        o->place = int(place);
        o->motif = int(motif);
        // A missing salt reads as empty and decodes to an empty array, so the size check below
        // refuses it.
        o->salt = strictBase64(attrText("salt"));
        if (o->salt.size() != kSaltBytes)
            return fail(QStringLiteral("a salt is malformed"));
        if (withSeat)
            *seat = int(s);
        return true;
    }

    bool end(Payload* p)
    {
        if (!onlyAttributes({}))
            return false;
        while (nextElement()) {
            // Only <open> children are allowed, at most kMaxPieces of them, each empty.
            if (m_xml.name() != QLatin1String("open") || p->openings.size() == kMaxPieces)
                return fail(QStringLiteral("an unknown element or too many openings at the end"));
            Opening o;
            if (!opening(&o, false, nullptr) || !empty())
                return false;
            p->openings.append(o);
        }
        return m_why.isEmpty();
    }

    bool documentEnd()
    {
        // After the root element, only white space may remain.
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid)
                break;
            if (token != QXmlStreamReader::Characters || !m_xml.isWhitespace())
                return fail(QStringLiteral("something after the payload"));
        }
        // A premature end is not counted as a failure here.
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(m_xml.errorString());
        return true;
    }

    QXmlStreamReader m_xml;
    QString m_why;
};

} // namespace

// Seat names may contain spaces but no control characters.
bool validSeatName(const QString& name) { return validText(name, kMaxNameLength, true); }

std::optional<Payload> parsePayload(const QByteArray& bytes, QString* why)
{
    // The size is checked before any XML is read, so oversized input never reaches the reader.
    if (bytes.size() > kMaxPayloadBytes) {
        if (why)
            *why = QStringLiteral("the payload is larger than %1 bytes").arg(kMaxPayloadBytes);
        return std::nullopt;
    }
    return Reader(bytes).read(why);
}

// Returns an empty array for a payload that validPayload refuses or whose XML exceeds
// kMaxPayloadBytes. Elements go into the default namespace without a prefix, which is the
// namespace the reader demands.
QByteArray serializePayload(const Payload& p)
{
    if (!validPayload(p, nullptr))
        return {};
    QByteArray out;
    QXmlStreamWriter w(&out);
    const QString ns = QLatin1String(kGameNamespace);
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QStringLiteral("game"));
    w.writeAttribute(QStringLiteral("id"), p.game);
    w.writeAttribute(QStringLiteral("seq"), QString::number(p.seq));
    w.writeStartElement(ns, QLatin1String(nameOf(p.action)));
    auto writeOpening = [&w](const Opening& o) {
        w.writeAttribute(QStringLiteral("p"), QString::number(o.place));
        w.writeAttribute(QStringLiteral("m"), QString::number(o.motif));
        w.writeAttribute(QStringLiteral("salt"), QString::fromLatin1(o.salt.toBase64()));
    };
    switch (p.action) {
    case Action::Deal: {
        w.writeAttribute(QStringLiteral("pieces"), QString::number(p.rules.pieces));
        w.writeAttribute(QStringLiteral("theme"), QString::number(p.rules.theme));
        w.writeAttribute(QStringLiteral("wait"), QString::number(p.rules.displayMs));
        // remove and swap are always written, although the reader treats both as optional.
        w.writeAttribute(QStringLiteral("remove"), p.rules.removeFound ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("swap"), p.rules.swapMisses ? QStringLiteral("1") : QStringLiteral("0"));
        // first is written only when nonzero; the reader's default of 0 restores the other case.
        if (p.rules.first != 0)
            w.writeAttribute(QStringLiteral("first"), QString::number(p.rules.first));
        for (const SeatInfo& s : p.seats) {
            w.writeEmptyElement(ns, QStringLiteral("seat"));
            w.writeAttribute(QStringLiteral("jid"), s.jid);
            w.writeAttribute(QStringLiteral("name"), s.name);
            if (s.computer)
                w.writeAttribute(QStringLiteral("computer"), QStringLiteral("1"));
        }
        if (!p.set.isEmpty()) {
            w.writeEmptyElement(ns, QStringLiteral("set"));
            w.writeAttribute(QStringLiteral("url"), p.set.url);
            w.writeAttribute(QStringLiteral("sha256"), QString::fromLatin1(p.set.sha256.toHex()));
            w.writeAttribute(QStringLiteral("size"), QString::number(p.set.size));
            QStringList cards;
            for (int c : p.set.cards)
                cards << QString::number(c);
            w.writeAttribute(QStringLiteral("cards"), cards.join(QLatin1Char(' ')));
        }
        QByteArray all;
        for (const QByteArray& c : p.commitments)
            all += c;
        // All commitments go into one base64 text, and the reader cuts it back into
        // kCommitmentBytes pieces.
        w.writeTextElement(ns, QStringLiteral("commit"), QString::fromLatin1(all.toBase64()));
        break;
    }
    case Action::Move:
        w.writeAttribute(QStringLiteral("s"), QString::number(p.seat));
        w.writeAttribute(QStringLiteral("p"), QString::number(p.place));
        w.writeAttribute(QStringLiteral("after"), QString::number(p.after));
        break;
    case Action::Reveal:
        w.writeAttribute(QStringLiteral("s"), QString::number(p.seat));
        writeOpening(p.opening);
        break;
    case Action::End:
        for (const Opening& o : p.openings) {
            w.writeEmptyElement(ns, QStringLiteral("open"));
            writeOpening(o);
        }
        break;
    case Action::Pause:
    case Action::Stop:
        if (const char* name = nameOf(p.reason))
            w.writeAttribute(QStringLiteral("why"), QLatin1String(name));
        break;
    case Action::Resume: break;
    case Action::Decline: w.writeAttribute(QStringLiteral("why"), QLatin1String(nameOf(p.problem))); break;
    }
    w.writeEndElement();
    w.writeEndElement();
    // The size is checked only after writing, because the length of escaped names and URLs is
    // known only then.
    if (out.size() > kMaxPayloadBytes)
        return {};
    return out;
}

// User info, a fragment and over-long text are refused. Otherwise the address must use https and
// its host must be the domain or lie under it: for example.org, files.example.org passes but
// badexample.org does not.
bool setAddressAllowed(const QString& text, const QString& hostDomain)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty() || url.hasFragment() || text.size() > kMaxSetUrlLength)
        return false;
    const QString host = url.host().toLower();
    const QString domain = hostDomain.toLower();
    // A game on one machine (a server on loopback) fetches from loopback, in plain http too.
    if (isLoopbackHost(domain) && isLoopbackHost(host))
        return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.scheme() == QLatin1String("https") && !domain.isEmpty()
        && (host == domain || host.endsWith(QLatin1Char('.') + domain));
}

QString shownName(const QString& announced)
{
    // The name is trimmed first. A name that is then empty, too long or holds a control character
    // is shown as an empty string.
    const QString name = announced.trimmed();
    return validText(name, kMaxNameLength, true) ? name : QString();
}

} // namespace quendo::remote
