/*
 * Fills the root move list through the shared generator in its Root variant. Like the first
 * quiescence level, it passes the hash-move key and the ply and gives no quiescence killer. Unlike
 * the capture lists, it passes the caller's own castling flags rather than marking both rights as
 * gone.
 */
#include "movegen/LIST_ROOT_MOVES/LIST_ROOT_MOVES.h"

#include "movegen/common/generator.h"

namespace tarnwick::api {

// The square list is not read.
[[gnu::flatten]] int16_t LIST_ROOT_MOVES(L lastMoveIndex, CBrd board, Tbl /*squareList*/,
                                         Tbl orderTable, Tbl squareBonus, S bestMoveKey,
                                         int16_t* listEnd, int32_t* secondBest, S side,
                                         B kingSquare, B history, B mateHistory,
                                         uint8_t* piecesLeft, B ply, B whiteCastlingGone,
                                         B blackCastlingGone, Mv moves) {
    // Every scalar argument, including both castling flags, is copied by value here. A later write
    // through those pointers does not change what this call's generator sees.
    return tarnwick::movegen::listMoves<tarnwick::movegen::Variant::Root>({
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
        .whiteCastlingGone = *whiteCastlingGone,
        .blackCastlingGone = *blackCastlingGone,
        .moves = moves,
    });
}

}  // namespace tarnwick::api
