#include "search/root_search.h"

#include "eval/root_bonus.h"
#include "platform/primitives.h"
#include "search/child_search.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/node.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "tarnwick/score_values.h"

// The search of one root move is the node of search/node.cpp at ply 1, in the
// same score convention, without the quiescence hand-off, the poll and the
// depth rules: the iteration's depth is searched in full below every root
// move. Its value is that of the root move for the side to move at the root.

namespace tarnwick {

namespace {

constexpr int RootPly = 1;
constexpr long RootListFirst = RootPly * PlySegment;
constexpr int ScoutAfterMoves = 11;       // late moves are scouted whatever the table said
constexpr std::uint8_t NoHashFrom = 120;  // a skip key that matches no move
// At depth 3 the first root moves decide whether checks may extend one ply
// closer to the root for the rest of the iteration.
constexpr std::uint8_t FloorDepth = 3;
constexpr std::uint8_t FloorRootMoves = 2;

class RootMove {
  public:
    RootMove(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
             long rootMoveIndex)
        : e_(engine),
          p_(engine.pos),
          s_(engine.search),
          depth_(depth),
          alpha_(alpha),
          beta_(beta),
          index_(rootMoveIndex),
          rootSide_(engine.pos.sideToMove) {}

    std::int16_t search();
    std::int16_t searchShallow();

  private:
    bool makeRootMove(bool keepKingMoved);
    void keepLocals();
    void startPathState();
    bool probe(std::int16_t& result);
    bool searchHashMove(const HashEntry& entry, std::int16_t& result);
    void takeCheckClass(std::uint8_t checkClass);
    bool generate();
    bool searchPhaseOne(std::int16_t& result);
    bool searchLater(bool scoutByTable, std::int16_t& result);
    bool accepts(long index);
    ChildCall childCall() const;
    bool applyResult(std::int16_t score, long index, long bestSlot, bool firstCandidate,
                     std::int16_t& result);
    std::int16_t cutoff(std::int16_t score, long index);
    std::int16_t noMoveScore() const;
    std::int16_t finish();
    StoreFields storeFields(std::int16_t score, long index, std::uint8_t depth,
                            std::uint8_t singleMove) const;
    StoreFields hashMoveFields(const HashEntry& entry, std::int16_t score) const;

    Engine& e_;
    PositionState& p_;
    SearchState& s_;
    const std::uint8_t depth_;
    std::int16_t alpha_;
    const std::int16_t beta_;
    const long index_;
    const std::int16_t rootSide_;
    bool shallow_ = false;

    std::uint8_t savedReducedPath_ = 0;
    std::int16_t kingToMove_ = 0;
    std::int16_t kingMover_ = 0;
    std::int16_t piecesToMove_ = 0;
    std::int16_t best_ = MateScore;
    long bestIndex_ = 0;
    std::uint8_t bestExpanded_ = 0;
    std::uint8_t childExpanded_ = 0;
    int moveCounter_ = 0;
    std::uint8_t skip_[3] = {NoHashFrom, 0, 0};
    TableKey key_{};
    std::uint8_t entryType_ = 0;
    bool hashMoveSearched_ = false;
    std::uint8_t checkClass_ = 0;
    bool alphaImproved_ = false;
    std::uint8_t singleMove_ = 0;
    MoveList list_{};
    long front_ = 0;
};

// ---------------------------------------------------------------- the root search

std::int16_t RootMove::search() {
    // 1. Make the root move, as a node makes its move.
    s_.nodeCount += 1;
    const bool castlingLeft = s_.whiteCastlingGone + s_.blackCastlingGone != 2;
    if (!makeRootMove(castlingLeft)) return RefusedMoveScore;
    // 2. Root repetition: a move back into a position seen twice is a draw.
    if (s_.repetitionKeyA != 0 && s_.repetitionKeyA == p_.nodeHashA &&
        s_.repetitionKeyB == p_.nodeHashB) {
        return 0;
    }
    keepLocals();
    // 3. Path state: checks are counted afresh from the root.
    startPathState();
    // 4. Transposition probe: the stored move goes first; no stored bound
    //    ends a root move's search.
    std::int16_t result = 0;
    if (probe(result)) return result;
    // 5. Check class: root preparation's check test is in the move's record.
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[p_.Moves[index_].kind]));
    p_.sideToMove = static_cast<std::int16_t>(-rootSide_);
    // 6. Generation; with no reply the root move mates or stalemates.
    if (!generate()) {
        p_.sideToMove = rootSide_;
        return checkClass_ != 0 ? MateScore : DrawScore;
    }
    // 7. Move loop: the node's two phases, every reply at the full depth.
    if (searchPhaseOne(result)) return result;
    if (searchLater(true, result)) return result;
    // 8. End: store what the root move's search learnt.
    return finish();
}

bool RootMove::makeRootMove(bool keepKingMoved) {
    p_.makeRefused = 0;
    p_.advancedPawnMove = 0;
    if (keepKingMoved) {
        p_.PlyState[RootPly] = p_.PlyState[0];
        makeMove(e_, index_);
    } else {
        copyWithoutKingMoved(p_.PlyState[RootPly], p_.PlyState[0]);
        makeMoveNoCastling(e_, index_);
    }
    if (p_.makeRefused == MakeRefusedCode) return false;
    const MoveRecord& move = p_.Moves[index_];
    s_.ToSquareAtPly[RootPly] = move.to;
    s_.CaptureAtPly[RootPly] = static_cast<std::uint8_t>(capturedPiece(move));
    return true;
}

void RootMove::keepLocals() {
    savedReducedPath_ = s_.reducedPath;
    kingToMove_ = p_.kingSquareToMove;
    kingMover_ = p_.kingSquareMover;
    piecesToMove_ = p_.pieceCountToMove;
}

void RootMove::startPathState() {
    s_.ChecksGiven[rootSide_] = 0;
    if (s_.rootCheckClass != 0) s_.ChecksGiven[-rootSide_] = 1;
    s_.extensionFloor = 0;
    s_.AlphaAtPly[RootPly] = MateScore;
}

bool RootMove::probe(std::int16_t& result) {
    key_ = tableKey(s_, p_.nodeHashA, p_.nodeHashB, rootSide_);
    const auto slot = static_cast<std::size_t>(key_.slot);
    if (entryMatches(s_.HashTableA[slot], key_)) return searchHashMove(s_.HashTableA[slot], result);
    if (entryMatches(s_.HashTableB[slot], key_)) return searchHashMove(s_.HashTableB[slot], result);
    return false;
}

// The stored move first, even at depth 1; its cutoff ends the root move's
// search, but no stored bound does.
bool RootMove::searchHashMove(const HashEntry& stored, std::int16_t& result) {
    const HashEntry entry = stored;  // children may store into the same slot
    MoveRecord& move = p_.Moves[RootListFirst];
    s_.BestMoveKey[RootPly] = entryMoveKey(entry);
    copyEntryMove(move, entry);
    if (depth_ == FloorDepth && s_.rootMoveSerial < FloorRootMoves) {
        const bool recapture = capturedPiece(move) != Empty && s_.lastGameMoveCaptured != 0;
        s_.extensionFloor = recapture || entry.singleMove == 1 || entry.checkClass != 0 ? 1 : 0;
    }
    s_.CheckClassAtPly[RootPly] = entry.checkClass;
    if (entry.checkClass != 0) s_.ChecksGiven[rootSide_] = 1;
    childExpanded_ = entry.expanded;
    const ChildCall call{static_cast<std::uint8_t>(depth_ - 1), 0, 0, pathStateOf(s_)};
    p_.sideToMove = static_cast<std::int16_t>(-rootSide_);
    const std::int16_t score =
        searchFullWindow(e_, call, alpha_, beta_, childExpanded_, RootListFirst);
    p_.sideToMove = rootSide_;
    best_ = score;
    hashMoveSearched_ = true;
    if (score < alpha_ && score <= beta_) {
        if (s_.searchActive != 0) storeRefutation(e_, hashMoveFields(entry, score));
        recordMateCutoff(s_, move, score, depth_);
        result = score;
        return true;
    }
    if (score < alpha_) {
        alpha_ = score;
        s_.AlphaAtPly[RootPly] = score;
        if (s_.searchActive != 0) storeExact(e_, hashMoveFields(entry, score));
        recordImprovement(s_, move, alpha_, historyForDepth(s_, depth_), depth_);
    }
    if (entry.singleMove == 1) {
        result = best_;
        return true;
    }
    skip_[0] = move.from;
    skip_[1] = move.to;
    skip_[2] = move.placed;
    entryType_ = entry.type;
    moveCounter_ = 1;
    return false;
}

void RootMove::takeCheckClass(std::uint8_t checkClass) {
    checkClass_ = checkClass;
    s_.CheckClassAtPly[RootPly] = checkClass_;
    if (checkClass_ != 0) s_.ChecksGiven[rootSide_] = 1;
}

// False when the side to move has no move at all.
bool RootMove::generate() {
    list_ = generateMoves(e_, index_, checkClass_, {kingToMove_, piecesToMove_});
    singleMove_ = singleMoveByte(RootListFirst, list_.end - 1);
    front_ = RootListFirst;
    return list_.end > RootListFirst;
}

// Phase 1 of the node: the best-ordered move and the runner-up, both with the
// full window, each swapped to the front.
bool RootMove::searchPhaseOne(std::int16_t& result) {
    const long cursor1 = list_.cursor1;
    long cursor2 = list_.cursor2;
    if (accepts(cursor1)) {
        ++moveCounter_;
        const std::int16_t score =
            searchFullWindow(e_, childCall(), alpha_, beta_, childExpanded_, cursor1);
        if (applyResult(score, cursor1, front_, true, result)) return true;
    }
    s_.AlphaAtPly[RootPly] = alpha_;
    swapMoveFronts(p_.Moves[front_], p_.Moves[cursor1]);
    ++front_;
    if (shallow_ || cursor2 >= cursor1) return false;
    if (cursor2 == front_ - 1) cursor2 = cursor1;  // it stood in the slot just swapped
    if (accepts(cursor2)) {
        ++moveCounter_;
        const std::int16_t score =
            searchFullWindow(e_, childCall(), alpha_, beta_, childExpanded_, cursor2);
        if (applyResult(score, cursor2, front_, false, result)) return true;
    }
    swapMoveFronts(p_.Moves[front_], p_.Moves[cursor2]);
    ++front_;
    return false;
}

// The rest, sorted. The root search scouts as the node does; the shallow
// search scouts only once alpha has been improved.
bool RootMove::searchLater(bool scoutByTable, std::int16_t& result) {
    const auto from = static_cast<std::int16_t>(front_);
    const auto to = static_cast<std::int16_t>(list_.end - 1);
    prim::ORDER_RANGE(p_.Moves.zero(), &from, &to);
    for (long i = front_; i < list_.end; ++i) {
        if (!accepts(i)) continue;
        ++moveCounter_;
        const bool scout = scoutByTable
                               ? entryType_ == ExactEntry || moveCounter_ > ScoutAfterMoves ||
                                     (alphaImproved_ && moveCounter_ > 1)
                               : alphaImproved_;
        const ChildCall call = childCall();
        const std::int16_t score =
            scout ? searchScouted(e_, call, alpha_, beta_, childExpanded_, i)
                  : searchFullWindow(e_, call, alpha_, beta_, childExpanded_, i);
        if (applyResult(score, i, i, false, result)) return true;
    }
    return false;
}

bool RootMove::accepts(long index) {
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

// Every reply at the full remaining depth, on an unreduced path; afterwards
// only the root move's own check counts.
ChildCall RootMove::childCall() const {
    const std::int16_t rootChecks = checkClass_ != 0 ? 1 : 0;
    const PathState restore{savedReducedPath_, rootSide_ == White ? rootChecks : std::int16_t{0},
                            rootSide_ == White ? std::int16_t{0} : rootChecks};
    return {static_cast<std::uint8_t>(depth_ - 1), 0, 0, restore};
}

bool RootMove::applyResult(std::int16_t score, long index, long bestSlot, bool firstCandidate,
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
        s_.AlphaAtPly[RootPly] = score;
        if (!shallow_) {
            recordImprovement(s_, move, alpha_, historyForDepth(s_, depth_), depth_);
        } else {
            // The shallow search ranks its first move's improvement apart,
            // and keeps mates without the depth term.
            const int history =
                firstCandidate ? s_.historyBase - RootPly : historyForDepth(s_, depth_);
            recordImprovement(s_, move, alpha_, history, 0);
        }
    }
    return false;
}

std::int16_t RootMove::cutoff(std::int16_t score, long index) {
    p_.sideToMove = rootSide_;
    if (s_.searchActive == 0) return score;
    const MoveRecord& move = p_.Moves[index];
    if (shallow_) {
        storeRootRefutation(
            e_, storeFields(score, index, static_cast<std::uint8_t>(depth_ - 1), singleMove_));
    } else {
        storeRefutation(e_, storeFields(score, index, depth_, singleMove_));
    }
    s_.BestMoveKey[RootPly] = static_cast<std::int16_t>(moveKeyOf(move));
    recordMateCutoff(s_, move, score, shallow_ ? 0 : depth_);
    return score;
}

// No reply searched: mate or stalemate for the root move, unless the hash
// move was searched and gave its score.
std::int16_t RootMove::noMoveScore() const {
    if (hashMoveSearched_) return best_;
    return checkClass_ != 0 ? MateScore : DrawScore;
}

std::int16_t RootMove::finish() {
    p_.sideToMove = rootSide_;
    if (bestIndex_ == 0) return noMoveScore();
    p_.ply = RootPly;
    if (s_.searchActive == 0) return best_;
    const auto depth = static_cast<std::uint8_t>(shallow_ ? depth_ - 1 : depth_);
    StoreFields f = storeFields(best_, bestIndex_, depth, static_cast<std::uint8_t>(moveCounter_));
    f.expanded = bestExpanded_;
    if (alphaImproved_) {
        if (shallow_) {
            storeRootExact(e_, f);
        } else {
            storeExact(e_, f);
        }
    } else {
        storeFailLow(e_, f);
    }
    return best_;
}

// The hash move's stores keep the entry's check class: this node's own is
// read from the root move only after them.
StoreFields RootMove::hashMoveFields(const HashEntry& entry, std::int16_t score) const {
    StoreFields f = storeFields(score, RootListFirst, depth_, entry.singleMove);
    f.checkClass = entry.checkClass;
    return f;
}

StoreFields RootMove::storeFields(std::int16_t score, long index, std::uint8_t depth,
                                  std::uint8_t singleMove) const {
    return {score, index, depth, childExpanded_, singleMove, checkClass_, key_};
}

// ---------------------------------------------------------- the shallow root search

// Root preparation's one-ply look at each root move: no repetition, no
// table, the root move bonus added, and the check test run here at depth 1.
std::int16_t RootMove::searchShallow() {
    shallow_ = true;
    // 1. Make the root move with the full make.
    s_.nodeCount += 1;
    if (!makeRootMove(true)) return RefusedMoveScore;
    keepLocals();
    // Not probed, but stored into: the one-ply results order the first
    // iteration's searches of this position.
    key_ = tableKey(s_, p_.nodeHashA, p_.nodeHashB, rootSide_);
    // 2. No reply of the analysis is reduced.
    s_.reducedPath = 0;
    savedReducedPath_ = 0;
    startPathState();
    // 3. Check class: tested here at depth 1, read from the record otherwise.
    p_.sideToMove = static_cast<std::int16_t>(-rootSide_);
    MoveRecord& rootMove = p_.Moves[index_];
    if (depth_ == 1) {
        const BoardTables& t = e_.tables;
        const std::int16_t side = p_.sideToMove;
        const auto index = static_cast<std::int32_t>(index_);
        rootMove.kind = static_cast<std::uint8_t>(prim::CHECK_GIVEN_BY_MOVE(
            p_.Moves.zero(), p_.Board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(),
            t.EvasionTable.zero(), &kingToMove_, &side, &index));
    }
    // 4. The root move's positional bonus counts in every position below it.
    p_.PlyState[RootPly].score = static_cast<std::int16_t>(
        p_.PlyState[RootPly].score + rootMoveBonus(e_, rootMove.from, rootMove.to));
    // 5. Checks: the opponent's check at the root and the root move's own.
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[rootMove.kind]));
    // 6-9. The best-ordered reply, then the rest sorted; no reply at all
    //      means mate or stalemate.
    std::int16_t result = 0;
    if (!generate()) {
        p_.sideToMove = rootSide_;
        return noMoveScore();
    }
    if (searchPhaseOne(result)) return result;
    if (searchLater(false, result)) return result;
    return finish();
}

}  // namespace

std::int16_t rootSearch(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
                        long rootMoveIndex) {
    return RootMove(engine, depth, alpha, beta, rootMoveIndex).search();
}

std::int16_t shallowRootSearch(Engine& engine, std::uint8_t depth, std::int16_t alpha,
                               std::int16_t beta, long rootMoveIndex) {
    return RootMove(engine, depth, alpha, beta, rootMoveIndex).searchShallow();
}

}  // namespace tarnwick
