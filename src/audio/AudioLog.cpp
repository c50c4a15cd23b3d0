// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioLog.h"

#include <QtGlobal>
#include <atomic>
#include <cstdio>

namespace quendo {

namespace {
// Set by the first audioLog call; exchange makes the once-per-run rule hold across threads too.
std::atomic_bool g_logged{false};
std::atomic_bool g_installed{false};
// The handler the filter replaced; kept messages go to it, or straight to stderr when there was
// none.
QtMessageHandler g_previous = nullptr;

bool aboutMissingSound(const QMessageLogContext& context, const QString& msg)
{
    // A message without a category is matched on its text alone.
    const QLatin1String category(context.category ? context.category : "");
    return category.startsWith(QLatin1String("qt.multimedia")) || msg.contains(QLatin1String("PulseAudio"))
           || msg.contains(QLatin1String("pa_context")) || msg.contains(QLatin1String("QAudioSink"))
           || msg.contains(QLatin1String("ALSA"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    // Critical and fatal messages always pass, even when they are about sound.
    if ((type == QtWarningMsg || type == QtDebugMsg || type == QtInfoMsg) && aboutMissingSound(context, msg))
        return;
    if (g_previous)
        g_previous(type, context, msg);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}
} // namespace

void audioLog(const QString& text)
{
    if (!g_logged.exchange(true))
        std::fprintf(stderr, "quendo: %s\n", qPrintable(text));
}

void installAudioMessageFilter()
{
    // A second install does nothing, so the filter never becomes its own g_previous.
    if (!g_installed.exchange(true))
        g_previous = qInstallMessageHandler(filter);
}

} // namespace quendo
