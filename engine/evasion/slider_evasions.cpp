#include "evasion/evasion_context.h"
#include "platform/primitives.h"

namespace tarnwick::evasion {

namespace {

struct SliderScores {
    int block;           // capture-value block of the attacker
    int takesChecker;    // bonus for taking the checker
    int lineCapture;     // bonus for taking on the check line
    int lineQuiet;       // bonus for stepping onto the check line
    int firstDirection;  // the piece's lines: codes first..last
    int lastDirection;
};

// Hand-tuned bonuses: the cheaper the piece, the more it is welcome to
// answer the check; white's bishop is preferred for interpositions.
constexpr SliderScores QueenScores{QueenBlock, 10, 8, -2, 1, 8};
constexpr SliderScores RookScores{RookBlock, 25, 24, -1, 1, 4};
constexpr SliderScores WhiteBishopScores{BishopBlock, 40, 45, 5, 5, 8};
constexpr SliderScores BlackBishopScores{BishopBlock, 45, 45, 0, 5, 8};

const SliderScores& scoresOf(const EvasionContext& c, int kind) {
    if (kind == Queen) return QueenScores;
    if (kind == Rook) return RookScores;
    return c.white() ? WhiteBishopScores : BlackBishopScores;
}

bool movesAlong(const SliderScores& s, int direction) {
    return direction >= s.firstDirection && direction <= s.lastDirection;
}

struct Slider {
    int square;
    int piece;
    const SliderScores& scores;

    int baseScore(const EvasionContext& c, int to) const {
        return c.history(piece, to) - c.centre(square);
    }
};

void addCapture(EvasionContext& c, const Slider& s, int to, int bonus) {
    const int victim = c.at(to);
    const int score = c.captureValue(s.scores.block, victim) + s.baseScore(c, to) + bonus;
    c.add(s.square, to, s.piece, victim, score);
}

// Taking a checker that is already known, along whichever of the piece's
// lines leads to it. Returns that line, 0 if none does.
int takeKnownChecker(EvasionContext& c, const Slider& s) {
    const int checker = c.state.checkerSquare;
    const int direction = c.line(s.square, checker);
    if (direction == 0 || !movesAlong(s.scores, direction)) return 0;
    const std::int16_t from = static_cast<std::int16_t>(s.square);
    const std::int16_t step = static_cast<std::int16_t>(c.step(direction));
    const std::int16_t target = static_cast<std::int16_t>(checker);
    if (prim::FIRST_HIT_EQUALS(c.pos.Board.zero(), &from, &step, &target) != 0) {
        addCapture(c, s, checker, s.scores.takesChecker);
    }
    return direction;
}

std::int32_t sliderBehindChecker(EvasionContext& c, const Slider& s, int step,
                                 std::int16_t* checker) {
    const std::int16_t st = static_cast<std::int16_t>(step);
    const std::int16_t from = static_cast<std::int16_t>(s.square);
    const std::int16_t target = static_cast<std::int16_t>(c.king);
    const auto* board = c.pos.Board.zero();
    const int kind = kindOf(s.piece);
    if (kind == Queen) {
        const std::int16_t* direction = &c.state.checkDirection;
        return c.white() ? prim::XRAY_TO_KING_WQ(board, &st, &from, &target, checker, direction)
                         : prim::XRAY_TO_KING_BQ(board, &st, &from, &target, checker, direction);
    }
    const std::uint8_t code = static_cast<std::uint8_t>(c.enemy(kind));
    return c.white() ? prim::XRAY_TO_KING_W(board, &st, &from, &target, checker, &code)
                     : prim::XRAY_TO_KING_B(board, &st, &from, &target, checker, &code);
}

// A discovered check names only the vacated square; a piece on the check
// line beyond the real checker finds it by looking through it at the king.
// Returns the line looked along, 0 if the piece cannot move along it.
int takeCheckerFromBehind(EvasionContext& c, const Slider& s) {
    const int towardsKing = oppositeDirection(c.state.checkDirection);
    if (towardsKing == 0 || !movesAlong(s.scores, towardsKing)) return 0;
    std::int16_t checker = 0;
    if (sliderBehindChecker(c, s, c.step(towardsKing), &checker) != 0) {
        addCapture(c, s, checker, s.scores.takesChecker);
    }
    return towardsKing;
}

// The first square along the line that answers the check, if the line gets
// there through empty squares.
void walkLine(EvasionContext& c, const Slider& s, int direction) {
    const int step = c.step(direction);
    int to = s.square;
    for (int k = 0; k < LongestRay; ++k) {
        to += step;
        const int victim = c.at(to);
        if (!c.isTarget(victim)) return;
        if (c.blocksCheck(to)) {
            if (victim == Empty)
                c.add(s.square, to, s.piece, Empty, s.baseScore(c, to) + s.scores.lineQuiet);
            else
                addCapture(c, s, to, s.scores.lineCapture);
            return;
        }
        if (victim != Empty) return;
    }
}

// Along the check line itself a piece either meets its own king, looks past
// the checker (handled above) or runs parallel: only the other lines can
// cross the segment between king and checker, each at one square.
void walkCrossingLines(EvasionContext& c, const Slider& s, int takenAlong) {
    const int checkLine = c.state.checkDirection;
    for (int d = s.scores.firstDirection; d <= s.scores.lastDirection; ++d) {
        if (d == takenAlong || d == checkLine || d == oppositeDirection(checkLine)) continue;
        walkLine(c, s, d);
    }
}

}  // namespace

void generateSliderEvasions(EvasionContext& c, int square) {
    const int piece = c.at(square);
    const int kind = kindOf(piece);
    // Every square of a diagonal check line has the king's colour.
    if (kind == Bishop && isDiagonalLine(c.state.checkDirection) &&
        c.tables.SquareColour[square] != c.state.kingColour) {
        return;
    }
    const Slider s{square, piece, scoresOf(c, kind)};
    const int takenAlong = c.checkerKnown ? takeKnownChecker(c, s) : takeCheckerFromBehind(c, s);
    if (cannotBeBlocked(c.state.checkRelation) || c.state.checkDirection == 0) return;
    walkCrossingLines(c, s, takenAlong);
}

}  // namespace tarnwick::evasion
