// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's microphone through Qt Multimedia: a capture session whose
// recorder writes a WAV file to a private temporary folder, and beside it an
// audio source read only for the level meter.

#include "audio/Microphone.h"

#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QTemporaryDir>
#include <memory>

class QAudioSource;
class QIODevice;

namespace quendo {

class QtMicrophone : public Microphone {
public:
    QtMicrophone();
    ~QtMicrophone() override;

    bool available() const override;
    bool start() override;
    void stop() override;
    bool recording() const override { return m_recording; }
    qint64 recordedMs() const override { return m_recorder.duration(); }
    double takePeak() override;

private:
    void readLevel();
    void done(const QString& problem);

    QTemporaryDir m_folder;
    QMediaCaptureSession m_session;
    QAudioInput m_input;
    QMediaRecorder m_recorder;
    std::unique_ptr<QAudioSource> m_meter;
    QIODevice* m_meterInput = nullptr;
    double m_peak = 0;
    bool m_recording = false;
};

} // namespace quendo
