#include "search/time_budget.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct BudgetCase {
    const char* name;
    Clock clock;
    std::int64_t expectedMs;
};

// Each expectation worked out by hand: share = remaining / moves left +
// 3/4 increment, capped at a quarter of the clock (a half with one move to
// go), minus the overhead (30 ms unless set) or a 25th of the clock if less,
// at least 1 ms; 0 (an answer at once) with 10 ms or less on the clock.
const BudgetCase Cases[] = {
    // 10000/30 = 333, + 75 = 408; cap 2500 -> 378
    {"ten seconds plus a tenth", {10000, 100, 0}, 378},
    // 60000/30 = 2000; cap 15000 -> 1970
    {"one minute sudden death", {60000, 0, 0}, 1970},
    // 60000/20 = 3000 -> 2970
    {"twenty moves to the control", {60000, 0, 20}, 2970},
    // 60000/40 = 1500 (80 counts as 40) -> 1470
    {"far control counts as forty moves", {60000, 0, 80}, 1470},
    // 1000/1 = 1000, capped at 500 -> 470
    {"last move before the control", {1000, 0, 1}, 470},
    // 2000/30 = 66 + 1500 = 1566, capped at 500 -> 470
    {"large increment, small clock", {2000, 2000, 0}, 470},
    // 2000/30 = 66 - 30 -> 36
    {"two seconds sudden death", {2000, 0, 0}, 36},
    // 1000/30 = 33 - 30 -> 3
    {"one second sudden death", {1000, 0, 0}, 3},
    // 500/30 = 16, reserve 500/25 = 20 -> floor 1
    {"half a second", {500, 0, 0}, 1},
    // 11/30 = 0, reserve 0 -> floor 1: the last clock that still searches
    {"eleven milliseconds", {11, 0, 0}, 1},
    // at 10 ms or less the answer comes at once, the increment notwithstanding
    {"ten milliseconds", {10, 0, 0}, 0},
    {"one millisecond plus a tenth", {1, 100, 0}, 0},
    {"last millisecond before the control", {1, 0, 1}, 0},
    // a negative clock (some interfaces send it when flagging) -> at once
    {"negative clock", {-50, 0, 0}, 0},
    // Move Overhead in place of the 30 ms: 408 - 100 -> 308
    {"overhead 100, ten seconds plus a tenth", {10000, 100, 0, 100}, 308},
    // 1000/30 = 33, nothing kept back -> 33
    {"no overhead, one second", {1000, 0, 0, 0}, 33},
    // 60000/30 = 2000; the overhead 5000 is capped at 60000/25 = 2400 -> floor 1
    {"overhead past a 25th of the clock", {60000, 0, 0, 5000}, 1},
};

TEST(TimeBudget, ShareOfTheClockCappedAndReserved) {
    for (const BudgetCase& c : Cases) EXPECT_EQ(moveBudgetMs(c.clock), c.expectedMs) << c.name;
}

TEST(TimeBudget, NeverMoreThanHalfTheClock) {
    for (std::int64_t remaining = 200; remaining <= 3'600'000; remaining *= 3) {
        for (std::int64_t inc : {0, 100, 1000, 30000}) {
            for (int togo : {0, 1, 2, 10, 60}) {
                const std::int64_t budget = moveBudgetMs({remaining, inc, togo});
                EXPECT_LE(budget, remaining / 2) << remaining << " " << inc << " " << togo;
                EXPECT_GE(budget, MinimumBudgetMs);
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick
