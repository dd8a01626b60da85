#pragma once
// The search's clock: a monotonic seconds counter with sub-millisecond
// resolution. Deadlines are values of this clock, so a change of the wall
// clock (or midnight) never ends or stretches a search.

namespace tarnwick::platform {

double secondsNow();

}  // namespace tarnwick::platform
