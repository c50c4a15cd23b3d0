// SPDX-License-Identifier: GPL-3.0-or-later
// The wave reader over any bytes, and the conversion of what it accepts to the
// output format at the two usual device rates.

#include "FuzzSupport.h"
#include "audio/WaveFile.h"

#include <cmath>

using namespace quendo;
using fuzz::failed;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const auto wave = readWave(fuzz::bytesOf(data, size), &error);
    if (!wave) {
        if (error.isEmpty())
            failed("a refused file without a reason");
        return 0;
    }
    if (wave->channels < 1 || wave->channels > 2 || (wave->bitsPerSample != 8 && wave->bitsPerSample != 16))
        failed("an accepted file of an unplayable format");
    if (wave->samples.size() % (wave->channels * wave->bitsPerSample / 8) != 0)
        failed("a partial frame was kept");
    for (int rate : {44100, 48000}) {
        const QByteArray out = toStereo16(*wave, rate);
        const double expected = std::floor(wave->frames() * static_cast<double>(rate) / wave->sampleRate);
        if (out.size() % 4 != 0 || std::abs(out.size() / 4 - expected) > 1)
            failed("the converted sound has the wrong length", QString::number(out.size()));
    }
    return 0;
}
