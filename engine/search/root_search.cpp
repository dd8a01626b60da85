#include "search/root_search.h"

#include "eval/root_bonus.h"
#include "platform/primitives.h"
#include "search/child_search.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/move_loop.h"
#include "search/node.h"
#include "search/poll.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "state/side_to_move.h"
#include "tarnwick/score_values.h"

// The search of one root move is the node of search/node.cpp at ply 1, in the
// same score convention, without the quiescence hand-off, the poll and the
// depth rules: the iteration's depth is searched in full below every root
// move. Its value is that of the root move for the side to move at the root.

namespace tarnwick {

namespace {

constexpr int RootPly = 1;
// At depth 3 the first root moves decide whether checks may extend one ply
// closer to the root for the rest of the iteration.
constexpr std::uint8_t FloorDepth = 3;
constexpr std::uint8_t FloorRootMoves = 2;

class RootMove : public MoveLoop<RootMove> {
  public:
    RootMove(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
             long rootMoveIndex)
        : MoveLoop(engine, depth, alpha, beta, RootPly, engine.pos.sideToMove),
          index_(rootMoveIndex) {}

    std::int16_t search();
    std::int16_t searchShallow();

  private:
    friend class MoveLoop<RootMove>;

    void startPathState();
    bool probe(std::int16_t& result);
    std::int16_t searchReplies();

    // The move loop's rules at the root (search/move_loop.h): every reply
    // at the full remaining depth, no stored bound ends the search, and the
    // shallow search of root preparation stores and ranks apart.
    ChildCall hashMoveCall() const;
    void beforeHashMove(const MoveRecord& move, const HashEntry& entry);
    bool searchesRunnerUp() const { return !shallow_; }
    bool scouts(MoveRole role) const;
    std::int16_t searchReply(long index, MoveRole role, bool scout);
    int improvementHistory(MoveRole role) const;
    void afterImprovement(const MoveRecord&, MoveRole) {}
    int mateDepthTerm() const { return shallow_ ? 0 : depth_; }
    std::uint8_t storeDepth() const {
        return static_cast<std::uint8_t>(shallow_ ? depth_ - 1 : depth_);
    }
    void storeExactResult(const StoreFields& f);
    void storeRefutationResult(const StoreFields& f);
    std::int16_t matedScore() const { return MateScore; }

    const long index_;
    bool shallow_ = false;
};

// ---------------------------------------------------------------- the root search

std::int16_t RootMove::search() {
    // The root move is made as a node makes its move.
    if (!makeMoveInto(index_, s_.whiteCastlingGone + s_.blackCastlingGone == 2)) {
        return RefusedMoveScore;
    }
    recordPath(index_);
    // A move back into a position that the game has seen twice is a draw.
    if (s_.repetitionKeyA != 0 && s_.repetitionKeyA == made_.hashA &&
        s_.repetitionKeyB == made_.hashB) {
        return 0;
    }
    keepLocals();
    // Checks are counted afresh below every root move.
    startPathState();
    // The stored move goes first; no stored bound ends a root move's search.
    std::int16_t result = 0;
    if (probe(result)) return result;
    // Root preparation's check test is in the move's record.
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[p_.Moves[index_].kind]));
    // The replies are searched for the side to move: the turn is its own
    // until the root move's search returns.
    const SideToMoveTurn turn(p_);
    return searchReplies();
}

void RootMove::startPathState() {
    s_.ChecksGiven[mover_] = 0;
    savedMoverChecks_ = 0;
    if (s_.rootCheckClass != 0) s_.ChecksGiven[-mover_] = 1;
    s_.extensionFloor = 0;
    s_.AlphaAtPly[RootPly] = MateScore;
}

// The stored move first, even at depth 1; its cut-off ends the root move's
// search, but no stored bound does.
bool RootMove::probe(std::int16_t& result) {
    bool fromTableA = true;
    const HashEntry* stored = findEntry(fromTableA);
    if (stored == nullptr) return false;
    const HashEntry entry = *stored;  // children may store into the same slot
    entryType_ = entry.type;
    return searchHashMove(entry, depth_, result);
}

// The replies, in the node's two phases; with no reply at all the root move
// mates or stalemates.
std::int16_t RootMove::searchReplies() {
    MoveList list;
    if (!listMoves(index_, list)) return noReplyScore();
    return searchMoves(list);
}

// The hash move on an unreduced path, with the checks as they stand.
ChildCall RootMove::hashMoveCall() const {
    return {static_cast<std::uint8_t>(depth_ - 1), 0, 0, pathStateOf(s_)};
}

void RootMove::beforeHashMove(const MoveRecord& move, const HashEntry& entry) {
    if (depth_ == FloorDepth && s_.rootMoveSerial < FloorRootMoves) {
        const bool recapture = capturedPiece(move) != Empty && s_.lastGameMoveCaptured != 0;
        s_.extensionFloor = recapture || entry.singleMove == 1 || entry.checkClass != 0 ? 1 : 0;
    }
}

// Both candidates with the full window; the rest scouted as the node does,
// but in the shallow search only once alpha has been improved.
bool RootMove::scouts(MoveRole role) const {
    if (role != MoveRole::Later) return false;
    return shallow_ ? alphaImproved_ : scoutsLateMove();
}

// Every reply at the full remaining depth, on an unreduced path; afterwards
// only the root move's own check counts.
std::int16_t RootMove::searchReply(long index, MoveRole, bool scout) {
    const std::int16_t rootChecks = checkClass_ != 0 ? 1 : 0;
    const PathState restore{savedReducedPath_, mover_ == White ? rootChecks : std::int16_t{0},
                            mover_ == White ? std::int16_t{0} : rootChecks};
    const ChildCall call{static_cast<std::uint8_t>(depth_ - 1), 0, 0, restore};
    return searchWindowed(call, scout, index);
}

// The shallow search ranks its first move's improvement apart (and keeps
// mates without the depth term: mateDepthTerm).
int RootMove::improvementHistory(MoveRole role) const {
    if (shallow_ && role == MoveRole::FirstCandidate) return s_.historyBase - RootPly;
    return historyForDepth(s_, depth_);
}

void RootMove::storeExactResult(const StoreFields& f) {
    if (shallow_) {
        storeRootExact(e_, f);
    } else {
        storeExact(e_, f);
    }
}

void RootMove::storeRefutationResult(const StoreFields& f) {
    if (shallow_) {
        storeRootRefutation(e_, f);
    } else {
        storeRefutation(e_, f);
    }
}

// ---------------------------------------------------------- the shallow root search

// Root preparation's one-ply look at each root move: no repetition, no
// table, the root move bonus added, and the check test run here at depth 1.
std::int16_t RootMove::searchShallow() {
    shallow_ = true;
    // Always the full make, castling rules included.
    if (!makeMoveInto(index_, false)) return RefusedMoveScore;
    recordPath(index_);
    keepLocals();
    // Not probed, but stored into: the one-ply results order the first
    // iteration's searches of this position.
    key_ = tableKey(s_, made_.hashA, made_.hashB, mover_);
    // No reply of the one-ply look is reduced.
    s_.reducedPath = 0;
    savedReducedPath_ = 0;
    startPathState();
    // The check test runs here at depth 1 and leaves its code in the root
    // move's record, where every later search reads it.
    const SideToMoveTurn turn(p_);
    MoveRecord& rootMove = p_.Moves[index_];
    if (depth_ == 1) markCheckCode(e_, index_, kingToMove_, p_.sideToMove);
    // The root move's positional bonus counts in every position below it.
    p_.PlyState[RootPly].score = static_cast<std::int16_t>(
        p_.PlyState[RootPly].score + rootMoveBonus(e_, rootMove.from, rootMove.to));
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[rootMove.kind]));
    return searchReplies();
}

}  // namespace

std::int16_t rootSearch(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
                        long rootMoveIndex, std::uint8_t serial) {
    SearchState& s = engine.search;
    s.rootMoveSerial = serial;
    s.pollCounter = PollInterval;
    s.searchActive = 1;
    s.nodeCount = 0;
    engine.pos.ply = RootPly;
    const std::int16_t score = RootMove(engine, depth, alpha, beta, rootMoveIndex).search();
    unmakeMove(engine, rootMoveIndex);
    return score;
}

namespace {

// The one-ply look with the window open, its move made and taken back here:
// the full unmake, since a checking capture must give its piece back to the
// piece counts too.
std::int16_t lookAtRootMove(Engine& engine, long rootMoveIndex) {
    engine.search.nodeCount = 0;
    engine.pos.ply = RootPly;
    const std::int16_t score =
        RootMove(engine, 1, FullWindowAlpha, FullWindowBeta, rootMoveIndex).searchShallow();
    unmakeMove(engine, rootMoveIndex);
    return score;
}

}  // namespace

std::int16_t shallowRootSearch(Engine& engine, long rootMoveIndex, std::uint8_t serial) {
    engine.search.rootMoveSerial = serial;
    engine.search.pollCounter = PollInterval;
    return lookAtRootMove(engine, rootMoveIndex);
}

std::int16_t mateProbeSearch(Engine& engine, long rootMoveIndex) {
    engine.search.searchActive = 0;
    return lookAtRootMove(engine, rootMoveIndex);
}

}  // namespace tarnwick
