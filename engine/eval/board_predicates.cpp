#include "eval/board_predicates.h"

namespace tarnwick::rootbonus {

namespace {

constexpr int KingSteps[8] = {-17, -16, -15, -1, 1, 15, 16, 17};
constexpr int KnightJumps[8] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int OrthogonalSteps[4] = {-16, 16, -1, 1};
constexpr int DiagonalSteps[4] = {-17, -15, 15, 17};
constexpr int LongestLine = 7;

int codeOf(int whiteCode, int side) {
    return side == White ? whiteCode : whiteCode + 6;
}

// The first occupied cell within seven steps, Empty when there is none.
int firstOnLine(const BoardArray& board, int square, int step) {
    int cell = square;
    for (int i = 0; i < LongestLine; ++i) {
        cell += step;
        if (board[cell] != Empty) return board[cell];
    }
    return Empty;
}

bool lineAttack(const BoardArray& board, int square, const int (&steps)[4], int slider, int queen) {
    for (int step : steps) {
        int first = firstOnLine(board, square, step);
        if (first == slider || first == queen) return true;
    }
    return false;
}

bool pointAttack(const BoardArray& board, int square, const int (&offsets)[8], int piece) {
    for (int offset : offsets) {
        if (board[square + offset] == piece) return true;
    }
    return false;
}

// Pawns of code `pawn` on column `col`, ranks 7 down to 1.
int pawnsOnFile(const BoardArray& board, int col, int pawn) {
    int count = 0;
    for (int row = 1; row <= 7; ++row) {
        if (board[row * 16 + col] == pawn) ++count;
    }
    return count;
}

bool pawnBeside(const BoardArray& board, int square, int pawn) {
    return board[square - 1] == pawn || board[square + 1] == pawn;
}

}  // namespace

bool SquareAttacked(const BoardArray& board, int square, int side) {
    // A white pawn captures towards rank 8, so it attacks from the row below.
    const int pawnBehind = side == White ? 15 : -15;
    const int pawn = codeOf(WhitePawn, side);
    if (board[square + pawnBehind] == pawn || board[square + pawnBehind + 2 * side] == pawn) {
        return true;
    }
    const int queen = codeOf(WhiteQueen, side);
    return pointAttack(board, square, KingSteps, codeOf(WhiteKing, side)) ||
           pointAttack(board, square, KnightJumps, codeOf(WhiteKnight, side)) ||
           lineAttack(board, square, OrthogonalSteps, codeOf(WhiteRook, side), queen) ||
           lineAttack(board, square, DiagonalSteps, codeOf(WhiteBishop, side), queen);
}

bool LonePawnPair(const BoardArray& board, int square, int pawn) {
    const int col = colOf(square);
    if (pawnsOnFile(board, col, pawn) != 1) return false;
    if (col >= 2 && pawnsOnFile(board, col - 1, pawn) > 0 &&
        pawnsOnFile(board, col - 2, pawn) == 0) {
        return true;
    }
    return col <= 5 && pawnsOnFile(board, col + 1, pawn) > 0 &&
           pawnsOnFile(board, col + 2, pawn) == 0;
}

bool PawnUnsupported(const BoardArray& board, int square, int pawn) {
    // Behind a black pawn lies rank 8, behind a white one rank 1.
    const int back = pawn == BlackPawn ? -16 : 16;
    int cell = square;
    for (int i = 0; i < LongestLine; ++i) {
        cell += back;
        const int piece = board[cell];
        if (piece == Empty) {
            if (pawnBeside(board, cell, pawn)) return false;
        } else if (piece == OffBoard) {
            return true;
        } else if (piece == pawn) {
            return false;
        }
    }
    return true;
}

bool FilePassedPawn(const BoardArray& board, int square, int side) {
    // The column of a square one file off the board (column 8, or 15 for the
    // cell left of file a) holds only off-board cells: the answer is false.
    const int col = square & 15;
    const int own = codeOf(WhitePawn, side);
    const int enemy = codeOf(WhitePawn, -side);
    // White scans rows 1..7 (ranks 7 to 1), black rows 6..0 (ranks 2 to 8).
    int row = side == White ? 1 : 6;
    for (int i = 0; i < LongestLine; ++i, row += side) {
        const int cell = row * 16 + col;
        const int piece = board[cell];
        if (piece == Empty) {
            if (pawnBeside(board, cell, enemy)) return false;
        } else if (piece == enemy || piece == OffBoard) {
            return false;
        } else if (piece == own) {
            return true;
        }
    }
    return false;
}

}  // namespace tarnwick::rootbonus
