#include "search/depth_rules.h"

#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// ---- nodes with more than DeepNodeDepth plies left: capture flags only ----
constexpr int DeepNodeDepth = 3;    // deeper nodes keep their depth
constexpr int FirstFlaggedPly = 3;  // the first plies are searched without capture flags
constexpr int ProbeMargin = 250;    // a mover less than this ahead probes the first captures
constexpr int DeficitDepth = 4;     // at this depth a clear lead is weighed as a deficit instead
// Leads (static score above alpha, at least) that raise the deficit level to 2, 3, 4:
// the further behind the side to move, the more small captures are reduced.
constexpr int DeepDeficitSteps[] = {500, 780, 1440};

// ---- check extensions, at most DeepNodeDepth plies from the horizon ----
constexpr int MaxExtendedNewDepth = 2;       // a check never extends a child deeper than this
constexpr int DoubleExtensionIteration = 5;  // from this iteration on, forced replies extend by two
constexpr int ChecksOfARun = 2;      // a mover with more checks than this is on a checking run
constexpr int TrustedHintDepth = 2;  // a deeper table entry caps a checking run at one ply
constexpr int HorizonNewDepth = 1;   // ordinary checks extend only this close to the horizon
constexpr int ShallowHintDepth = 1;  // ...and only where the table knows little more

// ---- quiet-window nodes: near the horizon and not clearly won for the mover ----
constexpr int QuietWindowMargin = 320;  // a mover further ahead than this is no quiet node
constexpr int CrowdedIteration = 4;     // at this iteration only the first root moves...
constexpr int CrowdedRootMoves = 5;     // ...get quiet-window nodes, to keep it cheap
constexpr int FirstTrendPly = 6;        // the alpha trend needs six plies of history
constexpr int TrendBand = 70;           // alpha near the static score (narrowing per ply)
constexpr int SettledCaptureMargin =
    300;                              // a capture that leaves the mover this well off is settled
constexpr int FirstSeriesPly = 6;     // a capture series on one square needs these plies
constexpr int SeriesBase = 50;        // a series is followed when the mover is this far...
constexpr int SeriesPerPly = 5;       // ...plus this per ply below alpha,
constexpr int SeriesBandBelow = 200;  // and alpha lies within this below...
constexpr int SeriesBandAbove = 150;  // ...and this above the static score
constexpr int TrustedEarlyHint = 1;   // a table entry deeper than this ends a horizon node
constexpr int FirstPrunedPly = 5;     // hopeless nodes are cut from this ply on
constexpr int HopelessMargin = 900;   // static score this far below beta cannot recover

// ---- other quiet nodes, far from the horizon of late iterations ----
constexpr int ReductionMargin = 550;  // a mover this far ahead (less 10 a ply) may be reduced
constexpr int ReductionPerPly = 10;
constexpr int FirstReducedPly = 4;       // the first plies keep their depth
constexpr int LastReducedChecks = 1;     // a side to move that gave more checks is not reduced
constexpr int ProbeDepth = 3;            // at this depth the node probes instead of shrinking
constexpr int ShallowProbeMargin = 350;  // a mover less than this ahead probes the first captures
// Leads (static score above alpha, strictly) that raise the deficit level to 2, 3, 4.
constexpr int ShallowDeficitSteps[] = {500, 770, 1440};

// ---- move rules ----
// Squares in the board's notation (tarnwick/board.h): the row is the high
// hex digit, 0 for rank 8, and the column the low one.
constexpr int WhiteSixthRankFirst = 0x20;  // a6: white pawns below it stand on rank 7 or 8
constexpr int WhiteSixthRankLast = 0x2F;   // the end of row 2, past h6 into the margin
// h6: a white pawn move to here or beyond is never reduced.
constexpr int WhiteDeficitPawnLast = 0x27;
constexpr int BlackSixthRankFirst = 0x50;    // a3
constexpr int BlackSixthRankLast = 0x57;     // h3
constexpr int BlackSeventhRankFirst = 0x60;  // a2
constexpr int BlackDeficitPawnFirst = 0x50;  // a3
constexpr int AheadOfSquare = 0x10;  // one rank, the step between a square and the one in front

// The deficit level: 1, raised by each step of the lead that the mover still has.
template <bool Strict>
std::uint8_t deficitLevelOf(int staticScore, int alpha, const int (&steps)[3]) {
    std::uint8_t level = 1;
    for (int step : steps) {
        const bool ahead = Strict ? staticScore - step > alpha : staticScore - step >= alpha;
        if (!ahead) break;
        ++level;
    }
    return level;
}

// Nodes far from the horizon: no depth change, only the capture flags that
// the move rules read.
void deepNodeRules(const Engine& engine, const NodeFacts& f, NodePlan& plan) {
    const SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    const int stmChecks = s.ChecksGiven[engine.pos.sideToMove];
    // Checks on the path, the first plies and reduced paths keep every move.
    if (s.CheckClassAtPly[ply - 1] != 0 || f.checkClass != 0 || ply < FirstFlaggedPly ||
        f.moveReduction != 0 || s.reducedPath != 0) {
        plan.winningCapture = false;
        plan.captureProbe = false;
        // The hash move already won material, or the side to move is checking.
    } else if (plan.winningCapture || stmChecks != 0) {
        plan.captureProbe = false;
        // No clear lead for the mover: let the first moves show a winning capture.
    } else if (f.staticScore - ProbeMargin <= f.alpha || f.depth != DeficitDepth) {
        plan.captureProbe = true;
        // A clear lead at depth 4: small captures will not turn the node.
    } else {
        plan.deficitLevel = deficitLevelOf<false>(f.staticScore, f.alpha, DeepDeficitSteps);
        plan.winningCapture = false;
        plan.captureProbe = false;
    }
}

// In check near the horizon: forced replies and checking runs go deeper.
void checkExtension(Engine& engine, const NodeFacts& f, NodePlan& plan) {
    SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    const int iteration = s.iterationDepth;
    const int mover = -engine.pos.sideToMove;
    const bool inReach = ply <= s.checkExtensionSpan + iteration || f.single;
    if (!inReach || ply < s.checkExtensionSpan - s.extensionFloor ||
        plan.newDepth > MaxExtendedNewDepth) {
        return;
    }
    const int step = iteration < DoubleExtensionIteration ? 1 : 2;
    // A single reply costs nothing to look at more deeply.
    if (f.single) {
        plan.newDepth = static_cast<std::uint8_t>(plan.newDepth + step);
        // A checking run beyond the iteration's depth: follow it, and start
        // counting its checks afresh when it gets the full two plies.
    } else if (ply > iteration && s.ChecksGiven[mover] > ChecksOfARun) {
        if (iteration < DoubleExtensionIteration || f.hashDepthHint > TrustedHintDepth) {
            plan.newDepth = static_cast<std::uint8_t>(plan.newDepth + 1);
        } else {
            plan.newDepth = static_cast<std::uint8_t>(plan.newDepth + 2);
            s.ChecksGiven[mover] = 0;
        }
        // An ordinary check at the horizon.
    } else if (plan.newDepth <= HorizonNewDepth &&
               (f.hashDepthHint <= ShallowHintDepth || ply <= iteration)) {
        plan.newDepth = static_cast<std::uint8_t>(plan.newDepth + 1);
    }
}

bool isQuietWindowNode(const Engine& engine, const NodeFacts& f, const NodePlan& plan) {
    const SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    return f.staticScore - QuietWindowMargin <= f.alpha &&
           plan.newDepth + f.advancedPawnMove <= 1 &&
           s.quietExtensionSpan - s.extensionFloor <= ply &&
           ply <= s.quietExtensionSpan + s.iterationDepth &&
           !(s.iterationDepth == CrowdedIteration && s.rootMoveSerial > CrowdedRootMoves);
}

// Alpha has been moving the mover's way over the last plies, with no capture
// in between: worth a ply more, or a recapture extension.
void trendTest(const Engine& engine, const NodeFacts& f, NodePlan& plan) {
    const SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    const int ss = f.staticScore;
    plan.trendState = 0;
    if (f.searchKind != FullWindowSearch || ply < FirstTrendPly) return;
    if (!(ply + ss - TrendBand < f.alpha && f.alpha < ss - ply + TrendBand)) return;
    if (f.entryType != 0 || s.CaptureAtPly[ply] != 0 || s.CaptureAtPly[ply - 2] != 0) return;
    if (!(f.alpha < s.AlphaAtPly[ply - 2] && s.AlphaAtPly[ply - 1] > s.AlphaAtPly[ply - 3])) return;
    plan.trendState = 1;
    if (s.AlphaAtPly[ply - 4] > s.AlphaAtPly[ply - 6] && s.AlphaAtPly[ply - 6] < FullWindowAlpha) {
        plan.newDepth = static_cast<std::uint8_t>(plan.newDepth + 1);
        plan.trendState = 0;
    }
}

// Children that would start the quiescence: advanced pawns and capture
// series on one square get a full ply instead.
void depthOneRules(const Engine& engine, const NodeFacts& f, NodePlan& plan) {
    const SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    const int ss = f.staticScore;
    if (plan.newDepth != 0) {
        plan.trendState = 0;
    } else if (f.advancedPawnMove != 0) {
        plan.newDepth = 1;
        plan.trendState = 0;
    } else if (s.CaptureAtPly[ply] != 0) {
        if (ply + ss - SettledCaptureMargin >= f.alpha ||
            s.ToSquareAtPly[ply - 1] != s.ToSquareAtPly[ply] || f.searchKind != FullWindowSearch) {
            plan.trendState = 2;
        } else if (ply >= FirstSeriesPly && f.entryType == 0 &&
                   ss + SeriesPerPly * ply + SeriesBase < f.alpha &&
                   ss - SeriesBandBelow < f.alpha && f.alpha < ss + SeriesBandAbove &&
                   s.ToSquareAtPly[ply - 2] == s.ToSquareAtPly[ply] &&
                   s.ToSquareAtPly[ply - 3] == s.ToSquareAtPly[ply]) {
            plan.newDepth = 1;
            plan.trendState = 0;
        }
    }
}

// Beyond the iteration's depth a node may end at once: on a deep enough
// table entry, or when the mover is hopelessly behind.
void earlyReturns(const Engine& engine, const NodeFacts& f, NodePlan& plan) {
    const SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    const int mover = -engine.pos.sideToMove;
    if (f.hashDepthHint > 0 && ply >= s.iterationDepth) {
        if (plan.newDepth == 0 && f.hashDepthHint > TrustedEarlyHint) {
            plan.returnsEarly = true;
            plan.earlyScore = f.hashScore;
        }
    } else if (s.ChecksGiven[mover] == 0 && f.advancedPawnMove == 0 && ply >= FirstPrunedPly &&
               f.staticScore - s.PruneMarginByPly[ply] + HopelessMargin < f.beta &&
               ply >= s.iterationDepth) {
        plan.returnsEarly = true;
        plan.earlyScore = f.beta;
    }
}

// Quiet nodes of late iterations, short of the iteration's depth, where the
// mover is clearly ahead: one ply less, or capture flags at depth 3.
void otherQuietRules(const Engine& engine, const NodeFacts& f, NodePlan& plan) {
    const SearchState& s = engine.search;
    const int ply = engine.pos.ply;
    const int iteration = s.iterationDepth;
    const int stmChecks = s.ChecksGiven[engine.pos.sideToMove];
    if ((iteration == CrowdedIteration && f.depth == ProbeDepth) ||
        f.staticScore + ReductionPerPly * ply - ReductionMargin < f.beta || ply >= iteration ||
        iteration < CrowdedIteration || f.depth < 2 || stmChecks > LastReducedChecks ||
        ply < FirstReducedPly || s.reducedPath != 0) {
        return;
    }
    if (f.depth != ProbeDepth && iteration != CrowdedIteration) {
        plan.newDepth = static_cast<std::uint8_t>(plan.newDepth - 1);
    } else if (f.staticScore - ShallowProbeMargin <= f.alpha) {
        plan.captureProbe = true;
    } else {
        plan.deficitLevel = deficitLevelOf<true>(f.staticScore, f.alpha, ShallowDeficitSteps);
    }
}

// Recaptures on the square of the move into the node, and pawns heading for
// promotion, are extended while the node follows a trend or a capture.
std::int16_t trendDelta(const Engine& engine, const NodePlan& plan, const NodeFacts& f,
                        const MoveRecord& move, std::int16_t alphaAtLoop) {
    if (plan.trendState == 0) return 0;
    const PositionState& p = engine.pos;
    const SearchState& s = engine.search;
    if (move.to == s.ToSquareAtPly[p.ply]) {
        if (plan.trendState == 1) return -1;
        const int victim = p.Board[move.to];
        return f.staticScore - engine.eval.PieceValue[victim] <= alphaAtLoop ? -1 : 0;
    }
    const bool white = p.sideToMove == White;
    if (move.moving != (white ? WhitePawn : BlackPawn)) return 0;
    const auto extension = static_cast<std::int16_t>(-1 - s.lowMaterialBonus);
    const int to = move.to;
    const bool nearPromotion = white ? to < WhiteSixthRankFirst : to >= BlackSeventhRankFirst;
    if (nearPromotion) return extension;
    const bool onSixth = white ? to >= WhiteSixthRankFirst && to <= WhiteSixthRankLast
                               : to >= BlackSixthRankFirst && to <= BlackSixthRankLast;
    const int ahead = white ? to - AheadOfSquare : to + AheadOfSquare;
    if (onSixth && p.Board[ahead] == Empty && f.searchKind == FullWindowSearch) return extension;
    return 0;
}

// With a deficit, captures of small pieces are reduced; pawns that reach the
// sixth rank or beyond never are.
std::int16_t deficitDelta(const Engine& engine, const NodePlan& plan, const MoveRecord& move) {
    const int victim = capturedPiece(move);
    if (victim == Empty || engine.search.CaptureClass[victim] >= plan.deficitLevel) return 0;
    const bool white = engine.pos.sideToMove == White;
    const bool advancingPawn = white ? move.moving == WhitePawn && move.to <= WhiteDeficitPawnLast
                                     : move.moving == BlackPawn && move.to >= BlackDeficitPawnFirst;
    return advancingPawn ? 0 : 1;
}

}  // namespace

NodePlan planNode(Engine& engine, const NodeFacts& facts) {
    NodePlan plan;
    plan.newDepth = static_cast<std::uint8_t>(facts.depth - 1);
    plan.winningCapture = facts.winningCapture;
    if (facts.depth > DeepNodeDepth) {
        deepNodeRules(engine, facts, plan);
        return plan;
    }
    plan.winningCapture = false;
    plan.captureProbe = false;
    if (facts.checkClass != 0) {
        checkExtension(engine, facts, plan);
    } else if (isQuietWindowNode(engine, facts, plan)) {
        trendTest(engine, facts, plan);
        depthOneRules(engine, facts, plan);
        earlyReturns(engine, facts, plan);
    } else {
        otherQuietRules(engine, facts, plan);
    }
    return plan;
}

std::uint8_t storedDepth(const SearchState& search, int ply, std::uint8_t depth) {
    return ply > search.iterationDepth ? 1 : depth;
}

std::uint8_t singleMoveByte(long first, long last) {
    return last - first <= 0 ? 1 : 2;
}

std::int16_t moveDelta(const Engine& engine, const NodePlan& plan, const NodeFacts& facts,
                       MoveRole role, const MoveRecord& move, std::int16_t alphaAtLoop) {
    if (role != MoveRole::FirstCandidate && plan.winningCapture) {
        return capturedPiece(move) == Empty ? 1 : 0;
    }
    if (role == MoveRole::Later && plan.deficitLevel > 0) return deficitDelta(engine, plan, move);
    return trendDelta(engine, plan, facts, move, alphaAtLoop);
}

}  // namespace tarnwick
