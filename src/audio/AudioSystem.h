// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound for the length of a run, from three modules loaded at
// run time: the effects (Qt Multimedia) on a thread of their own while the
// start-up goes on, the music (FluidSynth) when its first piece opens, so
// that a run with the music off never loads it, and the speech (espeak-ng)
// when spoken words are first asked about, so that a classic game never
// loads it. All are installed where the game looks for them.

#include "audio/Sequencer.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <thread>

namespace quendo {

class WavePlayer;

class AudioSystem {
public:
    // Starts loading the effects' module from the first folder that has one.
    explicit AudioSystem(QStringList moduleDirs = soundModuleDirs());
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Waits for the load, makes the effects player and installs it and the
    // music device; nothing plays before. A missing module leaves its part
    // silent. Later calls do nothing.
    void install();
    // The effects player in use, or nullptr (before install(), without a module).
    WavePlayer* effects() const { return m_effects.get(); }
    // Whether the music's module has been loaded (its first piece opened).
    bool musicLoaded() const;
    // Starts loading the speech's module on a thread of its own, for a run
    // that will ask for spoken words soon; without it the first question loads it.
    void startSpeech();
    // Whether the speech's module has been loaded.
    bool speechLoaded() const;

    // Beside the executable (the build), then the installed modules' folder.
    static QStringList soundModuleDirs();

private:
    class MusicOnFirstUse;

    QStringList m_dirs;
    std::thread m_loader;
    void* m_module = nullptr;
    QString m_problem;
    bool m_installed = false;
    std::unique_ptr<WavePlayer> m_effects;
    std::unique_ptr<MusicOnFirstUse> m_music;
    class DuckingVoices;
    std::unique_ptr<DuckingVoices> m_voices;
    class SpeakerOnFirstUse;
    std::unique_ptr<SpeakerOnFirstUse> m_speech; // ended first: it plays through the effects
};

} // namespace quendo
