// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up procedure: one copy per user, a screen wide enough, the
// language, the splash, and the hidden main window that the splash shows.

#include <QString>
#include <QStringList>
#include <optional>

#include "remote/InviteLink.h"

class QApplication;

namespace quendo {

struct CommandLine;

// False (after the two-language message) when the screen is too narrow.
bool passesScreenCheck(int screenWidth);

// Reads the language index (converting an old locale number and writing it
// back) and fills the table of language files from langDir.
void prepareLanguage(const QString& langDir);

// Name, version and fonts of the application object, before anything is shown.
void configureApplication();

// A terminating signal's end: the music's shutdown, then the process ends.
[[noreturn]] void endOnSignal();

// Playing with others as the command line asks. All empty: as the account
// kept through "Play with others…" says (waiting for invitations), or not at all.
struct RemoteStart {
    QStringList guests; // host a game and invite them
    QString account; // with its password read from --password-file
    QString password;
    QString server; // HOST[:PORT]
    QString acceptFrom; // join this host's invitations without asking
    bool link = false; // host with a seat by link, its link printed
    remote::LinkPlaces linkPlaces; // where the link points (empty parts: settings, defaults)
};

// What the command line asks of playing with others, the password read from
// its --password-file; nothing, with why, when that file is refused.
std::optional<RemoteStart> remoteStartOf(const CommandLine& cl, QString* why);

// Runs the program; returns its exit code.
int Main(QApplication& app, const RemoteStart& remote = {});

} // namespace quendo
