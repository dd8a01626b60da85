#pragma once
// Line geometry shared by the check test, the legality filters and the
// castling tests: walks along the eight rays and the slider that each kind of
// line admits.

#include <cstdint>

#include "tarnwick/board.h"

namespace tarnwick::legality {

// No line on an 8x8 board is longer than seven steps, so a walk of seven
// steps from a playing square always meets a border cell or ends on the board.
constexpr int MaxRayLength = 7;
constexpr int NoSquare = -1000;

// The line and relation tables are 120 x 120, entry [a][b] at a * 120 + b.
constexpr int LineTableStride = 120;

// Direction codes 1..4 run along ranks and files, 5..8 along diagonals.
constexpr bool isStraightLine(int direction) {
    return direction >= 1 && direction <= 4;
}
constexpr bool isDiagonalLine(int direction) {
    return direction >= 5 && direction <= 8;
}

inline int tableEntry(const std::int16_t* table, int a, int b) {
    return table[a * LineTableStride + b];
}

// The first non-empty cell within seven steps, or NoSquare when all seven are
// empty. Border cells are non-empty, so a walk never leaves the array.
inline int firstOccupiedSquare(const std::int16_t* board, int from, int step) {
    int square = from;
    for (int i = 0; i < MaxRayLength; ++i) {
        square += step;
        if (board[square] != Empty) return square;
    }
    return NoSquare;
}

// The code found by the walk above, Empty when it met nothing.
inline int firstPieceOnRay(const std::int16_t* board, int from, int step) {
    const int square = firstOccupiedSquare(board, from, step);
    return square == NoSquare ? int{Empty} : board[square];
}

// Code of a piece kind (WhitePawn .. WhiteKing) in the given colour.
constexpr int pieceOf(int whiteCode, bool white) {
    return whiteCode + (white ? 0 : 6);
}

// True when `code` is a slider of the given colour that moves along `direction`:
// rook or queen on ranks and files, bishop or queen on diagonals.
constexpr bool isSliderAlong(int code, int direction, bool white) {
    if (code == pieceOf(WhiteQueen, white)) return true;
    const int lineMover = isStraightLine(direction) ? int{WhiteRook} : int{WhiteBishop};
    return code == pieceOf(lineMover, white);
}

}  // namespace tarnwick::legality
