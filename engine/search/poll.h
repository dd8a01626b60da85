#pragma once
// The time and input test that every search node runs after its make.

#include "engine.h"

namespace tarnwick {

// True when the node must return alpha at once: the deadline passed, the
// search was stopped, input waits (peeked once every PollInterval nodes and
// every PeekSeconds), or
// the node lies beyond the deepest ply.
bool nodeMustReturn(Engine& engine);

// The same watch for a leading search thread that waits for the others: the
// clock, the node budget and the input (a readiness question answered, a
// ponder hit taken). True when the search must end; it is then marked
// stopped.
bool waitingSearchMustEnd(Engine& engine);

// Nodes between two peeks at the input, set by the build (100000; the fuzz
// build peeks far sooner, so that its searches, which always find input
// waiting, end at once).
constexpr int PollInterval = TARNWICK_POLL_INTERVAL;
// Seconds after which the input is peeked whatever the node count.
constexpr double PeekSeconds = 0.002;

// The per-ply arrays end beyond this ply: a node deeper returns at its poll.
constexpr int DeepestPly = 31;

}  // namespace tarnwick
