#pragma once
// The legality test behind the three filters: would this pseudo-legal move
// leave the mover's king attacked? A check that stands already is not looked
// at (in check the searches list only evasions, which answer it), so a move
// other than a king move can only expose the king along the one line that
// joins the king to the vacated square. A king move is tested on the board
// with the king on its destination; the board is restored on every path.

#include <cstdint>

#include "legality/common/board_lines.h"
#include "tarnwick/board.h"

namespace tarnwick::legality {

constexpr std::int16_t Accept = 0;
constexpr std::int16_t Reject = 1;

constexpr int KingStepRelation = 3;

// Knight jumps around a square, in the order in which they are examined.
constexpr int KnightJumps[] = {-33, -31, -18, -14, 14, 18, 31, 33};

struct FilterInput {
    std::int16_t* board;
    const std::int16_t* lineDirection;
    const std::int16_t* squareRelation;
    const std::int16_t* steps;
    const std::int16_t* pieceCount;
    bool whiteMoves;
    int ownKing;
    int enemyKing;

    int enemy(int whiteCode) const { return pieceOf(whiteCode, !whiteMoves); }
    int enemyCount(int whiteCode) const { return pieceCount[enemy(whiteCode)]; }
    bool isEnemySlider(int code, int direction) const {
        return isSliderAlong(code, direction, !whiteMoves);
    }
};

// The two cells a king move changes for the length of its test; the
// destructor puts back what stood there, so no path can leave the board
// altered.
class TemporaryCells {
  public:
    explicit TemporaryCells(std::int16_t* board) : board_(board) {}
    TemporaryCells(const TemporaryCells&) = delete;
    TemporaryCells& operator=(const TemporaryCells&) = delete;
    ~TemporaryCells() {
        while (count_ > 0) {
            --count_;
            board_[saved_[count_].square] = saved_[count_].code;
        }
    }

    void set(int square, int code) {
        saved_[count_++] = {square, board_[square]};
        board_[square] = static_cast<std::int16_t>(code);
    }

  private:
    struct Saved {
        int square;
        std::int16_t code;
    };
    std::int16_t* board_;
    Saved saved_[2] = {};
    int count_ = 0;
};

// The two squares from which an enemy pawn would attack `to`.
inline void frontDiagonals(const FilterInput& in, int to, int (&squares)[2]) {
    squares[0] = in.whiteMoves ? to - 17 : to + 17;
    squares[1] = in.whiteMoves ? to - 15 : to + 15;
}

// Steps 1-2 of the king test: the front diagonals, read before the king moves.
// Returns true when a pawn, bishop or queen there attacks the destination;
// counts the enemy knights there, which cannot.
inline bool frontDiagonalAttack(const FilterInput& in, int to, int& knightsThere) {
    int squares[2];
    frontDiagonals(in, to, squares);
    for (int square : squares) {
        const int code = in.board[square];
        if (code == in.enemy(WhiteQueen) || code == in.enemy(WhitePawn) ||
            code == in.enemy(WhiteBishop)) {
            return true;
        }
        if (code == in.enemy(WhiteKnight)) ++knightsThere;
    }
    return false;
}

// Step 4: the diagonals from the destination. A rook met first on a diagonal
// cannot be first on a rank or file as well, so it is counted out of step 7.
inline bool diagonalAttack(const FilterInput& in, int to, int& rooksSeen) {
    for (int direction = 5; direction <= 8; ++direction) {
        const int code = firstPieceOnRay(in.board, to, in.steps[direction]);
        if (in.isEnemySlider(code, direction)) return true;
        if (code == in.enemy(WhiteRook)) ++rooksSeen;
    }
    return false;
}

inline bool knightAttack(const FilterInput& in, int to) {
    for (int jump : KnightJumps) {
        if (in.board[to + jump] == in.enemy(WhiteKnight)) return true;
    }
    return false;
}

inline bool straightAttack(const FilterInput& in, int to) {
    for (int direction = 1; direction <= 4; ++direction) {
        const int code = firstPieceOnRay(in.board, to, in.steps[direction]);
        if (in.isEnemySlider(code, direction)) return true;
    }
    return false;
}

// A king move: the destination must not be attacked once the king stands on
// it, so that a slider behind the vacated square is seen. Scans for piece kinds
// the enemy no longer has are skipped.
inline std::int16_t kingMoveExposes(const FilterInput& in, const MoveRecord& move) {
    const int to = move.to;
    int knightsOnFront = 0;
    if (frontDiagonalAttack(in, to, knightsOnFront)) return Reject;

    TemporaryCells cells(in.board);
    cells.set(move.from, Empty);
    cells.set(to, pieceOf(WhiteKing, in.whiteMoves));

    int rooksSeen = 0;
    const bool enemyHasDiagonals = in.enemyCount(WhiteBishop) + in.enemyCount(WhiteQueen) > 0;
    if (enemyHasDiagonals && diagonalAttack(in, to, rooksSeen)) return Reject;
    if (tableEntry(in.squareRelation, in.enemyKing, to) == KingStepRelation) return Reject;
    if (in.enemyCount(WhiteKnight) - knightsOnFront > 0 && knightAttack(in, to)) return Reject;
    const bool enemyHasStraights =
        in.enemyCount(WhiteQueen) > 0 || in.enemyCount(WhiteRook) - rooksSeen > 0;
    if (enemyHasStraights && straightAttack(in, to)) return Reject;
    return Accept;
}

// Any other move can only open the king's line through its from-square.
// En passant is looked at along that same line only, with the taken pawn
// lifted too (which catches the two pawns leaving the king's rank together).
// Castling is left to the castling tests. The walk from the king reads the
// cells as the move leaves them (from-square and taken pawn empty, the moved
// piece on its destination) without writing them to the board.
inline std::int16_t pieceMoveExposes(const FilterInput& in, const MoveRecord& move) {
    const int line = tableEntry(in.lineDirection, in.ownKing, move.from);
    if (line == 0) return Accept;
    if (tableEntry(in.lineDirection, in.ownKing, move.to) == line) return Accept;
    if (isCastlingKind(move.kind)) return Accept;

    const bool enPassant = isEnPassantKind(move.kind);
    const int to = move.to;
    const int from = move.from;
    const int arriving = enPassant ? move.moving : move.placed;
    const int taken = enPassant ? (in.whiteMoves ? to + 16 : to - 16) : from;
    const int step = in.steps[line];
    int square = in.ownKing;
    int code = Empty;
    for (int k = 0; k < LongestRay; ++k) {
        square += step;
        const int cell = square == to                        ? arriving
                         : square == from || square == taken ? int{Empty}
                                                             : in.board[square];
        if (cell != Empty) {
            code = cell;
            break;
        }
    }
    return in.isEnemySlider(code, line) ? Reject : Accept;
}

inline FilterInput filterInput(std::int16_t* board, const std::int16_t* lineDirection,
                               const std::int16_t* squareRelation, const std::int16_t* steps,
                               const std::int16_t* side, const std::int16_t* pieceCount,
                               const std::uint8_t* ownKing, const std::uint8_t* enemyKing) {
    return {board,      lineDirection, squareRelation, steps,
            pieceCount, *side == 1,    *ownKing,       *enemyKing};
}

inline std::int16_t moveExposesKing(const FilterInput& in, const MoveRecord& move) {
    if (move.from == in.ownKing) return kingMoveExposes(in, move);
    return pieceMoveExposes(in, move);
}

}  // namespace tarnwick::legality
