// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/WordList.h"

#include "cardsets/SetFile.h"
#include "pictures/MotifNames.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <array>

namespace quendo::sets {

namespace {

// Windows-1252's characters at 0x80..0x9f; the five it leaves undefined stay C1 controls.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A quoted field may hold a line break or two, never a page: one that runs
// on longer is taken for an unclosed quote.
constexpr int kMaxQuotedLines = 20;
// Where a line is surely no row of a word list; its rest is only skipped over.
constexpr int kMaxRecordChars = 64 * 1024;
// The columns kept of a row: enough for a deck's leading special columns and the two we take.
constexpr int kKeptColumns = 8;

// The first row is a header when one of its first two fields is a column's usual title.
const QSet<QString>& headerWords()
{
    // The set is built once, on first use. Its entries are lowercase and are matched against
    // lowercased fields.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"word", "words", "term", "front", "question", "translation", "back", "answer", "definition",
              "meaning", "english", "german", "french", "italian", "spanish", "wort", "wörter", "begriff",
              "vorderseite", "frage", "übersetzung", "rückseite", "antwort", "bedeutung", "deutsch", "englisch",
              "französisch", "italienisch", "spanisch", "mot", "mots", "terme", "recto", "traduction", "verso",
              "réponse", "français", "anglais", "allemand", "parola", "parole", "termine", "fronte", "domanda",
              "traduzione", "retro", "risposta", "italiano", "inglese", "tedesco", "palabra", "palabras",
              "término", "anverso", "pregunta", "traducción", "reverso", "respuesta", "español", "inglés",
              "alemán"})
            s.insert(QString::fromUtf8(w));
        return s;
    }();
    return words;
}

bool isLineEnd(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// A character no word list holds: a control other than tab and line ends.
bool isBinary(QChar c)
{
    // Tab and line ends are excluded, because they separate fields and rows.
    return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && !isLineEnd(c);
}

// text is capped at kMaxFieldChars characters; tooLong tells that characters were dropped.
struct Field {
    QString text;
    bool tooLong = false;
};

// line is where the record begins. broken marks an unclosed quote; binary and tooLong mark rows
// that are later refused.
struct Record {
    int line = 0;
    QList<Field> fields;
    bool broken = false;
    bool binary = false;
    bool tooLong = false;
};

// Reads CSV records (RFC 4180 quoting, any line ends) from a text, one at a time.
class RecordReader {
public:
    // The text is held by reference and must outlive the reader. pos and line continue after any
    // header lines already read.
    RecordReader(const QString& text, qsizetype pos, int line, QChar separator)
        : m_text(text), m_pos(pos), m_line(line), m_sep(separator)
    {
    }
    bool atEnd() const { return m_pos >= m_text.size(); }

    Record next()
    {
        // The record's start is kept both to rewind a broken row and to measure the row's length.
        const qsizetype start = m_pos;
        Record r;
        r.line = m_line;
        for (;;) {
            Field f;
            // Only a quote at the very start of a field opens quoting; a quote later on is plain
            // text.
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
                if (!readQuoted(f, r)) {
                    // An unclosed quote: the row is skipped, the next line read afresh.
                    m_pos = start;
                    m_line = r.line;
                    skipLine();
                    Record broken;
                    broken.line = r.line;
                    broken.broken = true;
                    return broken;
                }
            }
            // After a closing quote, characters up to the separator join the field: "ab"c reads as
            // abc.
            readPlain(f, r);
            // Columns beyond kKeptColumns are still read, so the row ends in the right place, but
            // they are dropped.
            if (r.fields.size() < kKeptColumns)
                r.fields.append(std::move(f));
            // An overlong row is still read to its end and only flagged, so the next row starts at
            // the right place.
            if (m_pos - start > kMaxRecordChars)
                r.tooLong = true;
            // This handles a last row without a line end.
            if (m_pos >= m_text.size())
                return r;
            const QChar c = m_text.at(m_pos);
            if (c == m_sep) {
                ++m_pos;
                continue;
            }
            // Whatever is not the separator here is a line end.
            skipLineEnd();
            return r;
        }
    }

private:
    void append(Field& f, QChar c)
    {
        // Characters past the cap are dropped and the field is flagged, not cut silently.
        if (f.text.size() < kMaxFieldChars)
            f.text += c;
        else
            f.tooLong = true;
    }

    // The quoted part of a field, from its opening quote; false when it never closes.
    bool readQuoted(Field& f, Record& r)
    {
        // The opening quote's position measures how long the quoted part runs.
        const qsizetype open = m_pos++;
        int lines = 0;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote character.
                if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('"')) {
                    append(f, c);
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return true;
            }
            if (isLineEnd(c)) {
                // A \r\n inside quotes is one break. Every form of break is stored as \n.
                if (c == QLatin1Char('\r') && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('\n'))
                    ++m_pos;
                ++m_line;
                // A 21st line break inside one field makes it count as unclosed.
                if (++lines > kMaxQuotedLines)
                    return false;
                append(f, QLatin1Char('\n'));
            } else {
                if (isBinary(c))
                    r.binary = true;
                append(f, c);
            }
            ++m_pos;
            // A quoted part longer than kMaxRecordChars from its opening quote also counts as
            // unclosed.
            if (m_pos - open > kMaxRecordChars)
                return false;
        }
        // The text ended inside quotes.
        return false;
    }

    // The rest of a field up to its separator or the line's end (after a
    // closing quote, stray characters are kept as they are).
    void readPlain(Field& f, Record& r)
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == m_sep || isLineEnd(c))
                return;
            if (isBinary(c))
                r.binary = true;
            append(f, c);
            ++m_pos;
        }
    }

    void skipLineEnd()
    {
        // This consumes \r, \n or \r\n. It counts one line even at the end of the text.
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\r'))
            ++m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
        ++m_line;
    }

    void skipLine()
    {
        // Everything up to the line's end is skipped, then the line end itself.
        while (m_pos < m_text.size() && !isLineEnd(m_text.at(m_pos)))
            ++m_pos;
        skipLineEnd();
    }

    const QString& m_text;
    qsizetype m_pos;
    int m_line;
    QChar m_sep;
};

QChar separatorNamed(const QString& value)
{
    // Names are matched case-insensitively.
    const QString v = value.trimmed().toLower();
    static const QHash<QString, QChar> named = {
        {QStringLiteral("tab"), QLatin1Char('\t')},   {QStringLiteral("comma"), QLatin1Char(',')},
        {QStringLiteral("semicolon"), QLatin1Char(';')}, {QStringLiteral("pipe"), QLatin1Char('|')},
        {QStringLiteral("colon"), QLatin1Char(':')},  {QStringLiteral("space"), QLatin1Char(' ')}};
    if (named.contains(v))
        return named.value(v);
    const QString raw = value.trimmed();
    // Otherwise the value is a single character as written. Since the value is trimmed, a space
    // separator must be given by name. Anything longer gives a null QChar, which the caller takes
    // as no declaration.
    return raw.size() == 1 ? raw.at(0) : QChar();
}

// The separator of a list that does not declare one: a tab where the first
// lines have one, else the semicolon of a spreadsheet in a language with
// decimal commas where it is the more frequent, else the comma.
QChar guessSeparator(QStringView text)
{
    int tabs = 0, semicolons = 0, commas = 0, lines = 0;
    // Only a window is counted: the first 64K characters or 20 line breaks, whichever comes first.
    for (qsizetype i = 0; i < text.size() && i < 64 * 1024 && lines < 20; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t'))
            ++tabs;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char('\n'))
            ++lines;
    }
    // A single tab anywhere in the window decides.
    if (tabs > 0)
        return QLatin1Char('\t');
    // For example, "a;b,c\nd;e" has 2 semicolons against 1 comma and gives ';'. A tie gives the
    // comma.
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

// A deck export's header lines ("#key:value") at the top: the separator,
// whether fields are HTML, and the columns that hold no text of the note.
struct DeckHeader {
    // This is null when no usable separator is declared.
    QChar separator;
    bool html = false;
    QSet<int> specialColumns; // 0-based
    bool found = false;
};

DeckHeader readDeckHeader(const QString& text, qsizetype& pos, int& line)
{
    DeckHeader h;
    // Keys are lowercase letters and spaces; the value is everything after the first colon.
    static const QRegularExpression headerLine(QStringLiteral("^#([a-z ]+):(.*)$"));
    // Reading stops at the first line that does not begin with '#' or does not match, leaving it
    // for the rows. pos and line end up after the last header line.
    while (pos < text.size() && text.at(pos) == QLatin1Char('#')) {
        qsizetype end = pos;
        // Only the first 4096 characters of a line are matched; the rest of the line is skipped
        // below.
        while (end < text.size() && !isLineEnd(text.at(end)) && end - pos < 4096)
            ++end;
        const QRegularExpressionMatch m = headerLine.match(QStringView(text).mid(pos, end - pos));
        if (!m.hasMatch())
            break;
        const QString key = m.captured(1).trimmed();
        const QString value = m.captured(2);
        if (key == QLatin1String("separator"))
            h.separator = separatorNamed(value);
        else if (key == QLatin1String("html"))
            h.html = value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (key.endsWith(QLatin1String(" column"))) {
            bool ok = false;
            const int column = value.trimmed().toInt(&ok);
            // Numbers are 1-based. Columns past kKeptColumns are ignored, since they are never
            // kept.
            if (ok && column >= 1 && column <= kKeptColumns)
                h.specialColumns.insert(column - 1);
        }
        h.found = true;
        pos = end;
        // This skips whatever of an overlong header line was not matched.
        while (pos < text.size() && !isLineEnd(text.at(pos)))
            ++pos;
        if (pos < text.size() && text.at(pos) == QLatin1Char('\r'))
            ++pos;
        if (pos < text.size() && text.at(pos) == QLatin1Char('\n'))
            ++pos;
        ++line;
    }
    return h;
}

bool blank(const Record& r)
{
    // A record whose fields are all whitespace counts as blank.
    return std::all_of(r.fields.begin(), r.fields.end(), [](const Field& f) { return f.text.trimmed().isEmpty(); });
}

} // namespace

QString decodeWordList(const QByteArray& bytes, TextEncoding* encoding)
{
    // encoding may be null when the caller does not want it.
    auto tell = [encoding](TextEncoding e) {
        if (encoding)
            *encoding = e;
    };
    // A UTF-8 byte order mark is stripped before decoding.
    if (bytes.startsWith("\xef\xbb\xbf")) {
        tell(TextEncoding::Utf8);
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        tell(TextEncoding::Utf16);
        // The mark picks the byte order and is not decoded itself.
        QStringDecoder decoder(bytes.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Without a mark, the bytes are tried as UTF-8. A single invalid sequence sends the whole text
    // to Windows-1252.
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        tell(TextEncoding::Utf8);
        return text;
    }
    tell(TextEncoding::Windows1252);
    // Windows-1252 gives one character per byte, so the text is exactly as long as the bytes.
    // Bytes 0x80..0x9f come from the table; every other byte keeps its value as a code point.
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        text[i] = (b >= 0x80 && b <= 0x9f) ? QChar(kWindows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QString htmlToText(const QString& html)
{
    static const QRegularExpression sound(QStringLiteral("\\[sound:[^\\]]*\\]"));
    static const QRegularExpression lineBreak(QStringLiteral("<\\s*(br|/?div|/?p|/li)\\b[^>]*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});"));
    QString text = html;
    // Sound references go first, so their bracketed names never reach the text.
    text.remove(sound);
    // Block and break tags become spaces, so words from separate blocks stay apart: "a<br>b" gives
    // "a b".
    text.replace(lineBreak, QStringLiteral(" "));
    text.remove(tag);
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")}};
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    // Entities are decoded in one pass after the tags are gone. "&lt;b&gt;" therefore stays as the
    // text "<b>", and "&amp;lt;" becomes "&lt;", not "<".
    QRegularExpressionMatchIterator it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString replacement = m.captured(0);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                       : name.mid(1).toUInt(&ok, 10);
            // A numeric reference that is zero, beyond U+10FFFF or a surrogate is kept as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = char32_t(code);
                replacement = QString::fromUcs4(&c, 1);
            }
        } else if (named.contains(name.toLower())) {
            replacement = named.value(name.toLower());
        }
        out += replacement;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

WordList parseWordList(const QByteArray& bytes, bool swapped, int room)
{
    WordList list;
    const QString text = decodeWordList(bytes, &list.encoding);
    qsizetype pos = 0;
    int line = 1;
    const DeckHeader deck = readDeckHeader(text, pos, line);
    list.deckExport = deck.found;
    // The separator comes first from the deck's declaration, then a tab for any deck export, then
    // a guess from the text after the header lines.
    list.separator = !deck.separator.isNull() ? deck.separator
                     : deck.found             ? QChar(QLatin1Char('\t'))
                                              : guessSeparator(QStringView(text).mid(pos));
    // The note's own fields: the first two columns that are no deck, type, id or tags column.
    QList<int> columns;
    // These are the first two columns not marked special. With columns 0 and 1 special, the word
    // and translation come from columns 2 and 3.
    for (int c = 0; c < kKeptColumns && columns.size() < 2; ++c)
        if (!deck.specialColumns.contains(c))
            columns << c;
    // This swap happens only when two columns were found.
    if (swapped && columns.size() == 2)
        std::swap(columns[0], columns[1]);

    QHash<QString, int> seen; // case-folded word -> its line
    RecordReader reader(text, pos, line, list.separator);
    bool first = true;
    while (!reader.atEnd()) {
        Record r = reader.next();
        // A broken row still uses up the first row, so a header after it is read as a word.
        if (r.broken) {
            list.skipped.append({r.line, RowProblem::BrokenQuoting, 0});
            first = false;
            continue;
        }
        // Blank rows are skipped without being reported, and the header check waits for the next
        // row.
        if (blank(r))
            continue;
        auto field = [&](int i) {
            const int c = columns.value(i, -1);
            // A missing column gives an empty text. HTML is turned to text only for the two fields
            // taken.
            QString t = c >= 0 && c < r.fields.size() ? r.fields.at(c).text : QString();
            return deck.html ? htmlToText(t) : t;
        };
        // simplified() trims the fields and collapses inner whitespace to single spaces.
        const QString rawWord = field(0).simplified();
        const QString rawTranslation = field(1).simplified();
        if (first) {
            first = false;
            // Only the first row is checked, and only without a deck header; either of its two
            // fields may be the title.
            if (!deck.found && (headerWords().contains(rawWord.toLower()) || headerWords().contains(rawTranslation.toLower()))) {
                list.headerLine = r.line;
                continue;
            }
        }
        const bool longField = std::any_of(r.fields.begin(), r.fields.end(), [](const Field& f) { return f.tooLong; });
        RowProblem problem = RowProblem::NoWord;
        bool ok = false;
        // Problems are checked in this order: control characters, then length, then a word that
        // cleans to nothing.
        if (r.binary)
            problem = RowProblem::BinaryData;
        else if (r.tooLong || longField || rawWord.size() > kMotifNameLength || rawTranslation.size() > kMotifNameLength)
            problem = RowProblem::TooLong;
        else if (cleanMotifName(rawWord).isEmpty())
            problem = RowProblem::NoWord;
        else
            ok = true;
        if (!ok) {
            list.skipped.append({r.line, problem, 0});
            continue;
        }
        const QString word = cleanMotifName(rawWord);
        const QString key = word.toCaseFolded();
        if (const auto it = seen.constFind(key); it != seen.constEnd()) {
            list.skipped.append({r.line, RowProblem::Duplicate, *it});
            continue;
        }
        // The limit is the smaller of room and kMaxCards. With room 10, the 11th distinct word is
        // reported as SetFull. Duplicates past the limit are still reported as duplicates, since
        // that check comes first.
        if (list.rows.size() >= std::min(room, kMaxCards)) {
            list.skipped.append({r.line, RowProblem::SetFull, 0});
            continue;
        }
        // Only accepted rows enter seen, so a skipped row never counts as the first of its word.
        seen.insert(key, r.line);
        list.rows.append({r.line, word, cleanMotifName(rawTranslation)});
    }
    return list;
}

QString rowProblemText(const SkippedRow& row)
{
    // The texts are English; Duplicate names the earlier row's line from sameAs.
    switch (row.problem) {
    case RowProblem::NoWord: return QStringLiteral("no word in the first column");
    case RowProblem::TooLong: return QStringLiteral("longer than %1 characters").arg(kMotifNameLength);
    case RowProblem::BinaryData: return QStringLiteral("control characters, not text");
    case RowProblem::BrokenQuoting: return QStringLiteral("a quotation mark that is never closed");
    case RowProblem::Duplicate: return QStringLiteral("the same word as line %1").arg(row.sameAs);
    case RowProblem::SetFull: return QStringLiteral("a set holds at most %1 cards").arg(kMaxCards);
    }
    return {};
}

} // namespace quendo::sets
