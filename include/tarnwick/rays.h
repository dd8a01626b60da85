#pragma once
// Lines on the board, shared by the engine and the libraries: which sliders
// move along a direction code, and the walk to the first piece along a ray.

#include <cstdint>

namespace tarnwick {

// Direction codes 1..4 run along ranks and files (rook lines), 5..8 along
// diagonals (bishop lines).
constexpr bool isStraightLine(int direction) {
    return direction >= 1 && direction <= 4;
}
constexpr bool isDiagonalLine(int direction) {
    return direction >= 5 && direction <= 8;
}

// No line on an 8x8 board has more than seven squares beyond a piece.
constexpr int LongestRay = 7;

struct RayHit {
    bool found;  // an occupied cell came within the allowed steps
    int square;  // that cell, or the last one looked at
};

// The first occupied cell among from + step, .., from + steps * step. The
// border cells hold OffBoard, which counts as occupied, so a walk from a
// playing square stops inside the board array without a bounds check.
inline RayHit firstOccupied(const std::int16_t* board, int from, int step, int steps = LongestRay) {
    int square = from;
    for (int k = 0; k < steps; ++k) {
        square += step;
        if (board[square] != 0) return {true, square};
    }
    return {false, square};
}

}  // namespace tarnwick
