#pragma once
// The tables that start-up sets in code, in three groups because the start-up
// sequence sets them at three different moments.

#include "engine.h"

namespace tarnwick {

// Directions, AlphaAtPly[0], the Moves[-4] sentinel, PruneMarginByPly,
// CaptureClass, ExchangeValue and PieceValue.
void setSearchConstants(Engine& engine);

// CheckClass, PieceKind, RookRightSquare, the three piece flag tables, the
// king column of OrderTable, the knight offsets and SquareColour.
void setPieceConstants(Engine& engine);

// The capture values of OrderTable's attacker blocks: first the evasion
// generator's set, which is copied into EvasionTable[10..90], then the move
// generators' own set.
void setCaptureOrderValues(Engine& engine);

}  // namespace tarnwick
