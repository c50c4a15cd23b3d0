// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopMotion.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quendo {

// Works out whether the desktop wants animations. DesktopMotion::start launches gsettings in the
// background to read GNOME's enable-animations key, unless the tool is missing or the session is
// KDE, and wish collects that answer. On KDE the AnimationDurationFactor in kdeglobals is read
// first; elsewhere the gsettings output counts when the tool exited cleanly, with the file as the
// fallback. Both parsers return no value when the text says nothing definite.
std::optional<bool> animationWishFromGsettings(const QByteArray& output)
{
    const QByteArray v = output.trimmed();
    if (v == "true")
        return true;
    if (v == "false")
        return false;
    return std::nullopt;
}

std::optional<bool> animationWishFromKdeglobals(const QString& content)
{
    bool inKde = false;
    std::optional<bool> wish;
    for (const QString& raw : content.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A section header decides whether the lines after it count; only keys inside [KDE] are
        // read.
        if (line.startsWith(QLatin1Char('['))) {
            inKde = line == QLatin1String("[KDE]");
            continue;
        }
        if (!inKde)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != QLatin1String("AnimationDurationFactor"))
            continue;
        bool ok = false;
        // A factor of 0 means no animation and any positive one means animation:
        // "AnimationDurationFactor=0.5" gives true, while a negative or unreadable value is
        // skipped.
        const double factor = line.mid(eq + 1).trimmed().toDouble(&ok);
        if (ok && factor >= 0)
            wish = factor > 0; // the last entry counts, as KDE reads it
    }
    return wish;
}

namespace {

QString kdeglobals()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/kdeglobals");
}

bool onKde() { return qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE"), Qt::CaseInsensitive); }

std::optional<bool> readKdeglobals()
{
    QFile f(kdeglobals());
    // A settings file, never large; a damaged or huge one says nothing.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
        return std::nullopt;
    return animationWishFromKdeglobals(QString::fromUtf8(f.readAll()));
}

} // namespace

void DesktopMotion::start()
{
    // Later calls do nothing, so wish can call start again without launching a second process.
    if (m_started)
        return;
    m_started = true;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty() || onKde())
        return;
    m_gsettings.setProgram(tool);
    m_gsettings.setArguments(
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")});
    m_gsettings.setStandardErrorFile(QProcess::nullDevice());
    m_gsettings.start(QIODevice::ReadOnly);
    m_asked = true;
}

std::optional<bool> DesktopMotion::wish()
{
    start();
    if (onKde())
        if (const auto kde = readKdeglobals())
            return kde;
    // A tool that hangs must not hold the start-up: a second, then no answer.
    if (m_gsettings.state() != QProcess::NotRunning && !m_gsettings.waitForFinished(1000)) {
        m_gsettings.kill();
        m_gsettings.waitForFinished(1000);
    } else if (m_asked && m_gsettings.error() == QProcess::UnknownError
               && m_gsettings.exitStatus() == QProcess::NormalExit && m_gsettings.exitCode() == 0) {
        if (const auto gnome = animationWishFromGsettings(m_gsettings.readAllStandardOutput()))
            return gnome;
    }
    // Reached when gsettings gave no usable answer, or on KDE when the file said nothing, in which
    // case this returns no value as well.
    return readKdeglobals();
}

} // namespace quendo
