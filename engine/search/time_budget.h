#pragma once
// How long to think for one move of a clock game.

#include <cstdint>

namespace tarnwick {

struct Clock {
    std::int64_t remainingMs = 0;  // the side to move's clock
    std::int64_t incrementMs = 0;  // its increment per move
    std::int32_t movesToGo = 0;    // moves until the next time control, 0 = to the end
};

// Milliseconds to search: a share of the clock for the moves still to come,
// plus most of the increment, never more than a safe fraction of the clock,
// less a reserve for the process and the pipes. At least MinimumBudgetMs.
std::int64_t moveBudgetMs(const Clock& clock);

// The shortest search worth starting: a few plies of any position.
constexpr std::int64_t MinimumBudgetMs = 5;

}  // namespace tarnwick
