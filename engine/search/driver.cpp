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

// Every root move, with reports; the root list sorted after each iteration;
// a mate against every move is believed at once.
class OwnMovePlan {
  public:
    static constexpr bool Reports = true;

    explicit OwnMovePlan(long last) : last_(last) {}

    long lastSearched() const { return last_; }
    void cutShort(Engine& engine, int depth, IterationEnd end) {
        // The lines as far as this depth got, unless it is too early to
        // report anything.
        if (rootLinesPending(engine) &&
            (depth > 3 || end == IterationEnd::MateFound || engine.search.reportEveryDepth)) {
            reportRootLines(engine);
        }
    }
    void reorder(Engine& engine, int depth, long first) {
        sortRootMoves(engine, first, last_);
        const PositionState& p = engine.pos;
        engine.search.completedRoot.assign(&p.Moves[0], &p.Moves[last_] + 1);
        engine.search.completedDepth = static_cast<std::int16_t>(depth);
        if (rootLinesPending(engine) && (depth > 3 || engine.search.reportEveryDepth))
            reportRootLines(engine);
    }
    bool believesMate() { return true; }
    // The last line says that the opponent mates.
    void endOnMate(Engine& engine) {
        const PositionState& p = engine.pos;
        rememberBest(engine, p.bestMoveIndex, p.Moves[p.bestMoveIndex].score);
    }
    void iterationDone() {}

  private:
    const long last_;  // the root list's last move
};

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
    s.totalNodes = 0;
    s.completedRoot.clear();
    s.completedDepth = 0;
    s.shownFirst.clear();
    s.reportEveryDepth = limits.reportEveryDepth;
    s.searchStart = platform::secondsNow();
    s.lastReport.valid = false;
    s.bestLine.clear();
    s.multiPv = static_cast<std::int16_t>(limits.multiPv);
    s.rootLines.clear();
    s.rootLinesPending = false;
    startHashUsage(engine.hash, s);
    if (limits.singleMoveAtOnce && p.lastRootIndex == 0) {
        p.bestMoveIndex = 0;
        return;
    }
    if (mateInOneFound(engine)) return;
    startSearchSettings(engine);
    setClock(engine, limits);
    OwnMovePlan plan(p.lastRootIndex);
    deepen(engine, limits.lastDepth, plan);
}

}  // namespace tarnwick
