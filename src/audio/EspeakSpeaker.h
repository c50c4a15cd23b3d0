// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spoken words through espeak-ng: one thread of its own synthesises (the
// library keeps global state), a cache per language and word keeps every
// word of the board ready, and a word is played through the program's sound
// path (PlayVoice, or the output it is given), so it sounds even with the
// effects off. Built without the library, no language has a voice. The
// library keeps one state for the process: while one speaker lives, another
// has no voice. The program loads it as the module quendo_speech.so
// (SpeechModule.cpp), so that a game without spoken words never maps espeak-ng.

#include "game/Speech.h"

#include <QByteArray>
#include <QHash>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace quendo {

// The voice's name for a language index (de, en, it, es, fr); empty where there is none.
QString voiceOfLanguage(int langIndex);

// Where a synthesised word goes to be heard: the program's PlayVoice (the
// module is handed the program's own, its copy has no player installed).
using VoiceOutput = void (*)(const QByteArray& samples, int sampleRate);

class EspeakSpeaker final : public Speaker {
public:
    explicit EspeakSpeaker(VoiceOutput output = nullptr);
    ~EspeakSpeaker() override;
    EspeakSpeaker(const EspeakSpeaker&) = delete;
    EspeakSpeaker& operator=(const EspeakSpeaker&) = delete;

    bool canSpeak(int langIndex) const override;
    void prepare(const QStringList& words, int langIndex) override;
    void say(const QString& word, int langIndex) override;

    // The word's samples (mono, signed 16 bit, sampleRate()), synthesised now
    // on the calling thread's behalf when not cached yet (tests, benchmarks).
    QByteArray samples(const QString& word, int langIndex);
    int sampleRate() const { return m_rate; }
    // Whether a word is synthesised and waiting in the cache.
    bool cached(const QString& word, int langIndex) const;

private:
    struct Job {
        QString word;
        int langIndex = 0;
        bool play = false;
    };
    void run();
    static QString keyOf(const QString& word, int langIndex);

    VoiceOutput m_output;
    int m_rate = 0; // 0: no library or no data
    bool m_voices[11] = {};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Job> m_jobs;
    QHash<QString, QByteArray> m_cache;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace quendo
