// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HighContrast.h"

#include "app/Settings.h"

#include <QStandardPaths>

namespace quendo {

// Trims blanks first, so " 0 " reads as off; any whole number other than 0 is on ("-1", "2"),
// while an empty text or a non-number ("yes", "1.5") leaves no choice.
std::optional<bool> highContrastChoice(const QString& stored)
{
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v != 0;
}

// No choice is stored as an empty text, which highContrastChoice reads back as no choice; on and
// off are stored as booleanText's "-1" and "0".
QString highContrastText(std::optional<bool> choice) { return choice ? booleanText(*choice) : QString(); }

std::optional<bool> gsettingsBoolean(const QByteArray& output)
{
    // Trimming drops the newline gsettings ends its line with, so "true\n" matches.
    const QByteArray v = output.trimmed();
    if (v == "true")
        return true;
    if (v == "false")
        return false;
    return std::nullopt;
}

void DesktopContrast::start()
{
    // While an answer is pending, a second start() does nothing, so only one gsettings runs at a
    // time.
    if (m_asked)
        return;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    // Without gsettings on the search path, m_asked stays false and setting() gives none without
    // waiting.
    if (tool.isEmpty())
        return;
    m_gsettings.setProgram(tool);
    m_gsettings.setArguments(
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast")});
    // "No such schema" and "No such key" are answers too: none.
    m_gsettings.setStandardErrorFile(QProcess::nullDevice());
    m_gsettings.start(QIODevice::ReadOnly);
    m_asked = true;
}

std::optional<bool> DesktopContrast::setting()
{
    // Starts gsettings here when nothing is pending, so a setting() without start() still asks,
    // then waits below.
    start();
    if (!m_asked)
        return std::nullopt;
    m_asked = false; // the next start() asks anew
    // A tool that hangs must not hold the start-up: a second, then no answer.
    if (m_gsettings.state() != QProcess::NotRunning && !m_gsettings.waitForFinished(1000)) {
        // The second wait reaps the killed process; the result is none.
        m_gsettings.kill();
        m_gsettings.waitForFinished(1000);
    } else if (m_gsettings.error() == QProcess::UnknownError && m_gsettings.exitStatus() == QProcess::NormalExit
               && m_gsettings.exitCode() == 0) {
        // The output is only read after a clean run: no recorded process error, a normal exit and
        // exit code 0; a missing schema or key exits otherwise and gives none.
        return gsettingsBoolean(m_gsettings.readAllStandardOutput());
    }
    return std::nullopt;
}

} // namespace quendo
