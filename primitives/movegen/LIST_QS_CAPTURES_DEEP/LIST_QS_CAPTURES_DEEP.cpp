#include "movegen/LIST_QS_CAPTURES_DEEP/LIST_QS_CAPTURES_DEEP.h"

#include "movegen/common/generator.h"

namespace tarnwick::api {

// The hash-move keys and the ply are part of the calling convention but play
// no part in this list's scores, so they are not read.
[[gnu::flatten]] int16_t LIST_QS_CAPTURES_DEEP(L lastMoveIndex, CBrd board, Tbl /*squareList*/,
                                               Tbl orderTable, Tbl squareBonus, int16_t* listEnd,
                                               int32_t* secondBest, S side, B kingSquare, B history,
                                               B mateHistory, B qsKiller, S /*bestMoveKey*/,
                                               uint8_t* piecesLeft, B /*ply*/, Mv moves) {
    return tarnwick::movegen::listMoves<tarnwick::movegen::Variant::QsDeep>({
        .lastMoveIndex = *lastMoveIndex,
        .board = board,
        .orderTable = orderTable,
        .squareBonus = squareBonus,
        .bestMoveKey = nullptr,
        .history = history,
        .mateHistory = mateHistory,
        .qsKiller = qsKiller,
        .listEnd = listEnd,
        .secondBest = secondBest,
        .side = *side,
        .kingSquare = *kingSquare,
        .piecesLeft = piecesLeft,
        .ply = 0,
        .whiteCastlingGone = 1,
        .blackCastlingGone = 1,
        .moves = moves,
    });
}

}  // namespace tarnwick::api
