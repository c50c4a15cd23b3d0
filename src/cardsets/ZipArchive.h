// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zip archive read from and written to memory, with every entry checked
// before its bytes are taken: its name stays inside the archive, it is a
// plain file, and it never inflates beyond the size allowed for it, whatever
// its header claims. The work is the module quendo_zip (libzip), loaded the
// first time an archive is read or written.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace quendo::zip {

enum class Problem {
    None,
    NotAZip, // no archive, or its directory is damaged
    TooManyEntries,
    UnsafeName, // absolute, "..", a backslash, a control character, not UTF-8
    DuplicateName,
    Link, // a symbolic link or another special file
    Encrypted,
    UnknownMethod, // compressed otherwise than stored or deflated
    EntryTooLarge, // one entry inflates beyond its ceiling
    TooLargeInAll, // the entries together inflate beyond the archive's ceiling
    Damaged, // the compressed data or its checksum is wrong
    NoModule, // the zip module is missing: no archive can be read
};

struct Limits {
    int maxEntries = 1200;
    qint64 maxTotal = 256 * 1024 * 1024; // all entries inflated together
    // The ceiling of one entry by its name.
    std::function<qint64(const QString& name)> maxEntry = [](const QString&) { return qint64(16) << 20; };
};

struct Entry {
    QString name;
    QByteArray data;
};

struct ReadResult {
    Problem problem = Problem::None;
    QString entry; // the entry the problem is about, when there is one
    QList<Entry> entries; // files only, in the archive's order; empty unless problem is None
};

// Every file of the archive in `bytes`, or the first problem found. Folders
// (names ending in "/") are passed over.
ReadResult readArchive(const QByteArray& bytes, const Limits& limits = {});

// Whether name is a relative path of plain parts that stays inside the archive.
inline bool safeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // "C:x" is absolute on another system.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    QStringView rest(name);
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    for (const QStringView part : rest.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// Where the zip module is looked for (tests: the build's folder); by default
// beside the executable, then in the installed modules' folder.
void setZipModuleDirs(const QStringList& dirs);

// An archive of these entries; each is deflated unless `store(name)` says it is
// already compressed. Empty when libzip fails (out of memory).
QByteArray writeArchive(const QList<Entry>& entries, const std::function<bool(const QString&)>& store = {});

} // namespace quendo::zip
