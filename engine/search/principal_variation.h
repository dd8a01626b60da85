#pragma once
// The principal variation after a root move, read from table A.

#include <string>

#include "engine.h"

namespace tarnwick {

// Follows table A's moves from the position in PlyState[1], which `rootMove`
// reached; the moves in coordinate text (e7e8q, e1g1) separated by blanks,
// empty when the first lookup misses.
std::string principalVariationText(Engine& engine, const MoveRecord& rootMove);

}  // namespace tarnwick
