// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program from outside, each figure beside a bare Qt window in the
// same run: time from start to the first window on screen (the X server's
// MapNotify) and until it is drawn (also under a window manager), resident
// memory once idle, processor use while idle, while a
// miss is on display and while the music plays. Every run is a fresh user
// (empty settings, data, runtime and temporary folders) on an X server of
// this tool's own, without a sound device. scripts/bench runs it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An X server of its own per screen size, alive for the whole run; with a
// window manager (openbox) when asked, as on a player's desktop.
class XServer {
public:
    XServer(int width, int height, bool windowManager)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_proc.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_proc.waitForStarted(10000);
        QByteArray number;
        while (!number.contains('\n') && m_proc.state() == QProcess::Running) {
            m_proc.waitForReadyRead(200);
            number += m_proc.readAllStandardOutput();
        }
        if (number.contains('\n'))
            m_display = ":" + number.trimmed();
        if (windowManager && !m_display.isEmpty())
            startWindowManager();
    }
    ~XServer()
    {
        if (m_wm.state() != QProcess::NotRunning) {
            m_wm.terminate();
            m_wm.waitForFinished(5000);
        }
        m_proc.terminate();
        m_proc.waitForFinished(5000);
    }
    // Empty when the server (or the window manager asked for) did not start.
    const QByteArray& display() const { return m_display; }

private:
    // Until the window manager has taken the screen (its check window is on
    // the root), for 10 s at most.
    void startWindowManager()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        m_wm.setProcessEnvironment(env);
        m_wm.setStandardOutputFile(QProcess::nullDevice());
        m_wm.setStandardErrorFile(QProcess::nullDevice());
        if (!openbox.isEmpty()) {
            m_wm.start(openbox, {});
            m_wm.waitForStarted(10000);
        }
        bool managed = false;
        if (xcb_connection_t* x = xcb_connect(m_display.constData(), nullptr); !xcb_connection_has_error(x)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                x, xcb_intern_atom(x, 0, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (atom && !managed && m_wm.state() == QProcess::Running && Clock::now() < deadline) {
                xcb_get_property_reply_t* p = xcb_get_property_reply(
                    x, xcb_get_property(x, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
                managed = p && xcb_get_property_value_length(p) > 0;
                free(p);
                if (!managed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            free(atom);
            xcb_disconnect(x);
        }
        if (!managed)
            m_display.clear();
    }

    QProcess m_proc;
    QProcess m_wm;
    QByteArray m_display;
};

XServer& server(int width, int height, bool windowManager = false)
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<XServer>> servers;
    auto& s = servers[{width, height, windowManager}];
    if (!s)
        s = std::make_unique<XServer>(width, height, windowManager);
    return *s;
}

enum class Program { Quendo, Bare, MissProbe, Other };

// Runs started while this is set keep the screen as it was before their start.
bool snapshotScreen = false;

// The programs measured side by side: quendo, the bare window, then each path
// of QUENDO_BENCH_OTHER (separated by ':'; another build of quendo, another game).
struct Measured {
    Program program;
    QByteArray path; // Other only
    QString name;
};
std::vector<Measured> measuredPrograms()
{
    std::vector<Measured> list{{Program::Quendo, {}, QStringLiteral("quendo")},
                               {Program::Bare, {}, QStringLiteral("bare")}};
    for (const QByteArray& path : qgetenv("QUENDO_BENCH_OTHER").split(':'))
        if (!path.isEmpty())
            list.push_back({Program::Other, path, QFileInfo(QString::fromLocal8Bit(path)).fileName()});
    return list;
}

// The q-quantile (0..1) by the nearest rank.
double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One started program with its own fresh user.
class Run {
public:
    Run(Program program, const QByteArray& display, const QString& playMusic, const QString& wTime = {},
        const QByteArray& otherPath = {})
    {
        QDir home(m_home.path());
        for (const char* sub : {"config/Quendo", "data", "runtime", "tmp"})
            home.mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!playMusic.isEmpty() || !wTime.isEmpty()) {
            QFile ini(home.filePath("config/Quendo/Quendo.ini"));
            ini.open(QIODevice::WriteOnly);
            ini.write("[Optionen]\n");
            if (!playMusic.isEmpty())
                ini.write("PlayMusic=" + playMusic.toLatin1() + "\n");
            if (!wTime.isEmpty())
                ini.write("wTime=" + wTime.toLatin1() + "\n");
        }

        // Now and then the server refuses a connection while it still ends
        // the last program's; asked again, it takes it.
        for (int attempt = 0;; ++attempt) {
            m_x = xcb_connect(display.constData(), nullptr);
            if (!xcb_connection_has_error(m_x))
                break;
            xcb_disconnect(m_x);
            if (attempt == 50) {
                m_x = nullptr;
                fprintf(stderr, "no connection to the X server %s\n", display.constData());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The started program must not hold this connection open: a killed
        // program's children would keep it, and the server's clients run out.
        fcntl(xcb_get_file_descriptor(m_x), F_SETFD, FD_CLOEXEC);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x);

        const QByteArray other = otherPath.isEmpty() ? qgetenv("QUENDO_BENCH_OTHER").split(':').value(0) : otherPath;
        const char* path = program == Program::Quendo  ? QUENDO_EXECUTABLE
                           : program == Program::Bare  ? QUENDO_BARE_WINDOW
                           : program == Program::Other ? other.constData()
                                                       : QUENDO_SIGNAL_PROBE;
        std::vector<QByteArray> env{
            "QT_QPA_PLATFORM=xcb",
            "DISPLAY=" + display,
            "XDG_CONFIG_HOME=" + QFile::encodeName(home.filePath("config")),
            "XDG_DATA_HOME=" + QFile::encodeName(home.filePath("data")),
            "XDG_RUNTIME_DIR=" + QFile::encodeName(home.filePath("runtime")),
            "TMPDIR=" + QFile::encodeName(home.filePath("tmp")),
            "HOME=" + QFile::encodeName(home.path()),
            "PATH=/usr/bin:/bin",
            // No sound device, whatever the machine has.
            "PULSE_SERVER=unix:/nonexistent",
            "ALSA_CONFIG_PATH=/nonexistent",
        };
        std::vector<char*> envp;
        for (QByteArray& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        if (snapshotScreen)
            m_screenBefore = screenImage(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        m_started = Clock::now();
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            char* argv[] = {const_cast<char*>(path), program == Program::MissProbe ? const_cast<char*>("miss") : nullptr,
                            nullptr};
            execve(path, argv, envp.data());
            _exit(127);
        }
        close(out[1]);
        m_out = out[0];
    }
    ~Run()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
        if (m_x)
            xcb_disconnect(m_x);
    }

    // Seconds from the start until the program's first top-level window is mapped.
    double untilFirstWindow()
    {
        return firstMappedWindow() ? std::chrono::duration<double>(Clock::now() - m_started).count() : -1;
    }

    // Seconds from the start until the first window shows something drawn:
    // the row across its middle differs from what the screen showed there
    // before the start (the window's own background, if it has one, counts).
    // Needs snapshotScreen set before the run began.
    double untilFirstPaint()
    {
        const xcb_window_t window = firstMappedWindow();
        if (!window || m_screenBefore.isEmpty())
            return -1;
        const QRect r = screenRect(window);
        return r.isEmpty() ? -1 : untilRowDrawn(r, false);
    }

    // The same under a window manager, which frames the program's window and
    // draws the frame itself: the row across the middle of the program's own
    // window must differ from the screen before and show more than one
    // colour (a frame's plain background is not the program's drawing).
    double untilFirstPaintInFrame()
    {
        const xcb_window_t frame = firstMappedWindow();
        if (!frame || m_screenBefore.isEmpty())
            return -1;
        const xcb_window_t client = managedWindowIn(frame);
        const QRect r = client ? screenRect(client) : QRect();
        return r.isEmpty() ? -1 : untilRowDrawn(r, true);
    }

    // Waits for "ready" on the program's standard output (signal_probe).
    bool ready()
    {
        QByteArray got;
        while (!got.contains("ready")) {
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0)
                return false;
            char buf[256];
            const ssize_t n = read(m_out, buf, sizeof buf);
            if (n <= 0)
                return false;
            got.append(buf, n);
        }
        return true;
    }

    // Resident set in MiB, and its anonymous part (mostly the heap).
    std::pair<double, double> memory() const
    {
        QFile f(QStringLiteral("/proc/%1/status").arg(m_pid));
        f.open(QIODevice::ReadOnly);
        double rss = 0, anon = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 2)
                continue;
            if (parts[0] == "VmRSS:")
                rss = parts[1].toDouble() / 1024;
            else if (parts[0] == "RssAnon:")
                anon = parts[1].toDouble() / 1024;
        }
        return {rss, anon};
    }

    // Proportional set in MiB: shared pages count by their share.
    double proportionalMemory() const
    {
        QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(m_pid));
        f.open(QIODevice::ReadOnly);
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "Pss:")
                return parts[1].toDouble() / 1024;
        }
        return 0;
    }

    // Processor time used so far, in seconds (user and system, all threads).
    double processorSeconds() const
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(m_pid));
        f.open(QIODevice::ReadOnly);
        const QByteArray stat = f.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    }

    // Share of one core over the next seconds.
    double processorShare(double seconds) const
    {
        const double before = processorSeconds();
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        return 100.0 * (processorSeconds() - before) / wall;
    }

private:
    QTemporaryDir m_home;
    // The window of the first MapNotify, or 0 when none came within 30 s.
    xcb_window_t firstMappedWindow()
    {
        if (!m_x)
            return 0;
        const int fd = xcb_get_file_descriptor(m_x);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_x)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
                free(e);
                if (mapped)
                    return w;
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0) {
                QFile wchan(QStringLiteral("/proc/%1/wchan").arg(m_pid));
                wchan.open(QIODevice::ReadOnly);
                fprintf(stderr, "no window: x error %d, pid %d waits in %s\n", xcb_connection_has_error(m_x), int(m_pid),
                        wchan.readAll().constData());
                return 0;
            }
        }
    }

    // Where a window lies on the screen; empty when the server does not say.
    QRect screenRect(xcb_window_t window)
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
        xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
            m_x, xcb_translate_coordinates(m_x, window, screen->root, 0, 0), nullptr);
        const QRect r = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
        free(g);
        free(t);
        return r;
    }

    // Seconds from the start until the row across the middle of r (on the
    // screen) differs from the screen before the start and, if asked, shows
    // more than one colour; negative for nothing within 30 s.
    double untilRowDrawn(const QRect& r, bool severalColours)
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        const int width = screen->width_in_pixels, height = screen->height_in_pixels;
        const int x0 = std::clamp<int>(r.x(), 0, width - 1), x1 = std::clamp<int>(r.x() + r.width(), 1, width);
        const int y = std::clamp<int>(r.y() + r.height() / 2, 0, height - 1);
        const QByteArray before = m_screenBefore.mid((qsizetype(y) * width + x0) * 4, qsizetype(x1 - x0) * 4);
        const auto oneColour = [](const QByteArray& row) {
            for (qsizetype i = 4; i + 3 < row.size(); i += 4)
                if ((row[i] ^ row[0]) | (row[i + 1] ^ row[1]) | (row[i + 2] ^ row[2]))
                    return false;
            return true;
        };
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            if (const QByteArray row = screenImage(x0, y, x1 - x0, 1); row != before && !(severalColours && oneColour(row)))
                return std::chrono::duration<double>(Clock::now() - m_started).count();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return -1;
    }

    // The window inside a window manager's frame that the manager looks
    // after (it has WM_STATE), once it is there; 0 after 1 s without.
    xcb_window_t managedWindowIn(xcb_window_t frame)
    {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, 8, "WM_STATE"), nullptr);
        if (!atom)
            return 0;
        const xcb_atom_t wmState = atom->atom;
        free(atom);
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < deadline) {
            std::vector<xcb_window_t> queue{frame};
            for (size_t i = 0; i < queue.size(); ++i) {
                xcb_get_property_reply_t* p = xcb_get_property_reply(
                    m_x, xcb_get_property(m_x, 0, queue[i], wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
                const bool managed = p && p->type != XCB_NONE;
                free(p);
                if (managed)
                    return queue[i];
                if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_x, xcb_query_tree(m_x, queue[i]), nullptr)) {
                    const xcb_window_t* children = xcb_query_tree_children(tree);
                    queue.insert(queue.end(), children, children + xcb_query_tree_children_length(tree));
                    free(tree);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }

    // The screen's pixels in a rectangle, as the server sends them.
    QByteArray screenImage(int x, int y, int w, int h)
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            m_x, xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(x), qint16(y), quint16(w), quint16(h), ~0u),
            nullptr);
        if (!r)
            return {};
        const QByteArray bytes(reinterpret_cast<const char*>(xcb_get_image_data(r)), xcb_get_image_data_length(r));
        free(r);
        return bytes;
    }

    xcb_connection_t* m_x = nullptr;
    QByteArray m_screenBefore;
    pid_t m_pid = -1;
    int m_out = -1;
    Clock::time_point m_started;
};

// Argument 0: quendo, 1: the bare window, 2: the first program named by
// QUENDO_BENCH_OTHER (another build of quendo, to compare with).
Program programOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Program::Quendo : state.range(0) == 1 ? Program::Bare : Program::Other;
}

void programArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"program"})->Arg(0)->Arg(1);
    if (!qEnvironmentVariableIsEmpty("QUENDO_BENCH_OTHER"))
        b->Arg(2);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

// The start of each program, in turn round after round so that a shared
// machine's load falls on all alike, until what `until` waits for (seconds,
// negative for nothing within 30 s: counted as `lost`, not timed). Medians
// in ms and each one's ratio to the bare window.
void startFigures(benchmark::State& state, double (Run::*until)(), const std::string& lost,
                  const QByteArray& display = server(1280, 800).display())
{
    const auto programs = measuredPrograms();
    const int rounds = qEnvironmentVariableIntValue("QUENDO_BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("QUENDO_BENCH_ROUNDS")
                           : 9;
    std::vector<std::vector<double>> ms(programs.size());
    std::vector<int> lostStarts(programs.size());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round)
            for (size_t i = 0; i < programs.size(); ++i) {
                Run run(programs[i].program, display, QString(), QString(), programs[i].path);
                const double s = (run.*until)();
                if (s < 0)
                    ++lostStarts[i];
                else
                    ms[i].push_back(1000 * s);
                // The program ends before the next starts: each start has the machine as the others had it.
            }
    }
    for (size_t i = 0; i < programs.size(); ++i)
        if (lostStarts[i])
            state.counters[programs[i].name.toStdString() + "_" + lost] = lostStarts[i];
    const double bare = median(ms[1]);
    for (size_t i = 0; i < programs.size(); ++i) {
        const std::string name = programs[i].name.toStdString();
        state.counters[name + "_ms"] = median(ms[i]);
        // The quicker quarter of the starts: less of the shared machine's noise.
        state.counters[name + "_q1_ms"] = quantile(ms[i], 0.25);
        if (i != 1 && bare > 0) {
            state.counters[name + "_x_bare"] = median(ms[i]) / bare;
            state.counters[name + "_q1_x_bare"] = quantile(ms[i], 0.25) / quantile(ms[1], 0.25);
        }
    }
}

// Start to the first window on screen: quendo's splash, the bare window and the others.
void BM_StartToFirstWindow(benchmark::State& state) { startFigures(state, &Run::untilFirstWindow, "no_window"); }
BENCHMARK(BM_StartToFirstWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start to the first drawn window (see Run::untilFirstPaint): what a player
// sees, where the figure above is when the window is put on the screen,
// which a program may do before or after it has laid out and drawn its contents.
void BM_StartToFirstPaint(benchmark::State& state)
{
    snapshotScreen = true;
    startFigures(state, &Run::untilFirstPaint, "nothing_drawn");
    snapshotScreen = false;
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same on a desktop with a window manager (openbox): mapping a window
// there is a request to the manager, which frames it first; what a program
// does meanwhile no longer delays its first drawing.
void BM_StartToFirstPaintUnderWindowManager(benchmark::State& state)
{
    const QByteArray& display = server(1280, 800, true).display();
    if (display.isEmpty()) {
        state.SkipWithError("no X server with openbox");
        return;
    }
    snapshotScreen = true;
    startFigures(state, &Run::untilFirstPaintInFrame, "nothing_drawn", display);
    snapshotScreen = false;
}
BENCHMARK(BM_StartToFirstPaintUnderWindowManager)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory after a deal at 1920x1080, the programs in turn round after
// round (8 s after the first window: the splash has gone, the board is dealt
// and the start-up's memory handed back), music off and playing.
void memoryInTurn(benchmark::State& state, const QString& playMusic)
{
    const QByteArray& display = server(1920, 1080).display();
    const auto programs = measuredPrograms();
    std::vector<std::vector<double>> rss(programs.size()), anon(programs.size()), pss(programs.size());
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round)
            for (size_t i = 0; i < programs.size(); ++i) {
                Run run(programs[i].program, display, playMusic, QString(), programs[i].path);
                if (run.untilFirstWindow() < 0)
                    continue; // no figure from a start that showed nothing
                std::this_thread::sleep_for(std::chrono::seconds(8));
                const auto [r, a] = run.memory();
                rss[i].push_back(r);
                anon[i].push_back(a);
                pss[i].push_back(run.proportionalMemory());
            }
    }
    for (size_t i = 0; i < programs.size(); ++i) {
        const std::string name = programs[i].name.toStdString();
        state.counters[name + "_rss_MiB"] = median(rss[i]);
        state.counters[name + "_anon_MiB"] = median(anon[i]);
        state.counters[name + "_pss_MiB"] = median(pss[i]);
    }
}
void BM_MemoryInTurnMusicOff1920(benchmark::State& state) { memoryInTurn(state, QStringLiteral("0")); }
BENCHMARK(BM_MemoryInTurnMusicOff1920)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_MemoryInTurnMusicOn1920(benchmark::State& state) { memoryInTurn(state, QStringLiteral("2")); }
BENCHMARK(BM_MemoryInTurnMusicOn1920)->Iterations(1)->Unit(benchmark::kMillisecond);

// Processor while the music plays (endless), each program in turn, 10 s
// measured 5 s after the first window.
void BM_ProcessorMusicInTurn(benchmark::State& state)
{
    const QByteArray& display = server(1280, 800).display();
    const auto programs = measuredPrograms();
    std::vector<std::vector<double>> cpu(programs.size());
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round)
            for (size_t i = 0; i < programs.size(); ++i) {
                Run run(programs[i].program, display, QStringLiteral("2"), QString(), programs[i].path);
                if (run.untilFirstWindow() < 0)
                    continue;
                std::this_thread::sleep_for(std::chrono::seconds(5));
                cpu[i].push_back(run.processorShare(10));
            }
    }
    for (size_t i = 0; i < programs.size(); ++i)
        state.counters[programs[i].name.toStdString() + "_cpu_percent"] = median(cpu[i]);
}
BENCHMARK(BM_ProcessorMusicInTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory 5 s after the first window (the splash has gone, the board
// is dealt, nothing happens), music off, at 1280x800 and 1920x1080; and at
// 1920x1080 with music playing.
void idleMemory(benchmark::State& state, int width, int height, const QString& playMusic)
{
    const QByteArray& display = server(width, height).display();
    for (auto _ : state) {
        Run run(programOf(state), display, playMusic);
        if (run.untilFirstWindow() < 0)
            state.SkipWithError("no window within 30 s");
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const auto [rss, anon] = run.memory();
        state.counters["rss_MiB"] = rss;
        state.counters["anon_MiB"] = anon;
    }
}
void BM_MemoryIdleMusicOff(benchmark::State& state) { idleMemory(state, 1280, 800, QStringLiteral("0")); }
BENCHMARK(BM_MemoryIdleMusicOff)->Apply(programArgs)->Repetitions(3)->ReportAggregatesOnly();
void BM_MemoryIdleMusicOff1920(benchmark::State& state) { idleMemory(state, 1920, 1080, QStringLiteral("0")); }
BENCHMARK(BM_MemoryIdleMusicOff1920)->Apply(programArgs)->Repetitions(3)->ReportAggregatesOnly();
void BM_MemoryMusicPlaying1920(benchmark::State& state) { idleMemory(state, 1920, 1080, QStringLiteral("2")); }
BENCHMARK(BM_MemoryMusicPlaying1920)->Apply(programArgs)->Repetitions(3)->ReportAggregatesOnly();

// Processor while nothing happens for 10 s after the board is dealt (music off),
// and while the music plays (endless, so a piece is always on).
void idleProcessor(benchmark::State& state, const QString& playMusic)
{
    const QByteArray& display = server(1280, 800).display();
    for (auto _ : state) {
        Run run(programOf(state), display, playMusic);
        if (run.untilFirstWindow() < 0)
            state.SkipWithError("no window within 30 s");
        std::this_thread::sleep_for(std::chrono::seconds(5));
        state.counters["cpu_percent"] = run.processorShare(10);
    }
}
void BM_ProcessorIdleMusicOff(benchmark::State& state) { idleProcessor(state, QStringLiteral("0")); }
BENCHMARK(BM_ProcessorIdleMusicOff)->Apply(programArgs)->Repetitions(3)->ReportAggregatesOnly();
void BM_ProcessorMusicPlaying(benchmark::State& state) { idleProcessor(state, QStringLiteral("2")); }
BENCHMARK(BM_ProcessorMusicPlaying)->Apply(programArgs)->Repetitions(3)->ReportAggregatesOnly();

// Processor while a miss is on display (a long display time), music off. The
// program is signal_probe: quendo with a driver that clicks the miss and then
// only looks at its state every 50 ms.
void BM_ProcessorMissOnDisplay(benchmark::State& state)
{
    const QByteArray& display = server(1280, 800).display();
    for (auto _ : state) {
        Run run(Program::MissProbe, display, QStringLiteral("0"), QStringLiteral("30"));
        if (!run.ready())
            state.SkipWithError("the miss never showed");
        state.counters["cpu_percent"] = run.processorShare(5);
    }
}
BENCHMARK(BM_ProcessorMissOnDisplay)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
