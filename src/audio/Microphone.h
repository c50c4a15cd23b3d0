// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A microphone as the set editor uses it: one word recorded at a time, the
// level for a meter while it records, the recording whole once it stopped.
// The real one (Qt Multimedia) comes from the sound module; tests make their own.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace quendo {

class Microphone {
public:
    virtual ~Microphone() = default;
    // Whether the system offers a microphone at all.
    virtual bool available() const = 0;
    // Starts recording the system's microphone; false where it cannot.
    virtual bool start() = 0;
    // Ends the recording; `finished` follows once its file is complete.
    virtual void stop() = 0;
    virtual bool recording() const = 0;
    // How much has been recorded: 0 until the microphone delivers.
    virtual qint64 recordedMs() const = 0;
    // The loudest sample heard since the last call, 0..1 of full scale.
    virtual double takePeak() = 0;

    // The recording as a WAV file, or nothing and why.
    std::function<void(const QByteArray& wav, const QString& problem)> finished;
};

using MakeMicrophone = Microphone* (*)();
inline constexpr char kMakeMicrophone[] = "quendo_make_microphone";

// A microphone through the installed maker; nullptr without one (no sound module).
std::unique_ptr<Microphone> makeMicrophone();
void setMicrophoneMaker(std::function<Microphone*()> make);

} // namespace quendo
