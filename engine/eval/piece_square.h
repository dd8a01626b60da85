#pragma once
// Building the two piece-square sets and the two per-square ordering tables,
// and the adjustments that start-up applies to both sets.

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// Writes every entry of both sets for piece codes 1..12 on the playing
// squares, and OrderingSquareBonus and CentreWeight, from the values as built.
// SquareList must be loaded.
void buildPieceSquareTables(EvalTables& eval, const BoardTables& tables);

// Adds 1 to every king entry, and `shift` to every other piece's entry on the
// four centre ranks (6, 5, 4 and 3), in both sets.
void shiftCentreRanks(EvalTables& eval, const BoardTables& tables, std::int16_t shift);

// The centre-rank shift and the zone deltas of start-up, in that order. Run
// once after each build: the adjustments add up if repeated.
void adjustPieceSquareTables(EvalTables& eval, const BoardTables& tables);

}  // namespace tarnwick
