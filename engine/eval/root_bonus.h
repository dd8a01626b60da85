#pragma once
// The positional bonus of a root move, added once to the static score of the
// position after it before the search starts.

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// Bonus of the root move from -> to, white's point of view, read on the board
// after the move was made (the side that made it is -sideToMove) and from
// PlyState[0], the position before it.
std::int16_t rootMoveBonus(Engine& engine, int from, int to);

}  // namespace tarnwick
