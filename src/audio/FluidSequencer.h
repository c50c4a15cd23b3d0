// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music device over FluidSynth: its MIDI player drives its synthesizer,
// which we render ourselves into the sound card (a pull-mode sink on a worker
// thread) or, without a sound device, into nothing at the pace of a clock, so
// that a piece still takes its time. FluidSynth's own audio drivers are not used.

#include "audio/Sequencer.h"
#include "audio/SmfReader.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <atomic>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace quendo {

class MusicOutput;

class FluidSequencer : public Sequencer {
public:
    enum class Output {
        Automatic, // the sound card when there is one, else the paced silent output
        Silent,    // the paced silent output, whatever devices exist
        Offline,   // nothing renders by itself; the owner calls render()
    };

    // soundFont: an empty text means the default one; a missing file leaves the
    // music silent. The synthesizer and the soundfont load when the first piece opens.
    explicit FluidSequencer(Output output = Output::Automatic, const QString& soundFont = defaultSoundFont(),
                            int sampleRate = 44100);
    ~FluidSequencer() override;

    bool open(const QString& path) override;
    void play() override;
    void close() override;
    std::optional<qint64> length() const override;
    std::optional<qint64> position() const override;

    // Renders the next frames as interleaved 16-bit stereo (what the outputs do).
    QByteArray render(int frames);
    void renderInto(char* data, qint64 frames);

    // The music plays lower for so many seconds from now (a word is spoken over it).
    void duck(double seconds) override;

    // Whether the soundfont loaded (it loads now if no piece has opened yet).
    bool hasSoundFont() const;
    int sampleRate() const { return m_sampleRate; }
    // True when the piece has ended and the last notes have died away.
    bool finishedAndQuiet() const;

    // The program's own soundfont (only the presets its pieces play) beside
    // the executable or installed; else Debian's small General MIDI font.
    static QString defaultSoundFont();
    // Debian's whole General MIDI set, found by its own file name.
    static QString wholeSoundFont();

private:
    void noteEnd();     // caller holds m_mutex
    void ensureSynth(); // caller holds m_mutex

    mutable QMutex m_mutex;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    int m_fontId = -1;
    QString m_soundFont;
    bool m_synthTried = false;
    int m_sampleRate;
    SmfInfo m_info;
    bool m_started = false;
    mutable bool m_ended = false;

    std::atomic<qint64> m_duckedUntil{0}; // steady milliseconds
    QThread m_thread;
    MusicOutput* m_output = nullptr; // lives in m_thread
};

} // namespace quendo
