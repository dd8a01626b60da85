#pragma once
// The move loop that the full-width node (search/node.cpp) and the root
// searches (search/root_search.cpp) share: the hash move searched before any
// generation, the generated moves in the picker's order (search/
// move_picker.h), what a searched move's score does, the cut-off and the
// final stores. Scores follow search/node.h.
//
// A search derives from MoveLoop<Rules> (Rules being itself) and states
// where it differs from the others: its constants in
//
//   static constexpr LoopConstants Constants
//
// and its behaviour in these members, which the loop calls without any
// indirection:
//
//   ChildCall hashMoveCall() const
//       how the hash move's child is searched;
//   void beforeHashMove(const MoveRecord& move, const HashEntry& entry)
//       anything to note once the hash move is in its slot, before its search;
//   bool scouts(MoveRole role) const
//       whether the move is searched with the scout first (moveCounter_
//       already counts it);
//   std::int16_t searchReply(long index, MoveRole role, bool scout)
//       the child search of one generated move;
//   void afterImprovement(const MoveRecord& move, MoveRole role)
//       anything an improvement changes besides the ordering tables.
//
// It also sets storeDepth_, the depth of the cut-off's and the final stores,
// before its moves are searched.

#include <cstdint>

#include "platform/primitives.h"
#include "search/child_search.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/move_order.h"
#include "search/move_picker.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "state/side_to_move.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

// The constants in which the searches' loops differ.
struct LoopConstants {
    PickRules picking;     // the order of the generated moves
    bool matedByPly;       // a mated side to move scores MateScore less the ply, not MateScore
    bool mateTermByDepth;  // MateHistory's depth term is the depth, not 0
    bool rootStores;       // results go to the root's stores (search/hash_tables.h)
    bool firstImprovementApart;  // the first move's improvement ranks below the depth's History
};

template <class Rules>
class MoveLoop {
  protected:
    static constexpr int ScoutAfterMoves = 11;  // late moves are scouted whatever the table said

    MoveLoop(Engine& engine, const MadeMove& made, std::uint8_t depth, std::int16_t alpha,
             std::int16_t beta, int ply, std::int16_t mover)
        : e_(engine),
          p_(engine.pos),
          s_(engine.search),
          made_(made),
          depth_(depth),
          alpha_(alpha),
          beta_(beta),
          ply_(ply),
          mover_(mover) {}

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
    // another position; false when neither holds it. An entry whose move
    // does not fit the board holds another position too.
    bool findEntry(HashEntry& entry, bool& fromTableA) {
        key_ = tableKey(e_.hash, made_.hashA, made_.hashB, mover_);
        const auto slot = static_cast<std::size_t>(key_.slot);
        fromTableA = true;
        entry = loadEntryA(e_.hash, slot);
        if (holdsPosition(entry)) return true;
        fromTableA = false;
        entry = loadEntry(e_.hash, e_.hash.HashTableB[slot]);
        return holdsPosition(entry);
    }
    bool holdsPosition(const HashEntry& entry) const {
        return entryMatches(entry, key_) && entryMoveFits(p_, entry, -mover_);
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
        singleMove_ = singleMoveByte(first, list.end - 1);
        return true;
    }

    // The loop over the listed moves in the picker's order, and the stores
    // of what it learnt.
    std::int16_t searchMoves(const MoveList& list) {
        const Kings kings{static_cast<std::uint8_t>(kingToMove_),
                          static_cast<std::uint8_t>(kingMover_)};
        MovePicker<Rules::Constants.picking> picker(e_, ply_ * PlySegment, list.end, list.cursor1,
                                                    list.cursor2, kings, skip_);
        std::int16_t result = 0;
        const bool cut = picker.forEach([&](const Pick& pick) {
            ++moveCounter_;
            const std::int16_t score =
                rules().searchReply(pick.index, pick.role, rules().scouts(pick.role));
            return applyResult(score, pick, result);
        });
        return cut ? result : finish();
    }

    std::int16_t noReplyScore() const {
        if (checkClass_ == 0) return DrawScore;
        return Rules::Constants.matedByPly ? static_cast<std::int16_t>(MateScore - ply_)
                                           : MateScore;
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
    const MadeMove made_;  // what the make of the move into the position reported
    const std::uint8_t depth_;
    std::int16_t alpha_;
    const std::int16_t beta_;
    const int ply_;
    const std::int16_t mover_;  // the side that made the move into the position

    std::uint8_t storeDepth_ = 0;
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
    std::uint8_t skip_[3] = {NoSkippedFrom, 0, 0};
    TableKey key_{};
    std::uint8_t entryType_ = 0;
    bool hashMoveSearched_ = false;
    std::uint8_t checkClass_ = 0;
    bool alphaImproved_ = false;
    std::uint8_t singleMove_ = 0;

  private:
    Rules& rules() { return static_cast<Rules&>(*this); }
    const Rules& rules() const { return static_cast<const Rules&>(*this); }

    int mateDepthTerm() const { return Rules::Constants.mateTermByDepth ? depth_ : 0; }

    int improvementHistory(MoveRole role) const {
        if (Rules::Constants.firstImprovementApart && role == MoveRole::FirstCandidate) {
            return s_.historyBase - ply_;
        }
        return historyForDepth(s_, depth_);
    }

    void storeExactResult(const StoreFields& f) {
        if constexpr (Rules::Constants.rootStores) {
            storeRootExact(e_, f);
        } else {
            storeExact(e_, f);
        }
    }

    void storeRefutationResult(const StoreFields& f) {
        if constexpr (Rules::Constants.rootStores) {
            storeRootRefutation(e_, f);
        } else {
            storeRefutation(e_, f);
        }
    }

    // The exact store when a move lowered alpha, the fail-low store
    // otherwise. No move searched: mate or stalemate, unless the hash move
    // gave its score.
    std::int16_t finish() {
        if (bestIndex_ == 0) return noMoveScore();
        if (s_.searchActive == 0) return best_;
        const auto counter = static_cast<std::uint8_t>(moveCounter_);
        StoreFields f = storeFields(best_, bestIndex_, storeDepth_, counter, checkClass_);
        f.expanded = bestExpanded_;
        if (alphaImproved_) {
            storeExactResult(f);
        } else {
            storeFailLow(e_, f);
        }
        return best_;
    }

    std::int16_t noMoveScore() const { return hashMoveSearched_ ? best_ : noReplyScore(); }

    // The result rules of every searched move; true when the search ends
    // (a cut-off). The best move is remembered where the picker puts it.
    bool applyResult(std::int16_t score, const Pick& pick, std::int16_t& result) {
        const long index = pick.index;
        const MoveRole role = pick.role;
        const MoveRecord& move = p_.Moves[index];
        if (score < best_) {
            if (score <= beta_) {
                result = cutoff(score, index);
                return true;
            }
            best_ = score;
            bestIndex_ = pick.slot;
            bestExpanded_ = childExpanded_;
        }
        if (score < alpha_) {
            alpha_ = score;
            alphaImproved_ = true;
            s_.AlphaAtPly[ply_] = score;
            recordImprovement(s_, move, alpha_, improvementHistory(role), mateDepthTerm());
            rules().afterImprovement(move, role);
        }
        return false;
    }

    // A refutation: nothing is stored or remembered once the search is stopped.
    std::int16_t cutoff(std::int16_t score, long index) {
        if (s_.searchActive == 0) return score;
        const MoveRecord& move = p_.Moves[index];
        storeRefutationResult(storeFields(score, index, storeDepth_, singleMove_, checkClass_));
        s_.BestMoveKey[ply_] = static_cast<std::int16_t>(moveKeyOf(move));
        recordMateCutoff(s_, move, score, mateDepthTerm());
        return score;
    }

    StoreFields storeFields(std::int16_t score, long index, std::uint8_t depth,
                            std::uint8_t singleMove, std::uint8_t checkClass) const {
        return {score, index, depth, childExpanded_, singleMove, checkClass, key_};
    }
};

}  // namespace tarnwick
