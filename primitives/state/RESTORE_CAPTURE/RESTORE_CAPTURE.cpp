#include "state/RESTORE_CAPTURE/RESTORE_CAPTURE.h"

namespace tarnwick::api {

namespace {

constexpr int RowStep = 16;

// The captured pawn of an en passant move stood one row behind the
// destination, seen from the side that moved.
void restoreEnPassant(Brd board, int16_t* pieceCount, int side, const MoveRecord& m) {
    const int taken = side == tarnwick::White ? m.to + RowStep : m.to - RowStep;
    board[taken] = m.captured;
    board[m.from] = m.moving;
    board[m.to] = tarnwick::Empty;
    ++pieceCount[m.captured];
}

void restoreOrdinary(Brd board, int16_t* pieceCount, const MoveRecord& m) {
    board[m.to] = m.captured;
    board[m.from] = m.moving;
    if (m.captured != tarnwick::Empty) ++pieceCount[m.captured];
    if (m.placed != m.moving) {
        ++pieceCount[m.moving];
        --pieceCount[m.placed];
    }
}

}  // namespace

// The quiescence searches never make castling moves, so every kind above the
// ordinary ones is an en passant capture here.
void RESTORE_CAPTURE(Brd board, int16_t* pieceCount, S side, CMv moves, L moveIndex) {
    const MoveRecord& m = moves[*moveIndex];
    if (m.kind >= tarnwick::KindEnPassant)
        restoreEnPassant(board, pieceCount, *side, m);
    else
        restoreOrdinary(board, pieceCount, m);
}

}  // namespace tarnwick::api
