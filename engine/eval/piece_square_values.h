#pragma once
// Piece-square values as built, before the start-up adjustments (the
// centre-rank shift and the zone deltas). Each table lists the white piece's
// values in reading order: rank 8 first, files a..h. The black piece uses the
// same table turned upside down, except in the endgame king table, which black
// has of its own.

#include <array>
#include <cstdint>

namespace tarnwick::pst {

using SquareValues = std::array<std::int16_t, 64>;

// clang-format off: eight values a row, as the board reads

// Pawns: the middlegame set pushes the centre pawns and keeps the g-pawn home;
// the endgame set rewards every step towards promotion.
constexpr SquareValues PawnMid = {
    0,  0,  0,  0,  0,  0,  0,  0,   80,  80, 80, 80, 80, 80, 80, 80, 15, 20, 35, 40, 40, 35,
    20, 15, 8,  13, 17, 20, 20, 17,  13,  8,  2,  7,  10, 12, 12, 8,  7,  2,  3,  10, 6,  6,
    6,  5,  10, 3,  3,  12, 0,  -11, -12, 7,  20, 3,  0,  0,  0,  0,  0,  0,  0,  0,
};
constexpr SquareValues PawnEnd = {
    0,   0,   0,  0,  0,  0,  0,   0,   100, 100, 100, 100, 100, 100, 100, 100,
    60,  60,  60, 60, 60, 60, 60,  60,  23,  25,  30,  35,  35,  30,  25,  23,
    3,   7,   14, 20, 20, 14, 7,   3,   2,   7,   7,   18,  18,  7,   7,   2,
    -15, -10, -8, -5, -5, -8, -10, -15, 0,   0,   0,   0,   0,   0,   0,   0,
};

// Knights: centralised, and kept off the rim and the back rank.
constexpr SquareValues KnightMid = {
    -20, -17, -17, -17, -17, -17, -17, -20, -15, 8,   10, 10, 10, 10, 8,   -15,
    0,   9,   27,  30,  30,  27,  9,   0,   -8,  9,   9,  15, 15, 9,  9,   -8,
    -7,  2,   8,   7,   7,   8,   2,   -7,  -12, 1,   8,  1,  1,  8,  1,   -12,
    -12, 0,   0,   1,   1,   0,   0,   -12, -18, -14, -7, -7, -7, -7, -14, -18,
};
constexpr SquareValues KnightEnd = {
    -20, -15, -10, -7, -7, -10, -15, -20, -15, -4,  1,  3,  3,  1,  -4,  -15,
    -9,  0,   6,   10, 10, 6,   0,   -9,  -7,  4,   30, 40, 40, 30, 4,   -7,
    -8,  5,   25,  35, 35, 25,  5,   -8,  -10, 1,   12, 12, 12, 12, 1,   -10,
    -12, -3,  2,   5,  5,  2,   -3,  -10, -15, -10, -5, -1, -1, -5, -10, -15,
};

// Bishops: long central diagonals; the endgame set centralises them like knights.
constexpr SquareValues BishopMid = {
    -2, -12, -12, -8, -8, -12, -12, -2, -12, 1,  0,  0,  0, 0,  1,  -12, -1, 0,  3,  2, 2, 3,
    0,  -1,  -5,  0,  6,  13,  13,  6,  0,   -5, -3, 0,  6, 13, 13, 6,   0,  -3, -5, 0, 4, 0,
    0,  4,   0,   -5, -8, 2,   0,   2,  2,   0,  2,  -8, 0, -9, -7, -4,  -4, -7, -9, 0,
};
constexpr SquareValues BishopEnd = {
    -20, -15, -10, -7, -7, -10, -15, -20, -15, -4,  1,  3,  3,  1,  -4,  -15,
    -9,  0,   6,   10, 10, 6,   0,   -9,  -7,  4,   30, 40, 40, 30, 4,   -7,
    -8,  5,   25,  35, 35, 25,  5,   -8,  -10, 1,   12, 12, 12, 12, 1,   -10,
    -10, -3,  2,   5,  5,  2,   -3,  -10, -15, -10, -5, -1, -1, -5, -10, -15,
};

// Rooks: the seventh rank, and the centre files of the back rank.
constexpr SquareValues RookMid = {
    22, 22, 22, 23, 23, 22, 22, 22, 44, 44, 44, 44, 44, 44, 44, 44, 0,  0, 0, 1, 1, 0,
    0,  0,  0,  0,  1,  2,  2,  1,  0,  0,  0,  0,  1,  2,  2,  1,  0,  0, 0, 0, 1, 4,
    4,  1,  0,  0,  0,  0,  5,  5,  5,  5,  0,  0,  3,  4,  5,  11, 11, 5, 4, 3,
};
constexpr SquareValues RookEnd = {
    21, 22, 23, 24, 24, 24, 23, 21, 42, 42, 42, 42, 42,  42, 42, 42, 10, 13, 16, 20,  20, 16,
    13, 10, 7,  6,  5,  4,  4,  5,  6,  7,  7,  6,  5,   4,  4,  5,  6,  7,  8,  10,  12, 15,
    15, 12, 10, 8,  8,  10, 12, 15, 15, 15, 10, 8,  -11, -2, 7,  8,  8,  7,  -2, -11,
};

// Queens: central files; the endgame set brings the queen to the middle of the board.
constexpr SquareValues QueenMid = {
    -18, -6, 3,  5,  5,  5, -6, -18, -12, -6, 3,  6,  6,   3, -6, -12, -6, -6, 3,  8,   8, 3,
    -6,  -6, -5, -6, 3,  8, 8,  3,   -6,  -5, -3, -6, 3,   8, 8,  3,   -6, -3, -2, -2,  5, 3,
    3,   5,  -2, -2, -1, 3, 11, 10,  10,  7,  4,  -1, -11, 3, 5,  10,  10, 10, 3,  -11,
};
constexpr SquareValues QueenEnd = {
    -1, 3,  5, 14, 14, 5,  3,  -1, -3, 7,  20, 25, 25, 20, 7,  -3, -2, 13, 16, 22, 22, 16,
    13, -2, 9, 18, 36, 40, 40, 36, 18, 9,  9,  18, 36, 40, 40, 36, 18, 9,  -2, 8,  15, 20,
    20, 15, 8, -2, -1, 6,  10, 12, 12, 10, 6,  -1, 0,  2,  4,  7,  7,  4,  2,  0,
};

// Kings: sheltered on the back rank in the middlegame, centralised in the endgame.
constexpr SquareValues KingMid = {
    -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
    -99, -99, -99, -99, -99, -99, -99, -99, -90, -90, -90, -90, -90, -90, -90, -90,
    -80, -80, -80, -80, -80, -80, -80, -80, -74, -74, -75, -75, -75, -75, -75, -75,
    -39, -34, -33, -43, -43, -34, -34, -39, -39, -34, -34, -34, -33, -33, -34, -39,
};
constexpr SquareValues KingEnd = {
    -15, -7, -6, -5, -5, -6, -7, -15, -14, 0,   1,  3,  3,  1,  0,   -14,
    -10, 0,  6,  8,  8,  6,  0,  -10, -8,  3,   9,  14, 14, 9,  3,   -8,
    -8,  3,  12, 14, 14, 10, 3,  -8,  -10, 2,   8,  10, 10, 8,  2,   -10,
    -20, -8, 1,  3,  3,  1,  -8, -20, -20, -10, -9, -8, -8, -9, -10, -20,
};

// The black king's endgame values, given whole: they are not white's table
// turned over (black's own back ranks cost it less).
constexpr SquareValues BlackKingEnd = {
    -15, -7,  -6,  -5, -5, -6, -7, -15, -14, 0,   1,   3,  3,  1,  0,  -14, -10, 0,   6, 8, 8, 6, 0,
    -10, -8,  3,   9,  14, 14, 9,  3,   -8,  -8,  3,   12, 14, 14, 10, 3,   -8,  -10, 0, 6, 8, 8, 6,
    0,   -10, -14, 0,  1,  3,  3,  1,   0,   -14, -15, -7, -6, -5, -5, -6,  -7,  -15,
};

// Move generators add this to the ordering score of a move to the square:
// central destinations are tried first.
constexpr SquareValues OrderingSquareBonus = {
    -5, -5, -3, -2, -2, -3, -5, -5, -5, 1, 3, 4,  4,  2,  1,  -5, -1, 1,  6,  3,  3, 6,
    1,  -1, 0,  5,  8,  12, 12, 8,  5,  0, 0, 5,  8,  12, 12, 8,  5,  0,  -1, 1,  6, 3,
    3,  6,  1,  -1, -5, 1,  3,  4,  4,  2, 1, -5, -5, -5, -3, -2, -2, -3, -5, -5,
};

// Centrality 0..7 of a square, for the evasion generator's move scores.
constexpr SquareValues CentreWeight = {
    0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 2, 2, 2, 1, 0, 0, 1, 3, 4, 4, 3, 1, 0, 1, 2, 5, 7, 7, 5, 2, 1,
    1, 2, 5, 7, 7, 5, 2, 1, 0, 1, 3, 4, 4, 3, 1, 0, 0, 1, 2, 2, 2, 2, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0,
};
// clang-format on

}  // namespace tarnwick::pst
