/*
 * Fills a capture list through the shared generator in its Qs variant. It passes the hash-move key
 * and the ply, gives no quiescence killer, and marks both castling rights as gone.
 */
#include "movegen/LIST_QS_CAPTURES/LIST_QS_CAPTURES.h"

#include "movegen/common/generator.h"

namespace tarnwick::api {

// The index, side, king square and ply are read once here and copied by value into the generator's
// input. The list end, second-best slot, pieces-left counts and move array are passed on as
// pointers. The square list is not read.
[[gnu::flatten]] int16_t LIST_QS_CAPTURES(L lastMoveIndex, CBrd board, Tbl /*squareList*/,
                                          Tbl orderTable, Tbl squareBonus, S bestMoveKey,
                                          int16_t* listEnd, int32_t* secondBest, S side,
                                          B kingSquare, B history, B mateHistory,
                                          uint8_t* piecesLeft, B ply, Mv moves) {
    // No castling in a capture list: both flags read as gone.
    return tarnwick::movegen::listMoves<tarnwick::movegen::Variant::Qs>({
        .lastMoveIndex = *lastMoveIndex,
        .board = board,
        .orderTable = orderTable,
        .squareBonus = squareBonus,
        .bestMoveKey = bestMoveKey,
        .history = history,
        .mateHistory = mateHistory,
        .qsKiller = nullptr,
        .listEnd = listEnd,
        .secondBest = secondBest,
        .side = *side,
        .kingSquare = *kingSquare,
        .piecesLeft = piecesLeft,
        .ply = *ply,
        .whiteCastlingGone = 1,
        .blackCastlingGone = 1,
        .moves = moves,
    });
}

}  // namespace tarnwick::api
