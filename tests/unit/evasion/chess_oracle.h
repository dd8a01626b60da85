#pragma once
// A slow, plain move generator for checking the engine's evasion lists:
// attacks, pseudo-legal moves and legality by making each move on a copy of
// the board. It shares no code with the engine.

#include <tuple>
#include <vector>

#include "tarnwick/ply_state.h"

namespace tarnwick::test {

struct OracleMove {
    int from, to, placed, kind, moving, captured;
    auto key() const { return std::tie(from, to, placed, kind, moving, captured); }
    friend bool operator==(const OracleMove& a, const OracleMove& b) { return a.key() == b.key(); }
    friend bool operator<(const OracleMove& a, const OracleMove& b) { return a.key() < b.key(); }
};

OracleMove toOracle(const MoveRecord& m);

// Whether `square` is attacked by the pieces of `bySide` (+1 white, -1 black).
bool attacked(const BoardArray& board, int square, int bySide);
// Squares of the pieces of `bySide` that attack `square`.
std::vector<int> attackers(const BoardArray& board, int square, int bySide);
int kingSquare(const BoardArray& board, int side);

// Every pseudo-legal move of `side` (no castling); `lastMove` decides en passant.
std::vector<OracleMove> pseudoLegalMoves(const BoardArray& board, int side,
                                         const MoveRecord& lastMove);
BoardArray afterMove(const BoardArray& board, const OracleMove& m);
bool leavesKingSafe(const BoardArray& board, int side, const OracleMove& m);
std::vector<OracleMove> legalMoves(const BoardArray& board, int side, const MoveRecord& lastMove);

}  // namespace tarnwick::test
