/*
 * Finds which pieces of one side attack a square by looking outwards from that square with each
 * piece kind's own offsets on a 16-wide board array. attackersOf gathers the attacker squares,
 * squareAttacked tests only whether there are any, and inCheck first locates the king with
 * findKing and then asks squareAttacked about it.
 */
#include "support/attack_oracle.h"

namespace tarnwick::test {

namespace {

constexpr int KnightJumps[] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int KingSteps[] = {-17, -16, -15, -1, 1, 15, 16, 17};
constexpr int StraightSteps[] = {-16, 16, -1, 1};
constexpr int DiagonalSteps[] = {-17, -15, 15, 17};

// Black codes sit six above the matching white ones, so with side Black, WhiteRook maps to the
// black rook.
int colouredCode(int whiteCode, int side) {
    return side == White ? whiteCode : whiteCode + 6;
}

// Each direction is walked past empty squares to the first occupied one, which counts only if it
// is lineMover or a queen of side.
void addSliders(const BoardArray& board, int square, int side, const int (&steps)[4], int lineMover,
                std::vector<Square>& out) {
    for (int step : steps) {
        int s = square + step;
        while (board[s] == Empty) s += step;
        const int code = board[s];
        if (code == colouredCode(lineMover, side) || code == colouredCode(WhiteQueen, side)) {
            out.push_back(static_cast<Square>(s));
        }
    }
}

}  // namespace

std::vector<Square> attackersOf(const BoardArray& board, int square, int bySide) {
    std::vector<Square> out;
    // A white pawn on q attacks q - 15 and q - 17; a black one q + 15 and q + 17.
    const int pawnOffsets[] = {bySide == White ? 15 : -15, bySide == White ? 17 : -17};
    for (int offset : pawnOffsets) {
        if (board[square + offset] == colouredCode(WhitePawn, bySide)) {
            out.push_back(static_cast<Square>(square + offset));
        }
    }
    for (int jump : KnightJumps) {
        if (board[square + jump] == colouredCode(WhiteKnight, bySide)) {
            out.push_back(static_cast<Square>(square + jump));
        }
    }
    for (int step : KingSteps) {
        if (board[square + step] == colouredCode(WhiteKing, bySide)) {
            out.push_back(static_cast<Square>(square + step));
        }
    }
    addSliders(board, square, bySide, StraightSteps, WhiteRook, out);
    addSliders(board, square, bySide, DiagonalSteps, WhiteBishop, out);
    return out;
}

bool squareAttacked(const BoardArray& board, int square, int bySide) {
    return !attackersOf(board, square, bySide).empty();
}

int findKing(const BoardArray& board, int side) {
    // Indices that isPlayingSquare rejects are skipped, and the first king found is returned.
    for (int s = 0; s <= 0x77; ++s) {
        if (isPlayingSquare(s) && board[s] == colouredCode(WhiteKing, side)) return s;
    }
    return -1;
}

bool inCheck(const BoardArray& board, int side) {
    const int king = findKing(board, side);
    // The side passed to squareAttacked is -side, the opponent of the king's own side.
    return king >= 0 && squareAttacked(board, king, -side);
}

}  // namespace tarnwick::test
