// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop that logs out, a terminal's Ctrl+C or a plain kill ends the
// program with a signal. The signal is turned into a call on the UI thread,
// which also runs inside a modal window's own event loop, so the program can
// end in whatever state it is.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace quendo {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // onQuit runs on the UI thread after SIGTERM, SIGINT or SIGHUP, with the
    // signal's number; it is expected to end the process. Should the UI thread
    // not get to it within watchdogSeconds, the process ends without it.
    explicit QuitSignals(std::function<void(int signal)> onQuit, unsigned watchdogSeconds = 3,
                         QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void(int)> m_onQuit;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace quendo
