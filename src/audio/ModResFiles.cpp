// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/ModResFiles.h"

#include "errors/Procedure.h"
#include "errors/QuendoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace quendo {

namespace {
const QString Module = QStringLiteral("ModResFiles");

// Builds the folder, a slash if it lacks one, the prefix cut to three characters, then the number
// as four upper-case hex digits: "/tmp", "~rs", 42 gives "/tmp/~rs002A.tmp".
QString tempName(const QString& dir, const QString& prefix, quint16 number)
{
    QString path = dir;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + prefix.left(3) + QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper()
           + QStringLiteral(".tmp");
}

// Creates the file only when no file of that name exists; nobody else may read it.
bool createExclusive(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

bool GetTempFile(const QString& dir, const QString& prefix, std::int16_t unique, QString& fileName)
{
    bool made = false;
    Procedure p{Module, QStringLiteral("GetTempFile")};
    p.run([&] {
        // An empty dir falls back to the system's temporary folder; a path that is no folder
        // leaves made false and fileName untouched.
        const QString folder = dir.isEmpty() ? QDir::tempPath() : dir;
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        // A caller's number is only formatted, never checked or created; a negative one wraps, so
        // -1 gives "FFFF".
        if (unique != 0) {
            fileName = StripTerminator(tempName(folder, prefix, static_cast<quint16>(unique)));
            made = true;
            return;
        }
        // Start anywhere in the range, then walk it once; a name taken by
        // another file is skipped, never opened.
        const quint32 start = QRandomGenerator::global()->bounded(1u, 0x10000u);
        for (quint32 k = 0; k < 0xFFFF; ++k) {
            // Walks 0xFFFF numbers from start and wraps past 0xFFFF back to 1: start 0xFFFF gives
            // 0xFFFF at k 0, then 1 at k 1.
            const quint16 number = static_cast<quint16>((start - 1 + k) % 0xFFFF + 1);
            const QString candidate = tempName(folder, prefix, number);
            if (QFileInfo::exists(candidate))
                continue;
            if (createExclusive(candidate)) {
                fileName = StripTerminator(candidate);
                made = true;
                return;
            }
            // A failed create of a name that still does not exist means the folder refuses files,
            // so walking on is pointless; if the name exists now, another process took it and the
            // next one is tried.
            if (!QFileInfo::exists(candidate))
                return; // the folder refuses new files
        }
    });
    return made;
}

QString resourcePath(int resourceId, const QString& resourceType)
{
    // Compared in lower case, so "MIDI" and "Midi" both map; (101, "MIDI") gives
    // ":/music/101.mid".
    const QString type = resourceType.toLower();
    if (type == QLatin1String("midi"))
        return QStringLiteral(":/music/%1.mid").arg(resourceId);
    if (type == QLatin1String("wav"))
        return QStringLiteral(":/sounds/%1.wav").arg(resourceId);
    return {};
}

QByteArray loadResource(int resourceId, const QString& resourceType)
{
    const QString path = resourcePath(resourceId, resourceType);
    QFile f(path);
    // An unknown type gives an empty path, which fails before any open is tried.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw QuendoError(ErrFileNotFound, QStringLiteral("resource %1 of type %2").arg(resourceId).arg(resourceType));
    return f.readAll();
}

std::int32_t SaveResItemToDisk(std::int16_t resourceId, const QString& resourceType, const QString& destFile)
{
    Procedure p{Module, QStringLiteral("SaveResItemToDisk")};
    QByteArray bytes;
    // When run reports the load failed, destFile is never opened, so an old file there keeps its
    // content.
    if (!p.run([&] { bytes = loadResource(resourceId, resourceType); }))
        return 0;
    p.run([&] {
        // Truncating keeps an older, longer file from leaving its tail behind the new bytes.
        QFile f(destFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw QuendoError(ErrFileAccess, destFile);
        // A short write or a failed flush both count as failure and throw, for Procedure to
        // handle.
        if (f.write(bytes) != bytes.size() || !f.flush())
            throw QuendoError(ErrFileAccess, destFile);
    });
    // The result is 0 on success and failure alike; callers cannot learn from it whether the file
    // was written.
    return 0;
}

QString StripTerminator(const QString& text)
{
    // "abc\0def" gives "abc".
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace quendo
