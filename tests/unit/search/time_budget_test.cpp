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
// go), minus 40 ms, at least 5 ms.
const BudgetCase Cases[] = {
    // 10000/30 = 333, + 75 = 408; cap 2500 -> 368
    {"ten seconds plus a tenth", {10000, 100, 0}, 368},
    // 60000/30 = 2000; cap 15000 -> 1960
    {"one minute sudden death", {60000, 0, 0}, 1960},
    // 60000/20 = 3000 -> 2960
    {"twenty moves to the control", {60000, 0, 20}, 2960},
    // 60000/40 = 1500 (80 counts as 40) -> 1460
    {"far control counts as forty moves", {60000, 0, 80}, 1460},
    // 1000/1 = 1000, capped at 500 -> 460
    {"last move before the control", {1000, 0, 1}, 460},
    // 2000/30 = 66 + 1500 = 1566, capped at 500 -> 460
    {"large increment, small clock", {2000, 2000, 0}, 460},
    // 100/30 = 3, - 40 -> floor 5
    {"almost flagged", {100, 0, 0}, 5},
    // a negative clock (some interfaces send it when flagging) -> floor 5
    {"negative clock", {-50, 0, 0}, 5},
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
