#pragma once
// The time and input test that every search node runs after its make.

#include "engine.h"

namespace tarnwick {

// True when the node must return alpha at once: the deadline passed, the
// search was stopped, input waits (peeked once every PollInterval nodes), or
// the node lies beyond the deepest ply.
bool nodeMustReturn(Engine& engine);

// Nodes between two peeks at the input. A build may ask for another figure:
// the fuzz build peeks far sooner, so that its searches, which always find
// input waiting, end at once.
#ifdef TARNWICK_POLL_INTERVAL
constexpr int PollInterval = TARNWICK_POLL_INTERVAL;
#else
constexpr int PollInterval = 100000;
#endif

}  // namespace tarnwick
