// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Speech.h"

namespace quendo {

namespace {
Speaker* installed = nullptr;
} // namespace

// Without an installed speaker every language reports no voice.
bool canSpeak(int langIndex) { return installed && installed->canSpeak(langIndex); }

void prepareWords(const QStringList& words, int langIndex)
{
    if (installed)
        installed->prepare(words, langIndex);
}

void sayWord(const QString& word, int langIndex)
{
    if (installed)
        installed->say(word, langIndex);
}

// Keeps only the raw pointer; after nullptr, prepare and say requests are dropped and canSpeak
// returns false.
void setSpeaker(Speaker* speaker) { installed = speaker; }

} // namespace quendo
