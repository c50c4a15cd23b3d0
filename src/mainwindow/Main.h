// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up procedure: one copy per user, a screen wide enough, the
// language, the splash, and the hidden main window that the splash shows.

#include <QString>

class QApplication;

namespace quendo {

// False (after the two-language message) when the screen is too narrow.
bool passesScreenCheck(int screenWidth);

// Reads the language index (converting an old locale number and writing it
// back) and fills the table of language files from langDir.
void prepareLanguage(const QString& langDir);

// Name, version and fonts of the application object, before anything is shown.
void configureApplication();

// A terminating signal's end: the music's shutdown, then the process ends.
[[noreturn]] void endOnSignal();

// Runs the program; returns its exit code.
int Main(QApplication& app);

} // namespace quendo
