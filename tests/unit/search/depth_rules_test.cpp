// The node and move rules of the full-width search, case by case. Each case
// sets only what its rule reads; the expected depth, flags and early returns
// are worked out by hand from the rules, with the arithmetic beside them.

#include "search/depth_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/test_support.h"

namespace tarnwick {
namespace {

// An engine with the state that a node at `ply` sees, White to move (so
// Black made the move into the node), in iteration 6 with the usual spans.
struct RuleScene {
    std::unique_ptr<Engine> engine = makeEngine();
    NodeFacts facts{};

    RuleScene() {
        PositionState& p = engine->pos;
        SearchState& s = engine->search;
        p.ply = 7;
        p.sideToMove = White;
        s.iterationDepth = 6;
        s.checkExtensionSpan = 5;
        s.quietExtensionSpan = 3;
        // Early-return margins at the plies the cases use.
        s.PruneMarginByPly[5] = 50;
        s.PruneMarginByPly[7] = 100;
        s.PruneMarginByPly[9] = 150;
        facts.depth = 2;
        facts.alpha = 100;
        facts.beta = -100;
    }
    SearchState& search() { return engine->search; }
};

struct NodeCase {
    const char* name;
    void (*setUp)(RuleScene&);
    int newDepth;
    bool winningCapture;
    bool captureProbe;
    int trendState;
    int deficitLevel;
    bool returnsEarly;
    int earlyScore;
};

void PrintTo(const NodeCase& c, std::ostream* out) {
    *out << c.name;
}

const NodeCase NodeCases[] = {
    // ---- more than three plies left: capture flags only, no depth change ----
    {"DeepNodeNearRootKeepsNoFlags",
     [](RuleScene& r) {
         r.engine->pos.ply = 2;
         r.facts.depth = 6;
         r.facts.winningCapture = true;
     },
     5, false, false, 0, 0, false, 0},
    {"DeepNodeOnReducedPathKeepsNoFlags",
     [](RuleScene& r) {
         r.facts.depth = 6;
         r.facts.winningCapture = true;
         r.search().reducedPath = 1;
     },
     5, false, false, 0, 0, false, 0},
    {"DeepNodeKeepsTheHashMovesWinningCapture",
     [](RuleScene& r) {
         r.facts.depth = 6;
         r.facts.winningCapture = true;
     },
     5, true, false, 0, 0, false, 0},
    // 150 - 250 = -100 <= alpha 100: no clear lead, probe.
    {"DeepNodeWithoutLeadProbes",
     [](RuleScene& r) {
         r.facts.depth = 4;
         r.facts.staticScore = 150;
     },
     3, false, true, 0, 0, false, 0},
    // Depth 4, lead: 1000-250 > 0; levels: 1000-500 >= 0, 1000-780 >= 0,
    // 1000-1440 < 0, so level 3.
    {"DepthFourLeadSetsDeficitThree",
     [](RuleScene& r) {
         r.facts.depth = 4;
         r.facts.alpha = 0;
         r.facts.staticScore = 1000;
     },
     3, false, false, 0, 3, false, 0},
    // The same lead at depth 5 only probes (the deficit is weighed at depth 4).
    {"DepthFiveLeadProbes",
     [](RuleScene& r) {
         r.facts.depth = 5;
         r.facts.alpha = 0;
         r.facts.staticScore = 1000;
     },
     4, false, true, 0, 0, false, 0},
    // Exactly 780 ahead reaches level 3 (the deep steps compare with >=).
    {"DeficitStepsAreInclusiveAtDepthFour",
     [](RuleScene& r) {
         r.facts.depth = 4;
         r.facts.alpha = 0;
         r.facts.staticScore = 780;
     },
     3, false, false, 0, 3, false, 0},
    {"ChecksNeverExtendAboveDepthThree",
     [](RuleScene& r) {
         r.facts.depth = 4;
         r.facts.checkClass = 2;
         r.facts.single = true;
     },
     3, false, false, 0, 0, false, 0},

    // ---- in check, depth 3 or less ----
    // Iteration 4 (< 5): a single reply extends by one: newDepth 1 + 1.
    {"SingleReplyEarlyIterationExtendsOne",
     [](RuleScene& r) {
         r.search().iterationDepth = 4;
         r.facts.checkClass = 2;
         r.facts.single = true;
     },
     2, false, false, 0, 0, false, 0},
    // Iteration 6: by two, 1 + 2.
    {"SingleReplyLaterIterationExtendsTwo",
     [](RuleScene& r) {
         r.facts.checkClass = 6;
         r.facts.single = true;
     },
     3, false, false, 0, 0, false, 0},
    // Ply 4 < checkExtensionSpan 5 - extensionFloor 0.
    {"NoCheckExtensionBeforeTheSpan",
     [](RuleScene& r) {
         r.engine->pos.ply = 4;
         r.facts.checkClass = 2;
         r.facts.single = true;
     },
     1, false, false, 0, 0, false, 0},
    // extensionFloor 1 lets ply 4 (>= 5 - 1) extend: 1 + 2.
    {"ExtensionFloorLowersTheSpan",
     [](RuleScene& r) {
         r.engine->pos.ply = 4;
         r.search().extensionFloor = 1;
         r.facts.checkClass = 2;
         r.facts.single = true;
     },
     3, false, false, 0, 0, false, 0},
    // Ply 12 > span 5 + iteration 6, and not single: out of reach.
    {"CheckBeyondReachDoesNotExtend",
     [](RuleScene& r) {
         r.engine->pos.ply = 12;
         r.facts.checkClass = 2;
     },
     1, false, false, 0, 0, false, 0},
    // Depth 0 entered as a full node: newDepth 255 is above 2.
    {"FullNodeAtDepthZeroIsNeverExtended",
     [](RuleScene& r) {
         r.facts.depth = 0;
         r.facts.checkClass = 2;
         r.facts.single = true;
     },
     255, false, false, 0, 0, false, 0},
    // Ply 7 > iteration 6, three checks by the mover, no deep hint: 1 + 2.
    {"CheckingRunExtendsTwo",
     [](RuleScene& r) {
         r.search().ChecksGiven[Black] = 3;
         r.facts.checkClass = 2;
     },
     3, false, false, 0, 0, false, 0},
    // A hint deeper than 2 caps the run at one ply: 1 + 1.
    {"CheckingRunWithDeepHintExtendsOne",
     [](RuleScene& r) {
         r.search().ChecksGiven[Black] = 3;
         r.facts.checkClass = 2;
         r.facts.hashDepthHint = 3;
     },
     2, false, false, 0, 0, false, 0},
    // An ordinary check at newDepth 1: 1 + 1.
    {"OrdinaryCheckAtTheHorizonExtendsOne", [](RuleScene& r) { r.facts.checkClass = 4; }, 2, false,
     false, 0, 0, false, 0},
    // newDepth 2 is too far from the horizon for an ordinary check.
    {"OrdinaryCheckAtDepthThreeStays",
     [](RuleScene& r) {
         r.facts.depth = 3;
         r.facts.checkClass = 4;
     },
     2, false, false, 0, 0, false, 0},
    // Ply 7 > iteration 6 with a hint of 2 (> 1): no extension.
    {"OrdinaryCheckBeyondIterationNeedsShallowHint",
     [](RuleScene& r) {
         r.facts.checkClass = 4;
         r.facts.hashDepthHint = 2;
     },
     1, false, false, 0, 0, false, 0},

    // ---- quiet-window nodes ----
    // ply 7 >= iteration 6, no hint, margin 100: -1000 - 100 + 900 = -200 < beta -100.
    {"HopelessNodeReturnsBeta",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.staticScore = -1000;
         r.facts.alpha = 0;
     },
     0, false, false, 0, 0, true, -100},
    // The same with the mover having given a check: no early return.
    {"CheckingMoverIsNotCutEarly",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.staticScore = -1000;
         r.facts.alpha = 0;
         r.search().ChecksGiven[Black] = 1;
     },
     0, false, false, 0, 0, false, 0},
    // -850 - 100 + 900 = -50, not below beta -100.
    {"NodeWithinTheMarginIsSearched",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.staticScore = -850;
         r.facts.alpha = 0;
     },
     0, false, false, 0, 0, false, 0},
    // A usable hint of 2 at newDepth 0 returns the stored score.
    {"DeepEnoughHintReturnsTheHashScore",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.hashDepthHint = 2;
         r.facts.hashScore = 37;
         r.facts.entryType = 1;
     },
     0, false, false, 0, 0, true, 37},
    // A hint of 1 takes the first branch and returns nothing, hopeless or not.
    {"ShallowHintBlocksTheHopelessReturn",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.hashDepthHint = 1;
         r.facts.entryType = 1;
         r.facts.staticScore = -1000;
         r.facts.alpha = 0;
     },
     0, false, false, 0, 0, false, 0},
    // newDepth 0 + advanced pawn 1 <= 1: quiet window; the pawn gets a ply.
    {"AdvancedPawnGetsAFullPly",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.advancedPawnMove = 1;
     },
     1, false, false, 0, 0, false, 0},
    // The move into the node captured on another square than the move before:
    // trend state 2 (recaptures follow).
    {"CaptureOnANewSquareSetsTrendTwo",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.search().CaptureAtPly[7] = 9;
         r.search().ToSquareAtPly[7] = 0x34;
         r.search().ToSquareAtPly[6] = 0x22;
     },
     0, false, false, 2, 0, false, 0},
    // A capture series on one square: ply 7 >= 6, ss 0: 0 + 35 + 50 < 100,
    // -200 < 100 < 150, and plies 4..7 all land on the square; 7 + 0 - 300 < 100.
    {"CaptureSeriesOnOneSquareGetsAFullPly",
     [](RuleScene& r) {
         r.facts.depth = 1;
         SearchState& s = r.search();
         s.CaptureAtPly[7] = 9;
         for (int ply = 4; ply <= 7; ++ply) s.ToSquareAtPly[ply] = 0x34;
     },
     1, false, false, 0, 0, false, 0},
    // Trend: ply 7, ss 0: 7 - 70 < alpha 20 < 0 - 7 + 70; alpha 20 below
    // AlphaAtPly[5] 50 and AlphaAtPly[6] 40 above AlphaAtPly[4] 30;
    // AlphaAtPly[3] 10 not above AlphaAtPly[1] 60: trend state 1 only.
    {"AlphaTrendSetsTrendOne",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.alpha = 20;
         SearchState& s = r.search();
         s.AlphaAtPly[1] = 60;
         s.AlphaAtPly[3] = 10;
         s.AlphaAtPly[4] = 30;
         s.AlphaAtPly[5] = 50;
         s.AlphaAtPly[6] = 40;
     },
     0, false, false, 1, 0, false, 0},
    // ...and with AlphaAtPly[3] 70 > AlphaAtPly[1] 60 the trend extends: 0 + 1.
    {"LongAlphaTrendExtends",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.alpha = 20;
         SearchState& s = r.search();
         s.AlphaAtPly[1] = 60;
         s.AlphaAtPly[3] = 70;
         s.AlphaAtPly[4] = 30;
         s.AlphaAtPly[5] = 50;
         s.AlphaAtPly[6] = 40;
     },
     1, false, false, 0, 0, false, 0},
    // The fourth iteration keeps quiet-window nodes for its first five root moves.
    {"FourthIterationLateRootMoveIsNoQuietWindow",
     [](RuleScene& r) {
         r.facts.depth = 1;
         r.facts.staticScore = -1000;
         r.facts.alpha = 0;
         r.search().iterationDepth = 4;
         r.search().rootMoveSerial = 6;
     },
     0, false, false, 0, 0, false, 0},

    // ---- other quiet nodes ----
    // ply 5 < iteration 8, 1000 + 50 - 550 >= beta, depth 2 != 3: one ply less.
    {"LeadFarFromHorizonReducesTheNode",
     [](RuleScene& r) {
         r.engine->pos.ply = 5;
         r.search().iterationDepth = 8;
         r.facts.staticScore = 1000;
     },
     0, false, false, 0, 0, false, 0},
    // Depth 3: 1000 - 350 > alpha 100; levels 1000-500 > 100, 1000-770 > 100,
    // 1000-1440 not: level 3.
    {"LeadAtDepthThreeSetsDeficit",
     [](RuleScene& r) {
         r.engine->pos.ply = 5;
         r.search().iterationDepth = 8;
         r.facts.depth = 3;
         r.facts.staticScore = 1000;
     },
     2, false, false, 0, 3, false, 0},
    // 870 - 770 = 100 is not above alpha 100 (the shallow steps are strict): level 2.
    {"ShallowDeficitStepsAreStrict",
     [](RuleScene& r) {
         r.engine->pos.ply = 5;
         r.search().iterationDepth = 8;
         r.facts.depth = 3;
         r.facts.staticScore = 870;
     },
     2, false, false, 0, 2, false, 0},
    // Not a quiet window (440 - 320 > 100); depth 3, 440 - 350 <= 100: probe.
    {"SmallLeadAtDepthThreeProbes",
     [](RuleScene& r) {
         r.engine->pos.ply = 5;
         r.search().iterationDepth = 8;
         r.facts.depth = 3;
         r.facts.staticScore = 440;
     },
     2, false, true, 0, 0, false, 0},
    {"ReducedPathIsNotReducedAgain",
     [](RuleScene& r) {
         r.engine->pos.ply = 5;
         r.search().iterationDepth = 8;
         r.search().reducedPath = 1;
         r.facts.staticScore = 1000;
     },
     1, false, false, 0, 0, false, 0},
    // The side to move has given two checks: no reduction.
    {"CheckingSideToMoveIsNotReduced",
     [](RuleScene& r) {
         r.engine->pos.ply = 5;
         r.search().iterationDepth = 8;
         r.search().ChecksGiven[White] = 2;
         r.facts.staticScore = 1000;
     },
     1, false, false, 0, 0, false, 0},
};

class NodeRules : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NodeRules, GiveTheWorkedOutPlan) {
    const NodeCase& c = GetParam();
    RuleScene scene;
    c.setUp(scene);
    const NodePlan plan = planNode(*scene.engine, scene.facts);
    EXPECT_EQ(plan.newDepth, c.newDepth);
    EXPECT_EQ(plan.winningCapture, c.winningCapture);
    EXPECT_EQ(plan.captureProbe, c.captureProbe);
    EXPECT_EQ(plan.trendState, c.trendState);
    EXPECT_EQ(plan.deficitLevel, c.deficitLevel);
    EXPECT_EQ(plan.returnsEarly, c.returnsEarly);
    if (c.returnsEarly) {
        EXPECT_EQ(plan.earlyScore, c.earlyScore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeRules, ::testing::ValuesIn(NodeCases),
                         [](const ::testing::TestParamInfo<NodeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(NodeRules, CheckingRunRestartsTheMoversCount) {
    RuleScene scene;
    scene.search().ChecksGiven[Black] = 3;
    scene.facts.checkClass = 2;
    planNode(*scene.engine, scene.facts);
    EXPECT_EQ(scene.search().ChecksGiven[Black], 0);
    EXPECT_EQ(scene.search().ChecksGiven[White], 0);
}

TEST(NodeRules, StoredDepthAndSingleMoveByte) {
    RuleScene scene;  // iteration 6
    EXPECT_EQ(storedDepth(scene.search(), 7, 2), 1);
    EXPECT_EQ(storedDepth(scene.search(), 6, 2), 2);
    EXPECT_EQ(singleMoveByte(250, 250), 1);
    EXPECT_EQ(singleMoveByte(250, 251), 2);
}

// ------------------------------------------------------------------ move rules

MoveRecord record(int from, int to, int moving, int captured, int kind = 0) {
    MoveRecord m{};
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    m.placed = static_cast<std::uint8_t>(moving);
    m.moving = static_cast<std::uint8_t>(moving);
    m.captured = static_cast<std::uint8_t>(captured);
    m.kind = static_cast<std::uint8_t>(kind);
    return m;
}

struct MoveCase {
    const char* name;
    MoveRole role;
    NodePlan plan;
    MoveRecord move;
    int lowMaterialBonus;
    int delta;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

NodePlan planWith(bool winningCapture, int trendState, int deficitLevel) {
    NodePlan plan;
    plan.winningCapture = winningCapture;
    plan.trendState = static_cast<std::uint8_t>(trendState);
    plan.deficitLevel = static_cast<std::uint8_t>(deficitLevel);
    return plan;
}

// White to move at ply 7; the move into the node landed on e4 (0x44).
const MoveCase MoveCases[] = {
    {"WinningCaptureReducesAQuietRunnerUp", MoveRole::RunnerUp, planWith(true, 0, 0),
     record(0x62, 0x52, WhitePawn, Empty), 0, 1},
    {"WinningCaptureKeepsACaptureInPhaseTwo", MoveRole::Later, planWith(true, 0, 0),
     record(0x62, 0x51, WhitePawn, BlackKnight), 0, 0},
    {"WinningCaptureLeavesTheFirstCandidate", MoveRole::FirstCandidate, planWith(true, 0, 0),
     record(0x62, 0x52, WhitePawn, Empty), 0, 0},
    // Castling keeps the king's squares in its capture byte: it takes nothing.
    {"WinningCaptureReducesCastling", MoveRole::Later, planWith(true, 0, 0),
     record(0x77, 0x75, WhiteRook, 0x76, KindCastleWhiteShort), 0, 1},
    // Deficit 3: a knight (class 2) is below it, a rook (class 3) is not.
    {"DeficitReducesASmallCapture", MoveRole::Later, planWith(false, 0, 3),
     record(0x55, 0x34, WhiteBishop, BlackKnight), 0, 1},
    {"DeficitKeepsALargerCapture", MoveRole::Later, planWith(false, 0, 3),
     record(0x55, 0x33, WhiteBishop, BlackRook), 0, 0},
    {"DeficitKeepsQuietMoves", MoveRole::Later, planWith(false, 0, 3),
     record(0x55, 0x44, WhiteBishop, Empty), 0, 0},
    // A pawn capture onto the sixth rank (square 0x23 = 35 <= 39) is kept.
    {"DeficitKeepsAPawnReachingTheSixth", MoveRole::Later, planWith(false, 0, 3),
     record(0x32, 0x23, WhitePawn, BlackPawn), 0, 0},
    {"DeficitReducesAPawnCaptureShortOfTheSixth", MoveRole::Later, planWith(false, 0, 3),
     record(0x42, 0x33, WhitePawn, BlackPawn), 0, 1},
    {"DeficitIsPhaseTwoOnly", MoveRole::RunnerUp, planWith(false, 0, 3),
     record(0x55, 0x34, WhiteBishop, BlackKnight), 0, 0},
    {"TrendOneExtendsTheRecapture", MoveRole::FirstCandidate, planWith(false, 1, 0),
     record(0x55, 0x44, WhiteBishop, BlackKnight), 0, -1},
    // Trend 2, staticScore 0: 0 - PieceValue[knight 430] <= alphaAtLoop 0.
    {"TrendTwoExtendsAWorthwhileRecapture", MoveRole::FirstCandidate, planWith(false, 2, 0),
     record(0x55, 0x44, WhiteBishop, BlackKnight), 0, -1},
    {"NoTrendNoExtension", MoveRole::FirstCandidate, planWith(false, 0, 0),
     record(0x55, 0x44, WhiteBishop, BlackKnight), 0, 0},
    {"PawnToTheSeventhIsExtended", MoveRole::Later, planWith(false, 1, 0),
     record(0x26, 0x16, WhitePawn, Empty), 0, -1},
    {"LowMaterialExtendsThePawnTwice", MoveRole::Later, planWith(false, 1, 0),
     record(0x26, 0x16, WhitePawn, Empty), 1, -2},
    // Sixth rank with the square in front (0x17) empty.
    {"FreePawnToTheSixthIsExtended", MoveRole::RunnerUp, planWith(false, 2, 0),
     record(0x37, 0x27, WhitePawn, Empty), 0, -1},
    // Sixth rank with a piece in front (0x13 holds a black bishop).
    {"BlockedPawnToTheSixthIsNot", MoveRole::RunnerUp, planWith(false, 2, 0),
     record(0x33, 0x23, WhitePawn, Empty), 0, 0},
};

class MoveRules : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveRules, GiveTheWorkedOutDelta) {
    const MoveCase& c = GetParam();
    RuleScene scene;
    Engine& e = *scene.engine;
    e.eval.PieceValue[BlackKnight] = 430;
    e.search.CaptureClass[BlackPawn] = 1;
    e.search.CaptureClass[BlackKnight] = 2;
    e.search.CaptureClass[BlackRook] = 3;
    e.search.ToSquareAtPly[7] = 0x44;
    e.search.lowMaterialBonus = static_cast<std::int16_t>(c.lowMaterialBonus);
    e.pos.Board[0x44] = BlackKnight;
    e.pos.Board[0x13] = BlackBishop;
    EXPECT_EQ(moveDelta(e, c.plan, scene.facts, c.role, c.move, 0), c.delta);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveRules, ::testing::ValuesIn(MoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& param) {
                             return std::string(param.param.name);
                         });

// Trend 2 with a static score well ahead: 1000 - 430 > alphaAtLoop 0.
TEST(MoveRules, TrendTwoLeavesAnUnneededRecapture) {
    RuleScene scene;
    Engine& e = *scene.engine;
    e.eval.PieceValue[BlackKnight] = 430;
    e.search.ToSquareAtPly[7] = 0x44;
    e.pos.Board[0x44] = BlackKnight;
    scene.facts.staticScore = 1000;
    const MoveRecord recapture = record(0x55, 0x44, WhiteBishop, BlackKnight);
    EXPECT_EQ(moveDelta(e, planWith(false, 2, 0), scene.facts, MoveRole::Later, recapture, 0), 0);
}

// Black's ranks mirror White's: to >= 96 is its seventh and eighth.
TEST(MoveRules, BlackPawnRanksMirror) {
    RuleScene scene;
    Engine& e = *scene.engine;
    e.pos.sideToMove = Black;
    e.search.ToSquareAtPly[7] = 0x44;
    const NodePlan trend = planWith(false, 1, 0);
    EXPECT_EQ(
        moveDelta(e, trend, scene.facts, MoveRole::Later, record(0x52, 0x62, BlackPawn, 0), 0), -1);
    EXPECT_EQ(
        moveDelta(e, trend, scene.facts, MoveRole::Later, record(0x42, 0x52, BlackPawn, 0), 0), -1);
    EXPECT_EQ(
        moveDelta(e, trend, scene.facts, MoveRole::Later, record(0x32, 0x42, BlackPawn, 0), 0), 0);
    // A white pawn is not the side to move's.
    EXPECT_EQ(
        moveDelta(e, trend, scene.facts, MoveRole::Later, record(0x52, 0x62, WhitePawn, 0), 0), 0);
}

}  // namespace
}  // namespace tarnwick
