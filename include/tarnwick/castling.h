#pragma once
// The four castlings: the one description of their squares, shared by the
// engine (makes, keys, rights, the position reader) and the libraries
// (generators, check test, move text).

#include <cstdint>
#include <string_view>

#include "tarnwick/board.h"

namespace tarnwick {

// Castling rights are indexed by the square on which the castling rook lands.
constexpr int RightWhiteShort = 0x75;  // f1
constexpr int RightWhiteLong = 0x73;   // d1
constexpr int RightBlackShort = 0x05;  // f8
constexpr int RightBlackLong = 0x03;   // d8

struct CastlingMove {
    int side;
    std::uint8_t kind;
    Square rookFrom, rookTo;
    Square kingFrom, kingTo;
    int right;  // index in CastleRight: the square the rook lands on
    // Transit squares in the order make tests them; the root and the exact
    // legality test look at the same squares.
    Square transitFirst, transitSecond;
    std::string_view kingMoveText;  // how an interface writes the castling
    bool kingSide;
};

// In the order of the kinds 11, 13, 15, 17.
inline constexpr CastlingMove CastlingMoves[4] = {
    {White, KindCastleWhiteShort, 0x77, 0x75, 0x74, 0x76, RightWhiteShort, 0x75, 0x76, "e1g1",
     true},
    {Black, KindCastleBlackShort, 0x07, 0x05, 0x04, 0x06, RightBlackShort, 0x06, 0x05, "e8g8",
     true},
    {White, KindCastleWhiteLong, 0x70, 0x73, 0x74, 0x72, RightWhiteLong, 0x73, 0x72, "e1c1", false},
    {Black, KindCastleBlackLong, 0x00, 0x03, 0x04, 0x02, RightBlackLong, 0x03, 0x02, "e8c8", false},
};

// Kind bytes 11..18: the castling kinds 11, 13, 15, 17, each possibly raised
// by one when the check test found the castled rook giving check.
constexpr const CastlingMove& castlingOfKind(int kind) {
    return CastlingMoves[(kind - KindCastleWhiteShort) / 2];
}

constexpr const CastlingMove& castlingOf(int side, bool kingSide) {
    return CastlingMoves[(side == White ? 0 : 1) + (kingSide ? 0 : 2)];
}

}  // namespace tarnwick
