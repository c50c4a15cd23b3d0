// SPDX-License-Identifier: GPL-3.0-or-later
// The Standard MIDI File reader over any bytes: it accepts or refuses with a
// reason, and what it accepts has a sound tempo map and length.

#include "FuzzSupport.h"
#include "audio/SmfReader.h"

using namespace quendo;
using fuzz::failed;

// Only silences Qt's messages; no error reporter is installed here, so readSmf's own refusals and
// the checks below are what the fuzzer sees.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const auto info = readSmf(fuzz::bytesOf(data, size), &error);
    if (!info) {
        if (error.isEmpty())
            failed("a refused file without a reason");
        return 0;
    }
    // An accepted file must leave the reason empty: the reason belongs to refusals only.
    if (!error.isEmpty())
        failed("an accepted file with a reason", error);
    // Only formats 0 and 1 are accepted, with at least one track and a positive division.
    if (info->tracks.isEmpty() || info->division <= 0 || info->format < 0 || info->format > 1)
        failed("an accepted file with an impossible header");
    qint64 longest = 0;
    for (const SmfTrack& t : info->tracks) {
        longest = std::max(longest, t.endTick);
        for (int ch : t.channels)
            if (ch < 0 || ch > 15)
                failed("a channel out of range", QString::number(ch));
        for (int p : t.programs)
            if (p < 0 || p > 127)
                failed("a program out of range", QString::number(p));
    }
    // The length in ticks must equal the latest track end, and the length in ms must not be
    // negative.
    if (longest != info->lengthTicks || info->lengthMs < 0)
        failed("the length is not the longest track");
    for (qsizetype i = 1; i < info->tempos.size(); ++i)
        if (info->tempos[i].first < info->tempos[i - 1].first)
            failed("the tempo map is out of order");
    // Time never runs backwards.
    qint64 last = 0;
    // Four ticks in rising order: for a length of 300 they are 0, 100, 150 and 300, and their
    // times in ms must not fall.
    for (qint64 tick : {qint64(0), info->lengthTicks / 3, info->lengthTicks / 2, info->lengthTicks}) {
        const qint64 ms = ticksToMs(*info, tick);
        if (ms < last)
            failed("a later tick comes earlier", QString::number(tick));
        last = ms;
    }
    return 0;
}
