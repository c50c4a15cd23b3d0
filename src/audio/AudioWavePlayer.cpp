// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioWavePlayer.h"

#include "audio/AudioLog.h"
#include "audio/WaveFile.h"
#include "audio/ModResFiles.h"
#include "game/SoundIds.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

namespace quendo {

// Owns the sink; every member runs on the worker thread. The sink's stream is
// opened at the first sound and then kept: it is fed the current sound and a
// little silence at a time after it. A new sound takes over the feed at once, so the old one
// stops after what the server still holds (under 0.1 s) and the new one plays
// in full. Resetting the sink for each sound instead loses sounds: on Qt 6.4
// with PulseAudio a reopened stream often stalls after its first buffer. A
// stream that has run dry starts again once the first feed fills its buffer.
class WaveOutput : public QObject {
public:
    WaveOutput(const QAudioDevice& device, const QAudioFormat& format) : m_device(device), m_format(format) {}

    // `voice`: a spoken word. An effect that comes while a word is still
    // being fed is mixed into the word's rest instead of cutting it off:
    // the word is a card's face, the click of the next card must not end it.
    void play(const QByteArray& pcm, bool voice = false)
    {
        if (!ensureStream())
            return;
        if (!voice && m_offset < m_voiceEnd) {
            m_pcm = mixed(m_pcm.mid(m_offset, m_voiceEnd - m_offset), pcm);
            m_voiceEnd = m_voiceEnd - m_offset;
        } else {
            m_pcm = pcm;
            m_voiceEnd = voice ? pcm.size() : 0;
        }
        m_offset = 0;
        m_silenceLeft = m_format.bytesForDuration(500000);
        m_silenceAhead = m_format.bytesForDuration(10000);
        feed();
        m_feed->start();
    }

private:
    // Two sounds of interleaved 16-bit samples added, clipped at full scale.
    static QByteArray mixed(const QByteArray& a, const QByteArray& b)
    {
        QByteArray out(std::max(a.size(), b.size()), '\0');
        auto* o = reinterpret_cast<qint16*>(out.data());
        const auto* x = reinterpret_cast<const qint16*>(a.constData());
        const auto* y = reinterpret_cast<const qint16*>(b.constData());
        for (qsizetype i = 0; i < out.size() / 2; ++i) {
            const int sum = (i < a.size() / 2 ? x[i] : 0) + (i < b.size() / 2 ? y[i] : 0);
            o[i] = static_cast<qint16>(std::clamp(sum, -32768, 32767));
        }
        return out;
    }

    bool ensureStream()
    {
        if (m_sink && m_io && m_sink->state() != QAudio::StoppedState)
            return true;
        delete m_sink;
        m_io = nullptr;
        m_sink = new QAudioSink(m_device, m_format, this);
        // Short, so that a new sound follows at once; long enough not to stutter.
        m_sink->setBufferSize(m_format.bytesForDuration(100000));
        m_io = m_sink->start();
        if (!m_io) {
            audioLog(QStringLiteral("the sound device refused to play"));
            return false;
        }
        if (!m_feed) {
            m_feed = new QTimer(this);
            m_feed->setTimerType(Qt::PreciseTimer);
            m_feed->setInterval(10);
            QObject::connect(m_feed, &QTimer::timeout, this, [this] { feed(); });
        }
        return true;
    }

    // Fills what the stream has room for with the rest of the sound; then
    // keeps only a little silence queued, since a new sound starts behind it.
    void feed()
    {
        if (!m_io || m_sink->state() == QAudio::StoppedState) {
            m_feed->stop();
            return;
        }
        qint64 room = m_sink->bytesFree();
        room -= room % 4;
        while (room > 0 && m_offset < m_pcm.size()) {
            const qint64 written = m_io->write(m_pcm.constData() + m_offset, std::min(room, m_pcm.size() - m_offset));
            if (written <= 0)
                return;
            m_offset += written;
            room -= written;
        }
        if (m_offset < m_pcm.size())
            return;
        // Half a second of silence, a little at a time, carries the sound's
        // end through the buffers; then the stream may run dry and the thread sleeps.
        const qint64 queued = m_sink->bufferSize() - m_sink->bytesFree();
        qint64 n = std::min({room, m_silenceAhead - queued, m_silenceLeft});
        n -= n % 4;
        if (n > 0) {
            if (m_silence.size() < n)
                m_silence = QByteArray(n, '\0');
            const qint64 written = m_io->write(m_silence.constData(), n);
            if (written > 0)
                m_silenceLeft -= written;
        }
        if (m_silenceLeft <= 0)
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
    qint64 m_voiceEnd = 0; // where the spoken word in m_pcm ends (0: none)
    qint64 m_silenceLeft = 0;
    qint64 m_silenceAhead = 0; // how much silence may wait in the stream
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

    for (int id = sound::First; id <= sound::Last; ++id) {
        try {
            if (const auto wave = readWave(loadResource(id, QStringLiteral("wav"))))
                m_sounds.insert(id, *wave);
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

QByteArray AudioWavePlayer::pcm(int id) const
{
    const auto found = m_sounds.constFind(id);
    return found == m_sounds.cend() ? QByteArray() : toStereo16(*found, m_format.sampleRate());
}

void AudioWavePlayer::PlayWave(int id)
{
    if (!m_output)
        return;
    const auto found = m_sounds.constFind(id);
    if (found == m_sounds.cend() || found->samples.isEmpty())
        return;
    // The samples are shared, not copied; converting a second of sound takes
    // well under a millisecond of the worker's time.
    WaveOutput* out = m_output;
    const WaveFile wave = *found;
    const int rate = m_format.sampleRate();
    QMetaObject::invokeMethod(out, [out, wave, rate] { out->play(toStereo16(wave, rate)); }, Qt::QueuedConnection);
}

void AudioWavePlayer::playVoice(const QByteArray& samples, int sampleRate)
{
    WaveFile voice;
    voice.channels = 1;
    voice.sampleRate = sampleRate;
    voice.bitsPerSample = 16;
    voice.samples = samples;
    if (voice.frames() <= 0)
        return;
    if (onVoice)
        onVoice(voice.seconds());
    if (!m_output)
        return;
    // Converted on the sound's thread: a word takes some milliseconds, which the caller never waits for.
    WaveOutput* out = m_output;
    const int rate = m_format.sampleRate();
    QMetaObject::invokeMethod(out, [out, voice, rate] { out->play(toStereo16(voice, rate), true); },
                              Qt::QueuedConnection);
}

} // namespace quendo
