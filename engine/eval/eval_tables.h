#pragma once
// Evaluation tables: the two piece-square sets, material values and the two
// per-square tables that the move generators use for ordering.

#include <cstdint>

#include "tarnwick/offset_array.h"
#include "tarnwick/ply_state.h"

namespace tarnwick {

struct EvalTables {
    PieceSquareTable<std::int16_t> PieceSquareMid{};
    PieceSquareTable<std::int16_t> PieceSquareEnd{};
    OffsetArray<std::int16_t, 0, 119> OrderingSquareBonus{};
    OffsetArray<std::uint8_t, 0, 119> CentreWeight{};
    OffsetArray<std::int16_t, 0, 12> PieceValue{};
    OffsetArray<std::int16_t, 0, 118> ExchangeValue{};

    friend bool operator==(const EvalTables&, const EvalTables&) = default;
};

}  // namespace tarnwick
