#include "search/ponder.h"

#include <algorithm>

#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/driver.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// The margin below the best by which a root move is dropped, and how fast it
// shrinks: faster when the best and the previous best hold the first slots.
constexpr std::int16_t PruneMarginStart = 65;
constexpr int PruneShrinkTwoBest = 20;
constexpr int PruneShrinkOneBest = 15;
// With more than this many moves kept and a list that stopped shrinking, one
// more is dropped each iteration from the sixth on.
constexpr long SteadyListLength = 10;

// Sorts Moves[first .. last] and returns the last index whose score is at
// least `threshold` (1 when there is none).
long keepWithin(Engine& engine, long first, long last, int threshold) {
    const auto from = static_cast<std::int16_t>(first);
    const auto to = static_cast<std::int16_t>(last);
    const auto bound = static_cast<std::int16_t>(threshold);
    return prim::ORDER_RANGE_THRESHOLD(engine.pos.Moves.zero(), &from, &to, &bound);
}

// The moves still kept, without reports; from the fourth iteration on the
// moves too far below the best are dropped, and a mate against every kept
// move is only believed once every move was searched again.
class PonderPlan {
  public:
    static constexpr bool Reports = false;

    explicit PonderPlan(long fullLast) : fullLast_(fullLast), searchedLast_(fullLast) {
        summary_.narrowestLast = fullLast;
    }

    const PonderSummary& summary() const { return summary_; }

    long lastSearched() const { return searchedLast_; }
    void cutShort(Engine&, int, IterationEnd) {}
    // With one or two root moves there is nothing behind the best ones.
    void reorder(Engine& engine, int depth, long first) {
        const SearchState& s = engine.search;
        const bool keepAll = depth <= 3 || s.iterationBest < -MateBound || s.rootCheckClass != 0;
        if (first <= fullLast_ && keepAll) {
            sortRootMoves(engine, first, fullLast_);
        } else if (first <= fullLast_) {
            const int shrink = (first == 2 ? PruneShrinkTwoBest : PruneShrinkOneBest) + depth;
            pruneMargin_ = static_cast<std::int16_t>(std::max(0, pruneMargin_ - shrink));
            long kept = keepWithin(engine, first, fullLast_, s.iterationBest - pruneMargin_);
            if (first == 2 && depth > 5 && kept > SteadyListLength && kept == searchedLast_) --kept;
            searchedLast_ = kept;
        }
        summary_.narrowestLast = std::min(summary_.narrowestLast, searchedLast_);
    }
    bool believesMate() {
        if (searchedLast_ == fullLast_) return true;
        searchedLast_ = fullLast_;
        return false;
    }
    void endOnMate(Engine&) { ++summary_.iterationsCompleted; }
    void iterationDone() { ++summary_.iterationsCompleted; }

  private:
    const long fullLast_;
    long searchedLast_;
    std::int16_t pruneMargin_ = PruneMarginStart;
    PonderSummary summary_;
};

}  // namespace

PonderSummary ponder(Engine& engine, int lastDepth) {
    SearchState& s = engine.search;
    PonderPlan plan(engine.pos.lastRootIndex);
    s.totalNodes = 0;
    s.searchStart = platform::secondsNow();
    s.qsAge = QsAgeFirst;
    if (mateInOneFound(engine)) return plan.summary();
    // No deadline: only input ends the thinking.
    startSearchSettings(engine);
    s.deadline = platform::secondsNow() + UntimedSeconds;
    deepen(engine, lastDepth, plan);
    return plan.summary();
}

}  // namespace tarnwick
