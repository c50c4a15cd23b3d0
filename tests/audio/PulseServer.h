// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PulseAudio daemon of the test's own: a null sink in a private runtime
// folder, reachable only through its socket, and a recorder of the sink's
// monitor that notes when each piece of the recording arrived.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>

namespace quendo::test {

class PulseServer {
public:
    static constexpr int Rate = 44100;
    static constexpr const char* Sink = "quendo_test";

    ~PulseServer() { stop(); }
    // Starts the daemon in folder (which must exist) and points this process's
    // sound clients at it. On failure, why says what went wrong.
    bool start(const QString& folder, QString* why);
    // A microphone of the daemon's own: the null sink's monitor as the
    // default source, so what is played to the sink is what it hears.
    bool addMicrophone(QString* why);
    // Plays a sound file to the null sink and returns when it has been played.
    bool play(const QString& file) const;
    // Ends the daemon by its process id.
    void stop();
    QString server() const { return QStringLiteral("unix:") + m_socket; }
    qint64 pid() const { return m_daemon.processId(); }

private:
    bool answers() const;

    QProcess m_daemon;
    QString m_socket;
};

// Records the null sink's monitor as 16-bit stereo at PulseServer::Rate.
class MonitorRecorder {
public:
    explicit MonitorRecorder(const QElapsedTimer& clock) : m_clock(clock) {}
    ~MonitorRecorder() { stop(); }
    // Returns once the first samples have come, so what follows is recorded.
    bool start(const QString& server);
    void stop();

    int frames() const { return int(m_pcm.size() / 4); }
    // The larger of the two channels' magnitudes at frame f.
    int level(int f) const;
    const QByteArray& pcm() const { return m_pcm; }
    // When the piece holding frame f reached us, in ms of the clock given at
    // construction (the null sink sends each piece at once, ahead of time).
    double arrivalMs(int f) const;
    // The first frame of the first piece that arrived at ms or later; frames() when none.
    int firstFrameArrivedFrom(double ms) const;
    // The pieces' mean length in ms: how finely arrivalMs resolves.
    double meanPieceMs() const;

private:
    struct Arrival {
        qint64 endFrame;
        qint64 ns;
    };
    void read();

    const QElapsedTimer& m_clock;
    QProcess m_parec;
    QByteArray m_pcm;
    QList<Arrival> m_arrivals;
};

// The first frame from `from` on whose level exceeds threshold; -1 when none.
int firstAbove(const QByteArray& pcm16stereo, int threshold, int from = 0);
// The last frame whose level exceeds threshold; -1 when none.
int lastAbove(const QByteArray& pcm16stereo, int threshold);

} // namespace quendo::test
