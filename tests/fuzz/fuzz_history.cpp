// SPDX-License-Identifier: GPL-3.0-or-later
// A player's history over any file content: the rows read are within their
// bounds and at most the kept number, every row read writes back and reads
// back the same, and the suggestion takes whatever was read.

#include "FuzzSupport.h"
#include "players/History.h"

#include <QCoreApplication>

using namespace quendo;
using namespace quendo::players;
using fuzz::failed;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzz::quietQt();
    fuzz::reportUnexpectedErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QDateTime now = QDateTime(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    const HistoryRead r = readHistory(bytes, now);
    if (r.games.size() > kMaxGames)
        failed("more games than are kept");
    QByteArray again = historyHeader().toUtf8() + "\r\n";
    for (const GameRecord& g : r.games) {
        if (g.tries < 0 || g.pairs < 0 || g.seconds < 0 || g.ended > now.addDays(1))
            failed("a row out of bounds was read", historyRow(g));
        again += historyRow(g).toUtf8() + "\r\n";
    }
    const HistoryRead back = readHistory(again, now);
    if (back.games != r.games || !back.problems.isEmpty())
        failed("rows written back read back otherwise", back.problems.join(QLatin1Char('\n')));
    for (int size = 0; size < 6; ++size)
        suggestionAfter(r.games, size, 5);
    return 0;
}
