#pragma once
// The state dump: one JSON object with what a test or a person looking at the
// game wants to know: the frame, the play screen's step, the open pop-ups, the
// table's piles with each card's interface position, the player's settings and
// currencies, the hand's time and points, and the timer. Enumerations are
// written by name.

#include <string>

#include "engine/Engine.h"

namespace app {

std::string DumpState(engine::Engine& engine);
// Writes the dump to a file; false (logged) when it cannot be written.
bool WriteStateDump(engine::Engine& engine, const std::string& path);

}  // namespace app
