// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QuitSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendo {

namespace {
// Index 0 is the end the handler writes to, index 1 the end the notifier reads; both are -1 when
// there is no pair.
int g_fds[2] = {-1, -1};
unsigned g_watchdogSeconds = 3;
// The first signal's number; 0 means none has arrived yet.
volatile sig_atomic_t g_signal = 0;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe work here: the signal's number into the pipe, and
// the watchdog armed in case the UI thread is stuck.
void onSignal(int sig)
{
    // Only the first signal arms the alarm, so the watchdog counts from it; later signals still
    // write a byte.
    if (g_signal == 0) {
        g_signal = sig;
        ::alarm(g_watchdogSeconds);
    }
    const char byte = static_cast<char>(sig);
    // The write end is non-blocking: on a full buffer the byte is lost, which is harmless because
    // one byte already waits.
    [[maybe_unused]] const auto n = ::write(g_fds[0], &byte, 1);
}

// The exit status is 128 plus the signal number, for example 143 for SIGTERM (15).
void onWatchdog(int) { ::_exit(128 + g_signal); }
} // namespace

QuitSignals::QuitSignals(std::function<void(int)> onQuit, unsigned watchdogSeconds, QObject* parent)
    : QObject(parent), m_onQuit(std::move(onQuit))
{
    g_watchdogSeconds = watchdogSeconds;
    // Reset so that a new instance arms the watchdog again on its first signal.
    g_signal = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return; // without the pipe a signal simply ends the program as before
    ::fcntl(g_fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(g_fds[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        int sig = 0;
        // Drains every waiting byte so one burst of signals yields one call, with the first
        // signal's number.
        for (ssize_t n; (n = ::read(g_fds[1], buf, sizeof buf)) > 0;)
            sig = sig ? sig : buf[0];
        if (sig && m_onQuit)
            m_onQuit(sig);
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
    struct sigaction wd {};
    wd.sa_handler = onWatchdog;
    sigemptyset(&wd.sa_mask);
    ::sigaction(SIGALRM, &wd, nullptr);
}

QuitSignals::~QuitSignals()
{
    // Handlers and the alarm are reset before the descriptors close, so a later signal takes the
    // default action instead of writing to a closed descriptor.
    for (int sig : kSignals)
        ::signal(sig, SIG_DFL);
    ::alarm(0);
    ::signal(SIGALRM, SIG_DFL);
    if (g_fds[0] >= 0) {
        ::close(g_fds[0]);
        ::close(g_fds[1]);
        g_fds[0] = g_fds[1] = -1;
    }
}

} // namespace quendo
