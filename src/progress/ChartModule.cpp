// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/ChartModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <dlfcn.h>

#ifndef QUENDO_CHART_MODULE_DIR
// A folder relative to the executable's folder; a build can define another.
#define QUENDO_CHART_MODULE_DIR "../lib/quendo"
#endif

Q_LOGGING_CATEGORY(lcChartModule, "quendo.chart", QtWarningMsg)

namespace quendo::progress {

namespace {

constexpr char kModuleFile[] = "quendo_chart.so";

// Folders set by setChartModuleDirs; left empty, load uses its two default folders.
QStringList& chosenDirs()
{
    static QStringList dirs;
    return dirs;
}

// Turns true on the first chartModule() call, after which setChartModuleDirs does nothing.
bool& loaded()
{
    static bool once = false;
    return once;
}

// The first folder whose file loads and exports kMakeProgressChart wins, and its problem is
// cleared. Otherwise problem keeps the last failure, or says the file is missing when no folder
// had it.
ChartModule load()
{
    ChartModule module;
    QStringList dirs = chosenDirs();
    if (dirs.isEmpty()) {
        // Beside the executable (the build), then the installed modules' folder.
        const QString dir = QCoreApplication::applicationDirPath();
        dirs = {dir, dir + QStringLiteral("/" QUENDO_CHART_MODULE_DIR)};
    }
    for (const QString& dir : dirs) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(kModuleFile);
        if (!QFile::exists(path))
            continue;
        // Never unloaded: its widgets' code must outlive every chart.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            module.problem = QString::fromLocal8Bit(dlerror());
            continue;
        }
        if (auto make = reinterpret_cast<MakeProgressChart>(dlsym(handle, kMakeProgressChart))) {
            module.make = make;
            module.problem.clear();
            return module;
        }
        module.problem = path + QStringLiteral(" has no entry");
    }
    if (module.problem.isEmpty())
        module.problem = QLatin1String(kModuleFile) + QStringLiteral(" is missing");
    qCWarning(lcChartModule, "no chart: %s", qPrintable(module.problem));
    return module;
}

} // namespace

void setChartModuleDirs(const QStringList& dirs)
{
    if (!loaded())
        chosenDirs() = dirs;
}

const ChartModule& chartModule()
{
    // A function-local static, so the module is loaded once on first use. loaded() is set first so
    // that later folder changes are ignored.
    static const ChartModule module = [] {
        loaded() = true;
        return load();
    }();
    return module;
}

} // namespace quendo::progress
