#include "platform/timer.h"

#include <time.h>

#include <chrono>

namespace tarnwick::platform {

namespace {

double seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double secondsNow() {
    // steady_clock is CLOCK_MONOTONIC, the clock that the coarse reading
    // follows, so deadlines from one compare with readings of the other.
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double coarseSecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return seconds(now);
}

double coarseClockTick() {
    timespec tick{};
    clock_getres(CLOCK_MONOTONIC_COARSE, &tick);
    return seconds(tick);
}

unsigned long long clockSeed() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL +
           static_cast<unsigned long long>(now.tv_nsec);
}

}  // namespace tarnwick::platform
