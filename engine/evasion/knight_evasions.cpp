#include "evasion/evasion_context.h"

namespace tarnwick::evasion {

namespace {

constexpr int KnightJump = 4;  // SquareRelation of squares a knight's jump apart
constexpr int StepBonus = 2;
constexpr int TakesCheckerBonus = 40;
// A knight meets any straight line on at most two of its targets.
constexpr int MostMovesPerKnight = 2;

void takeUnblockableChecker(EvasionContext& c, int square, int knight) {
    const int checker = c.state.checkerSquare;
    if (c.relation(square, checker) != KnightJump) return;
    const int victim = c.at(checker);
    const int score = c.captureValue(KnightBlock, victim) + c.history(knight, checker) + StepBonus +
                      TakesCheckerBonus - c.centre(square);
    c.add(square, checker, knight, victim, score);
}

}  // namespace

void generateKnightEvasions(EvasionContext& c, int square) {
    const int knight = c.at(square);
    if (cannotBeBlocked(c.state.checkRelation)) {
        takeUnblockableChecker(c, square, knight);
        return;
    }
    // Each side tries the jumps towards the enemy first.
    const auto& offsets = c.white() ? c.tables.KnightOffsets : c.tables.KnightOffsetsReversed;
    int made = 0;
    for (int k = 1; k <= 8 && made < MostMovesPerKnight; ++k) {
        const int target = square + offsets[k];
        const int victim = c.at(target);
        if (!c.isTarget(victim) || !c.blocksCheck(target)) continue;
        int score = c.history(knight, target) - c.centre(square) + StepBonus;
        if (victim != Empty) {
            score += c.captureValue(KnightBlock, victim);
            if (target == c.state.checkerSquare) score += TakesCheckerBonus;
        }
        c.add(square, target, knight, victim, score);
        ++made;
    }
}

}  // namespace tarnwick::evasion
