#pragma once
// The castling transit tests. Castling is tried only when the king stands on
// its start square, is not in check and the squares between king and rook are
// empty, so each test looks only where an attacker can still stand: three rays
// towards the enemy side, then a few squares for knights, pawns and the king.
// The squares of both tests of one castling are kept together in one table.

#include <cstdint>
#include <span>

#include "legality/common/board_lines.h"
#include "tarnwick/board.h"

namespace tarnwick::legality {

constexpr std::uint8_t TransitSafe = 1;
constexpr std::uint8_t TransitAttacked = 0;

// A square that refuses the castling when it holds a code in [lowest, highest].
struct PointTest {
    Square square;
    Piece lowest;
    Piece highest;
};

struct TransitRay {
    int step;
    int direction;  // the line code, which tells the sliders that attack along it
};

// Towards the enemy side, in the order they are walked.
constexpr TransitRay WhiteTransitRays[] = {{-17, 7}, {-16, 2}, {-15, 5}};
constexpr TransitRay BlackTransitRays[] = {{15, 6}, {16, 1}, {17, 8}};

template <bool WhiteCastles, Square Target>
bool sliderAttacksTransit(const std::int16_t* board) {
    const auto& rays = WhiteCastles ? WhiteTransitRays : BlackTransitRays;
    for (const TransitRay& ray : rays) {
        const int code = firstPieceOnRay(board, Target, ray.step);
        if (isSliderAlong(code, ray.direction, !WhiteCastles)) return true;
    }
    return false;
}

inline bool pointTestFires(const std::int16_t* board, std::span<const PointTest> points) {
    for (const PointTest& point : points) {
        const int code = board[point.square];
        if (code >= point.lowest && code <= point.highest) return true;
    }
    return false;
}

// The tests of f1, c1, f8 and c8 have no point tests: their castling partner
// carries them.
template <bool WhiteCastles, Square Target>
std::uint8_t kingTransitSafe(const std::int16_t* board, std::span<const PointTest> points = {}) {
    if (sliderAttacksTransit<WhiteCastles, Target>(board)) return TransitAttacked;
    return pointTestFires(board, points) ? TransitAttacked : TransitSafe;
}

}  // namespace tarnwick::legality
