#pragma once
// The move loop that the full-width node (search/node.cpp) and the root
// searches (search/root_search.cpp) share: the make of the move into the
// position, the hash move searched before any generation, the two
// best-ordered candidates, the sorted rest, what a searched move's score
// does, the cut-off and the final stores. Scores follow search/node.h.
//
// A search derives from MoveLoop<Rules> (Rules being itself) and states
// where it differs from the others in these members, which the loop calls
// without any indirection:
//
//   ChildCall hashMoveCall() const
//       how the hash move's child is searched;
//   void beforeHashMove(const MoveRecord& move, const HashEntry& entry)
//       anything to note once the hash move is in its slot, before its search;
//   bool searchesRunnerUp() const
//       whether phase one goes on to the runner-up;
//   bool scouts(MoveRole role) const
//       whether the move is searched with the scout first (moveCounter_
//       already counts it);
//   std::int16_t searchReply(long index, MoveRole role, bool scout)
//       the child search of one generated move;
//   int improvementHistory(MoveRole role) const
//       the History value that an improving move leaves;
//   void afterImprovement(const MoveRecord& move, MoveRole role)
//       anything else an improvement changes;
//   int mateDepthTerm() const
//       the depth term of MateHistory;
//   std::uint8_t storeDepth() const
//       the depth of the cut-off's and the final stores;
//   void storeExactResult(const StoreFields&), storeRefutationResult(...)
//       which store keeps an exact result and a refutation;
//   std::int16_t matedScore() const
//       the value of a position whose side to move is mated.

#include <cstdint>

#include "platform/primitives.h"
#include "search/child_search.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/move_order.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "state/side_to_move.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

template <class Rules>
class MoveLoop {
  protected:
    static constexpr int ScoutAfterMoves = 11;  // late moves are scouted whatever the table said
    static constexpr std::uint8_t NoHashFrom = 120;  // a skip key that matches no move

    MoveLoop(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta, int ply,
             std::int16_t mover)
        : e_(engine),
          p_(engine.pos),
          s_(engine.search),
          depth_(depth),
          alpha_(alpha),
          beta_(beta),
          ply_(ply),
          mover_(mover) {}

    // Counts the node and makes the move into it on a copy of the parent's
    // record; once neither side can castle, the make without the castling
    // rules. What the make reports stays in made_. False when the make
    // refuses the move (a castling that the position does not allow): such
    // a move is never taken.
    bool makeMoveInto(long index, bool castlingGone) {
        s_.nodeCount += 1;
        PlyRecord& record = p_.PlyState[ply_];
        if (castlingGone) {
            copyWithoutKingMoved(record, p_.PlyState[ply_ - 1]);
            made_ = makeMoveNoCastling(e_, index);
        } else {
            record = p_.PlyState[ply_ - 1];
            made_ = makeMove(e_, index);
        }
        return !made_.refused;
    }

    // The path records that the depth rules of deeper nodes read.
    void recordPath(long index) {
        const MoveRecord& move = p_.Moves[index];
        s_.ToSquareAtPly[ply_] = move.to;
        s_.CaptureAtPly[ply_] = static_cast<std::uint8_t>(capturedPiece(move));
    }

    // What the children overwrite of the path state, and what the
    // generators and the legality filter need of the make.
    void keepLocals() {
        savedReducedPath_ = s_.reducedPath;
        kingToMove_ = made_.kingToMove;
        kingMover_ = made_.kingMover;
        piecesToMove_ = made_.piecesToMove;
    }

    // The check class of the side to move; a check counts for the side that
    // gave it, for the depth rules below.
    void takeCheckClass(std::uint8_t checkClass) {
        checkClass_ = checkClass;
        s_.CheckClassAtPly[ply_] = checkClass_;
        if (checkClass_ != 0) {
            s_.ChecksGiven[mover_] = static_cast<std::int16_t>(savedMoverChecks_ + 1);
        }
    }

    // The position's table entry: table A first, table B when A holds
    // another position; null when neither holds it.
    const HashEntry* findEntry(bool& fromTableA) {
        key_ = tableKey(s_, made_.hashA, made_.hashB, mover_);
        const auto slot = static_cast<std::size_t>(key_.slot);
        fromTableA = true;
        if (entryMatches(s_.HashTableA[slot], key_)) return &s_.HashTableA[slot];
        fromTableA = false;
        if (entryMatches(s_.HashTableB[slot], key_)) return &s_.HashTableB[slot];
        return nullptr;
    }

    // The stored move is searched before anything is generated: a cut-off on
    // it saves the generation. True when the search ends with it (a cut-off,
    // or the position's single move); otherwise the loop skips it.
    // refutationDepth: the depth of its refutation store.
    bool searchHashMove(const HashEntry& entry, std::uint8_t refutationDepth,
                        std::int16_t& result) {
        const long slot = ply_ * PlySegment;
        MoveRecord& move = p_.Moves[slot];
        s_.BestMoveKey[ply_] = entryMoveKey(entry);
        copyEntryMove(move, entry);
        rules().beforeHashMove(move, entry);
        s_.CheckClassAtPly[ply_] = entry.checkClass;
        if (entry.checkClass != 0) {
            s_.ChecksGiven[mover_] = static_cast<std::int16_t>(savedMoverChecks_ + 1);
        }
        childExpanded_ = entry.expanded;
        const ChildCall call = rules().hashMoveCall();
        std::int16_t score = 0;
        {
            // The node has not taken the turn yet: it does so for this search.
            SideToMoveTurn turn(p_);
            score = searchFullWindow(e_, call, alpha_, beta_, childExpanded_, slot);
        }
        best_ = score;
        hashMoveSearched_ = true;
        // Its stores keep the entry's check class: the position's own is
        // tested only after them.
        if (score < alpha_ && score <= beta_) {
            if (s_.searchActive != 0) {
                storeRefutation(e_, storeFields(score, slot, refutationDepth, entry.singleMove,
                                                entry.checkClass));
            }
            recordMateCutoff(s_, move, score, depth_);
            result = score;
            return true;
        }
        if (score < alpha_) {
            alpha_ = score;
            s_.AlphaAtPly[ply_] = score;
            if (s_.searchActive != 0) {
                storeExact(e_,
                           storeFields(score, slot, depth_, entry.singleMove, entry.checkClass));
            }
            recordImprovement(s_, move, alpha_, historyForDepth(s_, depth_), depth_);
        }
        if (entry.singleMove == 1) {
            result = best_;
            return true;
        }
        skip_[0] = move.from;
        skip_[1] = move.to;
        skip_[2] = move.placed;
        moveCounter_ = 1;
        return false;
    }

    // Evasions in check, every pseudo-legal move otherwise; lastMove is the
    // move into the position. False when there is none: the side to move is
    // mated or stalemated (noReplyScore).
    bool listMoves(long lastMove, MoveList& list) {
        const long first = ply_ * PlySegment;
        list = generateMoves(e_, lastMove, checkClass_, {kingToMove_, piecesToMove_});
        if (list.end <= first) return false;
        front_ = first;
        last_ = list.end - 1;
        singleMove_ = singleMoveByte(first, last_);
        return true;
    }

    // The loop over the listed moves, and the stores of what it learnt.
    std::int16_t searchMoves(const MoveList& list) {
        std::int16_t result = 0;
        if (searchPhaseOne(list.cursor1, list.cursor2, result)) return result;
        if (searchPhaseTwo(result)) return result;
        return finish();
    }

    std::int16_t noReplyScore() const {
        return checkClass_ != 0 ? rules().matedScore() : DrawScore;
    }

    // Once alpha is known (an exact entry, or an improvement), later moves
    // only need to show that they do not beat it.
    bool scoutsLateMove() const {
        return entryType_ == ExactEntry || moveCounter_ > ScoutAfterMoves ||
               (alphaImproved_ && moveCounter_ > 1);
    }

    // The child with the full window, or scouted first.
    std::int16_t searchWindowed(const ChildCall& call, bool scout, long index) {
        return scout ? searchScouted(e_, call, alpha_, beta_, childExpanded_, index)
                     : searchFullWindow(e_, call, alpha_, beta_, childExpanded_, index);
    }

    Engine& e_;
    PositionState& p_;
    SearchState& s_;
    const std::uint8_t depth_;
    std::int16_t alpha_;
    const std::int16_t beta_;
    const int ply_;
    const std::int16_t mover_;  // the side that made the move into the position

    MadeMove made_{};
    std::uint8_t savedReducedPath_ = 0;
    std::int16_t savedMoverChecks_ = 0;
    std::int16_t kingToMove_ = 0;
    std::int16_t kingMover_ = 0;
    std::int16_t piecesToMove_ = 0;
    std::int16_t best_ = MateScore;
    long bestIndex_ = 0;
    std::uint8_t bestExpanded_ = 0;
    std::uint8_t childExpanded_ = 0;  // passed to every child, as each left it
    int moveCounter_ = 0;
    std::uint8_t skip_[3] = {NoHashFrom, 0, 0};
    TableKey key_{};
    std::uint8_t entryType_ = 0;
    bool hashMoveSearched_ = false;
    std::uint8_t checkClass_ = 0;
    bool alphaImproved_ = false;
    std::uint8_t singleMove_ = 0;
    long front_ = 0;
    long last_ = 0;

  private:
    Rules& rules() { return static_cast<Rules&>(*this); }
    const Rules& rules() const { return static_cast<const Rules&>(*this); }

    // Phase 1: the best-ordered move and the runner-up, which need no sort.
    // Each is swapped to the front whether the filter let it through or not.
    bool searchPhaseOne(long cursor1, long cursor2, std::int16_t& result) {
        if (accepts(cursor1) && searchCandidate(cursor1, MoveRole::FirstCandidate, result)) {
            return true;
        }
        s_.AlphaAtPly[ply_] = alpha_;
        swapMoveFronts(p_.Moves[front_], p_.Moves[cursor1]);
        ++front_;
        if (!rules().searchesRunnerUp() || cursor2 >= cursor1) return false;
        if (cursor2 == front_ - 1) cursor2 = cursor1;  // it stood in the slot just swapped
        if (accepts(cursor2) && searchCandidate(cursor2, MoveRole::RunnerUp, result)) return true;
        swapMoveFronts(p_.Moves[front_], p_.Moves[cursor2]);
        ++front_;
        return false;
    }

    // Phase 2: the rest of the list, sorted, up to last_.
    bool searchPhaseTwo(std::int16_t& result) {
        sortMoves(p_.Moves.zero(), front_, last_);
        for (long i = front_; i <= last_; ++i) {
            if (!accepts(i)) continue;
            ++moveCounter_;
            const std::int16_t score =
                rules().searchReply(i, MoveRole::Later, rules().scouts(MoveRole::Later));
            if (applyResult(score, i, i, MoveRole::Later, result)) return true;
        }
        return false;
    }

    // The exact store when a move lowered alpha, the fail-low store
    // otherwise. No move searched: mate or stalemate, unless the hash move
    // gave its score.
    std::int16_t finish() {
        if (bestIndex_ == 0) return noMoveScore();
        if (s_.searchActive == 0) return best_;
        const auto counter = static_cast<std::uint8_t>(moveCounter_);
        StoreFields f = storeFields(best_, bestIndex_, rules().storeDepth(), counter, checkClass_);
        f.expanded = bestExpanded_;
        if (alphaImproved_) {
            rules().storeExactResult(f);
        } else {
            storeFailLow(e_, f);
        }
        return best_;
    }

    std::int16_t noMoveScore() const { return hashMoveSearched_ ? best_ : noReplyScore(); }

    // The legality filter also skips the hash move, already searched.
    bool accepts(long index) {
        const BoardTables& t = e_.tables;
        const std::int16_t side = p_.sideToMove;
        const auto ownKing = static_cast<std::uint8_t>(kingToMove_);
        const auto enemyKing = static_cast<std::uint8_t>(kingMover_);
        const auto moveIndex = static_cast<std::int32_t>(index);
        return prim::MOVE_EXPOSES_KING(p_.Board.zero(), t.LineDirection.zero(),
                                       t.SquareRelation.zero(), t.EvasionTable.zero(), &side,
                                       p_.Moves.zero(), p_.PieceCount.zero(), &ownKing, &enemyKing,
                                       &skip_[0], &skip_[1], &skip_[2], &moveIndex) == 0;
    }

    bool searchCandidate(long index, MoveRole role, std::int16_t& result) {
        ++moveCounter_;
        const std::int16_t score = rules().searchReply(index, role, rules().scouts(role));
        return applyResult(score, index, front_, role, result);
    }

    // The result rules of every searched move; true when the search ends
    // (a cut-off). bestSlot: where the move will stand once swapped.
    bool applyResult(std::int16_t score, long index, long bestSlot, MoveRole role,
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
            recordImprovement(s_, move, alpha_, rules().improvementHistory(role),
                              rules().mateDepthTerm());
            rules().afterImprovement(move, role);
        }
        return false;
    }

    // A refutation: nothing is stored or remembered once the search is stopped.
    std::int16_t cutoff(std::int16_t score, long index) {
        if (s_.searchActive == 0) return score;
        const MoveRecord& move = p_.Moves[index];
        rules().storeRefutationResult(
            storeFields(score, index, rules().storeDepth(), singleMove_, checkClass_));
        s_.BestMoveKey[ply_] = static_cast<std::int16_t>(moveKeyOf(move));
        recordMateCutoff(s_, move, score, rules().mateDepthTerm());
        return score;
    }

    StoreFields storeFields(std::int16_t score, long index, std::uint8_t depth,
                            std::uint8_t singleMove, std::uint8_t checkClass) const {
        return {score, index, depth, childExpanded_, singleMove, checkClass, key_};
    }
};

}  // namespace tarnwick
