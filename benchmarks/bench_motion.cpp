// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces' motion as it reaches the screen, in a 1920x1080 main window on
// an X server with the largest board (72 pieces): a second connection to the
// server, in a thread of its own, reads the piece's place on screen as fast
// as it can, so what is counted is what the server shows. For each turn:
// the distinct pictures between back and face, the time from the click to
// the first changed picture, and the processor time of the program's main
// thread from the click until nothing moves; then whether the frame timer
// still runs and the main thread's processor time over the next 10 s.
// Medians of 15 turns. QUENDO_MOTION_FRAMES=<folder> also writes the
// pictures of a turn, a found pair that stays, one that leaves and a swap.
// scripts/bench runs it on an X server; the tests never do.

#include "game/GameState.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

using namespace quendo;

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Frame {
    Clock::time_point at;
    std::size_t hash;
    QImage picture; // kept only when pictures are written
};

// Reads a rectangle of the screen again and again; keeps each picture that
// differs from the one before.
class Grabber {
public:
    Grabber(QRect area, bool keepPictures) : m_area(area), m_keep(keepPictures)
    {
        m_thread = std::thread([this] { run(); });
        while (!m_started)
            std::this_thread::yield();
    }
    ~Grabber() { stop(); }
    std::vector<Frame> stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        return std::move(m_frames);
    }

private:
    void run()
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        m_started = true;
        std::size_t last = 0;
        while (m_running) {
            auto cookie =
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(m_area.x()), std::int16_t(m_area.y()),
                              std::uint16_t(m_area.width()), std::uint16_t(m_area.height()), ~0u);
            xcb_get_image_reply_t* r = xcb_get_image_reply(c, cookie, nullptr);
            const auto at = Clock::now();
            if (!r)
                break;
            const auto* data = reinterpret_cast<const char*>(xcb_get_image_data(r));
            const int length = xcb_get_image_data_length(r);
            const std::size_t h = std::hash<std::string_view>{}(std::string_view(data, std::size_t(length)));
            if (m_frames.empty() || h != last) {
                Frame f{at, h, {}};
                if (m_keep && length >= m_area.width() * m_area.height() * 4)
                    f.picture = QImage(reinterpret_cast<const uchar*>(data), m_area.width(), m_area.height(),
                                       m_area.width() * 4, QImage::Format_RGB32)
                                    .copy();
                m_frames.push_back(std::move(f));
                last = h;
            }
            free(r);
        }
        xcb_disconnect(c);
    }

    QRect m_area;
    bool m_keep;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_started{false};
    std::vector<Frame> m_frames;
    std::thread m_thread;
};

// Runs the event loop until `done`, looking every 20 ms (the look itself costs next to nothing).
void runUntil(const std::function<bool()>& done, int maxMs)
{
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || t.elapsed() > maxMs)
            loop.quit();
    });
    look.start();
    if (!done())
        loop.exec();
}

// Runs the event loop for `ms` without looking at anything: one timer, once.
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void settle(frmQuendo* w)
{
    runUntil([w] { return !w->moving() && !w->table().waiting(); }, 5000);
    idleFor(100);
}

QRect screenArea(const std::vector<PieceImage*>& pieces)
{
    QRect r;
    for (PieceImage* p : pieces)
        r |= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
}

void writePictures(const QString& folder, const QString& name, const std::vector<Frame>& frames,
                   Clock::time_point click)
{
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const auto ms = std::chrono::duration<double, std::milli>(frames[k].at - click).count();
        frames[k].picture.save(QStringLiteral("%1/%2_%3_%4ms.png")
                                   .arg(folder, name)
                                   .arg(k, 3, 10, QLatin1Char('0'))
                                   .arg(qRound(std::max(-99.0, ms))));
    }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Turn {
    int distinct = 0; // pictures between back and face
    double firstMs = -1; // click to the first changed picture
    double cpuMs = 0; // main thread, click until nothing moves
};

Turn measureTurn(frmQuendo* w, int index, bool keep, const QString& folder)
{
    PieceImage* p = w->pieceImage(index);
    Grabber grab(screenArea({p}), keep);
    idleFor(60); // the back, seen
    const auto click = Clock::now();
    const double cpu0 = threadCpuMs();
    QTest::mouseClick(p, Qt::LeftButton);
    runUntil([w] { return !w->moving(); }, 2000);
    Turn t;
    t.cpuMs = threadCpuMs() - cpu0;
    idleFor(60); // the face, seen
    const std::vector<Frame> frames = grab.stop();
    if (frames.size() >= 2) {
        const std::size_t back = frames.front().hash, face = frames.back().hash;
        std::set<std::size_t> between;
        for (const Frame& f : frames)
            if (f.hash != back && f.hash != face)
                between.insert(f.hash);
        t.distinct = int(between.size());
        t.firstMs = std::chrono::duration<double, std::milli>(frames[1].at - click).count();
    }
    writePictures(folder, QStringLiteral("turn"), frames, click);
    return t;
}

// A sequence of clicks on `pieces`, its pictures written while it runs and until all is still.
void recordSequence(frmQuendo* w, const QString& name, const std::vector<int>& pieces, const QString& folder)
{
    std::vector<PieceImage*> shown;
    for (int i : pieces)
        shown.push_back(w->pieceImage(i));
    Grabber grab(screenArea(shown), true);
    idleFor(60);
    const auto click = Clock::now();
    for (int i : pieces) {
        QTest::mouseClick(w->pieceImage(i), Qt::LeftButton);
        runUntil([w] { return !w->moving(); }, 2000);
    }
    settle(w);
    writePictures(folder, name, grab.stop(), click);
}

// Two pieces of one motif or of two, as near to `distance` piece widths apart as there are.
std::pair<int, int> find(const frmQuendo* w, bool same, double distance)
{
    const Game& g = w->game();
    std::pair<int, int> best{-1, -1};
    double bestMiss = 1e9;
    for (int i = 0; i < g.pieceCount(); ++i)
        for (int j = i + 1; j < g.pieceCount(); ++j) {
            if (!g.takesClick(i) || !g.takesClick(j) || (g.piece(i).motif == g.piece(j).motif) != same)
                continue;
            const QPoint d = w->pieceImage(j)->place() - w->pieceImage(i)->place();
            const double miss = std::abs(std::hypot(d.x(), d.y()) / w->pieceImage(0)->width() - distance);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = {i, j};
            }
        }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("QUENDO_MOTION_FRAMES");
    auto w = std::make_unique<frmQuendo>(1920);
    ProgramState& s = program();
    // Two players: the one-player clock would tick every second and hide the idle figure.
    s.NumPlayers = 2;
    s.SoundOn = false;
    s.DisplayTime = 0.5;
    s.ThemeNo = 2;
    s.BoardSize = 5;
    s.Animation = true;
    w->setGeometry(0, 0, 1920, 1080);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    // No music: its watch ticks every second and would hide the idle figure.
    w->mnuMusic_Click(0);
    settle(w.get());
    std::printf("pieces: %d\n", w->game().pieceCount());

    // The reference: the same window, dealt and still, before anything has moved.
    const double ref0 = threadCpuMs();
    idleFor(10000);
    const double reference = threadCpuMs() - ref0;

    std::vector<double> distinct, first, cpu;
    for (int k = 0; k < 15; ++k) {
        w->Init();
        settle(w.get());
        const Turn t = measureTurn(w.get(), 1 + (k * 7) % 60, false, {});
        distinct.push_back(t.distinct);
        first.push_back(t.firstMs);
        cpu.push_back(t.cpuMs);
        std::printf("turn %2d: %2d distinct pictures, first changed after %5.1f ms, main thread %5.1f ms\n", k,
                    t.distinct, t.firstMs, t.cpuMs);
    }
    std::printf("median of %zu turns: %.0f distinct pictures between back and face (min %.0f), click to the "
                "first changed picture %.1f ms, processor time of a turn %.1f ms (max %.1f)\n",
                distinct.size(), median(distinct), *std::min_element(distinct.begin(), distinct.end()), median(first),
                median(cpu), *std::max_element(cpu.begin(), cpu.end()));

    // Once nothing moves: which of the window's timers run, and the main thread's time over 10 s.
    QStringList running;
    for (QTimer* t : w->findChildren<QTimer*>())
        if (t->isActive())
            running << (t->objectName().isEmpty() ? QStringLiteral("(unnamed)") : t->objectName());
    const double idle0 = threadCpuMs();
    idleFor(10000);
    const double idle = threadCpuMs() - idle0;
    std::printf("after the turn: timers running: %s; main thread %.2f ms in 10 s (%.3f %%); before any "
                "motion, the same window: %.2f ms in 10 s\n",
                running.isEmpty() ? "none" : qPrintable(running.join(QStringLiteral(", "))), idle, idle / 100.0,
                reference);

    if (!folder.isEmpty()) {
        w->Init();
        settle(w.get());
        measureTurn(w.get(), 1, true, folder);
        for (bool remove : {false, true}) {
            s.RemoveFound = remove;
            w->Init();
            settle(w.get());
            const auto pair = find(w.get(), true, 1.2);
            recordSequence(w.get(), remove ? QStringLiteral("pairleaves") : QStringLiteral("pairstays"),
                           {pair.first, pair.second}, folder);
        }
        s.SwapWrong = true;
        w->Init();
        settle(w.get());
        const auto miss = find(w.get(), false, 3);
        recordSequence(w.get(), QStringLiteral("swap"), {miss.first, miss.second}, folder);
        std::printf("pictures written to %s\n", qPrintable(folder));
    }
    w.reset();
    return 0;
}
