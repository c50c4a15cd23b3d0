// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program finds what it ships and where it writes what it makes.

#include <QString>

namespace quendo::paths {

// The executable's folder, without a trailing separator.
QString programDir();
// The language files: "lang" beside the executable (build tree), else the
// installed share/quendo/lang beside games/ (or bin/).
QString langDir();
// Per-user data: highscores, error log and file, user pictures ($XDG_DATA_HOME/Quendo).
QString dataDir();
// The card sets of one's own (dataDir()/Sets).
QString setsDir();
// The settings file ($XDG_CONFIG_HOME/Quendo/Quendo.ini).
QString settingsFile();
// The maker's home page: the build setting, or else the README that comes
// with the program (installed beside games/, or in the source tree of a build).
QString homepage();
// The folder of the single-instance lock.
QString runtimeDir();

} // namespace quendo::paths
