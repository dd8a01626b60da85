#include "search/time_budget.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Moves a game is expected to last from here when no control is announced.
constexpr std::int64_t ExpectedMovesLeft = 30;
// A control further away than this is planned as if it were this close, so a
// movestogo of 80 does not starve every move.
constexpr std::int64_t FarthestControl = 40;
// Share of the increment spent on the move it comes with (in quarters): the
// rest builds a cushion against delays.
constexpr std::int64_t IncrementQuarters = 3;
// Never more than this fraction of the clock on one move, or a quarter when
// more moves are due before the control.
constexpr std::int64_t LastMoveDivisor = 2;
constexpr std::int64_t UsualDivisor = 4;
// On a short clock only a share of the overhead is kept back, so that the
// budget shrinks with the clock instead of stopping at a floor that outlasts
// it.
constexpr std::int64_t ReserveClockDivisor = 25;
// With this little on the clock (the increment comes only after the move),
// even the shortest search would overrun it: the deadline test sees the time up to a coarse
// clock tick late (4 ms here), and the answer has to be written after it.
constexpr std::int64_t AtOnceClockMs = 10;

}  // namespace

std::int64_t moveBudgetMs(const Clock& clock) {
    const std::int64_t remaining = std::max<std::int64_t>(clock.remainingMs, 0);
    const std::int64_t increment = std::max<std::int64_t>(clock.incrementMs, 0);
    if (remaining <= AtOnceClockMs) return 0;
    const std::int64_t movesLeft = clock.movesToGo > 0
                                       ? std::min<std::int64_t>(clock.movesToGo, FarthestControl)
                                       : ExpectedMovesLeft;
    const std::int64_t share = remaining / movesLeft + increment * IncrementQuarters / 4;
    const std::int64_t ceiling =
        remaining / (clock.movesToGo == 1 ? LastMoveDivisor : UsualDivisor);
    const std::int64_t reserve =
        std::min(std::max<std::int64_t>(clock.overheadMs, 0), remaining / ReserveClockDivisor);
    return std::max(std::min(share, ceiling) - reserve, MinimumBudgetMs);
}

}  // namespace tarnwick
