// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Sequencer.h"

namespace quendo {

namespace {
// Used while no device is installed. open always fails, so play and close have nothing to act on,
// and length and position stay empty.
class NoSequencer : public Sequencer {
public:
    bool open(const QString&) override { return false; }
    void play() override {}
    void close() override {}
    std::optional<qint64> length() const override { return std::nullopt; }
    std::optional<qint64> position() const override { return std::nullopt; }
};

NoSequencer g_none;
Sequencer* g_device = nullptr;
} // namespace

// Looked up anew at each call, so a device installed later takes effect at once. The pointer is
// only stored, never deleted here.
Sequencer& sequencer() { return g_device ? *g_device : g_none; }
void setSequencer(Sequencer* device) { g_device = device; }

} // namespace quendo
