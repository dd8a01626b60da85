/*
 * Builds one FilterInput from the board, line tables, side and king squares, and asks the shared
 * king-exposure test whether the move at moveIndex leaves the mover's own king attacked.
 */
#include "legality/CAPTURE_EXPOSES_KING/CAPTURE_EXPOSES_KING.h"

#include "legality/common/king_exposure.h"

namespace tarnwick::api {

int16_t CAPTURE_EXPOSES_KING(Brd board, Tbl lineDirection, Tbl squareRelation, Tbl steps, S side,
                             CMv moves, Tbl pieceCount, B ownKing, B enemyKing, L moveIndex) {
    using namespace tarnwick::legality;
    const FilterInput in = filterInput(board, lineDirection, squareRelation, steps, side,
                                       pieceCount, ownKing, enemyKing);
    return moveExposesKing(in, moves[*moveIndex]);
}

}  // namespace tarnwick::api
