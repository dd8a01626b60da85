#include "search/node.h"

#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/child_search.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/move_loop.h"
#include "search/poll.h"
#include "search/quiescence.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "state/side_to_move.h"

// The node works in the convention of node.h: its value is seen from the side
// that moved into it, so the side to move looks for LOWER scores; alpha is the
// upper bound, beta the refutation bound below it.

namespace tarnwick {

namespace {

constexpr int LastRepetitionPly = 4;       // the only ply whose record -4 is the root
constexpr int ShallowTableDepth = 3;       // entries this shallow at nodes this shallow only hint
constexpr int FirstWinningCapturePly = 4;  // the hash move flags winning captures from here
constexpr std::uint8_t DoubleCheck = 6;

// Like the cut-off test, the hint test moves by the ply only the stored
// scores beyond +-MateScore.
std::int16_t hintScore(std::int16_t score, int ply) {
    if (score >= -MateScore && score <= MateScore) return score;
    return mateScoreByPly(score, ply);
}

class Node : public MoveLoop<Node> {
  public:
    Node(Engine& engine, const MadeMove& made, std::uint8_t depth, std::int16_t alpha,
         std::int16_t beta, std::int16_t moveReduction, std::uint8_t searchKind,
         std::uint8_t& expanded, long moveIndex)
        : MoveLoop(engine, made, depth, alpha, beta, engine.pos.ply, engine.pos.sideToMove),
          moveReduction_(moveReduction),
          searchKind_(searchKind),
          expanded_(expanded),
          moveIndex_(moveIndex) {}

    std::int16_t search();

  private:
    friend class MoveLoop<Node>;

    bool isRepetition() const;
    void keepNodeLocals();
    bool probe(std::int16_t& result);
    void noteWinningCapture();
    void testCheck();

    // The move loop's rules at a node (search/move_loop.h).
    static constexpr LoopConstants Constants{.picking = NodePicking,
                                             .matedByPly = true,
                                             .mateTermByDepth = true,
                                             .rootStores = false,
                                             .firstImprovementApart = false};
    ChildCall hashMoveCall() const;
    void beforeHashMove(const MoveRecord&, const HashEntry&) {}
    bool scouts(MoveRole role) const;
    std::int16_t searchReply(long index, MoveRole role, bool scout);
    void afterImprovement(const MoveRecord& move, MoveRole role);

    const std::int16_t moveReduction_;
    const std::uint8_t searchKind_;
    std::uint8_t& expanded_;
    const long moveIndex_;

    // What keepNodeLocals saves before the children overwrite it, and what
    // the probe leaves for the depth rules.
    std::int16_t savedToMoveChecks_ = 0;
    std::int16_t staticScore_ = 0;
    std::uint8_t advancedPawnMove_ = 0;
    HashEntry entry_{};
    std::uint8_t hashSingle_ = 0;
    std::uint8_t hashDepthHint_ = 0;
    bool winningCapture_ = false;
    std::int16_t alphaAtLoop_ = 0;
    NodeFacts facts_{};
    NodePlan plan_{};
    PathState loopPath_{};
};

// The node's move has been made by its parent's child search, which takes
// it back once the node returns.
std::int16_t Node::search() {
    // 1. At the horizon only captures and checks decide. Only a node at the
    //    horizon reads the clock for it; one beyond the deepest ply returns
    //    at its poll instead.
    if (depth_ == 0 && ply_ <= DeepestPly && s_.deadline - platform::coarseSecondsNow() > 0) {
        return quiescenceRoot(e_, made_, alpha_, beta_, expanded_, searchKind_, moveIndex_);
    }
    // 2. The node counts. A castling that the position does not allow was
    //    refused by the make: it is never taken.
    s_.nodeCount += 1;
    if (made_.refused) return RefusedMoveScore;
    prefetchSlots(e_.hash, made_.hashA);
    // 3. A return to the root position is a draw.
    if (isRepetition()) return 0;
    recordPath(moveIndex_);
    // 4. Out of time, stopped, input waiting, or too deep for the per-ply
    //    arrays: the node returns at once, and a stopped search stores
    //    nothing on its way back.
    if (nodeMustReturn(e_)) return alpha_;
    keepNodeLocals();
    // 5. The table may end the node, or its move be searched before
    //    anything is generated.
    std::int16_t result = 0;
    if (probe(result)) return result;
    // 6. From the check test on the node searches for the side to move: the
    //    turn is its own until the node returns.
    SideToMoveTurn turn(p_);
    testCheck();
    // 7. The moves; with none at all the side to move is mated or
    //    stalemated.
    MoveList list;
    if (!listMoves(moveIndex_, list)) return noReplyScore();
    // 8. The depth rules: extensions, reductions, and early returns that
    //    save the move loop.
    facts_ = {
        .depth = depth_,
        .alpha = alpha_,
        .beta = beta_,
        .moveReduction = moveReduction_,
        .searchKind = searchKind_,
        .staticScore = staticScore_,
        .checkClass = checkClass_,
        .single = hashSingle_ == 1 || checkClass_ == DoubleCheck || singleMove_ == 1,
        .hashDepthHint = hashDepthHint_,
        .hashScore = entry_.score,
        .entryType = entryType_,
        .advancedPawnMove = advancedPawnMove_,
        .winningCapture = winningCapture_,
    };
    plan_ = planNode(e_, facts_);
    storeDepth_ = storedDepth(s_, ply_, depth_);
    if (plan_.returnsEarly) return plan_.earlyScore;
    // 9. Each move in the picker's order, at the depth the rules give it
    //    (searchReply); their reductions read the alpha and the path as
    //    they were when the loop began.
    alphaAtLoop_ = alpha_;
    loopPath_ = pathStateOf(s_);
    return searchMoves(list);
}

// Only a return to the root position at ply 4 is found here (the records
// below the root hold zero keys); deeper nodes leave it to the quiescence.
bool Node::isRepetition() const {
    if (moveReduction_ > 0 || ply_ > LastRepetitionPly || made_.captured != 0) return false;
    const PlyRecord& earlier = p_.PlyState[ply_ - LastRepetitionPly];
    return made_.hashA == earlier.hashA && made_.hashB == earlier.hashB;
}

void Node::keepNodeLocals() {
    keepLocals();
    savedMoverChecks_ = s_.ChecksGiven[mover_];
    savedToMoveChecks_ = s_.ChecksGiven[-mover_];
    staticScore_ = made_.staticScore;
    advancedPawnMove_ = made_.advancedPawn;
    s_.AlphaAtPly[ply_] = alpha_;
}

// Near the horizon a shallow entry only orders the moves and hints at the
// depth rules; otherwise it may end the node.
bool Node::probe(std::int16_t& result) {
    bool fromTableA = true;
    if (!findEntry(entry_, fromTableA)) return false;
    entryType_ = entry_.type;
    hashSingle_ = entry_.singleMove;
    if (depth_ <= ShallowTableDepth && entry_.depth <= ShallowTableDepth) {
        s_.BestMoveKey[ply_] = entryMoveKey(entry_);
        const std::int16_t score = entry_.score;
        const std::int16_t adjusted = hintScore(score, ply_);
        const bool usable = (entryType_ == RefutationEntry && score <= beta_) ||
                            (entryType_ == ExactEntry && beta_ < adjusted && adjusted < alpha_) ||
                            (entryType_ == FailLowEntry && score >= alpha_);
        hashDepthHint_ = usable ? entry_.depth : 0;
        return false;
    }
    // With table A's entry, table B's may cut off too if it holds the
    // position as well.
    const bool cut =
        boundCutTest(e_, entry_, alpha_, beta_, depth_) ||
        (fromTableA &&
         keyedBoundCutTest(
             e_, loadEntry(e_.hash, e_.hash.HashTableB[static_cast<std::size_t>(key_.slot)]),
             alpha_, beta_, depth_, key_));
    if (cut) {
        s_.BestMoveKey[ply_] = entryMoveKey(entry_);
        result = alpha_;
        return true;
    }
    // A refutation by the move that table A kept is stored one ply deeper.
    if (searchHashMove(entry_, static_cast<std::uint8_t>(fromTableA ? depth_ + 1 : depth_),
                       result)) {
        return true;
    }
    noteWinningCapture();
    return false;
}

// Whether the hash move, searched without a cut-off, won material.
void Node::noteWinningCapture() {
    const MoveRecord& move = p_.Moves[ply_ * PlySegment];
    if (moveReduction_ == 0 && ply_ >= FirstWinningCapturePly && !isCastlingKind(move.kind)) {
        const BoardTables& t = e_.tables;
        winningCapture_ = t.PieceKind[move.moving] < t.PieceKind[move.captured];
    }
}

// The check code goes into the move's kind byte, where the evasion
// generator and the parent read it.
void Node::testCheck() {
    expanded_ = 0;
    const std::int16_t code = markCheckCode(e_, moveIndex_, kingToMove_, p_.sideToMove);
    expanded_ = 1;
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[code]));
}

// The hash move is searched at the full depth, on the node's own path.
ChildCall Node::hashMoveCall() const {
    return {static_cast<std::uint8_t>(depth_ - 1),
            0,
            savedReducedPath_,
            {savedReducedPath_, mover_ == White ? savedMoverChecks_ : savedToMoveChecks_,
             mover_ == White ? savedToMoveChecks_ : savedMoverChecks_}};
}

// The runner-up is scouted when the table gave an exact entry.
bool Node::scouts(MoveRole role) const {
    switch (role) {
        case MoveRole::FirstCandidate:
            return false;
        case MoveRole::RunnerUp:
            return entryType_ == ExactEntry;
        case MoveRole::Later:
            break;
    }
    return scoutsLateMove();
}

// Each move at the depth that the depth rules give it.
std::int16_t Node::searchReply(long index, MoveRole role, bool scout) {
    const std::int16_t delta = moveDelta(e_, plan_, facts_, role, p_.Moves[index], alphaAtLoop_);
    const std::uint8_t childPath = delta == 1 ? 1 : savedReducedPath_;
    const ChildCall call{static_cast<std::uint8_t>(plan_.newDepth - delta), delta, childPath,
                         loopPath_};
    return searchWindowed(call, scout, index);
}

// An improvement by a phase-1 move may show the winning capture that the
// depth rules probe for.
void Node::afterImprovement(const MoveRecord& move, MoveRole role) {
    if (role != MoveRole::Later && plan_.captureProbe && !plan_.winningCapture &&
        !isCastlingKind(move.kind)) {
        const BoardTables& t = e_.tables;
        plan_.winningCapture = t.PieceKind[move.moving] < t.PieceKind[move.captured];
    }
}

}  // namespace

std::int16_t searchNode(Engine& engine, const MadeMove& made, std::uint8_t depth,
                        std::int16_t alpha, std::int16_t beta, std::int16_t moveReduction,
                        std::uint8_t searchKind, std::uint8_t& expanded, long moveIndex) {
    return Node(engine, made, depth, alpha, beta, moveReduction, searchKind, expanded, moveIndex)
        .search();
}

}  // namespace tarnwick
