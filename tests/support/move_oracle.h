#pragma once
// A plain pseudo-legal move lister and move maker for tests, writing the
// engine's move records, and an exact legality test built on the attack
// oracle. Slow and simple on purpose: it is the reference, not the engine.

#include <vector>

#include "tarnwick/ply_state.h"

namespace tarnwick::test {

// The pseudo-legal moves of `side` as move records: ordinary moves and
// promotions (kind 0, byte 2 the promotion piece), en passant (kind 7) when
// `doublePushTo` is the square of an enemy pawn that has just advanced two
// squares, and castling (the rook's move with the king's squares in bytes 2
// and 5) whenever king and rook stand on their start squares with the squares
// between them empty. Kings are never captured.
std::vector<MoveRecord> pseudoLegalMoves(const BoardArray& board, int side, int doublePushTo = -1);

// Plays a record on the board: castling moves king and rook, en passant
// removes the pawn taken.
void makeMove(BoardArray& board, const MoveRecord& move);

// The square of the pawn that an en passant record takes.
int enPassantVictim(const MoveRecord& move);

// The square a castling king crosses and the square it lands on: f1 g1,
// d1 c1, f8 g8 or d8 c8.
void castlingTransit(const MoveRecord& move, int (&squares)[2]);

// Exact legality: the mover's king is not attacked afterwards; a castling king
// also must not be in check or cross an attacked square.
bool isLegal(const BoardArray& board, const MoveRecord& move, int side);

}  // namespace tarnwick::test
