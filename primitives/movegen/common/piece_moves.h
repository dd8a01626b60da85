/*
 * Generates the moves of one knight, bishop, rook or queen. The move offsets come from orderTable:
 * entries 90..97 are the knight jumps and 1..8 the rays. Rooks walk rays 1..4, bishops 5..8, and
 * queens all eight. Empty squares along a ray become quiet moves only where the list has quiet
 * moves. The first occupied cell ends the ray, and it adds a capture only when it holds a victim.
 */
#pragma once
// The moves of one knight, bishop, rook or queen. The quiescence lists walk
// the same rays but keep only the capture that ends each one.

#include "movegen/common/generator_context.h"
#include "movegen/common/move_scores.h"

namespace tarnwick::movegen {

template <int Side, Variant V>
void knightMoves(Context& c, int q) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    for (int i = FirstKnightJump; i <= LastKnightJump; ++i) {
        const int t = q + c.orderTable[i];
        const int v = c.board[t];
        if (v == Empty) {
            if constexpr (r.listsQuietMoves)
                c.list.add(q, t, R::knight, KindOrdinary, R::knight, Empty,
                           knightScore<Side, V>(c, t, Empty));
        } else if (R::template isVictim<r.blackTakesKing>(v)) {
            c.list.add(q, t, R::knight, KindOrdinary, R::knight, v, knightScore<Side, V>(c, t, v));
        }
    }
}

template <int Side, Variant V, int Piece>
int sliderScore(const Context& c, int t, int v) {
    using R = SideRules<Side>;
    // The choice is made at compile time; any Piece other than the bishop or the rook is scored as
    // a queen.
    if constexpr (Piece == R::bishop) return bishopScore<Side, V>(c, t, v);
    if constexpr (Piece == R::rook) return rookScore<Side, V>(c, t, v);
    return queenScore<Side, V>(c, t, v);
}

template <int Side, Variant V, int Piece>
void sliderMoves(Context& c, int q) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    // A queen starts at FirstRookRay and ends at LastBishopRay, so it covers rays 1..8.
    constexpr int firstRay = Piece == R::bishop ? FirstBishopRay : FirstRookRay;
    constexpr int lastRay = Piece == R::rook ? LastRookRay : LastBishopRay;
    for (int ray = firstRay; ray <= lastRay; ++ray) {
        const int d = c.orderTable[ray];
        int t = q;
        // LongestRay caps the walk even when no occupied cell is met.
        for (int step = 0; step < LongestRay; ++step) {
            t += d;
            const int v = c.board[t];
            if (v == Empty) {
                if constexpr (r.listsQuietMoves)
                    c.list.add(q, t, Piece, KindOrdinary, Piece, Empty,
                               sliderScore<Side, V, Piece>(c, t, Empty));
                continue;
            }
            if (R::template isVictim<r.blackTakesKing>(v))
                c.list.add(q, t, Piece, KindOrdinary, Piece, v,
                           sliderScore<Side, V, Piece>(c, t, v));
            // Any occupied cell ends the ray, whether it held a victim, an own piece or some other
            // code.
            break;
        }
    }
}

}  // namespace tarnwick::movegen
