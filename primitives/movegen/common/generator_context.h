#pragma once
// The state of one generator call: the engine's tables it reads, the list it
// writes, and what it knows of the move that led here.

#include <cstdint>

#include "movegen/common/move_list_writer.h"
#include "tarnwick/rays.h"

namespace tarnwick::movegen {

struct Context {
    const std::int16_t* board;       // Board element 0
    const std::int16_t* orderTable;  // ray offsets 1..8, capture values 10..81, knight jumps 90..97
    const std::int16_t* squareBonus;  // OrderingSquareBonus element 0
    const std::int16_t* bestMoveKey;  // BestMoveKey element 0: read at ply and ply - 2
    const std::uint8_t* history;
    const std::uint8_t* mateHistory;
    const std::uint8_t* qsKiller;  // only the deep quiescence lists read it
    std::uint8_t* piecesLeft;      // the caller's scratch copy, counted down by the scan
    int ply;
    int king;      // square of the side's king
    int lastFrom;  // the move that led here
    int lastTo;
    bool castlingGone;  // the side to move's flag
    MoveListWriter list;
};

// Ray offsets and knight jumps in OrderTable.
constexpr int FirstRookRay = 1;
constexpr int LastRookRay = 4;
constexpr int FirstBishopRay = 5;
constexpr int LastBishopRay = 8;
constexpr int FirstKnightJump = 90;
constexpr int LastKnightJump = 97;

constexpr int when(bool condition, int bonus) {
    return condition ? bonus : 0;
}

}  // namespace tarnwick::movegen
