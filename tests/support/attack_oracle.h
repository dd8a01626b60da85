#pragma once
// A plain attack test computed from first principles, for checking the
// engine's incremental and line-based answers against.

#include <vector>

#include "tarnwick/ply_state.h"

namespace tarnwick::test {

// Squares of the pieces of `bySide` (White or Black) that attack `square`:
// pawns, knights, the king, and sliders along an unobstructed line.
std::vector<Square> attackersOf(const BoardArray& board, int square, int bySide);

bool squareAttacked(const BoardArray& board, int square, int bySide);

// Square of the king of `side`, or -1 when it has none.
int findKing(const BoardArray& board, int side);

// The king of `side` is attacked (false when it has no king).
bool inCheck(const BoardArray& board, int side);

}  // namespace tarnwick::test
