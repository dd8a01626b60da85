#pragma once
// Finding one side's men on the board without looking at every square in
// turn. The generators visit a side's pieces in a fixed order (White from h1
// back to a8, Black from a8 to h1, the reading order of the board) and the
// move order depends on it; here each row is tested four cells at a time and
// only the occupied cells of the wanted codes are visited, in that same order.

#include <bit>
#include <cstdint>
#include <cstring>

#include "tarnwick/board.h"

namespace tarnwick {

static_assert(std::endian::native == std::endian::little,
              "the row words hold the cell of the lowest column in their lowest bits");

namespace scan_detail {

// Four 16-bit cells of a row, a-file side in the low bits. Every cell holds a
// code from Empty to OffBoard (0..13), so each lane's code fits in its low
// byte with room to spare and no sum below carries into the next lane.
constexpr std::uint64_t EachLane = 0x0001000100010001ULL;
constexpr std::uint64_t LaneHighBit = 0x0080 * EachLane;
constexpr int BitsPerCell = 16;
constexpr int CellsPerWord = 4;
constexpr int RowWords = 2;

// Bit 7 of a lane is set when lo <= code <= hi (1 <= lo <= hi <= 12): adding
// 0x80 - lo reaches bit 7 exactly when code >= lo, adding 0x7f - hi exactly
// when code > hi.
constexpr std::uint64_t codesBetween(std::uint64_t cells, int lo, int hi) {
    const std::uint64_t atLeastLo = cells + static_cast<std::uint64_t>(0x80 - lo) * EachLane;
    const std::uint64_t aboveHi = cells + static_cast<std::uint64_t>(0x7f - hi) * EachLane;
    return atLeastLo & ~aboveHi & LaneHighBit;
}

inline std::uint64_t rowWord(const std::int16_t* board, int row, int word) {
    std::uint64_t cells;
    std::memcpy(&cells, board + row * 16 + word * CellsPerWord, sizeof cells);
    return cells;
}

inline int squareOf(int row, int word, int bit) {
    return row * 16 + word * CellsPerWord + bit / BitsPerCell;
}

}  // namespace scan_detail

// Calls visit(square) for every cell holding a code in lo..hi, from a8 to h1
// when ReadingOrder, else from h1 back to a8, and stops early when visit
// returns true. The board must not change during the walk.
template <bool ReadingOrder, typename Visit>
inline void scanCodes(const std::int16_t* board, int lo, int hi, Visit&& visit) {
    using namespace scan_detail;
    for (int n = 0; n < 8; ++n) {
        const int row = ReadingOrder ? n : 7 - n;
        for (int w = 0; w < RowWords; ++w) {
            const int word = ReadingOrder ? w : RowWords - 1 - w;
            std::uint64_t hits = codesBetween(rowWord(board, row, word), lo, hi);
            while (hits != 0) {
                const int bit = ReadingOrder ? std::countr_zero(hits) : 63 - std::countl_zero(hits);
                hits ^= std::uint64_t{1} << bit;
                if (visit(squareOf(row, word, bit))) return;
            }
        }
    }
}

// The side's pawns, knights, bishops, rooks and queens in the generators'
// order: White from h1, Black from a8.
template <typename Visit>
inline void scanMenBesideKing(const std::int16_t* board, int side, Visit&& visit) {
    if (side == White) {
        scanCodes<false>(board, WhitePawn, WhiteQueen, visit);
    } else {
        scanCodes<true>(board, BlackPawn, BlackQueen, visit);
    }
}

}  // namespace tarnwick
