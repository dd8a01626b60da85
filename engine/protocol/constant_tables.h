#pragma once
// The board and move tables that start-up sets in code, in three groups
// because the start-up sequence sets them at three different moments. The
// search and the evaluation set their own constants (search_constants.h,
// material_values.h).

#include "engine.h"

namespace tarnwick {

// Directions and the Moves[-4] sentinel.
void setMoveConstants(Engine& engine);

// CheckClass, PieceKind, RookRightSquare, the three piece flag tables, the
// king column of OrderTable, the knight offsets and SquareColour.
void setPieceConstants(Engine& engine);

// The capture values of OrderTable's attacker blocks: first the evasion
// generator's set, which is copied into EvasionTable[10..90], then the move
// generators' own set.
void setCaptureOrderValues(Engine& engine);

}  // namespace tarnwick
