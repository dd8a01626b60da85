#include "legality/MOVE_EXPOSES_KING/MOVE_EXPOSES_KING.h"

#include "legality/common/king_exposure.h"

namespace tarnwick::api {

// The searches pass the hash move here once it has been searched, so that the
// move loop does not search it a second time.
int16_t MOVE_EXPOSES_KING(Brd board, Tbl lineDirection, Tbl squareRelation, Tbl steps, S side,
                          CMv moves, Tbl pieceCount, B ownKing, B enemyKing, B skipFrom, B skipTo,
                          B skipPlaced, L moveIndex) {
    using namespace tarnwick::legality;
    const MoveRecord& move = moves[*moveIndex];
    if (move.from == *skipFrom && move.to == *skipTo && move.placed == *skipPlaced) return Reject;
    const FilterInput in = filterInput(board, lineDirection, squareRelation, steps, side,
                                       pieceCount, ownKing, enemyKing);
    return moveExposesKing(in, move);
}

}  // namespace tarnwick::api
