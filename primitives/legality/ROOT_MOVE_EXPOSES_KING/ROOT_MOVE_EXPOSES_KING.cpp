/*
 * Runs the shared king-exposure test on one move record. Unlike the move-list filter, it has no
 * skip-move check, so a root move is rejected only when it leaves the mover's king attacked.
 */
#include "legality/ROOT_MOVE_EXPOSES_KING/ROOT_MOVE_EXPOSES_KING.h"

#include "legality/common/king_exposure.h"

namespace tarnwick::api {

int16_t ROOT_MOVE_EXPOSES_KING(Brd board, Tbl lineDirection, Tbl squareRelation, Tbl steps, S side,
                               CMv move, Tbl pieceCount, B ownKing, B enemyKing) {
    using namespace tarnwick::legality;
    // The side value reads as white only when it holds 1.
    const FilterInput in = filterInput(board, lineDirection, squareRelation, steps, side,
                                       pieceCount, ownKing, enemyKing);
    return moveExposesKing(in, *move);
}

}  // namespace tarnwick::api
