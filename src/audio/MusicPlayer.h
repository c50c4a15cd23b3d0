// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background music of the main window: the three modes of the music menu
// (off, once, endless), the start of a random piece, and Timer2, which starts
// the next piece in endless mode. Errors are reported under the main window's
// name, as its own procedures.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QTimer;

namespace quendo {

class Sequencer;

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    // device: the sequencer to drive; nullptr uses the installed one at each call.
    explicit MusicPlayer(Sequencer* device = nullptr, QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Sets or clears the check mark of music menu entry 0..2.
    void setCheckMarkHandler(std::function<void(int index, bool checked)> handler);
    // Lets the user-interface thread handle the events waiting now, once
    // (StartMidi's last step); tests replace it.
    void setEventPump(std::function<void()> pump);

    void mnuMusic_Click(int index);
    void StartMidi();
    bool IsMusicPlaying();
    void Timer2_Timer();

    // "close midi": the device closes and the file of its piece is deleted.
    void closeMidi();
    // The shutdown step: music closed, Timer2 stopped, the newest piece's file deleted.
    void shutdown();

    QTimer* Timer2;            // interval 1000 ms, running only in endless mode
    std::int16_t LastMidiId = 0; // the piece opened last; 0 before the first

private:
    Sequencer& device() const;
    void check(int index, bool checked);

    Sequencer* m_device;
    std::function<void(int, bool)> m_checkMarks;
    std::function<void()> m_pump;
    QString m_openFile; // the file of the piece the device holds
};

} // namespace quendo
