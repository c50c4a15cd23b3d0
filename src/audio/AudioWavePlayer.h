// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound effects through the sound card: the 22 built-in waves, read once
// and kept as they are stored (8-bit mono mostly, a tenth of the output
// format's bytes), converted by the worker thread as each plays, through one
// push-mode sink. A new sound cuts off the one playing and starts within the sink's
// short buffer, then plays in full. Without a sound device every call is silent.

#include "audio/WaveFile.h"
#include "game/Sound.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QThread>
#include <functional>

namespace quendo {

class WaveOutput;

class AudioWavePlayer : public WavePlayer {
public:
    AudioWavePlayer();
    ~AudioWavePlayer() override;

    // Returns at once; the worker thread does the rest.
    void PlayWave(int id) override;
    // A spoken word, converted to the output format, the same way as an
    // effect; may be called from any thread. Tells onVoice how long it lasts.
    void playVoice(const QByteArray& samples, int sampleRate) override;
    std::function<void(double seconds)> onVoice;

    // Whether a sound device was found at start.
    bool hasDevice() const { return m_output != nullptr; }
    // The sound in the output format (for tests and tools).
    QByteArray pcm(int id) const;
    const QAudioFormat& format() const { return m_format; }

private:
    QAudioFormat m_format;
    QHash<int, WaveFile> m_sounds;
    QThread m_thread;
    WaveOutput* m_output = nullptr; // lives in m_thread
};

} // namespace quendo
