#pragma once
// How long to think for one move of a clock game.

#include <cstdint>

namespace tarnwick {

// Kept back on every clock move for noticing the command, unwinding the
// search, writing the answer and the pipe's latency: the "Move Overhead"
// option, which interfaces may raise for slow pipes or a loaded machine.
constexpr std::int64_t DefaultMoveOverheadMs = 30;
constexpr std::int64_t LargestMoveOverheadMs = 5000;

struct Clock {
    std::int64_t remainingMs = 0;  // the side to move's clock
    std::int64_t incrementMs = 0;  // its increment per move
    std::int32_t movesToGo = 0;    // moves until the next time control, 0 = to the end
    std::int64_t overheadMs = DefaultMoveOverheadMs;  // kept back on every move
};

// Milliseconds to search: a share of the clock for the moves still to come,
// plus most of the increment, never more than a safe fraction of the clock,
// less the overhead kept back for the process and the pipes (at most a 25th
// of the clock). At least MinimumBudgetMs, except on a clock of 10 ms or less:
// there 0, an answer at once with the move that root preparation ranks first.
std::int64_t moveBudgetMs(const Clock& clock);

// The shortest search asked for: with less, the first root moves still get
// their say, and the move of root preparation stands otherwise.
constexpr std::int64_t MinimumBudgetMs = 1;

}  // namespace tarnwick
