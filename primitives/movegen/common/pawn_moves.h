/*
 * Generates the moves of a single pawn. pawnMoves hands a pawn on the promotion rank to
 * promotionMoves and lists nothing else for it. Any other pawn lists its captures in every list,
 * and its single and double pushes only in lists that have quiet moves. The en passant test runs
 * in the quiescence lists as well, because it is not tied to listsQuietMoves.
 */
#pragma once
// The moves of one pawn: promotions from the last rank but one (pushes first,
// each in the order knight, bishop, rook, queen), otherwise captures before
// pushes, the double step, and en passant against a pawn that has just made
// its double step beside it.

#include "movegen/common/generator_context.h"
#include "movegen/common/move_scores.h"

namespace tarnwick::movegen {

template <int Side, Variant V>
void promotionMoves(Context& c, int q) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    const int push = q + R::forward;
    // Quiet promotions are listed even in the quiescence lists, one record for each entry of
    // R::promotions.
    if (c.board[push] == Empty) {
        for (int p : R::promotions)
            c.list.add(q, push, p, KindOrdinary, R::pawn, Empty,
                       promotionScore<Side>(c, p, push, false));
    }
    for (int d : R::pawnCaptures) {
        const int t = q + d;
        const int v = c.board[t];
        // Promotion captures use blackPromotionTakesKing, which only QsDeep sets, instead of the
        // blackTakesKing flag that ordinary captures use.
        if (!R::template isVictim<r.blackPromotionTakesKing>(v)) continue;
        for (int p : R::promotions)
            c.list.add(q, t, p, KindOrdinary, R::pawn, v, promotionScore<Side>(c, p, t, true));
    }
}

template <int Side, Variant V>
void enPassant(Context& c, int q) {
    using R = SideRules<Side>;
    if (!R::onEnPassantRank(q)) return;
    // All the facts come from the last move: it must have ended on a square beside q, left an
    // enemy pawn there, and started two ranks further back (lastFrom = lastTo + 2 * forward).
    if (c.lastTo != q - 1 && c.lastTo != q + 1) return;
    if (c.board[c.lastTo] != R::enemyPawn) return;
    if (c.lastFrom != c.lastTo + 2 * R::forward) return;
    const int t = c.lastTo + R::forward;
    // The destination is the empty square the enemy pawn passed over, yet captured names the enemy
    // pawn; KindEnPassant marks the difference.
    c.list.add(q, t, R::pawn, KindEnPassant, R::pawn, R::enemyPawn, enPassantScore<Side, V>(c, t));
}

template <int Side, Variant V>
void pawnMoves(Context& c, int q) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    if (R::onPromotionRank(q)) {
        promotionMoves<Side, V>(c, q);
        return;
    }
    for (int d : R::pawnCaptures) {
        const int t = q + d;
        const int v = c.board[t];
        if (R::template isVictim<r.blackTakesKing>(v))
            c.list.add(q, t, R::pawn, KindOrdinary, R::pawn, v,
                       pawnCaptureScore<Side, V>(c, t, v, d));
    }
    if constexpr (r.listsQuietMoves) {
        const int push = q + R::forward;
        if (c.board[push] == Empty) {
            c.list.add(q, push, R::pawn, KindOrdinary, R::pawn, Empty,
                       pawnPushScore<Side, V>(c, push));
            const int twoAhead = push + R::forward;
            if (R::onDoublePushRank(q) && c.board[twoAhead] == Empty) {
                c.list.add(q, twoAhead, R::pawn, KindOrdinary, R::pawn, Empty,
                           doublePushScore<Side, V>(c, twoAhead));
                // After a double push the function returns, so that pawn gets no en passant test.
                return;
            }
        }
    }
    enPassant<Side, V>(c, q);
}

}  // namespace tarnwick::movegen
