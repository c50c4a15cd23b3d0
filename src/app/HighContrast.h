// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// High contrast: the player's choice ("HighContrast": on, off, or as the
// desktop) and the desktop's own setting, GNOME's high-contrast key read
// through the gsettings tool, so that no GNOME library is needed. A choice of
// on or off wins; as the desktop (the default), the desktop decides, and a
// desktop without the setting means off.

#include <QProcess>
#include <QString>
#include <optional>

namespace quendo {

// The stored choice: "-1" on, "0" off; empty (never chosen) or damaged, none.
std::optional<bool> highContrastChoice(const QString& stored);
// How a choice is stored.
QString highContrastText(std::optional<bool> choice);

// What gsettings printed for a boolean key: "true" or "false"; anything else says nothing.
std::optional<bool> gsettingsBoolean(const QByteArray& output);

// Asks the desktop in the background: start() runs gsettings, setting()
// collects its answer (none where the tool, the schema or the key is missing);
// setting() without a start() asks then and waits.
class DesktopContrast {
public:
    void start();
    std::optional<bool> setting();

private:
    QProcess m_gsettings;
    bool m_asked = false; // gsettings was started and not yet heard
};

} // namespace quendo
