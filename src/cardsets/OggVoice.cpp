// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/OggVoice.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>

#ifndef QUENDO_OGG_MODULE_DIR
// Relative to the executable's folder; a build may define another.
#define QUENDO_OGG_MODULE_DIR "../lib/quendo"
#endif

namespace quendo::sets {

namespace {

constexpr char kModuleFile[] = "quendo_ogg.so";
using Decode = bool (*)(const QByteArray&, int maxSeconds, QByteArray&, int&);

// Filled by setOggModuleDirs and read only by the first decoder() call, so a later change has no
// effect.
QStringList& chosenDirs()
{
    static QStringList dirs;
    return dirs;
}

// Loaded once, the first time an Ogg recording is played, and kept.
Decode decoder()
{
    // The search runs once per process, because a function-local static is initialised on first
    // use. Its result is kept, even nullptr, and the library handle is never closed. Without
    // chosen folders it tries the executable's folder, then the module folder below it. The
    // printed message names the last failure.
    static const Decode decode = []() -> Decode {
        const QString dir = QCoreApplication::applicationDirPath();
        const QStringList dirs =
            chosenDirs().isEmpty() ? QStringList{dir, dir + QStringLiteral("/" QUENDO_OGG_MODULE_DIR)} : chosenDirs();
        QString problem = QLatin1String(kModuleFile) + QStringLiteral(" is missing");
        for (const QString& folder : dirs) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(kModuleFile);
            if (!QFile::exists(path))
                continue;
            void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                problem = QString::fromLocal8Bit(dlerror());
                continue;
            }
            if (auto found = reinterpret_cast<Decode>(dlsym(handle, "quendo_ogg_decode")))
                return found;
            problem = path + QStringLiteral(" has no entry");
        }
        std::fprintf(stderr, "quendo: Ogg recordings are not played (%s)\n", qPrintable(problem));
        return nullptr;
    }();
    return decode;
}

} // namespace

void setOggModuleDirs(const QStringList& dirs) { chosenDirs() = dirs; }

// Both outputs are cleared first, so any false return leaves them empty. Bytes that are not Ogg
// return before the module is loaded, and a decode yielding no samples counts as failure.
bool decodeOggVoice(const QByteArray& ogg, QByteArray& samples, int& rate)
{
    samples.clear();
    rate = 0;
    if (!ogg.startsWith("OggS"))
        return false;
    const Decode decode = decoder();
    if (!decode || !decode(ogg, kMaxDecodedSeconds, samples, rate) || samples.isEmpty()) {
        samples.clear();
        rate = 0;
        return false;
    }
    return true;
}

} // namespace quendo::sets
