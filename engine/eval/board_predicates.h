#pragma once
// The board questions that the root move bonuses ask. Each reads the board
// only; a scan ends at the first off-board cell (13), so no index leaves the
// board's margins when the square asked about is a playing square.

#include "tarnwick/ply_state.h"

namespace tarnwick::rootbonus {

// A piece of `side` attacks `square`: a pawn from behind on a diagonal, the
// king from a neighbour, a knight from a jump, or the first piece within
// seven steps on a line that is that side's rook or queen (ranks and files)
// or bishop or queen (diagonals).
bool SquareAttacked(const BoardArray& board, int square, int side);

// The pawn on `square` (code `pawn`) is alone on its file (ranks 7..1) and a
// neighbouring file holds such a pawn while the file beyond that neighbour
// holds none. Files a and h are never the neighbour looked at.
bool LonePawnPair(const BoardArray& board, int square, int pawn);

// No pawn of the same colour stands behind the pawn on `square`, on its file
// or beside an empty square on it: a pawn that no other pawn can ever defend.
bool PawnUnsupported(const BoardArray& board, int square, int pawn);

// The file of `square`, scanned from the enemy's side (ranks 7 to 1 for
// white, 2 to 8 for black), meets a pawn of `side` before any enemy pawn,
// before an empty square with an enemy pawn beside it, and within the board.
bool FilePassedPawn(const BoardArray& board, int square, int side);

}  // namespace tarnwick::rootbonus
