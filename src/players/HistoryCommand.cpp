// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/HistoryCommand.h"

#include "app/CommandLine.h"
#include "errors/QuendoError.h"
#include "players/History.h"

#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace quendo::players {

namespace {

// A name or path as the terminal shows it: control characters as "?", so
// that nothing typed or stored moves the cursor or changes the colours.
QString harmless(QString text)
{
    std::replace_if(
        text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; }, QLatin1Char('?'));
    return text;
}

} // namespace

int exportHistoryCommand(const QString& player, const QString& file, QTextStream& out, QTextStream& err)
{
    const QString source = historyFile(playerKey(player));
    if (!QFileInfo(source).isFile()) {
        err << QStringLiteral("quendo: no games of '%1' are kept\n").arg(harmless(player));
        return ExitFailed;
    }
    const HistoryRead h = loadHistory(source);
    for (const QString& problem : h.problems)
        err << QStringLiteral("quendo: skipped: %1\n").arg(harmless(problem));
    try {
        exportHistory(file, h.games);
    } catch (const QuendoError&) {
        err << QStringLiteral("quendo: cannot write '%1'; nothing was written\n").arg(harmless(file));
        return ExitFailed;
    }
    out << QStringLiteral("%1 games written to %2\n").arg(h.games.size()).arg(harmless(file));
    return ExitOk;
}

} // namespace quendo::players
