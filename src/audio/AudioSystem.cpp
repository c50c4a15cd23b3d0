// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioSystem.h"

#include "audio/AudioDevices.h"
#include "audio/AudioLog.h"
#include "audio/Microphone.h"
#include "audio/Sequencer.h"
#include "game/Sound.h"
#include "game/Speech.h"

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <dlfcn.h>
#include <future>
#include <mutex>

#ifndef QUENDO_SOUND_MODULE_DIR
#define QUENDO_SOUND_MODULE_DIR "../lib/quendo"
#endif

namespace quendo {

namespace {

// Loads the module name from the first folder that has it; never unloaded,
// since the libraries' threads and globals live until the end.
void* loadModule(const QStringList& dirs, const QString& name, QString& problem)
{
    for (const QString& dir : dirs) {
        const QString path = dir + QLatin1Char('/') + name;
        if (!QFile::exists(path))
            continue;
        if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return module;
        problem = QString::fromLocal8Bit(dlerror());
    }
    if (problem.isEmpty())
        problem = name + QStringLiteral(" is missing");
    return nullptr;
}

template <typename Make> Make entry(void* module, const char* name)
{
    return module ? reinterpret_cast<Make>(dlsym(module, name)) : nullptr;
}

} // namespace

// The music device until the first piece opens: then FluidSynth's module
// loads and every call goes to its device. Before, nothing is open.
class AudioSystem::MusicOnFirstUse : public Sequencer {
public:
    explicit MusicOnFirstUse(QStringList dirs) : m_dirs(std::move(dirs)) {}

    bool open(const QString& path) override { return device() && m_device->open(path); }
    void play() override
    {
        if (m_device)
            m_device->play();
    }
    void close() override
    {
        if (m_device)
            m_device->close();
    }
    std::optional<qint64> length() const override { return m_device ? m_device->length() : std::nullopt; }
    std::optional<qint64> position() const override { return m_device ? m_device->position() : std::nullopt; }
    // Never loads the music for it: without a piece there is nothing to lower.
    void duck(double seconds) override
    {
        if (m_device)
            m_device->duck(seconds);
    }
    bool loaded() const { return m_device != nullptr; }

private:
    Sequencer* device()
    {
        if (!m_tried) {
            m_tried = true;
            QString problem;
            auto make = entry<MakeMusic>(loadModule(m_dirs, QStringLiteral("quendo_music.so"), problem), kMakeMusic);
            if (make)
                m_device.reset(make());
            else
                audioLog(QStringLiteral("no music (%1)").arg(problem));
        }
        return m_device.get();
    }

    QStringList m_dirs;
    bool m_tried = false;
    std::unique_ptr<Sequencer> m_device;
};

// The effects as the game sees them: a spoken word also lowers the music
// for its length (the player itself lives in a module of its own).
class AudioSystem::DuckingVoices : public WavePlayer {
public:
    DuckingVoices(WavePlayer& effects, Sequencer& music) : m_effects(effects), m_music(music) {}

    void PlayWave(int id) override { m_effects.PlayWave(id); }
    void playVoice(const QByteArray& samples, int sampleRate) override
    {
        const qsizetype frames = samples.size() / 2;
        if (frames <= 0 || sampleRate <= 0)
            return;
        m_music.duck(double(frames) / sampleRate);
        m_effects.playVoice(samples, sampleRate);
    }

private:
    WavePlayer& m_effects;
    Sequencer& m_music;
};

// The synthesizer's module loads when spoken words are first asked about (a
// spoken-word deal, the options' pair kinds), or earlier on a thread of its
// own when start() says they will be; a classic game never maps espeak-ng.
// The first question waits only for what is left of the load.
class AudioSystem::SpeakerOnFirstUse : public Speaker {
public:
    explicit SpeakerOnFirstUse(QStringList dirs) : m_dirs(std::move(dirs)) {}
    ~SpeakerOnFirstUse() override
    {
        if (m_starting.valid())
            m_starting.wait();
    }

    bool canSpeak(int langIndex) const override { return speaker() && m_speaker->canSpeak(langIndex); }
    void prepare(const QStringList& words, int langIndex) override
    {
        if (speaker())
            m_speaker->prepare(words, langIndex);
    }
    void say(const QString& word, int langIndex) override
    {
        if (speaker())
            m_speaker->say(word, langIndex);
    }
    void start() const
    {
        std::call_once(m_started, [this] { m_starting = std::async(std::launch::async, [this] { return make(); }); });
    }
    bool loaded() const { return m_loaded.load(); }

private:
    Speaker* speaker() const
    {
        start();
        std::call_once(m_taken, [this] { m_speaker = m_starting.get(); });
        return m_speaker.get();
    }
    std::unique_ptr<Speaker> make() const
    {
        QString problem;
        void* module = loadModule(m_dirs, QStringLiteral("quendo_speech.so"), problem);
        m_loaded = module != nullptr;
        auto makeSpeaker = entry<MakeSpeaker>(module, kMakeSpeaker);
        if (!makeSpeaker) {
            audioLog(QStringLiteral("no spoken words (%1)").arg(module ? QStringLiteral("the module has no entry") : problem));
            return nullptr;
        }
        // The module's own copy of the sound port has no player: its words go through the program's.
        return std::unique_ptr<Speaker>(makeSpeaker(&PlayVoice));
    }

    QStringList m_dirs;
    mutable std::once_flag m_started;
    mutable std::future<std::unique_ptr<Speaker>> m_starting;
    mutable std::once_flag m_taken;
    mutable std::unique_ptr<Speaker> m_speaker;
    mutable std::atomic<bool> m_loaded{false};
};

QStringList AudioSystem::soundModuleDirs()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir, dir + QStringLiteral("/" QUENDO_SOUND_MODULE_DIR)};
}

AudioSystem::AudioSystem(QStringList moduleDirs) : m_dirs(std::move(moduleDirs))
{
    // Loading the libraries behind the effects (their relocations above all)
    // costs more than anything else of the start; the other core does it.
    m_loader = std::thread([this] { m_module = loadModule(m_dirs, QStringLiteral("quendo_sound.so"), m_problem); });
    m_speech = std::make_unique<SpeakerOnFirstUse>(m_dirs);
    setSpeaker(m_speech.get());
}

AudioSystem::~AudioSystem()
{
    setSpeaker(nullptr);
    m_speech.reset();
    if (m_loader.joinable())
        m_loader.join();
    if (m_installed) {
        setMicrophoneMaker({});
        setSequencer(nullptr);
        setWavePlayer(nullptr);
    }
}

bool AudioSystem::musicLoaded() const { return m_music && m_music->loaded(); }

void AudioSystem::startSpeech() { m_speech->start(); }

bool AudioSystem::speechLoaded() const { return m_speech->loaded(); }

void AudioSystem::install()
{
    if (m_installed)
        return;
    m_installed = true;
    if (m_loader.joinable())
        m_loader.join();
    // The devices are Qt objects of this thread: made here, not by the loader.
    if (auto make = entry<MakeEffects>(m_module, kMakeEffects))
        m_effects.reset(make());
    else
        audioLog(QStringLiteral("no sound effects (%1)")
                     .arg(m_module ? QStringLiteral("the module has no entry") : m_problem));
    // A microphone is made when the set editor records, in this thread too.
    if (auto make = entry<MakeMicrophone>(m_module, kMakeMicrophone))
        setMicrophoneMaker(make);
    m_music = std::make_unique<MusicOnFirstUse>(m_dirs);
    if (m_effects)
        m_voices = std::make_unique<DuckingVoices>(*m_effects, *m_music);
    setWavePlayer(m_voices.get());
    setSequencer(m_music.get());
}

} // namespace quendo
