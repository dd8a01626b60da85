/*
 * Takes a search move back from its record in Moves and the MadeMove its make returned. The unmake
 * template serves both entry points, and its flag decides whether PieceCount is restored too.
 * Castling, en passant and every other move each have their own branch.
 */
#include "state/make_move.h"

namespace tarnwick {

namespace {

// The rights that the make reported cleared; 0 is no right.
void restoreRights(PositionState& p, const MadeMove& made) {
    if (made.moverRight != 0) p.CastleRight[made.moverRight] = 1;
    if (made.takenRight != 0) p.CastleRight[made.takenRight] = 1;
}

template <bool CountsPieces>
void unmake(PositionState& p, long i, const MadeMove& made) {
    const MoveRecord& mv = p.Moves[i];
    auto& board = p.Board;
    if (isCastlingKind(mv.kind)) {
        // The rook's move is the record; the king's squares ride in bytes 2 and 5.
        board[mv.from] = mv.moving;
        board[mv.to] = Empty;
        // placed holds the king's origin and captured its destination, so the king is copied back
        // before its destination is cleared.
        board[mv.placed] = board[mv.captured];
        board[mv.captured] = Empty;
        restoreRights(p, made);
        return;
    }
    if (isEnPassantKind(mv.kind)) {
        // sideToMove still holds the mover here, as the make leaves it, so the captured pawn
        // returns one row behind the destination as seen from the mover.
        board[mv.to + 16 * p.sideToMove] = mv.captured;
        board[mv.from] = mv.moving;
        board[mv.to] = Empty;
        if constexpr (CountsPieces) p.PieceCount[mv.captured] += 1;
        return;
    }
    board[mv.to] = mv.captured;
    board[mv.from] = mv.moving;
    restoreRights(p, made);
    if constexpr (CountsPieces) {
        if (mv.captured != Empty) p.PieceCount[mv.captured] += 1;
        // A promotion: the promoted piece leaves the counts and the pawn returns to them.
        if (mv.placed != mv.moving) {
            p.PieceCount[mv.placed] -= 1;
            p.PieceCount[mv.moving] += 1;
        }
    }
}

}  // namespace

void unmakeMove(Engine& engine, long i, const MadeMove& made) {
    unmake<true>(engine.pos, i, made);
}

void unmakeBoard(Engine& engine, long i, const MadeMove& made) {
    unmake<false>(engine.pos, i, made);
}

}  // namespace tarnwick
