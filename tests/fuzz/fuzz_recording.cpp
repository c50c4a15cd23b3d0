// SPDX-License-Identifier: GPL-3.0-or-later
// A card's recording from any bytes, as the board plays it: WAV read by us,
// Ogg Vorbis or Opus through the Ogg module. It gives nothing, or samples of
// a rate the sound path takes, never longer than the decoder's ceiling for
// Ogg; trimmed as a recorded word, it stays within five seconds.

#include "FuzzSupport.h"
#include "audio/VoiceTrim.h"
#include "cardsets/OggVoice.h"
#include "cardsets/SetPlay.h"

#include <QCoreApplication>

using namespace quendo;
using fuzz::failed;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzz::quietQt();
    sets::setOggModuleDirs({QStringLiteral(QUENDO_TEST_OGG_DIR)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QByteArray samples;
    int rate = 0;
    if (!sets::recordingSamples(bytes, samples, rate))
        return 0;
    if (samples.isEmpty() || samples.size() % 2 != 0)
        failed("a recording decoded to an odd or empty sample buffer", QString::number(samples.size()));
    if (rate < 4000 || rate > 192000)
        failed("a recording decoded at a rate the sound path cannot play", QString::number(rate));
    if (bytes.startsWith("OggS") && samples.size() / 2 > qsizetype(rate) * sets::kMaxDecodedSeconds)
        failed("an Ogg recording decoded beyond the ceiling", QString::number(samples.size()));
    const TrimmedVoice voice = trimVoice(samples, rate);
    if (voice.seconds > kMaxVoiceMs / 1000.0 + 1e-9 || voice.samples.size() > samples.size())
        failed("a trimmed word longer than allowed", QString::number(voice.seconds));
    return 0;
}
