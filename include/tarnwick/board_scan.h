#pragma once
// Finding one side's men on the board without looking at every square in
// turn. The generators visit a side's pieces in a fixed order (White from h1
// back to a8, Black from a8 to h1, the reading order of the board) and the
// move order depends on it; here the whole board is tested several cells at
// a time into one bit per square, and only the squares holding the wanted
// codes are visited, in that same order.

#include <bit>
#include <cstdint>
#include <cstring>

#include "tarnwick/board.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnwick {

namespace scan_detail {

// Both tests below give a mask with bit row * 8 + column set when that playing
// square holds a code in lo..hi (1 <= lo <= hi <= 12). Every cell holds a code
// from Empty to OffBoard (0..13).

#if defined(__SSE2__)
// Two rows at a time: eight 16-bit cells each, compared as signed lanes and
// narrowed to one byte per cell.
inline std::uint64_t codesBetweenSse2(const std::int16_t* board, int lo, int hi) {
    const __m128i belowLo = _mm_set1_epi16(static_cast<std::int16_t>(lo - 1));
    const __m128i aboveHi = _mm_set1_epi16(static_cast<std::int16_t>(hi + 1));
    std::uint64_t found = 0;
    for (int row = 0; row < 8; row += 2) {
        __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + row * 16));
        __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + row * 16 + 16));
        first = _mm_and_si128(_mm_cmpgt_epi16(first, belowLo), _mm_cmplt_epi16(first, aboveHi));
        second = _mm_and_si128(_mm_cmpgt_epi16(second, belowLo), _mm_cmplt_epi16(second, aboveHi));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
        found |= std::uint64_t{bits} << (row * 8);
    }
    return found;
}
#endif

// Portable, and used where SSE2 is missing: four 16-bit cells per 64-bit word,
// a-file side in the low bits; each code fits in its lane's low byte with room
// to spare, so no sum carries into the next lane. Bit 7 of a lane comes out set when lo <= code <=
// hi: adding 0x80 - lo reaches it exactly when code >= lo, adding 0x7f - hi exactly when code > hi.
static_assert(std::endian::native == std::endian::little,
              "the row words hold the cell of the lowest column in their lowest bits");
constexpr std::uint64_t EachLane = 0x0001000100010001ULL;

constexpr std::uint64_t laneHits(std::uint64_t cells, int lo, int hi) {
    const std::uint64_t atLeastLo = cells + static_cast<std::uint64_t>(0x80 - lo) * EachLane;
    const std::uint64_t aboveHi = cells + static_cast<std::uint64_t>(0x7f - hi) * EachLane;
    return ((atLeastLo & ~aboveHi) >> 7) & EachLane;
}

// Bits 0, 16, 32, 48 to bits 0..3: the multiplier moves lane i to bit 45 + i
// and no two of its partial products meet.
constexpr int laneBits(std::uint64_t hits) {
    constexpr std::uint64_t Gather = 1 | 1ULL << 15 | 1ULL << 30 | 1ULL << 45;
    return static_cast<int>(((hits * Gather) >> 45) & 0xF);
}

inline std::uint64_t codesBetweenWords(const std::int16_t* board, int lo, int hi) {
    std::uint64_t found = 0;
    for (int row = 0; row < 8; ++row) {
        std::uint64_t west;
        std::uint64_t east;
        std::memcpy(&west, board + row * 16, sizeof west);
        std::memcpy(&east, board + row * 16 + 4, sizeof east);
        const int bits = laneBits(laneHits(west, lo, hi)) | (laneBits(laneHits(east, lo, hi)) << 4);
        found |= static_cast<std::uint64_t>(bits) << (row * 8);
    }
    return found;
}

inline std::uint64_t codesBetween(const std::int16_t* board, int lo, int hi) {
#if defined(__SSE2__)
    return codesBetweenSse2(board, lo, hi);
#else
    return codesBetweenWords(board, lo, hi);
#endif
}

// Reading index row * 8 + column back to the 16-wide board's square.
constexpr int squareOfIndex(int k) {
    return k + (k & 0x38);
}

}  // namespace scan_detail

// Calls visit(square) for every cell holding a code in lo..hi, from a8 to h1
// when ReadingOrder, else from h1 back to a8, and stops early when visit
// returns true. The board must not change during the walk.
template <bool ReadingOrder, typename Visit>
inline void scanCodes(const std::int16_t* board, int lo, int hi, Visit&& visit) {
    std::uint64_t found = scan_detail::codesBetween(board, lo, hi);
    while (found != 0) {
        const int k = ReadingOrder ? std::countr_zero(found) : 63 - std::countl_zero(found);
        found ^= std::uint64_t{1} << k;
        if (visit(scan_detail::squareOfIndex(k))) return;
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
