#pragma once
// Coordinate text of a move as interfaces and test tools write it: e2e4,
// e7e8q, and the king's move for a castling (e1g1).

#include <string>

#include "tarnwick/board.h"

namespace tarnwick {

std::string squareText(int square);
std::string coordinateText(const MoveRecord& move);
// The same text from a formatter's output ("e7e8=Q "): the trailing blank
// dropped and a promotion written as a lower-case letter (e7e8q).
std::string uciText(const MoveText& text);

}  // namespace tarnwick
