// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace quendo::test {

// Starts a private pulseaudio daemon in a folder of its own, with a null sink whose monitor can be
// recorded, and points this process at it through PULSE_SERVER and PULSE_CLIENTCONFIG. start must
// succeed before answers, addMicrophone, play or a MonitorRecorder can reach the daemon through
// server(), and stop ends it. MonitorRecorder runs parec on the sink's monitor and keeps the raw
// 16-bit stereo frames (4 bytes each), plus, for each piece read, the total frame count and a
// timestamp. level, arrivalMs, firstFrameArrivedFrom and meanPieceMs read that record, while
// firstAbove and lastAbove scan any raw buffer for loud frames. On failure start and addMicrophone
// write the reason through why, which must not be null.
bool PulseServer::start(const QString& folder, QString* why)
{
    // The daemon is looked up on PATH; an empty result means it is not installed.
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty()) {
        *why = QStringLiteral("the pulseaudio daemon is not installed");
        return false;
    }
    const QDir dir(folder);
    for (const char* sub : {"home", "runtime", "state"})
        dir.mkpath(QString::fromLatin1(sub));
    // The runtime folder gets owner-only rights, as an XDG runtime directory requires.
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same path is handed to the native-protocol module below, and server() is what clients
    // use to reach it.
    m_socket = dir.filePath(QStringLiteral("runtime/native"));

    // No autospawn: a client that misses our daemon must fail, not start another.
    const QString clientConf = dir.filePath(QStringLiteral("client.conf"));
    QFile conf(clientConf);
    // Shared memory is off on the client side too, matching --disable-shm=yes for the daemon.
    if (!conf.open(QIODevice::WriteOnly) || conf.write("autospawn = no\nenable-shm = no\n") < 0) {
        *why = QStringLiteral("cannot write %1").arg(clientConf);
        return false;
    }
    conf.close();

    // The daemon's HOME, config, runtime and state paths all point inside the folder. PULSE_SERVER
    // and the session bus address are removed so it neither follows another server nor uses the
    // user's bus.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConf);
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_daemon.setProcessEnvironment(env);
    // Merged output lets the failure message below quote the daemon's log.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // Should the test die, the daemon goes with it.
    m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -n: none of the machine's configuration; --system=no lets root run a
    // per-user daemon, as in containers and CI.
    m_daemon.start(daemon, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--system=no"),
                            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                            QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                            QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                            QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                            QStringLiteral("--load=module-null-sink sink_name=%1 rate=%2 channels=2 format=s16le")
                                .arg(QString::fromLatin1(Sink))
                                .arg(Rate),
                            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_socket)});
    if (!m_daemon.waitForStarted(10000)) {
        *why = QStringLiteral("pulseaudio did not start: %1").arg(m_daemon.errorString());
        return false;
    }
    // Ready once it answers on its socket; a daemon that gave up has said why.
    for (int k = 0; k < 200; ++k) {
        if (m_daemon.state() != QProcess::Running)
            break;
        if (QFile::exists(m_socket) && answers()) {
            // Set in this process only after the daemon answers, so the code under test and every
            // later client reach this daemon.
            qputenv("PULSE_SERVER", server().toLocal8Bit());
            qputenv("PULSE_CLIENTCONFIG", clientConf.toLocal8Bit());
            return true;
        }
        QThread::msleep(50);
    }
    *why = QStringLiteral("pulseaudio did not come up: %1")
               .arg(QString::fromLocal8Bit(m_daemon.readAll()).trimmed().right(400));
    // A daemon that is still running but never answered is ended too.
    stop();
    return false;
}

bool PulseServer::answers() const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("-s"), server(), QStringLiteral("info")});
    // True only if "pactl info" exits normally with code 0 within 5 seconds.
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

bool PulseServer::addMicrophone(QString* why)
{
    // A source of its own rather than the monitor itself: recorders pass
    // monitors over when they list the microphones.
    const QString source = QStringLiteral("quendo_microphone");
    // Two pactl commands in order: first load a virtual source fed by the sink's monitor, then
    // make it the default. The first failure stops the loop and is reported with its output.
    for (const QStringList& args :
         {QStringList{QStringLiteral("load-module"), QStringLiteral("module-virtual-source"),
                      QStringLiteral("source_name=") + source,
                      QStringLiteral("master=%1.monitor").arg(QString::fromLatin1(Sink))},
          QStringList{QStringLiteral("set-default-source"), source}}) {
        QProcess pactl;
        pactl.setProcessChannelMode(QProcess::MergedChannels);
        pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("-s"), server()} + args);
        if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0) {
            *why = QStringLiteral("pactl %1: %2").arg(args.join(QLatin1Char(' ')),
                                                       QString::fromLocal8Bit(pactl.readAll()).trimmed());
            return false;
        }
    }
    return true;
}

bool PulseServer::play(const QString& file) const
{
    QProcess paplay;
    paplay.start(QStringLiteral("paplay"),
                 {QStringLiteral("-s"), server(), QStringLiteral("-d"), QString::fromLatin1(Sink), file});
    // Blocks until paplay finishes, at most 30 seconds; true only on a normal exit with code 0.
    return paplay.waitForFinished(30000) && paplay.exitStatus() == QProcess::NormalExit && paplay.exitCode() == 0;
}

void PulseServer::stop()
{
    // Nothing to do once the daemon has stopped or never started.
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate(); // SIGTERM to its own process id
    // Five seconds to end on SIGTERM before a kill.
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

bool MonitorRecorder::start(const QString& server)
{
    // Each start begins a fresh recording, dropping earlier frames and arrival times.
    m_pcm.clear();
    m_arrivals.clear();
    QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { read(); });
    // A 5 ms latency keeps the pieces small, so arrival times are fine-grained.
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("-s"), server, QStringLiteral("-d"), QString::fromLatin1(PulseServer::Sink) + QStringLiteral(".monitor"),
                   QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                   QStringLiteral("--rate=%1").arg(PulseServer::Rate), QStringLiteral("--channels=2"),
                   QStringLiteral("--latency-msec=5")});
    if (!m_parec.waitForStarted(5000))
        return false;
    // Waits up to 200 times 50 ms for the first audio. Success means data really flows, not just
    // that parec started.
    for (int k = 0; k < 200 && m_pcm.isEmpty() && m_parec.state() == QProcess::Running; ++k)
        m_parec.waitForReadyRead(50);
    return !m_pcm.isEmpty();
}

void MonitorRecorder::stop()
{
    if (m_parec.state() == QProcess::NotRunning)
        return;
    // Lets any pending readyRead signal run read() before the process ends, so the last data is
    // kept.
    QCoreApplication::processEvents();
    m_parec.terminate();
    if (!m_parec.waitForFinished(5000)) {
        m_parec.kill();
        m_parec.waitForFinished(5000);
    }
    // Drops the connection so that a later start connects read() only once.
    QObject::disconnect(&m_parec, nullptr, nullptr, nullptr);
}

void MonitorRecorder::read()
{
    const QByteArray bytes = m_parec.readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    m_pcm += bytes;
    // endFrame is the running total of whole frames. For example, 1764 bytes and then 882 more
    // give 441 and then 661, since 2646 / 4 is rounded down.
    m_arrivals.append({m_pcm.size() / 4, m_clock.nsecsElapsed()});
}

int MonitorRecorder::level(int f) const
{
    // Frame f starts at sample 2f; the left and right samples follow each other, and the result is
    // the louder of the two absolute values. f must be below frames().
    const auto* s = reinterpret_cast<const qint16*>(m_pcm.constData()) + 2 * qsizetype(f);
    return std::max(std::abs(int(s[0])), std::abs(int(s[1])));
}

double MonitorRecorder::arrivalMs(int f) const
{
    // The first piece whose end lies beyond f is the one that carried f, so its time is returned;
    // -1 means f has not arrived.
    for (const Arrival& a : m_arrivals)
        if (a.endFrame > f)
            return a.ns / 1e6;
    return -1;
}

int MonitorRecorder::firstFrameArrivedFrom(double ms) const
{
    qint64 start = 0;
    for (const Arrival& a : m_arrivals) {
        // Returns the first frame of the first piece that arrived at or after ms, or frames() if
        // none did.
        if (a.ns / 1e6 >= ms)
            return int(start);
        start = a.endFrame;
    }
    return frames();
}

double MonitorRecorder::meanPieceMs() const
{
    // The recorded length in milliseconds, frames() / Rate, divided by the number of pieces; 0
    // when nothing arrived.
    return m_arrivals.isEmpty() ? 0 : 1000.0 * frames() / PulseServer::Rate / m_arrivals.size();
}

namespace {
int levelAt(const QByteArray& pcm, int f)
{
    // The same per-frame level as MonitorRecorder::level, read from a buffer the caller supplies.
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData()) + 2 * qsizetype(f);
    return std::max(std::abs(int(s[0])), std::abs(int(s[1])));
}
} // namespace

int firstAbove(const QByteArray& pcm, int threshold, int from)
{
    // A trailing partial frame is ignored, because the frame count rounds down.
    const int frames = int(pcm.size() / 4);
    // A negative start is treated as 0; -1 means no frame is above the threshold.
    for (int f = std::max(from, 0); f < frames; ++f)
        if (levelAt(pcm, f) > threshold)
            return f;
    return -1;
}

int lastAbove(const QByteArray& pcm, int threshold)
{
    // Scans backwards from the last whole frame, so the result is the latest loud frame, or -1.
    for (int f = int(pcm.size() / 4) - 1; f >= 0; --f)
        if (levelAt(pcm, f) > threshold)
            return f;
    return -1;
}

} // namespace quendo::test
