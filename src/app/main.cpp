// SPDX-License-Identifier: GPL-3.0-or-later
// The executable: the application object, then the start-up procedure.

#include "app/Version.h"
#include "mainwindow/Main.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendo"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(quendo::version::Major)
                                            .arg(quendo::version::Minor)
                                            .arg(quendo::version::Patch));
    // The main window's unload ends the program, not the last closed window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The labels' design font; Debian ships a free look-alike.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    return quendo::Main(app);
}
