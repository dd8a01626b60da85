#pragma once
// The "info" lines of the search, in the order interfaces read them:
// info depth <d> score cp <s> nodes <n> nps <n> hashfull <n> time <ms> pv <moves>
// with "score mate <m>" for a mate. Nodes, time and speed cover the whole
// search so far.

#include <cstdint>
#include <string>

#include "engine.h"

namespace tarnwick {

// Moves to the mate of a root score above RootMateBound: MateScore mates at
// once, a mate delivered at ply p scores MateScore - p.
int mateDistance(std::int16_t score);

// The line for root move `rootIndex`, which has just been searched (its
// principal variation is read from the tables while PlyState[1] still
// describes the position after it).
std::string infoLine(Engine& engine, long rootIndex, std::int16_t score);

// Writes infoLine to the interface, if one is listening.
void reportNewBest(Engine& engine, long rootIndex, std::int16_t score);

// The last line reported since the root was prepared, with the nodes and the
// time of the whole search; empty when there was none. Written before
// "bestmove" so that the interface shows the final counts.
std::string finalInfoLine(const Engine& engine);

}  // namespace tarnwick
