// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/Main.h"

#include "app/CommandLine.h"
#include "app/DesktopMotion.h"
#include "app/HighContrast.h"
#include "app/Paths.h"
#include "app/QuitSignals.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "audio/AudioSystem.h"
#include "audio/MusicPlayer.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/Trapwell.h"
#include "game/GameState.h"
#include "info/frmInfo.h"
#include "language/QtLanguage.h"
#include "mainwindow/frmQuendo.h"
#include "remote/RemoteSession.h"
#include "pictures/PictureFile.h"
#include "playwith/dlgPlayWith.h"
#include "remote/PasswordFile.h"
#include "remote/PasswordStore.h"
#include "remote/XmppLink.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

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
        [&] { applyQtLanguage(s.LangIndex); },
    });
}

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quendo"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(version::Major).arg(version::Minor).arg(version::Patch));
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quendo.quendo"));
    // The main window's unload ends the program, not the last closed window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The labels' design font; Debian ships a free look-alike.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

namespace {

// Runs events until the window system has put w on screen (its expose, which
// paints it), for half a second at most: a server that never answers only
// delays the rest of the start-up.
void waitUntilOnScreen(QWidget* w)
{
    QPointer<QWidget> alive = w;
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(500);
    while (alive && alive->windowHandle() && !alive->windowHandle()->isExposed() && guard.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (alive)
        QCoreApplication::processEvents();
}

void setApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(readBuiltInPng(QStringLiteral(":/pictures/icon_%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
}

// The error window, built at the first report: most runs never need it, and
// building it would delay the splash.
class ErrorWindowOnDemand : public ErrorReporter {
public:
    explicit ErrorWindowOnDemand(TrapwellConfig config) : m_config(std::move(config)) {}
    int OnError(const QString& module, const QString& procedure, const QuendoError& error) override
    {
        if (!m_window)
            m_window = std::make_unique<Trapwell>(m_config);
        return m_window->OnError(module, procedure, error);
    }

private:
    TrapwellConfig m_config;
    std::unique_ptr<Trapwell> m_window;
};

} // namespace

std::optional<RemoteStart> remoteStartOf(const CommandLine& cl, QString* why)
{
    RemoteStart remote{cl.playWith,   cl.account, QString(), cl.server, cl.acceptFrom, cl.playWithLink,
                       {cl.pageUrl, cl.webSocketUrl, cl.guestDomain}};
    if (!cl.passwordFile.isEmpty()) {
        const std::optional<QString> password = remote::readPasswordFile(cl.passwordFile, why);
        if (!password)
            return std::nullopt;
        remote.password = *password;
    }
    return remote;
}

// Online as the command line or the kept account says: hosting, or waiting
// for invitations. The kept password comes from the desktop's secret store;
// without one a host asks for it in "Play with others…", a guest stays offline.
void startRemote(const RemoteStart& r, frmQuendo& window)
{
    const QString account = r.account.isEmpty() ? settings().read(keys::PlayAccount.name, QString()) : r.account;
    const QString server = r.server.isEmpty() && r.account.isEmpty()
        ? settings().read(keys::PlayServer.name, QString())
        : r.server;
    const QStringList contacts = relativesFrom(settings().read(keys::PlayWith.name, QString()));
    window.setLinkPlaces(r.linkPlaces, r.link);
    const bool hosting = !r.guests.isEmpty() || r.link;
    if (account.isEmpty()) {
        if (hosting)
            QTimer::singleShot(0, &window, &frmQuendo::mnuPlayWith_Click);
        return;
    }
    auto start = [&window, r, account, server, contacts](const QString& password) {
        window.startPlayingWithOthers(remote::accountOf(account, password, server), r.guests, r.acceptFrom, contacts,
                                      r.link ? 1 : 0);
    };
    if (!r.account.isEmpty()) {
        start(r.password);
        return;
    }
    auto* store = new remote::PasswordStore(&window);
    QObject::connect(store, &remote::PasswordStore::readDone, &window,
                     [store, start, r, &window](const QString&, remote::PasswordStore::Outcome outcome,
                                                const QString& password) {
                         store->deleteLater();
                         if (outcome == remote::PasswordStore::Outcome::Done)
                             start(password);
                         else if (!r.guests.isEmpty() || r.link)
                             window.mnuPlayWith_Click();
                     });
    store->read(account);
}

void endOnSignal()
{
    // The music closes and its temporary file goes. The settings and the
    // highscores need nothing: each is written whole the moment it changes.
    for (QWidget* w : QApplication::topLevelWidgets())
        for (MusicPlayer* music : w->findChildren<MusicPlayer*>())
            music->shutdown();
    // The others see this home leave the game's room now, not when the
    // server gives up waiting for it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmQuendo*>(w); window && window->remoteSession())
            window->remoteSession()->link().closeNow();
    // A game in play is kept as left in its players' histories.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmQuendo*>(w))
            window->keepGameOnSignal();
    std::fflush(nullptr);
    std::_Exit(0);
}

int Main(QApplication& app, const RemoteStart& remote)
{
    SingleInstance instance(paths::runtimeDir() + QStringLiteral("/quendo.lock"));
    if (!instance.acquire())
        return 0;

    // A signal may come in any state, also while a modal window runs its own
    // event loop, where an ordinary close would return into a game that goes
    // on. So the shutdown's file steps run here and the process ends at once.
    QuitSignals quitSignals([](int) { endOnSignal(); });

    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    if (screenTooNarrow(screenWidth))
        setApplicationIcon();
    if (!passesScreenCheck(screenWidth))
        return 0;

    IniSettingsStore store(paths::settingsFile());
    setSettingsStore(&store);
    ErrorWindowOnDemand trapwell(TrapwellConfig{QFileInfo(QApplication::applicationFilePath()).completeBaseName(),
                                                paths::dataDir(), version::Major, version::Minor, version::Patch,
                                                paths::homepage(), QString::fromUtf8(version::SupportMail)});
    setErrorReporter(&trapwell);

    // The desktop's high contrast is asked in the background while the splash comes up.
    DesktopContrast desktopContrast;
    desktopContrast.start();

    prepareLanguage(paths::langDir());

    // The splash first, then the main window is loaded hidden; the splash
    // shows it when it closes.
    QPointer<frmInfo> splash = new frmInfo(InfoRole::Splash);
    splash->show();
    waitUntilOnScreen(splash);
    // Reaches the splash too; loading the seven sizes waited until it showed.
    setApplicationIcon();

    // Sound effects and music for the whole run; silent without a sound
    // device. Their libraries load on another thread once the splash is on
    // screen, while the main window is made; nothing plays before it shows.
    AudioSystem audio;
    // A stored kind of pair other than two equal pictures asks for the
    // voices while the board is dealt; their module loads meanwhile.
    if (const QString kind = settings().read(keys::PairKind.name, QString()).trimmed();
        !kind.isEmpty() && kind != keys::PairKind.def)
        audio.startSpeech();
    DesktopMotion desktop;
    // Asked only while the player has not chosen; then its answer comes in the background.
    if (settings().read(keys::Animation.name, QString()).isEmpty())
        desktop.start();
    // The desktop's wish decides until the player has chosen in the options.
    program().Animation = animationSetting([&desktop] { return desktop.wish(); });
    program().DesktopHighContrast = desktopContrast.setting().value_or(false);

    auto main = std::make_unique<frmQuendo>(screenWidth);
    audio.install();
    if (splash && splash->isVisible()) {
        splash->setMainWindow(main.get());
        // The start-up's pictures and buffers are freed by then, but Qt's
        // cache of loaded pictures still holds the splash's, the C library
        // keeps the freed pages, and the compiled-in pictures' pages stay
        // resident once read; a second after the first deal all go back.
        QObject::connect(splash, &QObject::destroyed, [] {
            QTimer::singleShot(1000, [] {
                QPixmapCache::clear();
                malloc_trim(0);
                releaseBuiltInFiles();
            });
        });
    } else {
        // The splash ended while the load step waited for an error report;
        // it had no main window to show yet.
        showFullScreenWindow(main.get());
    }

    startRemote(remote, *main);
    const int rc = app.exec();
    // The others see this home leave the room at once.
    if (auto* session = main->remoteSession()) {
        session->leave();
        session->link().closeNow();
    }
    setErrorReporter(nullptr);
    setSettingsStore(nullptr);
    return rc;
}

} // namespace quendo
