#pragma once
// Cross-check of the incremental state. Moves keep keys, material weights,
// piece counts, pawn masks and king squares up to date step by step; these
// functions recompute them from the board alone, so tests and debug runs can
// catch a make that drifts. The score is left out: it depends on the path.

#include <string>

#include "engine.h"

namespace tarnwick {

// The path-independent fields of a PlyRecord (score and king-moved bytes
// stay 0) and the game's book key, computed from Board.
struct ScratchState {
    PlyRecord record{};
    OffsetArray<std::int16_t, 0, 12> pieceCount{};
    std::int32_t bookHashA = 0;
    std::int32_t bookHashB = 0;
};

ScratchState computeScratchState(const Engine& engine);

// Every difference between `record` (and PieceCount) and the board, one per
// line; empty when they agree. With checkBookKey the game's book key is
// compared too, which only the game position keeps.
std::string incrementalStateDifferences(const Engine& engine, const PlyRecord& record,
                                        bool checkBookKey);

}  // namespace tarnwick
