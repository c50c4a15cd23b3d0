// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Paths.h"

#include "app/Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace quendo::paths {

QString programDir()
{
    QString dir = QCoreApplication::applicationDirPath();
    // Keeps a lone "/" intact: only a path longer than one character loses its trailing slashes.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

QString langDir()
{
    const QString beside = programDir() + QStringLiteral("/lang");
    if (QDir(beside).exists())
        return beside;
    const QString installed = QDir::cleanPath(programDir() + QStringLiteral("/../share/quendo/lang"));
    // When neither folder exists the path beside the executable is still returned, so callers may
    // get a folder that is not there.
    return QDir(installed).exists() ? installed : beside;
}

QString dataDir()
{
    // The data location comes from Qt's generic data location, for example ~/.local/share, with
    // "/Quendo" added.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quendo");
}

QString setsDir() { return dataDir() + QStringLiteral("/Sets"); }

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quendo/Quendo.ini");
}

QString homepage()
{
    const QString configured = QString::fromUtf8(version::Homepage);
    if (!configured.isEmpty())
        return configured;
    const QString installed = QDir::cleanPath(programDir() + QStringLiteral("/../share/doc/quendo/README.md"));
    // Prefers the installed README; otherwise it takes the build's source-tree README without
    // checking that it exists.
    const QString readme = QFileInfo::exists(installed)
                               ? installed
                               : QString::fromUtf8(version::SourceDir) + QStringLiteral("/README.md");
    return QUrl::fromLocalFile(readme).toString();
}

QString runtimeDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An empty runtime location falls back to the temporary folder, so the lock always has some
    // folder.
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

} // namespace quendo::paths
