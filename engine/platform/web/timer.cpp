#include "platform/timer.h"

#include <emscripten.h>

#include <chrono>

namespace tarnwick::platform {

// The browser's clock (performance.now) is monotonic with sub-millisecond
// steps, and cheap enough that the coarse reading is the same clock: the
// system's coarse clocks do not exist here.
double secondsNow() {
    return emscripten_get_now() / 1000.0;
}

double coarseSecondsNow() {
    return secondsNow();
}

double coarseClockTick() {
    return 0.001;
}

unsigned long long clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace tarnwick::platform
