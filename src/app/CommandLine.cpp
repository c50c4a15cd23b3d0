// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/Version.h"

namespace quendo {

namespace {
const QString CardSetOption = QStringLiteral("--cardset-from-photos");
}

CommandLine parseCommandLine(const QStringList& args)
{
    CommandLine cl;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            cl = {};
            cl.action = CommandLine::Action::Help;
            return cl;
        }
        if (a == QLatin1String("--version")) {
            cl = {};
            cl.action = CommandLine::Action::Version;
            return cl;
        }
        if (a == CardSetOption) {
            // Everything after the name is a photo or a folder, even a name
            // that begins with a dash.
            if (args.size() - i < 3) {
                cl.action = CommandLine::Action::Refused;
                cl.problem = QStringLiteral("option '%1' needs a NAME and at least one FILE_OR_FOLDER").arg(a);
                return cl;
            }
            cl.action = CommandLine::Action::CardSetFromPhotos;
            cl.cardSetName = args.at(i + 1);
            cl.photos = args.mid(i + 2);
            return cl;
        }
        if (a.startsWith(QLatin1String("--"))) {
            cl.action = CommandLine::Action::Refused;
            cl.problem = a.size() == 2 ? QStringLiteral("unexpected argument '--'")
                                       : QStringLiteral("unrecognized option '%1'").arg(a);
            return cl;
        }
    }
    return cl;
}

QString leftoverArguments(const QStringList& remaining)
{
    if (remaining.isEmpty())
        return {};
    const QString& a = remaining.first();
    return a.startsWith(QLatin1Char('-')) ? QStringLiteral("unrecognized option '%1'").arg(a)
                                          : QStringLiteral("unexpected argument '%1'").arg(a);
}

QString usageError(const QString& problem)
{
    return QStringLiteral("quendo: %1\nTry 'quendo --help' for more information.\n").arg(problem);
}

QString helpText()
{
    return QStringLiteral("Usage: quendo [OPTION]...\n"
                          "  or:  quendo --cardset-from-photos NAME FILE_OR_FOLDER...\n"
                          "A memory game for one to four players: find the pairs among the face-down\n"
                          "cards. Without options it opens the game on the whole screen.\n"
                          "\n"
                          "Options:\n"
                          "      --cardset-from-photos NAME FILE_OR_FOLDER...\n"
                          "                 make the card set NAME from photos (files, or the pictures\n"
                          "                 in a folder) without opening a window: up to 38 of them,\n"
                          "                 chosen at random among more, each cut to its centre square;\n"
                          "                 prints the path of the file written; at least 6 photos\n"
                          "                 must be readable\n"
                          "  -h, --help     display this help and exit\n"
                          "      --version  output version information and exit\n"
                          "\n"
                          "Qt's own options (-platform, -display, -style ...) are also understood.\n"
                          "\n"
                          "Files:\n"
                          "  $XDG_CONFIG_HOME/Quendo/Quendo.ini (default ~/.config/Quendo/Quendo.ini):\n"
                          "  the settings.\n"
                          "\n"
                          "  $XDG_DATA_HOME/Quendo (default ~/.local/share/Quendo): the highscores\n"
                          "  (Quendo.hsc), the error log (quendo.EPT) and the folder Pics with your\n"
                          "  own card sets (cardset*.*) and backgrounds (background*.*). A card set\n"
                          "  is one picture of 10 x 4 cards, the last two the back and the empty place.\n"
                          "\n"
                          "Exit status:\n"
                          "  0  the game ended normally, or the card set was written\n"
                          "  1  the card set could not be made (see the message)\n"
                          "  2  the command line was wrong\n");
}

QString versionText()
{
    return QStringLiteral("quendo %1.%2.%3\n"
                          "License GPLv3+: GNU GPL version 3 or later.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(version::Major)
        .arg(version::Minor)
        .arg(version::Patch);
}

} // namespace quendo
