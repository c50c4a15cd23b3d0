// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line asks for: the game (alone, or playing with others
// through an XMPP account), the help, the version, or a card set made from
// photos or a player's history as CSV without a window. The help's text is also the manual
// page's (made from it by help2man).

#include <QString>
#include <QStringList>

namespace quendo {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1; // the work asked for could not be done
inline constexpr int ExitUsage = 2; // the command line itself is wrong

struct CommandLine {
    enum class Action { Play, Help, Version, CardSetFromPhotos, ImportSet, ExportHistory, Refused };
    Action action = Action::Play;
    QString cardSetName;
    QStringList photos; // files and folders
    QString importFile; // ImportSet: the word list or folder of pictures (cardSetName is the set's name)
    QString exportPlayer; // --export-history PLAYER FILE: whose games,
    QString exportFile; // and the CSV file written
    QString problem; // Refused: what is wrong, one line
    // Playing with others (Action::Play); every address is bare (user@domain).
    QStringList playWith; // --play-with ADDRESS[,ADDRESS...]: host a game and invite them (bare addresses)
    QString account; // --account ADDRESS
    QString passwordFile; // --password-file FILE (only the path; it is read later with remote::readPasswordFile)
    QString server; // --server HOST:PORT (or HOST)
    QString acceptFrom; // --accept-from ADDRESS: accept that host's invitations without asking
    bool playWithLink = false; // --play-with-link: host a game with a seat for a browser, print its link
    QString pageUrl; // --page-url URL: where the browser's page is (empty: the setting or the default)
    QString webSocketUrl; // --websocket-url URL: the server's WebSocket for the page
    QString guestDomain; // --guest-domain DOMAIN: the server's host for anonymous guests
};

// The most people a host invites: four seats in all, one of them its own.
inline constexpr int MostGuests = 3;

// The arguments after the program's name. Options of two dashes are ours
// (those with a value take it as the next argument or after "=");
// those of one dash (but -h) and plain words are left to Qt, which takes its
// own (-platform, -display …) when the game starts: see leftoverArguments.
CommandLine parseCommandLine(const QStringList& args);

// What remains once Qt took its options from the game's command line, our
// own options and their values left out: the problem to refuse, or an empty text.
QString leftoverArguments(const QStringList& remaining);

// "quendo: <problem>" and where to find help, for standard error.
QString usageError(const QString& problem);

QString helpText();
QString versionText();

} // namespace quendo
