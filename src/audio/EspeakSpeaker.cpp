// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/EspeakSpeaker.h"

#include "audio/AudioLog.h"
#include "game/Sound.h"

#include <atomic>

#ifdef QUENDO_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace quendo {

namespace {

#ifdef QUENDO_HAVE_ESPEAK
// A word longer than this is not a motif's name; it is cut before synthesis.
constexpr int kLongestWord = 120;

// The synthesis callback appends to the buffer of the word in progress.
int collect(short* wav, int samples, espeak_EVENT* events)
{
    if (wav && samples > 0 && events && events->user_data)
        static_cast<QByteArray*>(events->user_data)
            ->append(reinterpret_cast<const char*>(wav), static_cast<qsizetype>(samples) * 2);
    return 0;
}
#endif

} // namespace

QString voiceOfLanguage(int langIndex)
{
    switch (langIndex) {
    case 0: return QStringLiteral("de");
    case 1: return QStringLiteral("en");
    case 3: return QStringLiteral("it");
    case 5: return QStringLiteral("es");
    case 6: return QStringLiteral("fr");
    default: return {};
    }
}

namespace {
// The library's state is the process's: one speaker at a time uses it.
std::atomic<bool> engineTaken{false};
} // namespace

EspeakSpeaker::EspeakSpeaker(VoiceOutput output) : m_output(output ? output : &PlayVoice)
{
#ifdef QUENDO_HAVE_ESPEAK
    if (engineTaken.exchange(true)) {
        audioLog(QStringLiteral("a second speaker has no voice: espeak-ng serves one at a time"));
        return;
    }
    // The library is set up and asked for its voices on the worker, which
    // alone calls it from then on; the constructor waits for the answer.
    std::unique_lock lock(m_mutex);
    m_thread = std::thread([this] { run(); });
    m_done.wait(lock, [this] { return m_rate != 0 || m_stop; });
#endif
}

EspeakSpeaker::~EspeakSpeaker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
        engineTaken.store(false);
    }
}

QString EspeakSpeaker::keyOf(const QString& word, int langIndex) { return QString::number(langIndex) + QLatin1Char('|') + word; }

bool EspeakSpeaker::canSpeak(int langIndex) const
{
    std::lock_guard lock(m_mutex);
    return m_rate > 0 && langIndex >= 0 && langIndex < 11 && m_voices[langIndex];
}

bool EspeakSpeaker::cached(const QString& word, int langIndex) const
{
    std::lock_guard lock(m_mutex);
    return m_cache.contains(keyOf(word, langIndex));
}

void EspeakSpeaker::prepare(const QStringList& words, int langIndex)
{
    if (!canSpeak(langIndex))
        return;
    {
        std::lock_guard lock(m_mutex);
        for (const QString& w : words)
            if (!w.isEmpty() && !m_cache.contains(keyOf(w, langIndex)))
                m_jobs.push_back({w, langIndex, false});
    }
    m_wake.notify_all();
}

void EspeakSpeaker::say(const QString& word, int langIndex)
{
    if (word.isEmpty() || !canSpeak(langIndex))
        return;
    QByteArray ready;
    {
        std::lock_guard lock(m_mutex);
        ready = m_cache.value(keyOf(word, langIndex));
        // Not ready yet: ahead of every word that is only being prepared.
        if (ready.isEmpty())
            m_jobs.push_front({word, langIndex, true});
    }
    if (!ready.isEmpty())
        m_output(ready, m_rate);
    else
        m_wake.notify_all();
}

QByteArray EspeakSpeaker::samples(const QString& word, int langIndex)
{
    if (!canSpeak(langIndex))
        return {};
    std::unique_lock lock(m_mutex);
    const QString key = keyOf(word, langIndex);
    if (!m_cache.contains(key)) {
        m_jobs.push_front({word, langIndex, false});
        m_wake.notify_all();
        m_done.wait(lock, [&] { return m_cache.contains(key) || m_stop; });
    }
    return m_cache.value(key);
}

void EspeakSpeaker::run()
{
#ifdef QUENDO_HAVE_ESPEAK
    // Set up once for the process and never ended: espeak_Terminate of
    // espeak-ng 1.51 may wait for ever on its own event thread (seen when a
    // speaker was destroyed after a few hundred words), and the program's end
    // frees what the library holds.
    static const int engineRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    const int rate = engineRate;
    {
        std::lock_guard lock(m_mutex);
        if (rate <= 0) {
            audioLog(QStringLiteral("espeak-ng could not start: no spoken words"));
            m_stop = true;
        } else {
            espeak_SetSynthCallback(collect);
            for (int lang = 0; lang < 11; ++lang) {
                const QByteArray voice = voiceOfLanguage(lang).toLatin1();
                m_voices[lang] = !voice.isEmpty() && espeak_SetVoiceByName(voice.constData()) == EE_OK;
            }
            m_rate = rate;
        }
    }
    m_done.notify_all();
    if (rate <= 0)
        return;
    int voiceSet = -1;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                break;
            job = m_jobs.front();
            m_jobs.pop_front();
            const QByteArray ready = m_cache.value(keyOf(job.word, job.langIndex));
            if (!ready.isEmpty()) {
                lock.unlock();
                if (job.play)
                    m_output(ready, m_rate);
                continue;
            }
        }
        if (voiceSet != job.langIndex) {
            espeak_SetVoiceByName(voiceOfLanguage(job.langIndex).toLatin1().constData());
            voiceSet = job.langIndex;
        }
        QByteArray pcm;
        const QByteArray text = job.word.left(kLongestWord).toUtf8();
        espeak_Synth(text.constData(), static_cast<size_t>(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                     nullptr, &pcm);
        {
            std::lock_guard lock(m_mutex);
            // A word the voice makes nothing of keeps a moment of silence, so it is not asked again.
            if (pcm.isEmpty())
                pcm = QByteArray(2, '\0');
            m_cache.insert(keyOf(job.word, job.langIndex), pcm);
        }
        m_done.notify_all();
        if (job.play)
            m_output(pcm, m_rate);
    }
#endif
}

} // namespace quendo
