#pragma once
// Check-evasion generator: king moves, captures of the checker and
// interpositions, written from evasion.evasionNext on.

#include "engine.h"

namespace tarnwick {

// checkingMove: index in Moves of the move that gave check.
void generateEvasions(Engine& engine, long checkingMove);

}  // namespace tarnwick
