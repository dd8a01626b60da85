#pragma once
// The order in which every search visits the moves of a generated list: the
// best-ordered move, the runner-up, then the rest sorted by score, each
// through the legality filter, the hash move (already searched) skipped.
//
// The generators leave the list unsorted with two cursors on its best
// entries, so a cut-off on one of them saves the sort. A candidate is
// swapped to the front of what is left once it has been searched (or
// filtered out), so that the sorted rest starts behind it.
//
// What differs between the searches is a PickRules value known at compile
// time, as the generators' own rules are:
//   - the full-width node and the root searches try the runner-up early,
//     move the first eight bytes of a record (the move and its score) and
//     test legality with the hash move skipped;
//   - root preparation's one-ply look goes from the best move straight to
//     the sorted rest;
//   - the quiescence moves whole records, sorts with the whole-record sort
//     (two moves only compared) and tests captures.

#include <cstdint>
#include <utility>

#include "engine.h"
#include "platform/primitives.h"
#include "search/depth_rules.h"
#include "search/move_order.h"

namespace tarnwick {

enum class LegalityTest : std::uint8_t { AnyMove, Capture };

struct PickRules {
    bool runnerUp;      // the runner-up is searched before the rest is sorted
    bool wholeRecords;  // swaps and the sort move all ten bytes of a record
    LegalityTest legality;
};

inline constexpr PickRules NodePicking{
    .runnerUp = true, .wholeRecords = false, .legality = LegalityTest::AnyMove};
inline constexpr PickRules OneplyLookPicking{
    .runnerUp = false, .wholeRecords = false, .legality = LegalityTest::AnyMove};
inline constexpr PickRules QuiescencePicking{
    .runnerUp = true, .wholeRecords = true, .legality = LegalityTest::Capture};

// What the legality filter needs of the position, as its make left it.
struct Kings {
    std::uint8_t toMove;  // the king of the side to move
    std::uint8_t mover;   // the king of the side that moved into the position
};

// A move to search: where it stands now, where it will stand once the picker
// has moved it (a candidate goes to the front), and its place in the order.
struct Pick {
    long index;
    long slot;
    MoveRole role;
};

// A skip key that matches no move: nothing was searched before the list.
inline constexpr std::uint8_t NoSkippedFrom = 120;

template <PickRules Rules>
class MovePicker {
  public:
    // list: the generated moves, [first, end) with the cursors on the best
    // two. skipped: the from, to and placed bytes of the hash move.
    MovePicker(Engine& engine, long first, long end, long best, long runnerUp, Kings kings,
               const std::uint8_t (&skipped)[3] = NoneSkipped)
        : e_(engine),
          front_(first),
          end_(end),
          best_(best),
          runnerUp_(runnerUp),
          kings_(kings),
          skipped_{skipped[0], skipped[1], skipped[2]} {}

    // Visits the legal moves in order: visit(pick) returns true to end the
    // walk (a cut-off), and forEach returns what the last visit returned.
    // Written as straight code rather than a resumable cursor: the search
    // runs this for every node, and a stage switch there costs an indirect
    // jump that the processor mispredicts.
    template <class Visit>
    bool forEach(Visit&& visit) {
        // An empty list names its first slot as the best; nothing is there.
        if (end_ <= front_) return false;
        if (legal(best_) && visit(Pick{best_, front_, MoveRole::FirstCandidate})) return true;
        toFront(best_);
        if (Rules.runnerUp && runnerUp_ < best_) {
            // The runner-up may have stood in the slot just swapped.
            if (runnerUp_ == front_ - 1) runnerUp_ = best_;
            if (legal(runnerUp_) && visit(Pick{runnerUp_, front_, MoveRole::RunnerUp})) {
                return true;
            }
            toFront(runnerUp_);
        }
        sortRest();
        for (long index = front_; index < end_; ++index) {
            if (legal(index) && visit(Pick{index, index, MoveRole::Later})) return true;
        }
        return false;
    }

  private:
    static constexpr std::uint8_t NoneSkipped[3] = {NoSkippedFrom, 0, 0};

    void toFront(long index) {
        MoveRecord& front = e_.pos.Moves[front_];
        MoveRecord& candidate = e_.pos.Moves[index];
        if constexpr (Rules.wholeRecords) {
            std::swap(front, candidate);
        } else {
            swapMoveFronts(front, candidate);
        }
        ++front_;
    }

    void sortRest() {
        MoveRecord* moves = e_.pos.Moves.zero();
        if constexpr (Rules.wholeRecords) {
            const long remaining = end_ - front_;
            if (remaining > 2) {
                const auto from = static_cast<std::int16_t>(front_);
                const auto to = static_cast<std::int16_t>(end_ - 1);
                prim::ORDER_RANGE_WHOLE(moves, &from, &to);
            } else if (remaining == 2 && moves[front_ + 1].score > moves[front_].score) {
                std::swap(moves[front_], moves[front_ + 1]);
            }
        } else {
            sortMoves(moves, front_, end_ - 1);
        }
    }

    bool legal(long index) {
        PositionState& p = e_.pos;
        const BoardTables& t = e_.tables;
        const auto at = static_cast<std::int32_t>(index);
        if constexpr (Rules.legality == LegalityTest::Capture) {
            return prim::CAPTURE_EXPOSES_KING(p.Board.zero(), t.LineDirection.zero(),
                                              t.SquareRelation.zero(), t.EvasionTable.zero(),
                                              &p.sideToMove, p.Moves.zero(), p.PieceCount.zero(),
                                              &kings_.toMove, &kings_.mover, &at) == 0;
        } else {
            const std::int16_t side = p.sideToMove;
            return prim::MOVE_EXPOSES_KING(p.Board.zero(), t.LineDirection.zero(),
                                           t.SquareRelation.zero(), t.EvasionTable.zero(), &side,
                                           p.Moves.zero(), p.PieceCount.zero(), &kings_.toMove,
                                           &kings_.mover, &skipped_[0], &skipped_[1], &skipped_[2],
                                           &at) == 0;
        }
    }

    Engine& e_;
    long front_;
    const long end_;
    const long best_;
    long runnerUp_;
    const Kings kings_;
    const std::uint8_t skipped_[3];
};

}  // namespace tarnwick
