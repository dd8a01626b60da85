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

}  // namespace

PonderSummary ponder(Engine& engine, int lastDepth) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    auto& mateFound = engine.protocol.mateFound;
    PonderSummary summary;
    const long fullLast = p.lastRootIndex;
    summary.narrowestLast = fullLast;
    s.totalNodes = 0;
    s.searchStart = platform::secondsNow();
    // 1. A mate seen before for this side: first try a mate in one.
    s.qsAge = 2;
    if (mateFound[p.sideToMove] != 0) {
        const long mate = mateInOneProbe(engine);
        if (mate >= 0) {
            p.bestMoveIndex = static_cast<std::int16_t>(mate);
            return summary;
        }
        mateFound[p.sideToMove] = 0;
    }
    // 2. The settings of a search, and no deadline: only input ends it.
    startSearchSettings(engine);
    s.deadline = platform::secondsNow() + UntimedSeconds;
    long searchedLast = fullLast;
    std::int16_t pruneMargin = PruneMarginStart;
    // 3. Deepen one iteration at a time over the moves still kept.
    for (int depth = FirstIterationDepth; depth <= lastDepth; ++depth) {
        s.iterationDepth = static_cast<std::int16_t>(depth);
        if (searchRootMoves(engine, searchedLast, false) != IterationEnd::Completed) {
            return summary;
        }
        // 4. The best moves to the front; the rest sorted, or cut to the
        //    moves within the margin of the best.
        //    With one or two root moves there is nothing behind them.
        const long first = promoteBestMoves(engine);
        const bool keepAll = depth <= 3 || s.iterationBest < -MateBound || s.rootCheckClass != 0;
        if (first <= fullLast && keepAll) {
            sortRootMoves(engine, first, fullLast);
        } else if (first <= fullLast) {
            const int shrink = (first == 2 ? PruneShrinkTwoBest : PruneShrinkOneBest) + depth;
            pruneMargin = static_cast<std::int16_t>(std::max(0, pruneMargin - shrink));
            long kept = keepWithin(engine, first, fullLast, s.iterationBest - pruneMargin);
            if (first == 2 && depth > 5 && kept > SteadyListLength && kept == searchedLast) --kept;
            searchedLast = kept;
        }
        summary.narrowestLast = std::min(summary.narrowestLast, searchedLast);
        // 5. Every searched move loses to a mate: search them all again
        //    before believing it.
        if (depth > 3 && s.iterationBest < -MateBound) {
            if (searchedLast == fullLast) {
                mateFound[-p.sideToMove] = 1;
                ++summary.iterationsCompleted;
                return summary;
            }
            searchedLast = fullLast;
        }
        if (depth > 6) s.checkExtensionSpan = 4;
        s.iterationBest = NoIterationBest;
        s.rootMoveSerial = 0;
        s.qsAge = 2;
        ++summary.iterationsCompleted;
    }
    // 6. A search that found no mate in 32 plies forgets the mates seen.
    if (lastDepth == LastIterationDepth) {
        mateFound[Black] = 0;
        mateFound[White] = 0;
    }
    return summary;
}

}  // namespace tarnwick
