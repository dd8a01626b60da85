#pragma once
// Exact attack test on the mailbox board. Unlike the incremental tests of the
// search, it looks at every square that could hold an attacker, so it answers
// for any position.

#include "tarnwick/ply_state.h"

namespace tarnwick {

// True when a piece of bySide (+1 white, -1 black) attacks square.
bool squareAttacked(const BoardArray& board, int square, int bySide);

}  // namespace tarnwick
