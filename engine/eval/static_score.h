#pragma once
// The static score: material, piece-square values and pawn structure, kept as
// a running total that every move updates. Here: the from-scratch computation
// of the game position and the rule that picks the piece-square set.

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// Above this material weight of the opponent, a move reads the middlegame set.
constexpr std::int16_t EndgameWeightLimit = 1219;
// Each pawn beyond the first on a file costs this much in the from-scratch score.
constexpr int DoubledPawnPenalty = 35;

// The set that a move reads: PieceSquareMid while the mover's opponent has
// more than 1219 of material weight (after the move's capture), else
// PieceSquareEnd. Every make reads it, so it is inline.
inline const PieceSquareTable<std::int16_t>& pieceSquareSet(const EvalTables& eval,
                                                            std::int16_t opponentWeight) {
    return opponentWeight > EndgameWeightLimit ? eval.PieceSquareMid : eval.PieceSquareEnd;
}
inline const PieceSquareTable<std::int16_t>& pieceSquareSetFor(const EvalTables& eval,
                                                               const PlyRecord& record, int mover) {
    return pieceSquareSet(eval, record.weight(-mover));
}

// Rebuilds PlyState[0] (all but the king-moved flags), PieceCount and the book
// key from Board, clears the search's age, and starts the game record with
// the position's search key.
void recomputeRootState(Engine& engine);

}  // namespace tarnwick
