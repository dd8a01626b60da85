#pragma once
// The search's clock: a monotonic seconds counter with sub-millisecond
// resolution. Deadlines are values of this clock, so a change of the wall
// clock (or midnight) never ends or stretches a search.

namespace tarnwick::platform {

double secondsNow();

// The same clock read at the last timer tick: a few times cheaper than
// secondsNow, for the deadline test that every node runs. It runs behind
// secondsNow by about one tick (coarseClockTick(), 1 to 10 ms on Linux; a
// little more when a busy virtual machine delivers the timer interrupt
// late), so a deadline is seen that much late at most.
double coarseSecondsNow();
double coarseClockTick();

// A number that differs from run to run (the wall clock in its finest unit),
// to seed the choices that should vary from game to game.
unsigned long long clockSeed();

}  // namespace tarnwick::platform
