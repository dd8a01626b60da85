/*
 * Reads the steady clock as seconds since its own origin.
 */
#include "platform/timer.h"

#include <chrono>

namespace tarnwick::platform {

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace tarnwick::platform
