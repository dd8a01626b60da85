#include "state/make_move.h"

namespace tarnwick {

namespace {

bool isRightSquare(int r) {
    return r == RightWhiteShort || r == RightWhiteLong || r == RightBlackShort ||
           r == RightBlackLong;
}

// The make stored the rights it cleared in bytes 6-7 (the mover's own) and 8
// (a captured rook's). Anything else there is not a right, so it is left
// alone rather than written over an arbitrary cell.
void restoreRights(PositionState& p, const MoveRecord& mv) {
    if (isRightSquare(mv.score)) p.CastleRight[mv.score] = 1;
    if (isRightSquare(mv.rookRight)) p.CastleRight[mv.rookRight] = 1;
}

template <bool CountsPieces>
void unmake(PositionState& p, long i) {
    const MoveRecord& mv = p.Moves[i];
    auto& board = p.Board;
    if (isCastlingKind(mv.kind)) {
        // The rook's move is the record; the king's squares ride in bytes 2 and 5.
        board[mv.from] = mv.moving;
        board[mv.to] = Empty;
        board[mv.placed] = board[mv.captured];
        board[mv.captured] = Empty;
        restoreRights(p, mv);
        return;
    }
    if (isEnPassantKind(mv.kind)) {
        board[mv.to + 16 * p.sideToMove] = mv.captured;
        board[mv.from] = mv.moving;
        board[mv.to] = Empty;
        if constexpr (CountsPieces) p.PieceCount[mv.captured] += 1;
        return;
    }
    board[mv.to] = mv.captured;
    board[mv.from] = mv.moving;
    restoreRights(p, mv);
    if constexpr (CountsPieces) {
        if (mv.captured != Empty) p.PieceCount[mv.captured] += 1;
        if (mv.placed != mv.moving) {
            p.PieceCount[mv.placed] -= 1;
            p.PieceCount[mv.moving] += 1;
        }
    }
}

}  // namespace

void unmakeMove(Engine& engine, long i) {
    unmake<true>(engine.pos, i);
}

void unmakeBoard(Engine& engine, long i) {
    unmake<false>(engine.pos, i);
}

}  // namespace tarnwick
