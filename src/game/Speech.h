// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of speech: whether a language has a voice, words to
// have ready before their cards turn, and a word to say now. The audio
// folder installs the synthesizer; without one nothing is spoken and no
// language has a voice.

#include <QString>
#include <QStringList>

namespace quendo {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual bool canSpeak(int langIndex) const = 0;
    // Synthesises the words in the background, so that saying one later starts at once.
    virtual void prepare(const QStringList& words, int langIndex) = 0;
    // Says the word through the program's sound, whatever the effects' switch.
    virtual void say(const QString& word, int langIndex) = 0;
};

bool canSpeak(int langIndex);
void prepareWords(const QStringList& words, int langIndex);
void sayWord(const QString& word, int langIndex);
void setSpeaker(Speaker* speaker);

} // namespace quendo
