// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the desktop wants motion (a "reduce motion" wish), read the simple
// way: GNOME's enable-animations through the gsettings tool, KDE's
// AnimationDurationFactor from the kdeglobals file. It only gives the
// default of "Animation" until the player chooses.

#include <QProcess>
#include <QString>
#include <optional>

namespace quendo {

// "true" / "false" as gsettings prints them; anything else says nothing.
std::optional<bool> animationWishFromGsettings(const QByteArray& output);
// The [KDE] group's AnimationDurationFactor: 0 switches motion off, more leaves it on.
std::optional<bool> animationWishFromKdeglobals(const QString& content);

// Asks the desktop. start() runs gsettings in the background, so the answer
// costs nothing while the rest of the start-up goes on; wish() collects it.
class DesktopMotion {
public:
    void start();
    std::optional<bool> wish();

private:
    QProcess m_gsettings;
    bool m_started = false;
    bool m_asked = false; // gsettings was started
};

} // namespace quendo
