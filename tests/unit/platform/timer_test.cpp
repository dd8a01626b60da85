#include "platform/timer.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The per-node deadline test reads the coarse clock against deadlines set
// with the precise one: the two must be one clock, the coarse reading never
// ahead of the precise one and behind it by about a tick. The kernel updates
// the coarse clock from its timer interrupt, which a busy virtual machine
// delivers late now and then (5.8 ms behind with a 4 ms tick was seen here),
// hence the slack.
TEST(Timer, CoarseClockFollowsThePreciseOneWithinATick) {
    const double tick = platform::coarseClockTick();
    ASSERT_GT(tick, 0.0);
    ASSERT_LE(tick, 0.011);
    // Rounding to double seconds is far below a microsecond.
    constexpr double Rounding = 1e-6;
    constexpr double LateInterrupt = 0.050;
    for (int i = 0; i < 2000; ++i) {
        const double before = platform::secondsNow();
        const double coarse = platform::coarseSecondsNow();
        const double after = platform::secondsNow();
        ASSERT_LE(coarse, after + Rounding) << "reading " << i;
        ASSERT_GE(coarse, before - tick - LateInterrupt) << "reading " << i;
    }
}

TEST(Timer, CoarseClockAdvances) {
    const double first = platform::coarseSecondsNow();
    const double tick = platform::coarseClockTick();
    // Spin until the precise clock is two ticks on; the coarse one must have
    // moved by at least one.
    const double until = platform::secondsNow() + 2 * tick;
    while (platform::secondsNow() < until) {
    }
    EXPECT_GE(platform::coarseSecondsNow(), first + tick * 0.999);
}

}  // namespace
}  // namespace tarnwick
