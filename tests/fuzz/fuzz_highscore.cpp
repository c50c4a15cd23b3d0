// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore decoding over any file content: every place of the lists the
// file holds is read as the highscore window reads it (file, section, stored
// value, scrambled hex, entry text, row), and any text is stored and decoded
// again unchanged.

#include "FuzzSupport.h"
#include "highscore/HighscoreEntry.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreList.h"
#include "language/PrivateProfile.h"
#include "language/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace quendo;
using namespace quendo::highscore;
using fuzz::failed;

namespace {

QString g_file;

void readPlaces(const QString& section)
{
    const HighscoreFile file(g_file, section);
    QStringList sorted;
    for (int place = 1; place <= Places; ++place) {
        const QString entry = file.GetHSVal(QString::number(place), EmptySlot);
        sorted.insert(sortedPlace(sorted, entry), entry);
        if (const auto row = rowOf(entry); row && row->name != entry.mid(ScoreChars))
            failed("a row shows another name than its entry", entry);
        qualifies(QStringLiteral("0001200034"), sorted.last());
    }
    for (qsizetype i = 1; i < sorted.size(); ++i)
        if (sortsBefore(sorted[i], sorted[i - 1]))
            failed("the list is out of order");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("Quendo.hsc"));
    fuzz::quietQt();
    fuzz::reportUnexpectedErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeInput(g_file, data, size);
    const QByteArray bytes = fuzz::bytesOf(data, size);

    // The lists the file names, and the one of the default board.
    int sections = 0;
    readPlaces(sectionName(2, false));
    for (const QString& line : splitProfileLines(decodeUtf8OrWindows1252(bytes))) {
        QString name;
        if (isSectionHeader(line, &name) && ++sections <= 4)
            readPlaces(name);
    }

    // The input as one stored value, and as the text of an entry.
    const QString text = decodeUtf8OrWindows1252(bytes);
    ConvBack(text);
    const QString entry = QStringLiteral("0001200034") + cutName(text);
    const QString stored = Conv(entry);
    if (stored.size() > 2 + 2 * MaxEntryBytes)
        failed("a stored value is longer than its count allows", stored);
    const auto back = decodeStoredValue(stored);
    if (!back)
        failed("a stored entry cannot be decoded", stored);
    // Text that UTF-16 cannot hold whole (a lone surrogate) is stored as UTF-8 would; all else comes back.
    if (entry.isValidUtf16() && *back != fitEntry(entry))
        failed("an entry changes when stored", *back);
    if (!back->startsWith(QStringLiteral("0001200034")))
        failed("the score of an entry changes when stored", *back);
    return 0;
}
