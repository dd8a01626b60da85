#include "evasion/evasion_context.h"

namespace tarnwick::evasion {

namespace {

struct KingStep {
    int offset;
    bool orthogonal;
    // Hand-tuned: white's king takes the last mover with a larger bonus in
    // three of the eight directions.
    bool whiteLargerBonus;
};

// West, east, north, south, north-east, south-west, north-west, south-east:
// opposite neighbours are adjacent pairs, so entry i ^ 1 lies across the king.
constexpr KingStep KingSteps[8] = {
    {-1, true, false},   {1, true, false},  {-16, true, false}, {16, true, false},
    {-15, false, false}, {15, false, true}, {-17, false, true}, {17, false, true},
};

// Taking the piece that just moved (usually the checker).
constexpr int TakesLastMoverBonus = 5;
constexpr int WhiteTakesLastMoverBonus = 8;
// White prefers sidestepping along the rank.
constexpr int WhiteSidestepBonus = 1;

bool sliderAlong(const EvasionContext& c, int piece, bool orthogonal) {
    if (!c.isEnemy(piece)) return false;
    const int kind = kindOf(piece);
    return kind == Queen || kind == (orthogonal ? Rook : Bishop);
}

int kingMoveScore(const EvasionContext& c, int index, int target, int victim) {
    int score = victim == Empty ? 0 : c.captureValue(KingBlock, victim);
    if (target == c.state.lastTo) {
        score += c.white() && KingSteps[index].whiteLargerBonus ? WhiteTakesLastMoverBonus
                                                                : TakesLastMoverBonus;
    }
    score -= c.centre(c.king);
    if (c.white() && index < 2) score += WhiteSidestepBonus;
    return score;
}

}  // namespace

void generateKingMoves(EvasionContext& c) {
    const int kingPiece = c.own(King);
    const int enemyKing = c.enemy(King);
    // Neighbours on the far side of an adjacent enemy slider's line stay
    // attacked through the king's square: not worth listing.
    bool shadowed[8] = {};
    for (int i = 0; i < 8; ++i) {
        if (shadowed[i]) continue;
        const KingStep& s = KingSteps[i];
        const int target = c.king + s.offset;
        const int victim = c.at(target);
        if (sliderAlong(c, victim, s.orthogonal)) shadowed[i ^ 1] = true;
        if (!c.isTarget(victim)) continue;
        // Stepping next to the enemy king along the rank.
        if (i < 2 && c.at(c.king + 2 * s.offset) == enemyKing) continue;
        c.add(c.king, target, kingPiece, victim, kingMoveScore(c, i, target, victim));
    }
}

}  // namespace tarnwick::evasion
