// SPDX-License-Identifier: GPL-3.0-or-later
// The executable: the command line, then the application object and the
// start-up procedure; or the work the command line asked for (a card set from
// photos, a history's export), without a window.

#include "mainwindow/Main.h"
#include "app/CommandLine.h"
#include "cardsets/ImportSet.h"
#include "pictures/CardSetCommand.h"
#include "players/HistoryCommand.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <system_error>
#include <thread>

int main(int argc, char* argv[])
{
    using quendo::CommandLine;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = quendo::parseCommandLine(args);
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (cl.action) {
    case CommandLine::Action::Help: out << quendo::helpText(); return quendo::ExitOk;
    case CommandLine::Action::Version: out << quendo::versionText(); return quendo::ExitOk;
    case CommandLine::Action::Refused: err << quendo::usageError(cl.problem); return quendo::ExitUsage;
    case CommandLine::Action::CardSetFromPhotos: {
        // No window and no display: the picture plug-ins need only the core.
        QCoreApplication app(argc, argv);
        return quendo::cardSetFromPhotosCommand(cl.cardSetName, cl.photos, out, err);
    }
    case CommandLine::Action::ImportSet: {
        QCoreApplication app(argc, argv);
        return quendo::sets::importSetCommand(cl.importFile, cl.cardSetName, out, err);
    }
    case CommandLine::Action::ExportHistory: {
        QCoreApplication app(argc, argv);
        return quendo::players::exportHistoryCommand(cl.exportPlayer, cl.exportFile, out, err);
    }
    case CommandLine::Action::Play: break;
    }
    QString why;
    const std::optional<quendo::RemoteStart> remote = quendo::remoteStartOf(cl, &why);
    if (!remote) {
        err << quendo::usageError(why);
        return quendo::ExitUsage;
    }
    // The font configuration, which needs no display, is read on another
    // core while QApplication connects to the display (Qt's own start reads
    // it too, and would wait for it). The splash's pictures need nothing:
    // they are ready pixels.
    std::jthread earlyThread;
    try {
        earlyThread = std::jthread(FcInit);
    } catch (const std::system_error&) {
        FcInit(); // no thread to be had: the same work, only not meanwhile
    }
    QApplication app(argc, argv);
    // Qt has taken its own options; anything else is a mistake, not a wish to ignore.
    const QString leftover = quendo::leftoverArguments(QCoreApplication::arguments().mid(1));
    if (!leftover.isEmpty()) {
        err << quendo::usageError(leftover);
        return quendo::ExitUsage;
    }
    quendo::configureApplication();
    return quendo::Main(app, *remote);
}
