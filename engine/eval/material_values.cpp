#include "eval/material_values.h"

#include "tarnwick/board.h"

namespace tarnwick {

namespace {

// By piece kind 1..6 (pawn .. king); a pawn is 120.
constexpr std::int16_t PieceValueOfKind[7] = {0, 120, 430, 439, 670, 1390, 0};
// A bishop counts as a knight in exchanges; the king is never exchanged.
constexpr std::int16_t ExchangeValueOfKind[7] = {0, 120, 430, 430, 670, 1390, 0};

}  // namespace

void setMaterialValues(EvalTables& eval) {
    for (int p = WhitePawn; p <= BlackKing; ++p) {
        eval.PieceValue[p] = PieceValueOfKind[kindOf(p)];
        eval.ExchangeValue[p] = ExchangeValueOfKind[kindOf(p)];
    }
}

}  // namespace tarnwick
