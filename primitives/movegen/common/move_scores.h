/*
 * Each scorer adds up integer terms for one record: a capture value looked up in orderTable by
 * attacker and victim, commonTerms, fixed term constants, and the bonuses that rulesOf<V> sets for
 * the list being built. Every variant bonus is tested with if constexpr, so a term that is zero in
 * a list costs no table read there. FrontOf looks at the cells ahead of the destination to see
 * whether an enemy pawn, bishop, rook or king bears on it. The generators call these while writing
 * each record, and the list writer keeps the highest result as the list's best.
 */
#pragma once
// Ordering scores of the generated moves, computed while each record is
// written. `t` is the destination, `v` the captured code.

#include "movegen/common/generator_context.h"
#include "movegen/common/ordering_terms.h"
#include "movegen/common/side_rules.h"

namespace tarnwick::movegen {

// left and right are the squares diagonally ahead of t in the side's forward direction, the
// squares from which an enemy pawn moving the other way would capture onto t.
template <int Side>
struct FrontOf {
    using R = SideRules<Side>;
    const std::int16_t* board;
    int t;

    int left() const { return board[t + R::forward - 1]; }
    int right() const { return board[t + R::forward + 1]; }
    // An enemy pawn could take a piece standing on t.
    bool enemyPawn() const { return left() == R::enemyPawn || right() == R::enemyPawn; }
    bool enemyPawnOrBishop() const {
        return enemyPawn() || left() == R::enemyBishop || right() == R::enemyBishop;
    }
    // Any code above the enemy pawn's: pieces, the edge, and for Black also
    // its own men.
    bool aboveEnemyPawn() const { return left() > R::enemyPawn || right() > R::enemyPawn; }
    // The square straight ahead of t: queenScore compares it with the enemy rook, kingScore with
    // the enemy king.
    int cell() const { return board[t + R::forward]; }
};

template <int Side>
int captureValue(const Context& c, int attacker, int v) {
    return c.orderTable[SideRules<Side>::captureIndex(attacker, v)];
}

// The square bonus, the history terms and the hash-move terms shared by every
// move of a pawn, knight, bishop, rook or queen except promotions.
template <Variant V>
int commonTerms(const Context& c, int moving, int t) {
    constexpr VariantRules r = rulesOf<V>;
    // The key is built only from the piece code and the destination, so every move of that piece
    // kind to t shares its history bytes and its hash-move match, whatever square it comes from.
    const int key = moveKey(moving, t);
    int s = c.squareBonus[t] + c.history[key] + c.mateHistory[key];
    // Worked example in the Node list: a move whose key equals bestMoveKey[ply] gets 85, and if it
    // also equals bestMoveKey[ply - 2] it gets 70 more, 155 in all.
    if constexpr (r.hashMove != 0) s += when(c.bestMoveKey[c.ply] == key, r.hashMove);
    if constexpr (r.grandparentHashMove != 0)
        s += when(c.bestMoveKey[c.ply - 2] == key, r.grandparentHashMove);
    if constexpr (r.addsQsKiller) s += c.qsKiller[key];
    return s;
}

template <int Side, Variant V>
int pawnPushScore(const Context& c, int t) {
    using R = SideRules<Side>;
    // A push that is both advanced and deep gets 7 + 25 = 32 on top of the common terms.
    return commonTerms<V>(c, R::pawn, t) + when(R::advanced(t), term::PawnAdvanced) +
           when(R::deep(t), term::PawnPushDeep);
}

template <int Side, Variant V>
int doublePushScore(const Context& c, int t) {
    return commonTerms<V>(c, SideRules<Side>::pawn, t) + term::DoublePush;
}

template <int Side, Variant V>
int enPassantScore(const Context& c, int t) {
    return commonTerms<V>(c, SideRules<Side>::pawn, t) + term::EnPassant;
}

// `direction` is the capture's offset from the pawn: in the quiescence lists
// only one of the two directions earns the bonus for a piece next to the victim.
template <int Side, Variant V>
int pawnCaptureScore(const Context& c, int t, int v, int direction) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    // Only two lists set a direction: Qs for White (-15) and QsDeep for Black (17); in the other
    // cases the block below is compiled out.
    constexpr int bonusDirection =
        R::white ? r.whitePawnCaptureNextToPiece : r.blackPawnCaptureNextToPiece;
    // The recapture term applies when the pawn takes on the square the last move ended on: 6 in
    // Root, Node and Qs, 7 in QsDeep.
    int s = captureValue<Side>(c, R::pawn, v) + commonTerms<V>(c, R::pawn, t) +
            when(R::advanced(t), term::PawnAdvanced) + when(R::deep(t), r.pawnCaptureDeep) +
            when(t == c.lastTo, r.pawnRecapture);
    if constexpr (bonusDirection != 0) {
        s += when(direction == bonusDirection && v != R::enemyPawn &&
                      FrontOf<Side>{c.board, t}.aboveEnemyPawn(),
                  term::PawnCaptureNextToPiece);
    }
    return s;
}

// Promotions carry neither history nor hash-move terms.
template <int Side>
int promotionScore(const Context& c, int promoted, int t, bool capture) {
    using R = SideRules<Side>;
    // The promoted piece's value from orderTable, the square bonus and 13; a capturing promotion
    // adds a second table entry for the promoted piece.
    int s = c.orderTable[R::promotionIndex(promoted)] + c.squareBonus[t] + term::Promotion;
    if (capture) s += c.orderTable[R::promotionCaptureIndex(promoted)];
    return s;
}

template <int Side, Variant V>
int knightScore(const Context& c, int t, int v) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    const FrontOf<Side> front{c.board, t};
    const int common = commonTerms<V>(c, R::knight, t);
    // A quiet knight move scores common + 5, or common + 5 - 12 = common - 7 when an enemy pawn
    // could take it on t.
    if (v == Empty)
        return common + term::KnightQuiet + when(front.enemyPawn(), term::KnightQuietPawnThreat);
    int s = captureValue<Side>(c, R::knight, v) + common + term::KnightCapture +
            when(R::enemyPawnInEnemyHalf(v, t), term::KnightTakesAdvancedPawn) +
            when(t == c.lastTo, r.knightRecapture);
    // Zero in QsDeep, so only Root, Node and Qs lower a capture that lands where an enemy pawn
    // attacks, by 20.
    if constexpr (r.knightCapturePawnThreat != 0)
        s += when(front.enemyPawn(), r.knightCapturePawnThreat);
    return s;
}

template <int Side, Variant V>
int bishopScore(const Context& c, int t, int v) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    const FrontOf<Side> front{c.board, t};
    const int common = commonTerms<V>(c, R::bishop, t);
    if (v == Empty)
        return common + term::BishopQuiet + when(R::deep(t), term::BishopQuietDeep) +
               when(front.enemyPawn(), term::BishopQuietPawnThreat);
    int s = captureValue<Side>(c, R::bishop, v) + common + term::BishopCapture +
            when(R::enemyPawnInEnemyHalf(v, t), term::BishopTakesAdvancedPawn) +
            when(R::deep(t), term::BishopCaptureDeep) + when(t == c.lastTo, r.bishopRecapture);
    if constexpr (r.bishopCapturePawnThreat != 0)
        s += when(front.enemyPawn(), r.bishopCapturePawnThreat);
    // Only the Root list sets this bonus, 10.
    if constexpr (r.bishopCaptureNextToPiece != 0)
        s += when(front.aboveEnemyPawn(), r.bishopCaptureNextToPiece);
    return s;
}

template <int Side, Variant V>
int rookScore(const Context& c, int t, int v) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    const FrontOf<Side> front{c.board, t};
    // The rook's -5 and its deep bonus of 7 apply to quiet moves and captures alike; the recapture
    // bonus of 8 is the same in every list.
    const int common =
        commonTerms<V>(c, R::rook, t) + term::Rook + when(R::deep(t), term::RookDeep);
    if (v == Empty) return common + when(front.enemyPawnOrBishop(), term::RookQuietThreat);
    return captureValue<Side>(c, R::rook, v) + common + when(t == c.lastTo, term::RookRecapture) +
           when(front.enemyPawnOrBishop(), r.rookCaptureThreat);
}

template <int Side, Variant V>
int queenScore(const Context& c, int t, int v) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    const FrontOf<Side> front{c.board, t};
    const int common = commonTerms<V>(c, R::queen, t);
    if (v == Empty)
        return common + term::QueenQuiet + when(R::deep(t), term::QueenQuietDeep) +
               when(front.enemyPawnOrBishop() || front.cell() == R::enemyRook,
                    term::QueenQuietThreat);
    return captureValue<Side>(c, R::queen, v) + common + term::QueenCapture +
           when(R::deep(t), term::QueenCaptureDeep) + when(t == c.lastTo, term::QueenRecapture) +
           when(front.enemyPawnOrBishop(), r.queenCaptureThreat);
}

// `step` is the position of the step in the side's order (0 west, 1 east).
template <int Side, Variant V>
int kingScore(const Context& c, int step, int t, int v) {
    using R = SideRules<Side>;
    constexpr VariantRules r = rulesOf<V>;
    constexpr int westStep = R::white ? r.kingWestStepWhite : r.kingWestStepBlack;
    // Step 0 is the west step and step 1 the east step; any other step gets KingStep. Worked
    // example in Root: Black's west step to an empty square scores squareBonus[t] - 8, White's
    // squareBonus[t] - 7.
    int s = c.squareBonus[t] + (step == 0 ? westStep : step == 1 ? r.kingEastStep : term::KingStep);
    // Set only in Root and Qs (50); king moves get no history or mate history terms.
    if constexpr (r.kingHashMove != 0)
        s += when(c.bestMoveKey[c.ply] == moveKey(R::king, t), r.kingHashMove);
    if (v == Empty) return s;
    // Black's king takes without a capture value.
    if constexpr (R::white) s += captureValue<Side>(c, R::king, v);
    s += when(R::enemyPawnInEnemyHalf(v, t), term::KingTakesAdvancedPawn);
    if constexpr (r.kingTakesNextToKing != 0) {
        // Only Qs sets these terms: 10 when the enemy king stands straight ahead of the victim, 15
        // when the step is the last entry of R::kingSteps.
        const bool lastStep = step == static_cast<int>(R::kingSteps.size()) - 1;
        s += when(FrontOf<Side>{c.board, t}.cell() == R::enemyKing,
                  lastStep ? r.kingTakesNextToKingLastStep : r.kingTakesNextToKing);
    }
    return s;
}

}  // namespace tarnwick::movegen
