// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up and idle figures: the least a Qt Widgets
// program does to show one window, measured beside quendo in the same run.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Quendo"));
    w.resize(400, 300);
    w.show();
    return app.exec();
}
