#pragma once
// The castlings as the engine uses them: their records in a move list and
// their key deltas. The squares are in tarnwick/castling.h.

#include <cstdint>

#include "state/position_state.h"
#include "tarnwick/board.h"
#include "tarnwick/castling.h"

namespace tarnwick {

// The key delta of a castling, by its place in CastleKeyDelta.
constexpr CastlingIndex keyDeltaOf(const CastlingMove& cm) {
    if (cm.side == White) return cm.kingSide ? CastleWhiteShort : CastleWhiteLong;
    return cm.kingSide ? CastleBlackShort : CastleBlackLong;
}

// A castling as the move lists hold it: the rook's move, with the king's
// from-square in `placed` and its to-square in `captured`.
inline MoveRecord castlingRecordOf(int kind) {
    const CastlingMove& cm = castlingOfKind(kind);
    MoveRecord r{};
    r.from = static_cast<std::uint8_t>(cm.rookFrom);
    r.to = static_cast<std::uint8_t>(cm.rookTo);
    r.placed = static_cast<std::uint8_t>(cm.kingFrom);
    r.kind = static_cast<std::uint8_t>(kind);
    r.moving = static_cast<std::uint8_t>(cm.side == White ? WhiteRook : BlackRook);
    r.captured = static_cast<std::uint8_t>(cm.kingTo);
    return r;
}

}  // namespace tarnwick
