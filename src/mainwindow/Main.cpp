// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/Main.h"

#include "app/Paths.h"
#include "app/QuitSignals.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "audio/AudioSystem.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/Trapwell.h"
#include "game/GameState.h"
#include "info/frmInfo.h"
#include "mainwindow/frmQuendo.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QScreen>

namespace quendo {

bool passesScreenCheck(int screenWidth)
{
    if (!screenTooNarrow(screenWidth))
        return true;
    dialogs().message(nullptr, QApplication::applicationName(), screenTooNarrowMessage(), MsgButtons::Ok,
                      MsgIcon::None);
    return false;
}

void prepareLanguage(const QString& langDir)
{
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
        [&] { s.LangFiles = languageFileTable(langDir); },
    });
}

int Main(QApplication& app)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/icon_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    SingleInstance instance(paths::runtimeDir() + QStringLiteral("/quendo.lock"));
    if (!instance.acquire())
        return 0;

    // A signal closes the main window like its close box, so the shutdown runs.
    QPointer<QWidget> mainWindow;
    QuitSignals quitSignals([&mainWindow] {
        if (mainWindow && mainWindow->isVisible())
            mainWindow->close();
        else
            QCoreApplication::quit();
    });

    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    if (!passesScreenCheck(screenWidth))
        return 0;

    // Sound effects and music for the whole run; silent without a sound device.
    AudioSystem audio;

    IniSettingsStore store(paths::settingsFile());
    setSettingsStore(&store);
    Trapwell trapwell(TrapwellConfig{QFileInfo(QApplication::applicationFilePath()).completeBaseName(),
                                     paths::dataDir(), version::Major, version::Minor, version::Patch,
                                     paths::homepage(), QString::fromUtf8(version::SupportMail)});
    setErrorReporter(&trapwell);

    prepareLanguage(paths::langDir());

    // The splash first, then the main window is loaded hidden; the splash
    // shows it when it closes.
    program().InfoAsSplash = true;
    QPointer<frmInfo> splash = new frmInfo(nullptr);
    splash->show();
    auto main = std::make_unique<frmQuendo>(screenWidth);
    mainWindow = main.get();
    if (splash && splash->isVisible()) {
        splash->setMainWindow(main.get());
    } else if (!program().MainShown) {
        // The splash ended while the load step waited for an error report.
        program().MainShown = true;
        showFullScreenWindow(main.get());
    }

    const int rc = app.exec();
    setErrorReporter(nullptr);
    setSettingsStore(nullptr);
    return rc;
}

} // namespace quendo
