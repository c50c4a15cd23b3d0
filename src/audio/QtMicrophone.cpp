// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/QtMicrophone.h"

#include "audio/AudioLog.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace quendo {

QtMicrophone::QtMicrophone()
{
    m_session.setAudioInput(&m_input);
    m_session.setRecorder(&m_recorder);
    QMediaFormat format(QMediaFormat::Wave);
    format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
    m_recorder.setMediaFormat(format);
    m_recorder.setQuality(QMediaRecorder::HighQuality);
    QObject::connect(&m_recorder, &QMediaRecorder::recorderStateChanged, &m_recorder,
                     [this](QMediaRecorder::RecorderState state) {
                         if (state == QMediaRecorder::StoppedState && m_recording)
                             done({});
                     });
    QObject::connect(&m_recorder, &QMediaRecorder::errorOccurred, &m_recorder,
                     [this](QMediaRecorder::Error, const QString& why) {
                         audioLog(QStringLiteral("microphone: %1").arg(why));
                         if (m_recording)
                             done(why.isEmpty() ? QStringLiteral("the recorder failed") : why);
                     });
}

QtMicrophone::~QtMicrophone()
{
    m_recording = false;
    m_recorder.stop();
}

bool QtMicrophone::available() const { return !QMediaDevices::audioInputs().isEmpty(); }

bool QtMicrophone::start()
{
    if (m_recording || !m_folder.isValid() || !available())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    m_input.setDevice(device);
    const QString file = m_folder.filePath(QStringLiteral("word.wav"));
    QFile::remove(file);
    m_recorder.setOutputLocation(QUrl::fromLocalFile(file));
    m_peak = 0;
    m_recording = true;
    m_recorder.record();

    // The meter reads the same microphone as 16-bit mono of its own.
    QAudioFormat format;
    format.setSampleRate(device.preferredFormat().sampleRate() > 0 ? device.preferredFormat().sampleRate() : 48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_meter = std::make_unique<QAudioSource>(device, format);
    m_meterInput = m_meter->start();
    if (m_meterInput)
        QObject::connect(m_meterInput, &QIODevice::readyRead, m_meter.get(), [this] { readLevel(); });
    return true;
}

void QtMicrophone::stop()
{
    if (m_meter)
        m_meter->stop();
    m_meterInput = nullptr;
    if (m_recorder.recorderState() == QMediaRecorder::StoppedState) {
        if (m_recording)
            done({}); // never started: nothing comes from the recorder
        return;
    }
    m_recorder.stop();
}

double QtMicrophone::takePeak()
{
    if (m_meterInput)
        readLevel();
    return std::exchange(m_peak, 0.0);
}

void QtMicrophone::readLevel()
{
    const QByteArray pcm = m_meterInput ? m_meterInput->readAll() : QByteArray();
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    int peak = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    m_peak = std::max(m_peak, peak / 32767.0);
}

void QtMicrophone::done(const QString& problem)
{
    m_recording = false;
    if (m_meter)
        m_meter->stop();
    m_meterInput = nullptr;
    QByteArray wav;
    QString why = problem;
    if (why.isEmpty()) {
        QFile f(m_recorder.actualLocation().toLocalFile());
        if (f.open(QIODevice::ReadOnly))
            wav = f.readAll();
        else
            why = QStringLiteral("the recording was not written");
        f.remove();
    }
    if (finished)
        finished(wav, why);
}

} // namespace quendo
