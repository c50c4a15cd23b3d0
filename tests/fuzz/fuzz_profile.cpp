// SPDX-License-Identifier: GPL-3.0-or-later
// The private-profile reader and writer over any file content: every section
// and key the file names is looked up as the language and highscore code look
// them up, and a value set into the damaged file's lines reads back unchanged
// after the file is written and read again, with every other line kept.

#include "FuzzSupport.h"
#include "language/PrivateProfile.h"
#include "language/ProfileWriter.h"
#include "language/TextCodec.h"

using namespace quendo;
using fuzz::failed;

namespace {

QStringList reread(const QStringList& lines) { return splitProfileLines(decodeUtf8OrWindows1252(profileFileBytes(lines))); }

// The sections and keys the file names, a few of each, as the program would ask for them.
void lookUpNames(const QByteArray& bytes, const QStringList& lines)
{
    int sections = 0, keys = 0;
    QString section = QStringLiteral("Lang");
    for (const QString& line : lines) {
        QString name;
        if (isSectionHeader(line, &name)) {
            if (++sections > 8)
                break;
            section = name;
            keys = 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || ++keys > 8)
            continue;
        const QString key = line.left(eq);
        const auto value = profileValue(lines, section, key);
        for (int size : {0, 1, 2, 255}) {
            const QString got = profileString(bytes, section, key, QStringLiteral("\"def\" "), size);
            if (got.size() > std::max(0, size - 1))
                failed("value longer than its buffer", got);
            if (value && !value->startsWith(got))
                failed("cut value is no prefix of the value", got);
        }
    }
}

// Sets a value the way the highscore file does and checks that nothing else changed.
void setAndReread(const QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    QStringList changed = lines;
    try {
        setProfileValue(changed, section, key, value);
    } catch (const QuendoError&) {
        failed("a valid name or value was refused", section + QLatin1Char('/') + key);
    }
    if (reread(changed) != changed)
        failed("the changed lines do not survive writing and reading");
    const auto got = profileValue(changed, section, key);
    if (!got || *got != value)
        failed("a set value does not read back", section + QLatin1Char('/') + key + QStringLiteral(" = ")
                                                      + got.value_or(QStringLiteral("<none>")));
    // Nothing else changes: one line is replaced, one inserted, or a section appended.
    const qsizetype added = changed.size() - lines.size();
    qsizetype i = 0;
    while (i < lines.size() && lines[i] == changed[i])
        ++i;
    bool kept = false;
    if (added == 0)
        kept = i == lines.size() || lines.mid(i + 1) == changed.mid(i + 1);
    else if (added == 1)
        kept = lines.mid(i) == changed.mid(i + 1);
    else if (added == 2)
        kept = i == lines.size();
    if (!kept)
        failed("setting one value changed other lines");
}

// Removing a section takes its header and its lines, nothing before or after.
void removeSection(const QStringList& lines, const QString& section)
{
    QStringList removed = lines;
    if (!removeProfileSection(removed, section))
        return;
    qsizetype i = 0;
    while (i < removed.size() && removed[i] == lines[i])
        ++i;
    const qsizetype gone = lines.size() - removed.size();
    QString name;
    if (gone < 1 || removed.mid(i) != lines.mid(i + gone) || !isSectionHeader(lines[i], &name)
        || !sameProfileName(name, section))
        failed("removing a section changed other lines");
    for (qsizetype k = i + 1; k < i + gone; ++k)
        if (isSectionHeader(lines[k]))
            failed("removing a section took the next one too");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietQt();
    fuzz::reportUnexpectedErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = splitProfileLines(decodeUtf8OrWindows1252(bytes));

    // A file that is read and written back unchanged keeps all its lines.
    if (reread(lines) != lines)
        failed("writing the lines back changes them");

    lookUpNames(bytes, lines);
    setAndReread(lines, QStringLiteral("m20"), QStringLiteral("1"), QStringLiteral("30AB12CD"));
    setAndReread(lines, QStringLiteral("Lang"), QStringLiteral("0001"), QStringLiteral("Deutsch \u00e4\u20ac"));

    removeSection(lines, QStringLiteral("m20"));
    return 0;
}
