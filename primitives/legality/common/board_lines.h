#pragma once
// Line geometry shared by the check test, the legality filters and the
// castling tests: walks along the eight rays and the slider that each kind of
// line admits.

#include <cstdint>

#include "tarnwick/board.h"
#include "tarnwick/rays.h"

namespace tarnwick::legality {

constexpr int NoSquare = -1000;

// The line and relation tables are 120 x 120, entry [a][b] at a * 120 + b.
constexpr int LineTableStride = 120;

inline int tableEntry(const std::int16_t* table, int a, int b) {
    return table[a * LineTableStride + b];
}

// The first non-empty cell along the ray, or NoSquare when it met nothing.
inline int firstOccupiedSquare(const std::int16_t* board, int from, int step) {
    const RayHit hit = firstOccupied(board, from, step);
    return hit.found ? hit.square : NoSquare;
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
