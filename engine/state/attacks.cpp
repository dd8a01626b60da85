/*
 * Decides whether one side attacks a square by looking outwards from it: pawn sources first, then
 * knight and king offsets, then the first piece on each straight and diagonal ray, on a mailbox
 * board 16 squares wide.
 */
#include "state/attacks.h"

#include "tarnwick/rays.h"

namespace tarnwick {

namespace {

// One row is 16 squares, so a knight jump of two rows and one column is ±31 or ±33, and one of one
// row and two columns is ±14 or ±18.
constexpr int KnightJumps[8] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int KingSteps[8] = {-17, -16, -15, -1, 1, 15, 16, 17};
constexpr int OrthogonalSteps[4] = {-16, -1, 1, 16};
constexpr int DiagonalSteps[4] = {-17, -15, 15, 17};

int ownCode(int whiteCode, int side) {
    return side == White ? whiteCode : whiteCode + 6;
}

// The piece first met along a ray, Empty when none stands on it.
int firstPieceOnRay(const BoardArray& board, int square, int step) {
    const RayHit hit = firstOccupied(board.zero(), square, step);
    return hit.found ? board[hit.square] : int{Empty};
}

// Only the first piece met on each ray counts, so a blocker of either colour hides any rook,
// bishop or queen behind it.
bool rayAttacked(const BoardArray& board, int square, const int (&steps)[4], int slider,
                 int queen) {
    for (int step : steps) {
        int piece = firstPieceOnRay(board, square, step);
        if (piece == slider || piece == queen) return true;
    }
    return false;
}

bool pointAttacked(const BoardArray& board, int square, const int (&offsets)[8], int piece) {
    for (int offset : offsets) {
        if (board[square + offset] == piece) return true;
    }
    return false;
}

}  // namespace

bool squareAttacked(const BoardArray& board, int square, int bySide) {
    // A white pawn captures towards smaller squares, so it attacks from below.
    int pawnBehind = bySide == White ? 15 : -15;
    int pawn = ownCode(WhitePawn, bySide);
    // Example: for square 0x34 a white pawn attacks from 0x43 (square + 15) or 0x45 (square + 17);
    // with bySide -1 the sources are 0x25 and 0x23.
    if (board[square + pawnBehind] == pawn || board[square + pawnBehind + 2 * bySide] == pawn) {
        return true;
    }
    int queen = ownCode(WhiteQueen, bySide);
    return pointAttacked(board, square, KnightJumps, ownCode(WhiteKnight, bySide)) ||
           pointAttacked(board, square, KingSteps, ownCode(WhiteKing, bySide)) ||
           rayAttacked(board, square, OrthogonalSteps, ownCode(WhiteRook, bySide), queen) ||
           rayAttacked(board, square, DiagonalSteps, ownCode(WhiteBishop, bySide), queen);
}

}  // namespace tarnwick
