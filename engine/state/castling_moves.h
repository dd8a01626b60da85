#pragma once
// The four castlings: squares, the right each one needs, its key delta and
// the two transit tests that guard it.

#include <cstdint>

#include "state/position_state.h"
#include "tarnwick/board.h"

namespace tarnwick {

struct CastlingMove {
    int side;
    int rookFrom, rookTo;
    int kingFrom, kingTo;
    int right;  // index in CastleRight: the square the rook lands on
    CastlingIndex keyDelta;
    // Transit squares in the order make tests them; the root and the exact
    // legality test look at the same squares.
    int transitFirst, transitSecond;
};

inline constexpr CastlingMove CastlingMoves[4] = {
    {White, 0x77, 0x75, 0x74, 0x76, RightWhiteShort, CastleWhiteShort, 0x75, 0x76},
    {Black, 0x07, 0x05, 0x04, 0x06, RightBlackShort, CastleBlackShort, 0x06, 0x05},
    {White, 0x70, 0x73, 0x74, 0x72, RightWhiteLong, CastleWhiteLong, 0x73, 0x72},
    {Black, 0x00, 0x03, 0x04, 0x02, RightBlackLong, CastleBlackLong, 0x03, 0x02},
};

// Kind bytes 11..18: the castling kinds 11, 13, 15, 17, each possibly raised
// by one when the check test found the castled rook giving check.
inline const CastlingMove& castlingOfKind(int kind) {
    return CastlingMoves[(kind - 11) / 2];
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
