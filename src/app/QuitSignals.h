// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop that logs out, or a terminal's Ctrl+C, ends the program with a
// signal; turning it into an ordinary close lets the shutdown run (the music
// stops and its temporary file is removed).

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace quendo {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // onQuit runs on the UI thread after SIGTERM, SIGINT or SIGHUP.
    explicit QuitSignals(std::function<void()> onQuit, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void()> m_onQuit;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace quendo
