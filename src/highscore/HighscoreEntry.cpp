// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/HighscoreEntry.h"

#include "errors/Procedure.h"
#include "language/TextCodec.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace quendo::highscore {

namespace {

const QString Module = QStringLiteral("frmHighscore");

// The positions after each whole character (grapheme) of s, in order.
QList<qsizetype> characterEnds(const QString& s)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    while (f.toNextBoundary() > 0)
        ends << f.position();
    return ends;
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

bool isDecimalDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

} // namespace

void Crypt(QByteArray& text)
{
    Procedure p{Module, QStringLiteral("Crypt")};
    p.run([&] {
        const QByteArray key = AppName.toLatin1();
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
    });
}

QByteArray entryBytes(const QString& entry)
{
    // Windows-1252 only when it reads back as the same text; bytes that happen
    // to form valid UTF-8 ("Ã©") would otherwise come back as something else.
    if (const auto w = encodeWindows1252(entry); w && entryText(*w) == entry)
        return *w;
    return entry.toUtf8();
}

QString entryText(const QByteArray& bytes) { return decodeUtf8OrWindows1252(bytes); }

QString fitEntry(const QString& entry)
{
    if (entryBytes(entry).size() <= MaxEntryBytes)
        return entry;
    // Every UTF-16 unit takes at least one byte, so a longer prefix never fits.
    const QString head = entry.left(MaxEntryBytes + 1);
    qsizetype fits = 0;
    for (qsizetype end : characterEnds(head)) {
        if (end > MaxEntryBytes || entryBytes(head.left(end)).size() > MaxEntryBytes)
            break;
        fits = end;
    }
    return entry.left(fits);
}

QString cutName(const QString& typed)
{
    const QString name = typed.trimmed();
    const QList<qsizetype> ends = characterEnds(name);
    return ends.size() <= MaxNameChars ? name : name.left(ends[MaxNameChars - 1]);
}

QString Conv(const QString& entry)
{
    QString result;
    Procedure p{Module, QStringLiteral("Conv")};
    p.run([&] {
        QByteArray bytes = entryBytes(fitEntry(entry));
        Crypt(bytes);
        const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
        result = QStringLiteral("%1").arg(hex.size(), 2, 10, QLatin1Char('0')) + hex;
    });
    return result;
}

std::optional<QString> decodeStoredValue(const QString& value)
{
    if (value.size() < 2 || !isDecimalDigit(value[0]) || !isDecimalDigit(value[1]))
        return std::nullopt;
    const QString digits = value.mid(2);
    // A count that does not match means the value was cut or edited.
    if (digits.size() != value.left(2).toInt() || digits.size() % 2 != 0)
        return std::nullopt;
    for (QChar c : digits)
        if (!isHexDigit(c))
            return std::nullopt;
    QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    Crypt(bytes);
    return entryText(bytes);
}

QString ConvBack(const QString& value)
{
    QString result;
    Procedure p{Module, QStringLiteral("ConvBack")};
    p.run([&] { result = decodeStoredValue(value).value_or(EmptySlot); });
    return result;
}

} // namespace quendo::highscore
