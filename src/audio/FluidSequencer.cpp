// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/FluidSequencer.h"
#include "app/Paths.h"

#include "audio/AudioLog.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <fluidsynth.h>
#include <malloc.h>

namespace quendo {

namespace {

// FluidSynth talks on stderr by default; our music is quiet about its troubles.
void fluidQuiet(int, const char*, void*) {}

void silenceFluidLog()
{
    static const bool done = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, fluidQuiet, nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

// The sink pulls from this device; every read renders the synthesizer.
class SynthDevice : public QIODevice {
public:
    SynthDevice(FluidSequencer& seq, QObject* parent) : QIODevice(parent), m_seq(seq) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const qint64 frames = maxlen / 4;
        m_seq.renderInto(data, frames);
        return frames * 4;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    FluidSequencer& m_seq;
};

} // namespace

// Renders while a piece is open: into the sink, or paced by a clock into nothing.
class MusicOutput : public QObject {
public:
    MusicOutput(FluidSequencer& seq, const QAudioDevice& device) : m_seq(seq), m_deviceInfo(device) {}

    void start()
    {
        if (!m_watch) {
            m_watch = new QTimer(this);
            // A tenth of a second: few wake-ups; a sink pulls the music by itself.
            m_watch->setInterval(100);
            m_watch->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_watch, &QTimer::timeout, this, [this] { tick(); });
        }
        if (m_watch->isActive())
            return;
        if (!m_deviceInfo.isNull() && startSink())
            m_clock.invalidate();
        else
            m_clock.start();
        m_rendered = 0;
        m_watch->start();
    }

    void stop()
    {
        if (m_watch)
            m_watch->stop();
        if (m_sink)
            m_sink->stop();
        if (m_device)
            m_device->close();
    }

private:
    bool startSink()
    {
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setChannelCount(2);
        format.setSampleRate(m_seq.sampleRate());
        if (!m_sink) {
            m_sink = new QAudioSink(m_deviceInfo, format, this);
            m_sink->setBufferSize(format.bytesForDuration(250000));
            // Made after the sink, so the sink goes first when the output is deleted.
            m_device = new SynthDevice(m_seq, this);
        }
        m_device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_sink->start(m_device);
        if (m_sink->state() == QAudio::StoppedState) {
            m_device->close();
            audioLog(QStringLiteral("the sound device refused the music"));
            return false;
        }
        return true;
    }

    // Every 100 ms: without a sink, render what the clock says is due; either
    // way, let the output rest once the piece has ended and died away.
    void tick()
    {
        if (m_clock.isValid()) {
            const qint64 due = m_clock.elapsed() * m_seq.sampleRate() / 1000;
            while (m_rendered < due) {
                const qint64 frames = std::min<qint64>(due - m_rendered, 4096);
                m_scratch.resize(frames * 4);
                m_seq.renderInto(m_scratch.data(), frames);
                m_rendered += frames;
            }
        }
        if (m_seq.finishedAndQuiet())
            stop();
    }

    FluidSequencer& m_seq;
    QAudioDevice m_deviceInfo;
    QAudioSink* m_sink = nullptr;
    SynthDevice* m_device = nullptr;
    QTimer* m_watch = nullptr;
    QElapsedTimer m_clock;
    qint64 m_rendered = 0;
    QByteArray m_scratch;
};

QString FluidSequencer::defaultSoundFont()
{
    // Our own cut of the General MIDI set holds only what our pieces play:
    // the same sound in a fraction of the memory.
    for (const QString& own : {paths::programDir() + QStringLiteral("/quendo.sf2"),
                               QDir::cleanPath(paths::programDir() + QStringLiteral("/../share/quendo/quendo.sf2"))})
        if (QFileInfo::exists(own))
            return own;
    return wholeSoundFont();
}

QString FluidSequencer::wholeSoundFont()
{
    const QString name = QStringLiteral("sounds/sf2/TimGM6mb.sf2");
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
    if (!found.isEmpty())
        return found;
    const QString system = QStringLiteral("/usr/share/") + name;
    return QFileInfo::exists(system) ? system : QString();
}

FluidSequencer::FluidSequencer(Output output, const QString& soundFont, int sampleRate) : m_sampleRate(sampleRate)
{
    silenceFluidLog();
    QAudioDevice device;
    if (output == Output::Automatic) {
        installAudioMessageFilter();
        device = QMediaDevices::defaultAudioOutput();
        if (!device.isNull()) {
            QAudioFormat f;
            f.setSampleFormat(QAudioFormat::Int16);
            f.setChannelCount(2);
            f.setSampleRate(m_sampleRate);
            if (!device.isFormatSupported(f))
                m_sampleRate = device.preferredFormat().sampleRate();
        }
    }

    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", m_sampleRate);
    fluid_settings_setnum(m_settings, "synth.gain", 0.7);
    fluid_settings_setint(m_settings, "synth.polyphony", 96);
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(m_settings, "synth.lock-memory", 0);
    fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
    fluid_settings_setstr(m_settings, "player.timing-source", "sample");
    fluid_settings_setint(m_settings, "player.reset-synth", 1);
    m_soundFont = soundFont.isEmpty() ? defaultSoundFont() : soundFont;

    if (output == Output::Offline)
        return;
    m_thread.setObjectName(QStringLiteral("quendo-music"));
    m_thread.start();
    m_output = new MusicOutput(*this, device);
    m_output->moveToThread(&m_thread);
}

FluidSequencer::~FluidSequencer()
{
    if (m_output) {
        // The output and its sink belong to the worker thread: they go with it.
        MusicOutput* out = m_output;
        QMetaObject::invokeMethod(out, [out] { out->stop(); delete out; }, Qt::BlockingQueuedConnection);
        m_output = nullptr;
        m_thread.quit();
        m_thread.wait();
    }
    close();
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

void FluidSequencer::ensureSynth()
{
    // The synthesizer and its soundfont take memory and time, and a run with
    // the music off never needs them: they come with the first piece.
    if (m_synthTried)
        return;
    m_synthTried = true;
    m_synth = new_fluid_synth(m_settings);
    if (m_synth && !m_soundFont.isEmpty() && QFileInfo::exists(m_soundFont))
        m_fontId = fluid_synth_sfload(m_synth, QFile::encodeName(m_soundFont).constData(), 1);
    if (m_fontId < 0)
        m_fontId = -1;
    // Reading the soundfont leaves a few megabytes of freed buffers behind;
    // the C library would keep their pages for the rest of the run.
    malloc_trim(0);
}

bool FluidSequencer::hasSoundFont() const
{
    QMutexLocker lock(&m_mutex);
    const_cast<FluidSequencer*>(this)->ensureSynth();
    return m_fontId >= 0;
}

bool FluidSequencer::open(const QString& path)
{
    {
        QMutexLocker lock(&m_mutex);
        ensureSynth();
        if (m_player || !m_synth)
            return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // The player takes almost anything; only a file we can read ourselves gets to it.
    const auto info = readSmf(bytes);
    if (!info || info->lengthTicks <= 0)
        return false;
    {
        QMutexLocker lock(&m_mutex);
        m_player = new_fluid_player(m_synth);
        if (!m_player || fluid_player_add_mem(m_player, bytes.constData(), static_cast<size_t>(bytes.size())) != FLUID_OK) {
            if (m_player)
                delete_fluid_player(m_player);
            m_player = nullptr;
            return false;
        }
        m_info = *info;
        m_started = false;
        m_ended = false;
    }
    if (m_output) {
        MusicOutput* out = m_output;
        QMetaObject::invokeMethod(out, [out] { out->start(); }, Qt::QueuedConnection);
    }
    return true;
}

void FluidSequencer::play()
{
    QMutexLocker lock(&m_mutex);
    if (!m_player)
        return;
    noteEnd();
    // FluidSynth's stop is only a pause and a finished player would start
    // over; a piece at its end stays silent instead.
    if (m_ended || fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING)
        return;
    fluid_player_play(m_player);
    m_started = true;
}

void FluidSequencer::close()
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_player)
            return;
        fluid_player_stop(m_player);
        delete_fluid_player(m_player);
        m_player = nullptr;
        fluid_synth_all_sounds_off(m_synth, -1);
        fluid_synth_system_reset(m_synth);
        m_info = SmfInfo{};
        m_started = false;
        m_ended = false;
    }
    if (m_output) {
        MusicOutput* out = m_output;
        QMetaObject::invokeMethod(out, [out] { out->stop(); }, Qt::QueuedConnection);
    }
}

void FluidSequencer::noteEnd()
{
    // The player's total ticks read 0 until it has rendered once, and its
    // DONE status comes seconds late: the piece ends where our reader says.
    if (m_player && m_started && !m_ended
        && (fluid_player_get_current_tick(m_player) >= m_info.lengthTicks
            || fluid_player_get_status(m_player) == FLUID_PLAYER_DONE))
        m_ended = true;
}

std::optional<qint64> FluidSequencer::length() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_player)
        return std::nullopt;
    return m_info.lengthMs;
}

std::optional<qint64> FluidSequencer::position() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_player)
        return std::nullopt;
    const_cast<FluidSequencer*>(this)->noteEnd();
    if (m_ended)
        return m_info.lengthMs;
    const qint64 tick = m_started ? std::clamp<qint64>(fluid_player_get_current_tick(m_player), 0, m_info.lengthTicks) : 0;
    return ticksToMs(m_info, tick);
}

bool FluidSequencer::finishedAndQuiet() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_player)
        return true;
    const_cast<FluidSequencer*>(this)->noteEnd();
    return m_ended && fluid_synth_get_active_voice_count(m_synth) == 0;
}

void FluidSequencer::renderInto(char* data, qint64 frames)
{
    QMutexLocker lock(&m_mutex);
    if (!m_synth || frames <= 0)
        return;
    fluid_synth_write_s16(m_synth, static_cast<int>(frames), data, 0, 2, data, 1, 2);
    noteEnd();
    // Under a spoken word the music steps back to a quarter, so the word is understood.
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (now < m_duckedUntil.load()) {
        auto* s = reinterpret_cast<qint16*>(data);
        for (qint64 i = 0; i < frames * 2; ++i)
            s[i] = static_cast<qint16>(s[i] / 4);
    }
}

void FluidSequencer::duck(double seconds)
{
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    // A little longer than the word: the sink still holds what was rendered before it.
    m_duckedUntil.store(now + static_cast<qint64>(seconds * 1000) + 150);
}

QByteArray FluidSequencer::render(int frames)
{
    QByteArray out(static_cast<qsizetype>(frames) * 4, '\0');
    renderInto(out.data(), frames);
    return out;
}

} // namespace quendo
