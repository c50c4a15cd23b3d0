// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For tests that start the program or a helper server: a user of its own (the
// folders the program reads and writes) and reading a process's output as it comes.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace quendo::test {

// config, data, runtime (private, as a session's is) and tmp below home.
inline bool makeUserFolders(const QDir& home)
{
    for (const char* sub : {"config", "data", "runtime", "tmp"})
        if (!home.mkpath(QString::fromLatin1(sub)))
            return false;
    return QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// This environment with the user's folders below home and the given Qt platform.
inline QProcessEnvironment userEnvironment(const QDir& home, const QString& platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    return env;
}

// Standard output until it holds marker, the process ends or ms pass.
inline QByteArray readOutputUntil(QProcess& p, const QByteArray& marker, int ms)
{
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains(marker) && p.state() == QProcess::Running && waited.elapsed() < ms) {
        p.waitForReadyRead(200);
        out += p.readAllStandardOutput();
    }
    return out;
}

} // namespace quendo::test
