// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/NetworkModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <dlfcn.h>

#ifndef QUENDO_NETWORK_MODULE_DIR
// The default installed folder, written relative to the executable's folder, which
// defaultNetworkModuleDirs() puts in front of it; a build may define another.
#define QUENDO_NETWORK_MODULE_DIR "../lib/quendo"
#endif

// Only warnings and worse are shown by default; load() logs here when it finds no usable module.
Q_LOGGING_CATEGORY(lcNetworkModule, "quendo.network", QtWarningMsg)

namespace quendo::remote {

namespace {

constexpr char kModuleFile[] = "quendo_network.so";

// The folders chosen through setNetworkModuleDirs(); while this list is empty, load() searches
// defaultNetworkModuleDirs() instead.
QStringList& chosenDirs()
{
    static QStringList dirs;
    return dirs;
}

// Becomes true when networkModule() begins loading, after which setNetworkModuleDirs() can no
// longer change where the module is searched for.
bool& loaded()
{
    static bool once = false;
    return once;
}

// Tries the folders in order and returns at the first file that opens and has both engine makers.
// That success clears any problem an earlier folder left. Example: dirs {A, B}, A's file fails
// dlopen, B's file has both entries: A's dlerror text is cleared and B's makers are returned.
NetworkModule load()
{
    NetworkModule module;
    const QStringList dirs = chosenDirs().isEmpty() ? defaultNetworkModuleDirs() : chosenDirs();
    for (const QString& dir : dirs) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(kModuleFile);
        if (!QFile::exists(path))
            continue;
        // Never unloaded: libstrophe's and OpenSSL's globals live until the end.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            module.problem = QString::fromLocal8Bit(dlerror());
            continue;
        }
        auto makeXmpp = reinterpret_cast<MakeXmppEngine>(dlsym(handle, kMakeXmppEngine));
        auto makeSecrets = reinterpret_cast<MakeSecretEngine>(dlsym(handle, kMakeSecretEngine));
        if (makeXmpp && makeSecrets) {
            module.makeXmpp = makeXmpp;
            module.makeSecrets = makeSecrets;
            // The QR entry is looked up but not required: a nullptr here takes away only the QR
            // code, not the network.
            module.encodeQr = reinterpret_cast<EncodeQr>(dlsym(handle, kEncodeQr));
            module.problem.clear();
            return module;
        }
        // A file that opens but lacks either maker is recorded as the problem and the search goes
        // on to the next folder.
        module.problem = path + QStringLiteral(" has no entry");
    }
    // An empty problem after the loop means no folder held the file at all.
    if (module.problem.isEmpty())
        module.problem = QLatin1String(kModuleFile) + QStringLiteral(" is missing");
    qCWarning(lcNetworkModule, "no network: %s", qPrintable(module.problem));
    return module;
}

} // namespace

QStringList defaultNetworkModuleDirs()
{
    const QString dir = QCoreApplication::applicationDirPath();
    // The macro is glued to "/" as adjacent literals, so an application folder /opt/q/bin gives
    // /opt/q/bin and then /opt/q/bin/../lib/quendo.
    return {dir, dir + QStringLiteral("/" QUENDO_NETWORK_MODULE_DIR)};
}

void setNetworkModuleDirs(const QStringList& dirs)
{
    // Silently ignored once loading has begun, because the module below is made only once.
    if (!loaded())
        chosenDirs() = dirs;
}

const NetworkModule& networkModule()
{
    // Made in the main thread only, like every XmppLink and PasswordStore.
    static const NetworkModule module = [] {
        loaded() = true;
        return load();
    }();
    return module;
}

} // namespace quendo::remote
