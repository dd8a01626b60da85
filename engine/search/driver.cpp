#include "search/driver.h"

#include <algorithm>

#include "platform/timer.h"
#include "search/hash_usage.h"
#include "search/search_report.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// A single legal move is still searched, but never for more than this.
constexpr double SingleMoveSeconds = 3.0;

// With one legal move the deadline of root preparation (two seconds
// after it) stands unless the thinking time exceeds three seconds.
void setClock(Engine& engine, const SearchLimits& limits) {
    SearchState& s = engine.search;
    const double now = platform::secondsNow();
    if (!limits.timed) {
        s.deadline = now + UntimedSeconds;
    } else if (engine.pos.lastRootIndex != 0) {
        s.deadline = now + limits.seconds;
    } else if (limits.seconds > SingleMoveSeconds) {
        s.deadline = now + SingleMoveSeconds;
    } else {
        // The preparation's deadline may lie beyond the time asked for; the
        // answer never comes later than that.
        s.deadline = std::min(s.deadline, now + limits.seconds);
    }
}

}  // namespace

double thinkingSeconds(const Engine& engine, const SearchLimits& limits) {
    if (!limits.timed) return UntimedSeconds;
    if (engine.pos.lastRootIndex != 0) return limits.seconds;
    if (limits.singleMoveAtOnce) return 0;
    return std::min(limits.seconds, SingleMoveSeconds);
}

void runSearch(Engine& engine, const SearchLimits& limits) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    auto& mateFound = engine.protocol.mateFound;
    s.totalNodes = 0;
    s.searchStart = platform::secondsNow();
    s.lastReport.valid = false;
    s.bestLine.clear();
    s.multiPv = static_cast<std::int16_t>(limits.multiPv);
    s.rootLines.clear();
    s.rootLinesPending = false;
    startHashUsage(s);
    if (limits.singleMoveAtOnce && p.lastRootIndex == 0) {
        p.bestMoveIndex = 0;
        return;
    }
    // 1. Having seen a mate for this side before, first try a mate in one.
    if (mateFound[p.sideToMove] != 0) {
        const long mate = mateInOneProbe(engine);
        if (mate >= 0) {
            p.bestMoveIndex = static_cast<std::int16_t>(mate);
            return;
        }
        mateFound[p.sideToMove] = 0;
    }
    // 2. The settings of a search, then its deadline.
    startSearchSettings(engine);
    setClock(engine, limits);
    // 3. Deepen one iteration at a time; a mate, the deadline or input ends it.
    for (int depth = FirstIterationDepth; depth <= limits.lastDepth; ++depth) {
        s.iterationDepth = static_cast<std::int16_t>(depth);
        const IterationEnd end = searchRootMoves(engine, p.lastRootIndex, true);
        if (end != IterationEnd::Completed) {
            // The lines as far as this depth got, unless it is too early to
            // report anything.
            if (rootLinesPending(engine) && (depth > 3 || end == IterationEnd::MateFound))
                reportRootLines(engine);
            return;
        }
        const long first = promoteBestMoves(engine);
        sortRootMoves(engine, first, p.lastRootIndex);
        if (rootLinesPending(engine) && depth > 3) reportRootLines(engine);
        // Every move loses to a mate: the opponent has one, and the last
        // line says so.
        if (depth > 3 && s.iterationBest < -MateBound) {
            mateFound[-p.sideToMove] = 1;
            rememberBest(engine, p.bestMoveIndex, p.Moves[p.bestMoveIndex].score);
            return;
        }
        if (depth > 6) s.checkExtensionSpan = 4;
        s.iterationBest = NoIterationBest;
        s.rootMoveSerial = 0;
        s.qsAge = 2;
    }
    // 4. A search that found no mate in 32 plies forgets the mates seen.
    if (limits.lastDepth == LastIterationDepth) {
        mateFound[Black] = 0;
        mateFound[White] = 0;
    }
}

}  // namespace tarnwick
