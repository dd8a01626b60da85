#pragma once
// Constant tables of the board geometry: read from the data files or set at
// start-up, and only read afterwards.

#include <cstdint>

#include "tarnwick/offset_array.h"
#include "tarnwick/ply_state.h"

namespace tarnwick {

constexpr int LineTableSize = 120 * 120;  // [a][b] at a * 120 + b

struct BoardTables {
    OffsetArray<std::int16_t, 0, 64> SquareList{};     // 1..64: a8, b8, .., h1
    OffsetArray<std::int16_t, 0, 119> FileOfSquare{};  // 1..8 for files a..h
    OffsetArray<std::int16_t, 0, 119> RankOfSquare{};  // 1 for rank 8 .. 8 for rank 1
    OffsetArray<std::int16_t, 0, LineTableSize - 1> LineDirection{};
    OffsetArray<std::int16_t, 0, LineTableSize - 1> SquareRelation{};
    OffsetArray<std::int16_t, 0, 97> OrderTable{};    // ray offsets, capture values, knight offsets
    OffsetArray<std::int16_t, 0, 90> EvasionTable{};  // direction steps, evasion capture values
    OffsetArray<std::int16_t, 0, 8> Directions{};
    OffsetArray<std::int16_t, 0, 126> PawnFileValue{};
    OffsetArray<std::int16_t, 0, 119> PawnMaskCode{};
    OffsetArray<std::int16_t, 0, 12> PhaseWeight{};
    OffsetArray<std::int16_t, 0, 18> CheckClass{};
    OffsetArray<std::int16_t, 0, 118> PieceKind{};
    RookRightTable RookRightSquare{};
    OffsetArray<std::uint8_t, 0, 13> NotWhiteFlag{};
    OffsetArray<std::uint8_t, 0, 13> BlackPieceFlag{};
    OffsetArray<std::uint8_t, 0, 13> WhitePieceFlag{};
    OffsetArray<std::int16_t, 0, 8> KnightOffsets{};
    OffsetArray<std::int16_t, 0, 8> KnightOffsetsReversed{};
    OffsetArray<std::int16_t, 0, 119> SquareColour{};

    friend bool operator==(const BoardTables&, const BoardTables&) = default;
};

}  // namespace tarnwick
