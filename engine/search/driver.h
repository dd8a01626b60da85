#pragma once
// The iterative-deepening driver of a search for the engine's own move:
// depths 2 to 32 over every root move with the full window, an info line for
// every new best, the root list reordered after each iteration.

#include <cstdint>

#include "engine.h"
#include "search/root_iteration.h"

namespace tarnwick {

// "No time limit": a deadline this far ahead.
constexpr double UntimedSeconds = 500000000.0;

struct SearchLimits {
    // Thinking time in seconds; read only when `timed`.
    double seconds = 0;
    bool timed = true;
    // The last iteration to run, 2..32; a search that ends there without a
    // time limit is reproducible node for node.
    int lastDepth = LastIterationDepth;
    // Whether a book move may answer instead; searches asked for a depth or a
    // node count want a search.
    bool bookAllowed = true;
    // Stop after about this many nodes (0: no limit).
    std::uint64_t nodeLimit = 0;
    // A single legal move is played without a search (clock games).
    bool singleMoveAtOnce = false;
    // Lines to report after each iteration, best first ("MultiPV"); the
    // search itself is the same for every count.
    int multiPv = 1;
    // Report every iteration instead of staying quiet below depth 4.
    bool reportEveryDepth = false;
};

// The thinking time that `limits` give a search of the prepared root from
// the moment it starts: a single legal move is answered at once in clock
// games and searched at most three seconds otherwise.
double thinkingSeconds(const Engine& engine, const SearchLimits& limits);

// Needs a prepared root with at least one legal move. On return
// bestMoveIndex designates the move to play.
void runSearch(Engine& engine, const SearchLimits& limits);

}  // namespace tarnwick
