#include "platform/timer.h"

#include <chrono>

namespace tarnwick::platform {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

double secondsNow() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The performance counter behind steady_clock is cheap to read here, and a
// coarse clock of another origin could not be compared with the deadlines
// that secondsNow sets: the per-node test reads the precise clock.
double coarseSecondsNow() {
    return secondsNow();
}

double coarseClockTick() {
    return std::chrono::duration<double>(Clock::duration(1)).count();
}

unsigned long long clockSeed() {
    return static_cast<unsigned long long>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace tarnwick::platform
