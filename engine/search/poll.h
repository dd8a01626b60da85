#pragma once
// The time and input test that every search node runs after its make.

#include "engine.h"

namespace tarnwick {

// True when the node must return alpha at once: the deadline passed, the
// search was stopped, input waits (peeked once every PollInterval nodes), or
// the node lies beyond the deepest ply.
bool nodeMustReturn(Engine& engine);

// Nodes between two peeks at the input.
constexpr int PollInterval = 100000;

}  // namespace tarnwick
