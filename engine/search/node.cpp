#include "search/node.h"

#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/child_search.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/poll.h"
#include "search/quiescence.h"
#include "state/make_move.h"
#include "state/make_terms.h"

// The node works in the convention of node.h: its value is seen from the side
// that moved into it, so the side to move looks for LOWER scores; alpha is the
// upper bound, beta the refutation bound below it.

namespace tarnwick {

namespace {

constexpr int DeepestHandOffPly = 31;      // deeper horizon nodes return at their time test
constexpr int LastRepetitionPly = 4;       // the only ply whose record -4 is the root
constexpr int ShallowTableDepth = 3;       // entries this shallow at nodes this shallow only hint
constexpr int FirstWinningCapturePly = 4;  // the hash move flags winning captures from here
constexpr int ScoutAfterMoves = 11;        // late moves are scouted whatever the table said
constexpr std::uint8_t DoubleCheck = 6;
constexpr std::uint8_t NoHashFrom = 120;  // a skip key that matches no move

// The exact stores move mate scores toward zero by the storing ply; like the
// cut-off test, the hint test moves back only scores beyond +-MateScore.
std::int16_t mateAdjusted(std::int16_t score, int ply) {
    if (score >= -MateScore && score <= MateScore) return score;
    return static_cast<std::int16_t>(score < -StoredMateBound ? score + ply : score - ply);
}

class Node {
  public:
    Node(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
         std::int16_t moveReduction, std::uint8_t searchKind, std::uint8_t& expanded,
         long moveIndex)
        : e_(engine),
          p_(engine.pos),
          s_(engine.search),
          depth_(depth),
          alpha_(alpha),
          beta_(beta),
          moveReduction_(moveReduction),
          searchKind_(searchKind),
          expanded_(expanded),
          moveIndex_(moveIndex),
          ply_(engine.pos.ply),
          mover_(engine.pos.sideToMove) {}

    std::int16_t search();

  private:
    bool makeTheMove();
    bool isRepetition() const;
    void keepNodeLocals();
    bool probe(std::int16_t& result);
    bool searchHashMove(bool fromTableA, std::int16_t& result);
    void testCheck();
    bool searchPhaseOne(long cursor1, long cursor2, std::int16_t& result);
    bool searchPhaseTwo(std::int16_t& result);
    bool accepts(long index);
    std::int16_t searchMove(long index, MoveRole role, bool scout);
    bool applyResult(std::int16_t score, long index, long bestSlot, bool phaseOne,
                     std::int16_t& result);
    std::int16_t cutoff(std::int16_t score, long index);
    std::int16_t finish();
    StoreFields storeFields(std::int16_t score, long index, std::uint8_t depth,
                            std::uint8_t singleMove, std::uint8_t checkClass) const;

    Engine& e_;
    PositionState& p_;
    SearchState& s_;
    const std::uint8_t depth_;
    std::int16_t alpha_;
    const std::int16_t beta_;
    const std::int16_t moveReduction_;
    const std::uint8_t searchKind_;
    std::uint8_t& expanded_;
    const long moveIndex_;
    const int ply_;
    const std::int16_t mover_;  // the side that made the move into the node

    // Node locals (step 6) and what the probe leaves.
    std::uint8_t savedReducedPath_ = 0;
    std::int16_t savedMoverChecks_ = 0;
    std::int16_t savedToMoveChecks_ = 0;
    std::int16_t kingToMove_ = 0;
    std::int16_t kingMover_ = 0;
    std::int16_t piecesToMove_ = 0;
    std::int16_t staticScore_ = 0;
    std::uint8_t advancedPawnMove_ = 0;
    std::int16_t best_ = MateScore;
    long bestIndex_ = 0;
    std::uint8_t bestExpanded_ = 0;
    std::uint8_t childExpanded_ = 0;  // passed to every child, as each left it
    int moveCounter_ = 0;
    std::uint8_t skip_[3] = {NoHashFrom, 0, 0};
    TableKey key_{};
    HashEntry entry_{};
    std::uint8_t entryType_ = 0;
    std::uint8_t hashSingle_ = 0;
    std::uint8_t hashDepthHint_ = 0;
    bool hashMoveSearched_ = false;
    bool winningCapture_ = false;
    std::uint8_t checkClass_ = 0;
    bool alphaImproved_ = false;
    std::uint8_t singleMove_ = 0;
    std::uint8_t ttDepth_ = 0;
    std::int16_t alphaAtLoop_ = 0;
    NodeFacts facts_{};
    NodePlan plan_{};
    PathState loopPath_{};
    long front_ = 0;
    long last_ = 0;
};

std::int16_t Node::search() {
    // 1. Quiescence hand-off: at the horizon only captures and checks decide.
    //    Only a node at the horizon reads the clock for it.
    if (depth_ == 0 && ply_ <= DeepestHandOffPly &&
        s_.deadline - platform::coarseSecondsNow() > 0) {
        return quiescenceRoot(e_, alpha_, beta_, expanded_, searchKind_, moveIndex_);
    }
    // 2. Make: a castling that the position does not allow is never taken.
    if (!makeTheMove()) return RefusedMoveScore;
    prefetchSlots(s_, p_.nodeHashA);
    // 3. Repetition: a return to the root position is a draw.
    if (isRepetition()) return 0;
    // 4. Path records: the depth rules of deeper nodes read them.
    const MoveRecord& move = p_.Moves[moveIndex_];
    s_.ToSquareAtPly[ply_] = move.to;
    s_.CaptureAtPly[ply_] = static_cast<std::uint8_t>(capturedPiece(move));
    // 5. Time and input: out of time, stopped or too deep ends the node.
    if (nodeMustReturn(e_)) return alpha_;
    // 6. Node locals: children overwrite the make's outputs.
    keepNodeLocals();
    // 7-8. Transposition probe, and the hash move searched first.
    std::int16_t result = 0;
    if (probe(result)) return result;
    // 9. Check test: the side to move now answers, in check or not.
    testCheck();
    // 10. Generation: evasions in check, every pseudo-legal move otherwise.
    const long first = ply_ * PlySegment;
    const MoveList list = generateMoves(e_, moveIndex_, checkClass_, {kingToMove_, piecesToMove_});
    // 11. Empty list: mated or stalemate.
    if (list.end <= first) {
        p_.sideToMove = mover_;
        return checkClass_ != 0 ? static_cast<std::int16_t>(MateScore - ply_) : DrawScore;
    }
    // 12. Depth adjustment: extensions, reductions and early returns.
    last_ = list.end - 1;
    singleMove_ = singleMoveByte(first, last_);
    facts_ = {depth_,         alpha_,
              beta_,          moveReduction_,
              searchKind_,    staticScore_,
              checkClass_,    hashSingle_ == 1 || checkClass_ == DoubleCheck || singleMove_ == 1,
              hashDepthHint_, entry_.score,
              entryType_,     advancedPawnMove_,
              winningCapture_};
    plan_ = planNode(e_, facts_);
    ttDepth_ = storedDepth(s_, ply_, depth_);
    if (plan_.returnsEarly) {
        p_.sideToMove = mover_;
        return plan_.earlyScore;
    }
    // 13. Move loop, phase 1: the two best-ordered moves before any sort.
    alphaAtLoop_ = alpha_;
    loopPath_ = pathStateOf(s_);
    front_ = first;
    if (searchPhaseOne(list.cursor1, list.cursor2, result)) return result;
    // 14. Move loop, phase 2: the rest in order, scouted once alpha is known.
    if (searchPhaseTwo(result)) return result;
    // 15. End of the list: store what the node learnt.
    return finish();
}

bool Node::makeTheMove() {
    s_.nodeCount += 1;
    p_.makeRefused = 0;
    p_.advancedPawnMove = 0;
    PlyRecord& record = p_.PlyState[ply_];
    if (s_.whiteCastlingGone + s_.blackCastlingGone == 2) {
        copyWithoutKingMoved(record, p_.PlyState[ply_ - 1]);
        makeMoveNoCastling(e_, moveIndex_);
    } else {
        record = p_.PlyState[ply_ - 1];
        makeMove(e_, moveIndex_);
    }
    return p_.makeRefused != MakeRefusedCode;
}

// Only a return to the root position at ply 4 is found here (the records
// below the root hold zero keys); deeper nodes leave it to the quiescence.
bool Node::isRepetition() const {
    if (moveReduction_ > 0 || ply_ > LastRepetitionPly || p_.lastCaptured != 0) return false;
    const PlyRecord& earlier = p_.PlyState[ply_ - LastRepetitionPly];
    return p_.nodeHashA == earlier.hashA && p_.nodeHashB == earlier.hashB;
}

void Node::keepNodeLocals() {
    savedReducedPath_ = s_.reducedPath;
    kingToMove_ = p_.kingSquareToMove;
    kingMover_ = p_.kingSquareMover;
    piecesToMove_ = p_.pieceCountToMove;
    savedMoverChecks_ = s_.ChecksGiven[mover_];
    savedToMoveChecks_ = s_.ChecksGiven[-mover_];
    staticScore_ = p_.staticScore;
    advancedPawnMove_ = p_.advancedPawnMove;
    s_.AlphaAtPly[ply_] = alpha_;
}

// 7. Table A first, table B when A holds another position. Near the horizon
// a shallow entry only orders and hints; otherwise it may end the node.
bool Node::probe(std::int16_t& result) {
    key_ = tableKey(s_, p_.nodeHashA, p_.nodeHashB, mover_);
    const auto slot = static_cast<std::size_t>(key_.slot);
    bool fromTableA = true;
    if (entryMatches(s_.HashTableA[slot], key_)) {
        entry_ = s_.HashTableA[slot];
    } else if (entryMatches(s_.HashTableB[slot], key_)) {
        entry_ = s_.HashTableB[slot];
        fromTableA = false;
    } else {
        return false;
    }
    entryType_ = entry_.type;
    hashSingle_ = entry_.singleMove;
    if (depth_ <= ShallowTableDepth && entry_.depth <= ShallowTableDepth) {
        s_.BestMoveKey[ply_] = entryMoveKey(entry_);
        const std::int16_t score = entry_.score;
        const std::int16_t adjusted = mateAdjusted(score, ply_);
        const bool usable = (entryType_ == RefutationEntry && score <= beta_) ||
                            (entryType_ == ExactEntry && beta_ < adjusted && adjusted < alpha_) ||
                            (entryType_ == FailLowEntry && score >= alpha_);
        hashDepthHint_ = usable ? entry_.depth : 0;
        return false;
    }
    const bool cut = fromTableA
                         ? boundCutTest(e_, s_.HashTableA, alpha_, beta_, depth_, key_.slot) ||
                               keyedBoundCutTest(e_, s_.HashTableB, alpha_, beta_, depth_, key_)
                         : boundCutTest(e_, s_.HashTableB, alpha_, beta_, depth_, key_.slot);
    if (cut) {
        s_.BestMoveKey[ply_] = entryMoveKey(entry_);
        result = alpha_;
        return true;
    }
    return searchHashMove(fromTableA, result);
}

// 8. The stored move is searched before anything is generated: a cutoff on
// it saves the generation.
bool Node::searchHashMove(bool fromTableA, std::int16_t& result) {
    const long slot = ply_ * PlySegment;
    MoveRecord& move = p_.Moves[slot];
    s_.BestMoveKey[ply_] = entryMoveKey(entry_);
    copyEntryMove(move, entry_);
    s_.CheckClassAtPly[ply_] = entry_.checkClass;
    if (entry_.checkClass != 0) {
        s_.ChecksGiven[mover_] = static_cast<std::int16_t>(savedMoverChecks_ + 1);
    }
    childExpanded_ = entry_.expanded;
    const ChildCall call{
        static_cast<std::uint8_t>(depth_ - 1),
        0,
        savedReducedPath_,
        {savedReducedPath_, mover_ == White ? savedMoverChecks_ : savedToMoveChecks_,
         mover_ == White ? savedToMoveChecks_ : savedMoverChecks_}};
    p_.sideToMove = static_cast<std::int16_t>(-mover_);
    const std::int16_t score = searchFullWindow(e_, call, alpha_, beta_, childExpanded_, slot);
    p_.sideToMove = mover_;
    best_ = score;
    hashMoveSearched_ = true;
    if (score < alpha_ && score <= beta_) {
        if (s_.searchActive != 0) {
            const auto depth = static_cast<std::uint8_t>(fromTableA ? depth_ + 1 : depth_);
            storeRefutation(e_,
                            storeFields(score, slot, depth, entry_.singleMove, entry_.checkClass));
        }
        recordMateCutoff(s_, move, score, depth_);
        result = score;
        return true;
    }
    if (score < alpha_) {
        alpha_ = score;
        s_.AlphaAtPly[ply_] = score;
        if (s_.searchActive != 0) {
            storeExact(e_, storeFields(score, slot, depth_, entry_.singleMove, entry_.checkClass));
        }
        recordImprovement(s_, move, alpha_, historyForDepth(s_, depth_), depth_);
    }
    if (entry_.singleMove == 1) {
        result = best_;
        return true;
    }
    skip_[0] = move.from;
    skip_[1] = move.to;
    skip_[2] = move.placed;
    moveCounter_ = 1;
    if (moveReduction_ == 0 && ply_ >= FirstWinningCapturePly && !isCastlingKind(move.kind)) {
        const BoardTables& t = e_.tables;
        winningCapture_ = t.PieceKind[move.moving] < t.PieceKind[move.captured];
    }
    return false;
}

// 9. The check code goes into the move's kind byte, where the evasion
// generator and the parent read it.
void Node::testCheck() {
    p_.sideToMove = static_cast<std::int16_t>(-mover_);
    expanded_ = 0;
    const std::int16_t side = p_.sideToMove;
    const auto index = static_cast<std::int32_t>(moveIndex_);
    const BoardTables& t = e_.tables;
    const std::int16_t code = prim::CHECK_GIVEN_BY_MOVE(
        p_.Moves.zero(), p_.Board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(),
        t.EvasionTable.zero(), &kingToMove_, &side, &index);
    p_.Moves[moveIndex_].kind = static_cast<std::uint8_t>(code);
    expanded_ = 1;
    checkClass_ = static_cast<std::uint8_t>(t.CheckClass[code]);
    s_.CheckClassAtPly[ply_] = checkClass_;
    // A check counts for the side that gave it, for the depth rules below.
    if (checkClass_ != 0) s_.ChecksGiven[mover_] = static_cast<std::int16_t>(savedMoverChecks_ + 1);
}

// 13. Neither candidate needs the list sorted. Each is swapped to the front
// whether the filter let it through or not.
bool Node::searchPhaseOne(long cursor1, long cursor2, std::int16_t& result) {
    if (accepts(cursor1)) {
        const std::int16_t score = searchMove(cursor1, MoveRole::FirstCandidate, false);
        if (applyResult(score, cursor1, front_, true, result)) return true;
    }
    s_.AlphaAtPly[ply_] = alpha_;
    swapMoveFronts(p_.Moves[front_], p_.Moves[cursor1]);
    ++front_;
    if (cursor2 >= cursor1) return false;
    if (cursor2 == front_ - 1) cursor2 = cursor1;  // it stood in the slot just swapped
    if (accepts(cursor2)) {
        const std::int16_t score =
            searchMove(cursor2, MoveRole::RunnerUp, entryType_ == ExactEntry);
        if (applyResult(score, cursor2, front_, true, result)) return true;
    }
    swapMoveFronts(p_.Moves[front_], p_.Moves[cursor2]);
    ++front_;
    return false;
}

// 14. Once alpha is known (an exact entry, or an improvement), later moves
// only need to show that they do not beat it.
bool Node::searchPhaseTwo(std::int16_t& result) {
    const auto from = static_cast<std::int16_t>(front_);
    const auto to = static_cast<std::int16_t>(last_);
    prim::ORDER_RANGE(p_.Moves.zero(), &from, &to);
    for (long i = front_; i <= last_; ++i) {
        if (!accepts(i)) continue;
        ++moveCounter_;
        const bool scout = entryType_ == ExactEntry || moveCounter_ > ScoutAfterMoves ||
                           (alphaImproved_ && moveCounter_ > 1);
        const std::int16_t score = searchMove(i, MoveRole::Later, scout);
        if (applyResult(score, i, i, false, result)) return true;
    }
    return false;
}

// The legality filter also skips the hash move, already searched.
bool Node::accepts(long index) {
    const BoardTables& t = e_.tables;
    const std::int16_t side = p_.sideToMove;
    const auto ownKing = static_cast<std::uint8_t>(kingToMove_);
    const auto enemyKing = static_cast<std::uint8_t>(kingMover_);
    const auto moveIndex = static_cast<std::int32_t>(index);
    return prim::MOVE_EXPOSES_KING(p_.Board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(),
                                   t.EvasionTable.zero(), &side, p_.Moves.zero(),
                                   p_.PieceCount.zero(), &ownKing, &enemyKing, &skip_[0], &skip_[1],
                                   &skip_[2], &moveIndex) == 0;
}

std::int16_t Node::searchMove(long index, MoveRole role, bool scout) {
    if (role != MoveRole::Later) ++moveCounter_;
    const std::int16_t delta = moveDelta(e_, plan_, facts_, role, p_.Moves[index], alphaAtLoop_);
    const std::uint8_t childPath = delta == 1 ? 1 : savedReducedPath_;
    const ChildCall call{static_cast<std::uint8_t>(plan_.newDepth - delta), delta, childPath,
                         loopPath_};
    return scout ? searchScouted(e_, call, alpha_, beta_, childExpanded_, index)
                 : searchFullWindow(e_, call, alpha_, beta_, childExpanded_, index);
}

// The result rules of every searched move; true when the node ends (cutoff).
bool Node::applyResult(std::int16_t score, long index, long bestSlot, bool phaseOne,
                       std::int16_t& result) {
    const MoveRecord& move = p_.Moves[index];
    if (score < best_) {
        if (score <= beta_) {
            result = cutoff(score, index);
            return true;
        }
        best_ = score;
        bestIndex_ = bestSlot;
        bestExpanded_ = childExpanded_;
    }
    if (score < alpha_) {
        alpha_ = score;
        alphaImproved_ = true;
        s_.AlphaAtPly[ply_] = score;
        recordImprovement(s_, move, alpha_, historyForDepth(s_, depth_), depth_);
        if (phaseOne && plan_.captureProbe && !plan_.winningCapture && !isCastlingKind(move.kind)) {
            const BoardTables& t = e_.tables;
            plan_.winningCapture = t.PieceKind[move.moving] < t.PieceKind[move.captured];
        }
    }
    return false;
}

// A refutation: nothing is stored or remembered once the search is stopped.
std::int16_t Node::cutoff(std::int16_t score, long index) {
    p_.sideToMove = mover_;
    if (s_.searchActive == 0) return score;
    const MoveRecord& move = p_.Moves[index];
    storeRefutation(e_, storeFields(score, index, ttDepth_, singleMove_, checkClass_));
    s_.BestMoveKey[ply_] = static_cast<std::int16_t>(moveKeyOf(move));
    recordMateCutoff(s_, move, score, depth_);
    return score;
}

// 15. Exact when a move lowered alpha, fail-low otherwise.
std::int16_t Node::finish() {
    p_.sideToMove = mover_;
    if (bestIndex_ != 0) {
        if (s_.searchActive != 0) {
            const auto counter = static_cast<std::uint8_t>(moveCounter_);
            StoreFields f = storeFields(best_, bestIndex_, ttDepth_, counter, checkClass_);
            f.expanded = bestExpanded_;
            if (alphaImproved_) {
                storeExact(e_, f);
            } else {
                storeFailLow(e_, f);
            }
        }
        return best_;
    }
    if (hashMoveSearched_) return best_;
    return checkClass_ != 0 ? static_cast<std::int16_t>(MateScore - ply_) : DrawScore;
}

StoreFields Node::storeFields(std::int16_t score, long index, std::uint8_t depth,
                              std::uint8_t singleMove, std::uint8_t checkClass) const {
    return {score, index, depth, childExpanded_, singleMove, checkClass, key_};
}

}  // namespace

std::int16_t searchNode(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
                        std::int16_t moveReduction, std::uint8_t searchKind, std::uint8_t& expanded,
                        long moveIndex) {
    return Node(engine, depth, alpha, beta, moveReduction, searchKind, expanded, moveIndex)
        .search();
}

}  // namespace tarnwick
