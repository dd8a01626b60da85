#pragma once
// Legal moves worked out plainly from the rules of chess, as an oracle for
// the engine's generators, legality tests and makes. Nothing here is shared
// with the engine's code beyond the record layout.

#include <vector>

#include "engine.h"

namespace tarnwick::test {

struct ReferenceInput {
    const BoardArray& board;
    int side;  // to move
    const OffsetArray<std::uint8_t, 0, 119>& castleRight;
    bool kingMoved;  // of the side to move
    const MoveRecord& lastMove;
};

// The legal moves of the side to move, as records with bytes 0-5 set the way
// the engine writes them.
std::vector<MoveRecord> referenceLegalMoves(const ReferenceInput& in);
// The same for the game position: Board, sideToMove, CastleRight, the
// king-moved byte in PlyState[0], Moves[-1] as the previous move.
std::vector<MoveRecord> referenceLegalMoves(const Engine& engine);

// The board after the move of `side`, by the rules (castling moves king and
// rook, en passant removes the pawn passed).
BoardArray boardAfter(const BoardArray& board, const MoveRecord& move, int side);

// Whether a piece of bySide attacks square, found by walking each piece's moves.
bool referenceAttacked(const BoardArray& board, int square, int bySide);

// Bytes 0-5 equal.
bool sameMove(const MoveRecord& a, const MoveRecord& b);

}  // namespace tarnwick::test
