// SPDX-License-Identifier: GPL-3.0-or-later
// The executable: the application object, then the start-up procedure.

#include "mainwindow/Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quendo::configureApplication();
    return quendo::Main(app);
}
