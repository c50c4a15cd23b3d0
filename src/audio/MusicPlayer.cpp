// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/MusicPlayer.h"

#include "app/Settings.h"
#include "audio/Sequencer.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "audio/ModResFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace quendo {

namespace {
const QString Form = QStringLiteral("frmQuendo");

// A step of StartMidi: a failure is skipped without a report.
void quietly(const std::function<void()>& step)
{
    // Only std::exception is swallowed; anything else thrown still leaves the step.
    try {
        step();
    } catch (const std::exception&) {
    }
}
} // namespace

// Timer2 fires every second, but only starts for repeated music; the default pump runs pending Qt
// events once.
MusicPlayer::MusicPlayer(Sequencer* device, QObject* parent)
    : QObject(parent), Timer2(new QTimer(this)), m_device(device),
      m_pump([] { QCoreApplication::processEvents(); })
{
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &MusicPlayer::Timer2_Timer);
}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::setCheckMarkHandler(std::function<void(int, bool)> handler) { m_checkMarks = std::move(handler); }
void MusicPlayer::setEventPump(std::function<void()> pump) { m_pump = std::move(pump); }

// Without a device given at construction, the program's sequencer() is used.
Sequencer& MusicPlayer::device() const { return m_device ? *m_device : sequencer(); }

void MusicPlayer::check(int index, bool checked)
{
    // The menu has three items, so any other index throws before the handler sees it.
    if (index < 0 || index > 2)
        throw QuendoError(ErrSubscript, QStringLiteral("mnuMusic(%1)").arg(index));
    if (m_checkMarks)
        m_checkMarks(index, checked);
}

void MusicPlayer::mnuMusic_Click(int index)
{
    ProgramState& s = program();
    Procedure p{Form, QStringLiteral("mnuMusic_Click")};
    // Index 0 turns music off, 1 plays one piece, 2 repeats; marks are cleared first so only the
    // chosen item ends checked.
    p.steps({
        [&] {
            for (int i = 0; i < 3; ++i)
                check(i, false);
        },
        [&] {
            // Closing happens only when music was on, so turning off twice leaves the device
            // alone.
            if (index == 0 && s.MusicOn) {
                closeMidi();
                Timer2->stop();
            }
        },
        [&] {
            if (index == 0) {
                s.MusicOn = false;
                s.MusicRepeat = false;
            }
        },
        [&] {
            if (index == 1 || index == 2) {
                s.MusicOn = true;
                s.MusicRepeat = (index == 2);
                StartMidi();
            }
        },
        [&] { check(index, true); },
        [&] { writeSetting(keys::PlayMusic, integerText(index)); },
    });
}

void MusicPlayer::StartMidi()
{
    ProgramState& s = program();
    // Redraws until the piece differs from the last one heard.
    std::int16_t id = LastMidiId;
    while (id == LastMidiId)
        id = RandomNumber(101, 103);

    bool fileMade = false;
    // A new file named "~rs" plus hex in the system temporary folder; its name lands in
    // s.MidiTempFile.
    quietly([&] { fileMade = GetTempFile(QString(), QStringLiteral("~rs"), 0, s.MidiTempFile); });
    if (fileMade) {
        quietly([&] { SaveResItemToDisk(id, QStringLiteral("midi"), s.MidiTempFile); });
        bool opened = false;
        quietly([&] { opened = device().open(s.MidiTempFile); });
        // Only a piece that is really heard counts as the last one: a start
        // refused by an open device must not let that piece follow itself.
        if (opened) {
            m_openFile = s.MidiTempFile;
            LastMidiId = id;
        }
        else
            QFile::remove(s.MidiTempFile); // nobody will ever open it: a piece is open already, or it is damaged
    }
    // play runs even when nothing new opened, so a piece already open carries on.
    quietly([&] { device().play(); });
    quietly([&] {
        if (m_pump)
            m_pump();
    });
    // Only repeated music needs Timer2 to notice the end and start the next piece.
    if (s.MusicRepeat)
        Timer2->start();
}

bool MusicPlayer::IsMusicPlaying()
{
    qint64 length = 0, position = 0;
    Procedure p{Form, QStringLiteral("IsMusicPlaying")};
    if (!p.steps({
            [&] { length = device().length().value_or(0); },
            [&] { position = device().position().value_or(0); },
        }))
        return false;
    // A piece plays while its position is behind its length; with no piece both read 0, which
    // counts as not playing.
    return length > position;
}

void MusicPlayer::Timer2_Timer()
{
    Procedure p{Form, QStringLiteral("Timer2_Timer")};
    bool playing = false;
    // A failed check or a piece still playing leaves everything as it is.
    if (!p.run([&] { playing = IsMusicPlaying(); }) || playing)
        return;
    p.steps({
        [&] { closeMidi(); },
        [&] {
            if (program().MusicRepeat)
                StartMidi();
            else
                Timer2->stop();
        },
    });
}

void MusicPlayer::closeMidi()
{
    // Only the file that was really opened is removed here; a refused one was removed in
    // StartMidi.
    device().close();
    if (!m_openFile.isEmpty()) {
        QFile::remove(m_openFile);
        m_openFile.clear();
    }
}

void MusicPlayer::shutdown()
{
    // Nothing may stop the shutdown: every failure here is ignored.
    quietly([&] {
        if (program().MusicOn) {
            closeMidi();
            Timer2->stop();
        }
    });
    // Runs even if closing failed, so the last temporary file is removed in any case.
    if (!program().MidiTempFile.isEmpty())
        QFile::remove(program().MidiTempFile);
}

} // namespace quendo
