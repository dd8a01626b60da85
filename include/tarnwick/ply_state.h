#pragma once
// Per-ply position state. PlyState[0] is the game position; PlyState[k] the
// position k plies into the search, a copy of its parent with one move's
// change added. Moves keep it current incrementally, so no evaluation runs at
// the leaves.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tarnwick/board.h"
#include "tarnwick/castling.h"
#include "tarnwick/offset_array.h"

namespace tarnwick {

struct PlyRecord {
    std::int16_t score;              // static score, white minus black
    std::int16_t materialWeight[3];  // by side: [0] black, [2] white
    std::uint8_t kingSquare[2];      // [0] white, [1] black
    std::uint8_t pieceCount[3];      // by side, kings and pawns included
    std::uint8_t pawnMask[17];       // side * file: white files +1..+8, black -1..-8
    std::int32_t hashA;              // search key, first half
    std::int32_t hashB;              // search key, second half
    std::uint8_t kingMoved[2];       // [0] white, [1] black; kept last so that the
                                     // short copy can leave it out

    std::int16_t& weight(int side) { return materialWeight[side + 1]; }
    std::int16_t weight(int side) const { return materialWeight[side + 1]; }
    std::uint8_t& count(int side) { return pieceCount[side + 1]; }
    std::uint8_t count(int side) const { return pieceCount[side + 1]; }
    // Mask of pawns on file f (1..8) of a side: index side * f.
    std::uint8_t& mask(int sideFile) { return pawnMask[sideFile + 8]; }
    std::uint8_t mask(int sideFile) const { return pawnMask[sideFile + 8]; }
    std::uint8_t& king(int side) { return kingSquare[side == White ? 0 : 1]; }
    std::uint8_t king(int side) const { return kingSquare[side == White ? 0 : 1]; }
    std::uint8_t& moved(int side) { return kingMoved[side == White ? 0 : 1]; }
    std::uint8_t moved(int side) const { return kingMoved[side == White ? 0 : 1]; }

    friend bool operator==(const PlyRecord&, const PlyRecord&) = default;
};

// Copy of a parent record without the two king-moved bytes, used once neither
// side can castle any more.
inline void copyWithoutKingMoved(PlyRecord& dst, const PlyRecord& src) {
    std::memcpy(&dst, &src, offsetof(PlyRecord, kingMoved));
}

// Index ranges of the shared arrays.
constexpr long PlyLo = -7;
constexpr long PlyHi = 33;
constexpr long MovesLo = -6;
constexpr long MovesHi = 5000;
constexpr int PlySegment = 125;  // records reserved for the move list of each ply

using PlyStateArray = OffsetArray<PlyRecord, PlyLo, PlyHi>;
using MoveArray = OffsetArray<MoveRecord, MovesLo, MovesHi>;
using BoardArray = OffsetArray<std::int16_t, BoardLo, BoardHi>;
// Tables indexed by piece and square (p * 128 + s - 128), empty square included.
template <typename T>
using PieceSquareTable = OffsetArray<T, -128, 1527>;

// Special records of the move array.
constexpr long LastGameMove = -1;  // the move that led to the root position
constexpr long ZeroMove = -3;      // always zero: "no previous move"
constexpr long SentinelMove = -4;  // from = to = 120, off the board

// Castling rights, indexed by the square on which the castling rook lands:
// 1 while the right exists. A castling also needs its king unmoved.
using CastleRightArray = OffsetArray<std::uint8_t, 0, 119>;
// The right a rook carries while it stands on its home square, indexed by
// piece and square (p * 128 + s - 128); 0 everywhere else.
using RookRightTable = OffsetArray<std::int16_t, 0, 1399>;

}  // namespace tarnwick
