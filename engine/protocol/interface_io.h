#pragma once
// The search's view of the chess interface while the command loop runs: a
// peek for a waiting command and the "info" lines. Without a running loop
// (tests, benchmarks) nothing waits and lines go nowhere.

#include <string_view>

#include "engine.h"

namespace tarnwick {

// True when a whole command is buffered or more input can be read; never waits.
bool interfaceInputPending(Engine& engine);

void writeInterfaceLine(Engine& engine, std::string_view text);

}  // namespace tarnwick
