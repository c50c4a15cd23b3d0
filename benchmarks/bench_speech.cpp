// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a sound card speaks: the synthesizer's start, the synthesis of
// every motif name of theme 1 in each language (cold, one word at a time),
// a whole board prepared ahead, the word's own leading silence, and a cached
// word from say() until it reaches the sound path, beside PlayWave reaching
// the same path in the same run. A plain tool that prints medians.
//
//   bench_speech

#include "audio/EspeakSpeaker.h"
#include "audio/WaveFile.h"
#include "game/Sound.h"
#include "pictures/MotifNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace quendo;

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Notes when a sound reached the path.
class Stopwatch : public WavePlayer {
public:
    void PlayWave(int) override { reached.store(timer.nsecsElapsed()); }
    void playVoice(const QByteArray&, int) override { reached.store(timer.nsecsElapsed()); }
    QElapsedTimer timer;
    std::atomic<qint64> reached{-1};
};

double leadingSilenceMs(const QByteArray& pcm, int rate)
{
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(int(s[i])) > 328)
            return 1000.0 * double(i) / rate;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Stopwatch path;
    path.timer.start();
    setWavePlayer(&path);

    QElapsedTimer t;
    t.start();
    auto speaker = std::make_unique<EspeakSpeaker>();
    const double startMs = t.nsecsElapsed() / 1e6;
    if (!speaker->canSpeak(1)) {
        std::printf("no speech synthesizer with an English voice: nothing to measure\n");
        return 0;
    }
    std::printf("synthesizer started in %.1f ms\n\n", startMs);
    std::fflush(stdout);

    std::printf("| language | words | synthesis median | synthesis max | leading silence median | word length median |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int lang : kMotifNameLanguages) {
        if (!speaker->canSpeak(lang))
            continue;
        std::vector<double> synth, silence, length;
        for (int m = 1; m <= 38; ++m) {
            const QString word = builtInMotifName(1, m, lang);
            QElapsedTimer w;
            w.start();
            const QByteArray pcm = speaker->samples(word, lang);
            synth.push_back(w.nsecsElapsed() / 1e6);
            silence.push_back(leadingSilenceMs(pcm, speaker->sampleRate()));
            length.push_back(1000.0 * double(pcm.size() / 2) / speaker->sampleRate());
        }
        std::printf("| %s | %zu | %.1f ms | %.1f ms | %.1f ms | %.0f ms |\n", qPrintable(voiceOfLanguage(lang)),
                    synth.size(), median(synth), *std::max_element(synth.begin(), synth.end()), median(silence),
                    median(length));
    }

    // A board of 36 pairs prepared at the deal, on a fresh synthesizer (one at a time).
    speaker.reset();
    speaker = std::make_unique<EspeakSpeaker>();
    QStringList board;
    for (int m = 1; m <= 36; ++m)
        board << builtInMotifName(17, m, 1);
    t.restart();
    speaker->prepare(board, 1);
    while (!speaker->cached(board.last(), 1))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("\n36 words of theme 17 prepared in the background: %.0f ms\n", t.nsecsElapsed() / 1e6);

    // A cached word from say() to the sound path, beside an effect's PlayWave.
    std::vector<double> said, played;
    for (int round = 0; round < 3; ++round)
        for (const QString& word : board) {
            path.reached.store(-1);
            const qint64 at = path.timer.nsecsElapsed();
            speaker->say(word, 1);
            while (path.reached.load() < 0)
                std::this_thread::yield();
            said.push_back((path.reached.load() - at) / 1e3);
            path.reached.store(-1);
            const qint64 at2 = path.timer.nsecsElapsed();
            PlayWave(101);
            played.push_back((path.reached.load() - at2) / 1e3);
        }
    const double s = median(said), p = median(played);
    std::printf("say() of a cached word until the sound path has it: median %.1f us (%zu calls)\n", s, said.size());
    std::printf("PlayWave(101) until the sound path has it, same run: median %.2f us; ratio %.1f\n", p, p > 0 ? s / p : 0);
    // What the effects' player adds before the word is queued: the word in its output format.
    std::vector<double> converted;
    for (const QString& word : board) {
        WaveFile w;
        w.channels = 1;
        w.sampleRate = speaker->sampleRate();
        w.bitsPerSample = 16;
        w.samples = speaker->samples(word, 1);
        QElapsedTimer c;
        c.start();
        const QByteArray out = toStereo16(w, 44100);
        converted.push_back(c.nsecsElapsed() / 1e6);
    }
    std::printf("a word converted to 44.1 kHz stereo (AudioWavePlayer::playVoice): median %.2f ms\n", median(converted));
    setWavePlayer(nullptr);
    speaker.reset();
    return 0;
}
