// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's microphone through Qt Multimedia: for each recording a capture
// session whose recorder writes a WAV file to a private temporary folder, and
// beside it an audio source of the same microphone for the level meter. A
// recorder that does not start or finish in time is let go; what the audio
// source heard is then the recording.

#include "audio/Microphone.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

class QAudioSource;
class QIODevice;
class QMediaRecorder;

namespace quendo {

class QtMicrophone : public Microphone {
public:
    QtMicrophone();
    ~QtMicrophone() override;

    bool available() const override;
    bool start() override;
    void stop() override;
    bool recording() const override { return m_recording; }
    qint64 recordedMs() const override;
    double takePeak() override;

private:
    void readLevel();
    void letRecorderGo();
    void done(const QString& problem);

    QTemporaryDir m_folder;
    // The session, input and recorder of the recording under way: made anew
    // each time, since a recorder used once may not start again.
    QPointer<QObject> m_take;
    QPointer<QMediaRecorder> m_recorder;
    std::unique_ptr<QAudioSource> m_meter;
    QIODevice* m_meterInput = nullptr;
    int m_meterRate = 0;
    QByteArray m_heard; // the audio source's samples of this recording, mono 16-bit
    QTimer m_patience;
    double m_peak = 0;
    bool m_recording = false;
    bool m_stopping = false;
    int m_takes = 0;
};

} // namespace quendo
