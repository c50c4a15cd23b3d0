// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioWavePlayer.h"

#include "audio/AudioLog.h"
#include "audio/WaveFile.h"
#include "pictures/ModResFiles.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

namespace quendo {

// Owns the sink; every member runs on the worker thread.
class WaveOutput : public QObject {
public:
    WaveOutput(const QAudioDevice& device, const QAudioFormat& format) : m_device(device), m_format(format) {}

    void play(const QByteArray& pcm)
    {
        if (!m_sink) {
            m_sink = new QAudioSink(m_device, m_format, this);
            // Short enough for a click to sound at once, long enough not to stutter.
            m_sink->setBufferSize(m_format.bytesForDuration(80000));
            m_feed = new QTimer(this);
            m_feed->setTimerType(Qt::PreciseTimer);
            m_feed->setInterval(10);
            QObject::connect(m_feed, &QTimer::timeout, this, [this] { feed(); });
        }
        // Resetting drops what the sink still holds of the last sound.
        m_sink->reset();
        m_io = m_sink->start();
        if (!m_io) {
            audioLog(QStringLiteral("the sound device refused to play"));
            return;
        }
        m_pcm = pcm;
        m_offset = 0;
        // The sound server starts a stream only once its buffer is full and
        // halts it whenever it runs dry; silence after the sound keeps it
        // going until the last sample has been heard.
        m_end = pcm.size() + m_format.bytesForDuration(300000);
        feed();
        m_feed->start();
    }

private:
    void feed()
    {
        if (!m_io || m_sink->state() == QAudio::StoppedState) {
            m_feed->stop();
            return;
        }
        qint64 room = std::min<qint64>(m_sink->bytesFree(), m_end - m_offset);
        room -= room % 4;
        while (room > 0) {
            const bool sound = m_offset < m_pcm.size();
            if (!sound && m_silence.size() < room)
                m_silence = QByteArray(room, '\0');
            const qint64 n = sound ? std::min<qint64>(room, m_pcm.size() - m_offset) : room;
            const qint64 written = m_io->write(sound ? m_pcm.constData() + m_offset : m_silence.constData(), n);
            if (written <= 0)
                break;
            m_offset += written;
            room -= written;
        }
        if (m_offset >= m_end)
            m_feed->stop();
    }

    QAudioDevice m_device;
    QAudioFormat m_format;
    QAudioSink* m_sink = nullptr;
    QIODevice* m_io = nullptr;
    QTimer* m_feed = nullptr;
    QByteArray m_pcm;
    QByteArray m_silence;
    qint64 m_offset = 0;
    qint64 m_end = 0;
};

AudioWavePlayer::AudioWavePlayer()
{
    installAudioMessageFilter();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    m_format.setSampleFormat(QAudioFormat::Int16);
    m_format.setChannelCount(2);
    m_format.setSampleRate(44100);
    if (!device.isNull() && !device.isFormatSupported(m_format))
        m_format.setSampleRate(device.preferredFormat().sampleRate());

    for (int id = 101; id <= 122; ++id) {
        try {
            if (const auto wave = readWave(loadResource(id, QStringLiteral("wav"))))
                m_sounds.insert(id, toStereo16(*wave, m_format.sampleRate()));
        } catch (const std::exception&) {
            // A sound that cannot be read stays silent.
        }
    }

    if (device.isNull()) {
        audioLog(QStringLiteral("no sound device: effects and music are silent"));
        return;
    }
    m_thread.setObjectName(QStringLiteral("quendo-effects"));
    m_thread.start();
    m_output = new WaveOutput(device, m_format);
    m_output->moveToThread(&m_thread);
}

AudioWavePlayer::~AudioWavePlayer()
{
    if (m_output) {
        WaveOutput* out = m_output;
        QMetaObject::invokeMethod(out, [out] { delete out; }, Qt::BlockingQueuedConnection);
        m_output = nullptr;
        m_thread.quit();
        m_thread.wait();
    }
}

void AudioWavePlayer::PlayWave(int id)
{
    if (!m_output)
        return;
    const QByteArray pcm = m_sounds.value(id);
    if (pcm.isEmpty())
        return;
    WaveOutput* out = m_output;
    QMetaObject::invokeMethod(out, [out, pcm] { out->play(pcm); }, Qt::QueuedConnection);
}

} // namespace quendo
