#include "evasion/evasion_context.h"

namespace tarnwick::evasion {

namespace {

// Hand-tuned: white's pawn moves get a little extra, and a capture by a
// pawn, the cheapest attacker, is always welcome.
constexpr int WhiteStepBonus = 3;
constexpr int CaptureBonus = 53;
constexpr int WhitePromotionCaptureBonus = 3;
constexpr int EnPassantBonus = 100;

constexpr int WhiteStartRow = 6;
constexpr int BlackStartRow = 1;
constexpr int WhiteEnPassantRow = 3;  // rank 5
constexpr int BlackEnPassantRow = 4;  // rank 4
constexpr int DoubleStep = 2 * RowStep;

bool onLastRank(const EvasionContext& c, int square) {
    return rowOf(square) == (c.white() ? 0 : 7);
}

// Knight, bishop, rook, queen: the knight is written first and, since the
// best-entry comparison leaves out the value of the new piece, it is the one
// that can become the best entry.
void addPromotions(EvasionContext& c, int from, int to, int victim, int base) {
    const int pawn = c.at(from);
    for (int kind = Knight; kind <= Queen; ++kind) {
        const int placed = c.own(kind);
        const int score = base + c.engine.eval.ExchangeValue[placed];
        c.add(from, to, placed, KindOrdinary, pawn, victim, score, base);
    }
}

void addPawnMove(EvasionContext& c, int from, int to, int victim, int base) {
    if (onLastRank(c, to))
        addPromotions(c, from, to, victim, base);
    else
        c.add(from, to, c.at(from), victim, base);
}

void captures(EvasionContext& c, int square) {
    const int pawn = c.at(square);
    for (int towardsFile : {-1, 1}) {
        const int to = square + c.forward() + towardsFile;
        const int victim = c.at(to);
        if (!c.isEnemy(victim) || !c.blocksCheck(to)) continue;
        int base = c.history(pawn, to) - c.centre(square) + c.captureValue(PawnBlock, victim) +
                   CaptureBonus;
        if (c.white() && onLastRank(c, to)) base += WhitePromotionCaptureBonus;
        addPawnMove(c, square, to, victim, base);
    }
}

int stepScore(const EvasionContext& c, int from, int to) {
    return c.history(c.at(from), to) - c.centre(from) + (c.white() ? WhiteStepBonus : 0);
}

void steps(EvasionContext& c, int square) {
    const int to = square + c.forward();
    if (c.at(to) != Empty) return;
    if (c.blocksCheck(to)) addPawnMove(c, square, to, Empty, stepScore(c, square, to));
    if (rowOf(square) != (c.white() ? WhiteStartRow : BlackStartRow)) return;
    const int twoAhead = to + c.forward();
    if (c.at(twoAhead) == Empty && c.blocksCheck(twoAhead)) {
        c.add(square, twoAhead, c.at(square), Empty, stepScore(c, square, twoAhead));
    }
}

// A pawn that checks right after its double step may be taken in passing.
bool checkerJustDoubleStepped(const EvasionContext& c) {
    const MoveRecord& m = c.checkingMove;
    return m.moving == c.enemy(Pawn) && m.to == c.state.checkerSquare &&
           m.from - m.to == (c.white() ? -DoubleStep : DoubleStep);
}

void enPassant(EvasionContext& c, int square) {
    const int checker = c.state.checkerSquare;
    if (!cannotBeBlocked(c.state.checkRelation) || c.at(checker) != c.enemy(Pawn)) return;
    if (rowOf(square) != (c.white() ? WhiteEnPassantRow : BlackEnPassantRow)) return;
    if (checker != square - 1 && checker != square + 1) return;
    if (!checkerJustDoubleStepped(c)) return;
    const int pawn = c.at(square);
    const int to = checker + c.forward();
    const int score = c.history(pawn, to) - c.centre(square) + EnPassantBonus;
    c.add(square, to, pawn, KindEnPassant, pawn, c.enemy(Pawn), score, score);
}

}  // namespace

void generatePawnEvasions(EvasionContext& c, int square) {
    captures(c, square);
    steps(c, square);
    enPassant(c, square);
}

}  // namespace tarnwick::evasion
