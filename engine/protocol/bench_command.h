#pragma once
// The bench positions set up and searched one by one, as "bench" runs them.

#include <string_view>

#include "engine.h"
#include "search/bench.h"

namespace tarnwick {

// Resets the search to its start-up state, sets up the position of a
// "position" command and searches it to `depth`.
BenchResult benchOne(Engine& engine, std::string_view positionCommand, int depth);

}  // namespace tarnwick
