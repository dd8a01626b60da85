#pragma once
// Castling state of a fresh game: both kings unmoved, all four rights held.

#include "engine.h"

namespace tarnwick {

void resetCastlingRights(Engine& engine);

}  // namespace tarnwick
