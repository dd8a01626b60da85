#pragma once
// Thinking on the opponent's time: after "bestmove", the opponent's root is
// searched like the engine's own, without output and without a time limit,
// until input waits, a mate is found or the last iteration is done. From the
// fourth iteration on, root moves that score too far below the best are
// left out, with a margin that shrinks every iteration.

#include <cstdint>

#include "engine.h"
#include "search/root_iteration.h"

namespace tarnwick {

struct PonderSummary {
    int iterationsCompleted = 0;
    // The smallest last index of the searched root moves over all iterations:
    // below lastRootIndex when the list was ever narrowed.
    long narrowestLast = 0;
};

// Needs a prepared root with at least one legal move. `lastDepth` below 32
// ends the thinking after that iteration.
PonderSummary ponder(Engine& engine, int lastDepth = LastIterationDepth);

}  // namespace tarnwick
