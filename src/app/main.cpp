// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: one copy per user, a screen wide enough, the language,
// the splash, and the hidden main window that the splash shows.

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/Trapwell.h"
#include "game/GameState.h"
#include "info/frmInfo.h"
#include "mainwindow/frmQuendo.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QScreen>

using namespace quendo;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendo"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(version::Major).arg(version::Minor).arg(version::Patch));
    QApplication::setQuitOnLastWindowClosed(false); // the main window's unload ends the program
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));

    SingleInstance instance(paths::runtimeDir() + QStringLiteral("/quendo.lock"));
    if (!instance.acquire())
        return 0;

    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    if (screenTooNarrow(screenWidth)) {
        dialogs().message(nullptr, QApplication::applicationName(), screenTooNarrowMessage(), MsgButtons::Ok,
                          MsgIcon::None);
        return 0;
    }

    IniSettingsStore store(paths::settingsFile());
    setSettingsStore(&store);
    Trapwell trapwell(TrapwellConfig{QFileInfo(QApplication::applicationFilePath()).completeBaseName(),
                                     paths::dataDir(), version::Major, version::Minor, version::Patch,
                                     QString::fromUtf8(version::Homepage), QString::fromUtf8(version::SupportMail)});
    setErrorReporter(&trapwell);

    ProgramState& s = program();
    Procedure p{QStringLiteral("Allgemein"), QStringLiteral("Main")};
    p.steps({
        [&] { s.LangIndex = readInteger(keys::Sprache); },
        [&] {
            if (const auto converted = convertedLangIndex(s.LangIndex)) {
                s.LangIndex = *converted;
                writeSetting(keys::Sprache, integerText(s.LangIndex));
            }
        },
        [&] { s.LangFiles = languageFileTable(paths::langDir()); },
    });

    // The main window is loaded hidden; the splash shows it when it closes.
    auto* main = new frmQuendo(screenWidth);
    s.InfoAsSplash = true;
    auto* splash = new frmInfo(main);
    splash->show();

    const int rc = app.exec();
    delete main;
    return rc;
}
