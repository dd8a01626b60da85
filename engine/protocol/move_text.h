#pragma once
// Coordinate text of a move as interfaces and test tools write it: e2e4,
// e7e8q, and the king's move for a castling (e1g1).

#include <string>

#include "tarnwick/board.h"

namespace tarnwick {

std::string squareText(int square);
std::string coordinateText(const MoveRecord& move);

}  // namespace tarnwick
