// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameState.h"

namespace quendo {

namespace {
ProgramState g_state;
}

ProgramState& program() { return g_state; }

// Assigns a default-constructed ProgramState, so every field returns to its initializer.
void resetProgramState() { g_state = ProgramState{}; }

} // namespace quendo
