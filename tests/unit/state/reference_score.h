#pragma once
// The change that a move makes to the running static score, worked out by
// the move-making rules from the position before the move: material, castling
// terms, pawn-file values and piece-square values. Pawn masks and material
// weights are counted from the board with the values the rules fix, not read
// from the engine's incremental state; only the piece-square tables are the
// engine's (they have tests of their own).

#include <optional>

#include "engine.h"

namespace tarnwick::test {

enum class MakeKind { Full, NoCastling, Capture, Game };

struct ScoreInput {
    const BoardArray& board;                               // before the move
    int side;                                              // the mover
    const OffsetArray<std::uint8_t, 0, 119>& castleRight;  // before the move
    const PlyRecord& parent;                               // its king-moved flags are read
    const MoveRecord& move;
    MakeKind kind;
};

// The change seen from the mover, or nothing when the make refuses the move
// on its rights (a castling without its right or with the king moved, any
// castling in the makes that keep no rights). Whether the transit squares
// are safe is not judged here.
std::optional<int> referenceScoreChange(const Engine& engine, const ScoreInput& in);

}  // namespace tarnwick::test
