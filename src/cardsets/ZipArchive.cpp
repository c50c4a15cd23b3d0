// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/ZipArchive.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>

#ifndef QUENDO_ZIP_MODULE_DIR
#define QUENDO_ZIP_MODULE_DIR "../lib/quendo/sound"
#endif

namespace quendo::zip {

namespace {

// The module's file name, joined to each searched folder; the first folder holding a file that
// loads and exports both entry points is used.
constexpr char kModuleFile[] = "quendo_zip.so";
using Read = void (*)(const QByteArray&, const Limits&, ReadResult&);
using Write = void (*)(const QList<Entry>&, const std::function<bool(const QString&)>&, QByteArray&);

struct Module {
    Read read = nullptr;
    Write write = nullptr;
    QString problem;
};

// Folders set by setZipModuleDirs; an empty list means the default pair. They are read only once,
// by the first call to module(), so setting them after the first archive is read or written has no
// effect.
QStringList& chosenDirs()
{
    static QStringList dirs;
    return dirs;
}

// Loaded once, the first time a set file is read or written, and kept.
const Module& module()
{
    static const Module m = [] {
        Module found;
        const QString dir = QCoreApplication::applicationDirPath();
        const QStringList dirs =
            chosenDirs().isEmpty() ? QStringList{dir, dir + QStringLiteral("/" QUENDO_ZIP_MODULE_DIR)} : chosenDirs();
        for (const QString& folder : dirs) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(kModuleFile);
            if (!QFile::exists(path))
                continue;
            // RTLD_NOW resolves every symbol at load, so a module whose dependencies are missing
            // fails here with a dlerror text; RTLD_LOCAL keeps its symbols out of other libraries'
            // lookups.
            void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                found.problem = QString::fromLocal8Bit(dlerror());
                continue;
            }
            found.read = reinterpret_cast<Read>(dlsym(handle, "quendo_zip_read"));
            found.write = reinterpret_cast<Write>(dlsym(handle, "quendo_zip_write"));
            if (found.read && found.write) {
                found.problem.clear();
                return found;
            }
            found.problem = path + QStringLiteral(" has no entry");
        }
        if (found.problem.isEmpty())
            found.problem = QLatin1String(kModuleFile) + QStringLiteral(" is missing");
        std::fprintf(stderr, "quendo: no set files (%s)\n", qPrintable(found.problem));
        // A folder whose module exported only one entry point would leave that pointer set, and
        // callers test each pointer on its own, so both are cleared.
        found.read = nullptr;
        found.write = nullptr;
        return found;
    }();
    return m;
}

} // namespace

void setZipModuleDirs(const QStringList& dirs) { chosenDirs() = dirs; }

ReadResult readArchive(const QByteArray& bytes, const Limits& limits)
{
    ReadResult result;
    if (!module().read) {
        result.problem = Problem::NoModule;
        return result;
    }
    module().read(bytes, limits, result);
    return result;
}

// Returns empty both when the module is missing and when libzip fails.
QByteArray writeArchive(const QList<Entry>& entries, const std::function<bool(const QString&)>& store)
{
    QByteArray out;
    if (module().write)
        module().write(entries, store, out);
    return out;
}

} // namespace quendo::zip
