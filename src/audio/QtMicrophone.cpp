// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/QtMicrophone.h"

#include "audio/AudioLog.h"
#include "audio/VoiceTrim.h"
#include "audio/WaveFile.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioSource>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace quendo {

namespace {
// How long a recorder may take to deliver its first sound, and to finish its file once stopped.
constexpr int kStartPatienceMs = 4000;
constexpr int kStopPatienceMs = 3000;
// What the audio source keeps: a little more than the longest word.
constexpr int kMostHeardMs = kMaxVoiceMs + 3000;

// A WAV file's samples, its channels mixed to one.
QByteArray monoSamples(const WaveFile& wave)
{
    QByteArray out;
    const qint64 frames = wave.frames();
    out.resize(frames * 2);
    auto* mono = reinterpret_cast<qint16*>(out.data());
    const int bytes = wave.bitsPerSample / 8;
    for (qint64 f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < wave.channels; ++c) {
            const char* at = wave.samples.constData() + (f * wave.channels + c) * bytes;
            sum += bytes == 1 ? (int(uchar(*at)) - 128) * 256 : int(qFromLittleEndian<qint16>(at));
        }
        mono[f] = qint16(sum / wave.channels);
    }
    return out;
}
} // namespace

QtMicrophone::QtMicrophone()
{
    // A single-shot timer does two jobs. After start it waits kStartPatienceMs for the recorder to
    // deliver sound. After stop it waits kStopPatienceMs for the file. A timeout after done() has
    // already run finds m_recording false and does nothing.
    m_patience.setSingleShot(true);
    QObject::connect(&m_patience, &QTimer::timeout, &m_patience, [this] {
        if (!m_recording)
            return;
        if (m_stopping) {
            done({}); // the recorder did not finish: the audio source's samples are the word
            return;
        }
        // A duration still at 0 after the start patience means the recorder produced nothing.
        // Dropping it leaves m_recorder null, so recordedMs() from then on counts the samples in
        // m_heard.
        if (m_recorder && m_recorder->duration() == 0) {
            audioLog(QStringLiteral("microphone: the recorder did not start; recording what the meter hears"));
            letRecorderGo();
        }
    });
}

QtMicrophone::~QtMicrophone()
{
    // Cleared first so that a StoppedState signal raised by the stop below finds m_recording false
    // and does not run done() during destruction.
    m_recording = false;
    if (m_recorder)
        m_recorder->stop();
    // The session, input and recorder are children of the take, so deleting the take deletes all
    // of them. A take already removed by deleteLater leaves the QPointer null.
    delete m_take.data();
}

bool QtMicrophone::available() const { return !QMediaDevices::audioInputs().isEmpty(); }

qint64 QtMicrophone::recordedMs() const
{
    if (m_recorder)
        return m_recorder->duration();
    // m_heard holds two bytes per sample. For example, 96000 bytes at 48000 Hz are 48000 samples,
    // which is 1000 ms.
    return m_recording && m_meterRate > 0 ? qint64(m_heard.size() / 2) * 1000 / m_meterRate : 0;
}

bool QtMicrophone::start()
{
    // Fails while a recording is under way, when the temporary folder could not be made, or when
    // no input device exists.
    if (m_recording || !m_folder.isValid() || !available())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    // A bare parent for this take's objects, so that letRecorderGo() can release the whole session
    // with one deleteLater.
    auto* take = new QObject;
    auto* session = new QMediaCaptureSession(take);
    auto* input = new QAudioInput(device, take);
    auto* recorder = new QMediaRecorder(take);
    session->setAudioInput(input);
    session->setRecorder(recorder);
    QMediaFormat format(QMediaFormat::Wave);
    format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
    recorder->setMediaFormat(format);
    recorder->setQuality(QMediaRecorder::HighQuality);
    // The counter gives each take a new file name. The remove clears any file left behind under
    // that name.
    const QString file = m_folder.filePath(QStringLiteral("word%1.wav").arg(++m_takes));
    QFile::remove(file);
    recorder->setOutputLocation(QUrl::fromLocalFile(file));
    // Checking recorder == m_recorder ignores late signals from a recorder that has already been
    // let go.
    QObject::connect(recorder, &QMediaRecorder::recorderStateChanged, take,
                     [this, recorder](QMediaRecorder::RecorderState state) {
                         if (state == QMediaRecorder::StoppedState && m_recording && recorder == m_recorder)
                             done({});
                     });
    QObject::connect(recorder, &QMediaRecorder::errorOccurred, take,
                     [this, recorder](QMediaRecorder::Error, const QString& why) {
                         audioLog(QStringLiteral("microphone: %1").arg(why));
                         if (!m_recording || recorder != m_recorder)
                             return;
                         // The audio source goes on hearing the word.
                         if (m_stopping)
                             done({});
                         else
                             letRecorderGo();
                     });
    // The state is set before record() so that a signal raised at once already sees this recording
    // as the current one.
    m_take = take;
    m_recorder = recorder;
    m_peak = 0;
    m_heard.clear();
    m_recording = true;
    m_stopping = false;
    recorder->record();

    // The meter reads the same microphone as 16-bit mono of its own.
    QAudioFormat meterFormat;
    // Falls back to 48000 Hz when the device names no preferred rate.
    m_meterRate = device.preferredFormat().sampleRate() > 0 ? device.preferredFormat().sampleRate() : 48000;
    meterFormat.setSampleRate(m_meterRate);
    meterFormat.setChannelCount(1);
    meterFormat.setSampleFormat(QAudioFormat::Int16);
    m_meter = std::make_unique<QAudioSource>(device, meterFormat);
    // If start() returns no device, readyRead is never connected. The meter then stays at 0 and
    // m_heard stays empty.
    m_meterInput = m_meter->start();
    if (m_meterInput)
        QObject::connect(m_meterInput, &QIODevice::readyRead, m_meter.get(), [this] { readLevel(); });
    m_patience.start(kStartPatienceMs);
    return true;
}

void QtMicrophone::stop()
{
    if (!m_recording)
        return;
    if (m_meter)
        m_meter->stop();
    m_meterInput = nullptr;
    // There are three cases: the recorder was let go, it never delivered sound, or it has already
    // stopped. In each, waiting for a file is pointless, so the recording finishes at once.
    if (!m_recorder || m_recorder->duration() == 0 || m_recorder->recorderState() == QMediaRecorder::StoppedState) {
        done({}); // the recorder has nothing: the audio source's samples are the word
        return;
    }
    // m_stopping makes the patience timeout and the error handler finish the recording instead of
    // only dropping the recorder.
    m_stopping = true;
    m_patience.start(kStopPatienceMs);
    m_recorder->stop();
}

double QtMicrophone::takePeak()
{
    if (m_meterInput)
        readLevel();
    // Returns the loudest level since the previous call and resets it, so each call reports only
    // its own interval.
    return std::exchange(m_peak, 0.0);
}

void QtMicrophone::readLevel()
{
    const QByteArray pcm = m_meterInput ? m_meterInput->readAll() : QByteArray();
    m_peak = std::max(m_peak, peakLevel(pcm));
    // Samples are kept only up to kMostHeardMs. At 48000 Hz that is 384000 samples; beyond it the
    // peak still updates. Only an even byte count is appended.
    if (m_heard.size() / 2 < qint64(m_meterRate) * kMostHeardMs / 1000)
        m_heard += pcm.left(pcm.size() & ~qsizetype(1));
}

void QtMicrophone::letRecorderGo()
{
    // The recorder is only released later, because this can run inside one of the recorder's own
    // signals.
    if (m_recorder && m_recorder->recorderState() != QMediaRecorder::StoppedState)
        m_recorder->stop();
    if (m_take)
        m_take->deleteLater();
    m_take = nullptr;
    m_recorder = nullptr;
}

void QtMicrophone::done(const QString& problem)
{
    // Cleared first, so every later signal or timeout of this take is ignored and done() runs once
    // per recording.
    m_recording = false;
    m_patience.stop();
    // Drains what the source still holds into m_heard before the source stops.
    if (m_meterInput)
        readLevel();
    if (m_meter)
        m_meter->stop();
    m_meterInput = nullptr;
    QByteArray wav;
    QString why = problem;
    // When the recorder was let go, there is no file and wav stays empty.
    const QString file = m_recorder ? m_recorder->actualLocation().toLocalFile() : QString();
    if (!file.isEmpty()) {
        QFile f(file);
        if (why.isEmpty() && f.open(QIODevice::ReadOnly))
            wav = f.read(64 << 20);
        f.close();
        QFile::remove(file);
    }
    letRecorderGo(); // once its signal has returned
    // A loaded machine makes the recorder skip pieces now and then; the audio
    // source keeps what it heard. The word is the fuller of the two.
    const auto recorded = readWave(wav);
    const double fromRecorder = recorded ? trimVoice(monoSamples(*recorded), recorded->sampleRate).seconds : 0;
    const double fromSource = m_meterRate > 0 ? trimVoice(m_heard, m_meterRate).seconds : 0;
    // The source's samples win when their trimmed voice is longer, for example 1.5 s against the
    // recorder's 1.2 s. They also win when the recorder's file did not parse but the source holds
    // at least a tenth of a second, such as 9600 bytes at 48000 Hz. Any earlier problem is then
    // cleared.
    if (fromSource > fromRecorder || (!recorded && m_heard.size() >= 2 * qint64(m_meterRate) / 10)) {
        wav = monoWave(m_heard, m_meterRate);
        why.clear();
    } else if (wav.isEmpty() && why.isEmpty()) {
        why = QStringLiteral("nothing was recorded");
    }
    m_heard.clear();
    if (finished)
        finished(wav, why);
}

} // namespace quendo
