#pragma once
// What the evasion ray tests look for along a ray (the walk itself is in
// tarnwick/rays.h).

#include <cstdint>

#include "tarnwick/board.h"
#include "tarnwick/rays.h"

namespace tarnwick::rays {

// The enemy sliders that can check a king of one colour.
struct SlidersAgainstWhite {
    static constexpr std::int16_t queen = BlackQueen;
    static constexpr std::int16_t rook = BlackRook;
    static constexpr std::int16_t bishop = BlackBishop;
};
struct SlidersAgainstBlack {
    static constexpr std::int16_t queen = WhiteQueen;
    static constexpr std::int16_t rook = WhiteRook;
    static constexpr std::int16_t bishop = WhiteBishop;
};

template <class Enemy>
constexpr std::int16_t sliderOfDirection(int direction) {
    return isStraightLine(direction) ? Enemy::rook : Enemy::bishop;
}

// 1 unless the first piece from the king along the line is an enemy slider
// that moves along that line.
template <class Enemy>
std::int32_t lineNotChecking(const std::int16_t* board, int step, int direction, int king) {
    RayHit hit = firstOccupied(board, king, step, LongestRay);
    if (!hit.found) return 1;
    int piece = board[hit.square];
    bool checks = piece == Enemy::queen || piece == sliderOfDirection<Enemy>(direction);
    return checks ? 0 : 1;
}

// -1 when, walking from `from`, the first piece is the enemy queen or
// `secondCode` and the next piece after it is `target` (the king): the piece
// on `from` stands behind that slider on its line to the king. The slider's
// square goes to `out`.
template <class Enemy>
std::int32_t sliderBehind(const std::int16_t* board, int step, int from, int target,
                          std::int16_t* out, int secondCode) {
    RayHit slider = firstOccupied(board, from, step, LongestRay);
    if (!slider.found) return 0;
    int piece = board[slider.square];
    if (piece != Enemy::queen && piece != secondCode) return 0;
    *out = static_cast<std::int16_t>(slider.square);
    RayHit beyond = firstOccupied(board, slider.square, step, LongestRay - 1);
    if (!beyond.found) return 0;
    return beyond.square == target ? -1 : 0;
}

}  // namespace tarnwick::rays
