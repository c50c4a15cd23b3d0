// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles for the program's small platform interfaces: a reporter that
// answers from a script, dialogs that answer from a script and record what
// they were asked, and a wave player that records the sounds in order.

#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/Sound.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace quendo::test {

struct Report {
    QString module;
    QString procedure;
    int number;
};

// Answers OnError with the scripted choices in turn, then with `fallback`.
class ScriptedReporter : public ErrorReporter {
public:
    explicit ScriptedReporter(std::deque<int> choices = {}, int fallback = Ignore)
        : choices(std::move(choices)), fallback(fallback)
    {
        setErrorReporter(this);
    }
    ~ScriptedReporter() override { setErrorReporter(nullptr); }

    int OnError(const QString& module, const QString& procedure, const QuendoError& e) override
    {
        reports.append({module, procedure, e.number()});
        if (choices.empty())
            return fallback;
        const int c = choices.front();
        choices.pop_front();
        return c;
    }

    std::deque<int> choices;
    int fallback;
    QList<Report> reports;
};

struct Shown {
    QString title;
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    MsgResult message(QWidget*, const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) override
    {
        if (whenShown)
            whenShown();
        messages.append({title, text, buttons, icon});
        if (buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        if (answers.empty())
            return MsgResult::No;
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    QString input(QWidget*, const QString& title, const QString& prompt) override
    {
        inputs.append({title, prompt, MsgButtons::Ok, MsgIcon::None});
        if (inputAnswers.empty())
            return {};
        const QString r = inputAnswers.front();
        inputAnswers.pop_front();
        return r;
    }
    bool setClipboardText(const QString& text) override
    {
        clipboard = text;
        return true;
    }
    bool openUrl(const QString& address) override
    {
        opened << address;
        return true;
    }
    void beep() override { ++beeps; }

    std::function<void()> whenShown;   // runs as each message box opens
    std::deque<MsgResult> answers;     // for Yes/No boxes, in turn; No when empty
    std::deque<QString> inputAnswers;  // for input boxes; empty text (cancel) when empty
    QList<Shown> messages;
    QList<Shown> inputs;
    QString clipboard;
    QStringList opened;
    int beeps = 0;
};

class RecordingWavePlayer : public WavePlayer {
public:
    RecordingWavePlayer() { setWavePlayer(this); }
    ~RecordingWavePlayer() override { setWavePlayer(nullptr); }
    void PlayWave(int id) override { played.append(id); }
    void playVoice(const QByteArray&, int sampleRate) override { voices.append(sampleRate); }
    QList<int> played;
    QList<int> voices; // the rate of each spoken word played
};

// Makes choice 3 testable: instead of ending the process it throws this.
struct ProgramEnded {};
inline void throwProgramEnded() { throw ProgramEnded{}; }

} // namespace quendo::test
