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

// What the root search and the one-ply look share once the root move is
// made: the make's outputs kept, the checks counted afresh below the root
// move, and every reply at the full remaining depth on an unreduced path.
template <class Search>
class RootLoop : public MoveLoop<Search> {
  protected:
    using Base = MoveLoop<Search>;
    using Base::alpha_;
    using Base::checkClass_;
    using Base::depth_;
    using Base::mover_;
    using Base::s_;
    using Base::savedMoverChecks_;
    using Base::savedReducedPath_;

    RootLoop(Engine& engine, const MadeMove& made, std::uint8_t depth, std::int16_t alpha,
             std::int16_t beta)
        : Base(engine, made, depth, alpha, beta, RootPly, engine.pos.sideToMove) {}

    // The root move as the make left it: counted, refused when it is a
    // castling that the position does not allow, its path recorded and the
    // make's outputs kept.
    bool enter(long rootMoveIndex) {
        s_.nodeCount += 1;
        if (this->made_.refused) return false;
        this->recordPath(rootMoveIndex);
        this->keepLocals();
        return true;
    }

    void startPathState() {
        s_.ChecksGiven[mover_] = 0;
        savedMoverChecks_ = 0;
        if (s_.rootCheckClass != 0) s_.ChecksGiven[-mover_] = 1;
        s_.extensionFloor = 0;
        s_.AlphaAtPly[RootPly] = MateScore;
    }

    // Every reply at the full remaining depth, on an unreduced path;
    // afterwards only the root move's own check counts. The first move is
    // searched below an open alpha, the others below the root move's.
    std::int16_t searchReply(long index, MoveRole role, bool scout) {
        if (role != MoveRole::FirstCandidate) s_.AlphaAtPly[RootPly] = alpha_;
        const std::int16_t rootChecks = checkClass_ != 0 ? 1 : 0;
        const PathState restore{savedReducedPath_, mover_ == White ? rootChecks : std::int16_t{0},
                                mover_ == White ? std::int16_t{0} : rootChecks};
        const ChildCall call{static_cast<std::uint8_t>(depth_ - 1), 0, 0, restore};
        return this->searchWindowed(call, scout, index);
    }

    // The replies; with no reply at all the root move mates or stalemates.
    std::int16_t searchReplies(long rootMoveIndex) {
        MoveList list;
        if (!this->listMoves(rootMoveIndex, list)) return this->noReplyScore();
        return this->searchMoves(list);
    }

    void afterImprovement(const MoveRecord&, MoveRole) {}
};

// ---------------------------------------------------------------- the root search

class RootMove : public RootLoop<RootMove> {
  public:
    RootMove(Engine& engine, const MadeMove& made, std::uint8_t depth, std::int16_t alpha,
             std::int16_t beta)
        : RootLoop(engine, made, depth, alpha, beta) {
        storeDepth_ = depth;
    }

    std::int16_t search(long rootMoveIndex);

  private:
    friend class MoveLoop<RootMove>;

    bool probe(std::int16_t& result);

    // The move loop's rules at the root (search/move_loop.h): no stored
    // bound ends the search; the hash move goes first.
    static constexpr LoopConstants Constants{.picking = NodePicking,
                                             .matedByPly = false,
                                             .mateTermByDepth = true,
                                             .rootStores = false,
                                             .firstImprovementApart = false};
    ChildCall hashMoveCall() const;
    void beforeHashMove(const MoveRecord& move, const HashEntry& entry);
    bool scouts(MoveRole role) const { return role == MoveRole::Later && scoutsLateMove(); }
};

// The root move has been made at ply 1 by rootSearch, which takes it back.
std::int16_t RootMove::search(long rootMoveIndex) {
    // 1. The root move counts, unless the make refused it.
    if (!enter(rootMoveIndex)) return RefusedMoveScore;
    // 2. A move back into a position that the game has seen twice is a draw.
    if (s_.repetitionKeyA != 0 && s_.repetitionKeyA == made_.hashA &&
        s_.repetitionKeyB == made_.hashB) {
        return 0;
    }
    // 3. Checks are counted afresh below every root move.
    startPathState();
    // 4. The stored move goes first; no stored bound ends a root move's
    //    search.
    std::int16_t result = 0;
    if (probe(result)) return result;
    // 5. Root preparation's check test is in the move's record.
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[p_.Moves[rootMoveIndex].kind]));
    // 6. The replies are searched for the side to move, in the picker's
    //    order: the turn is its own until the root move's search returns.
    const SideToMoveTurn turn(p_);
    return searchReplies(rootMoveIndex);
}

// The stored move first, even at depth 1; its cut-off ends the root move's
// search, but no stored bound does.
bool RootMove::probe(std::int16_t& result) {
    bool fromTableA = true;
    HashEntry entry;  // a copy: children may store into the same slot
    if (!findEntry(entry, fromTableA)) return false;
    entryType_ = entry.type;
    return searchHashMove(entry, depth_, result);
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

// ------------------------------------------------------------- the one-ply look

// Root preparation's one-ply look at each root move: no repetition, no
// table probe, the root move bonus added, and the check test run here. It
// goes from the best reply straight to the sorted rest, scouts only once
// alpha has been improved, and stores and ranks apart.
class OneplyLook : public RootLoop<OneplyLook> {
  public:
    OneplyLook(Engine& engine, const MadeMove& made)
        : RootLoop(engine, made, 1, FullWindowAlpha, FullWindowBeta) {
        storeDepth_ = 0;
    }

    std::int16_t search(long rootMoveIndex);

  private:
    friend class MoveLoop<OneplyLook>;

    // Its results go to the root's stores at depth 0; its first move's
    // improvement is ranked apart, and mates are kept without the depth term.
    static constexpr LoopConstants Constants{.picking = OneplyLookPicking,
                                             .matedByPly = false,
                                             .mateTermByDepth = false,
                                             .rootStores = true,
                                             .firstImprovementApart = true};
    bool scouts(MoveRole role) const { return role == MoveRole::Later && alphaImproved_; }
};

// The root move has been made at ply 1 with the full make by lookAtRootMove,
// which takes it back.
std::int16_t OneplyLook::search(long rootMoveIndex) {
    // 1. The root move counts, unless the make refused it.
    if (!enter(rootMoveIndex)) return RefusedMoveScore;
    // 2. Not probed, but stored into: the one-ply results order the first
    //    iteration's searches of this position. No reply is reduced, and
    //    checks are counted afresh.
    key_ = tableKey(e_.hash, made_.hashA, made_.hashB, mover_);
    s_.reducedPath = 0;
    savedReducedPath_ = 0;
    startPathState();
    // 3. The check test leaves its code in the root move's record, where
    //    every later search reads it.
    const SideToMoveTurn turn(p_);
    MoveRecord& rootMove = p_.Moves[rootMoveIndex];
    markCheckCode(e_, rootMoveIndex, kingToMove_, p_.sideToMove);
    // 4. The root move's positional bonus counts in every position below it.
    p_.PlyState[RootPly].score = static_cast<std::int16_t>(
        p_.PlyState[RootPly].score + rootMoveBonus(e_, rootMove.from, rootMove.to));
    takeCheckClass(static_cast<std::uint8_t>(e_.tables.CheckClass[rootMove.kind]));
    // 5. The replies, in the picker's order.
    return searchReplies(rootMoveIndex);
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
    const MadeMove made =
        makeSearchMove(engine, rootMoveIndex, s.whiteCastlingGone + s.blackCastlingGone != 2);
    const std::int16_t score = RootMove(engine, made, depth, alpha, beta).search(rootMoveIndex);
    unmakeMove(engine, rootMoveIndex, made);
    return score;
}

namespace {

// The one-ply look with the window open, its move made and taken back here:
// the full unmake, since a checking capture must give its piece back to the
// piece counts too.
std::int16_t lookAtRootMove(Engine& engine, long rootMoveIndex) {
    engine.search.nodeCount = 0;
    engine.pos.ply = RootPly;
    const MadeMove made = makeSearchMove(engine, rootMoveIndex, true);
    const std::int16_t score = OneplyLook(engine, made).search(rootMoveIndex);
    unmakeMove(engine, rootMoveIndex, made);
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
