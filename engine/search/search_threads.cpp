#include "search/search_threads.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <utility>

#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/driver.h"
#include "search/interface_link.h"
#include "search/poll.h"
#include "search/root_search.h"
#include "search/search_report.h"
#include "search/search_reset.h"
#include "search/table_size.h"

namespace tarnwick {

namespace {

// A root list never holds more moves than one ply's segment.
constexpr std::size_t MostRootMoves = PlySegment;

// As many helping engines as memory allows, up to `count`.
std::vector<std::unique_ptr<Engine>> makeHelpers(const Engine& leader, int count) {
    std::vector<std::unique_ptr<Engine>> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            helpers.push_back(std::make_unique<Engine>(leader.shared()));
    } catch (const std::bad_alloc&) {
    }
    return helpers;
}

}  // namespace

SearchThreads::SearchThreads(const Engine& leader, int count)
    : helpers_(makeHelpers(leader, count - 1)),
      results_(std::make_unique<Result[]>(MostRootMoves)),
      gang_(static_cast<int>(helpers_.size())) {
    // An engine whose thread could not be started has nobody to search with it.
    helpers_.resize(static_cast<std::size_t>(gang_.workers()));
}

namespace {

// A helping engine starts each iteration as the leader's stands: the same
// root list in the same order, the same ordering tables; it has no clock or
// input of its own. Within one search the game, its record and the keys stay
// as they are: they are taken at the search's first iteration only, and the
// later ones take the root list and the search state.
void takeIterationStart(Engine& helper, const Engine& leader, int thread, SearchThreads* threads) {
    const PositionState& from = leader.pos;
    PositionState& to = helper.pos;
    if (leader.search.iterationDepth == FirstIterationDepth) {
        to = from;
    } else {
        std::copy(&from.Moves[MovesLo], &from.Moves[from.lastRootIndex] + 1, &to.Moves[MovesLo]);
        to.bestMoveIndex = from.bestMoveIndex;
    }
    helper.search = leader.search;
    SearchState& h = helper.search;
    h.interface = nullptr;
    h.threads = threads;
    h.threadIndex = thread;
    h.ponderPending = false;
    h.rootMoveCosts = nullptr;
    h.deadline = platform::secondsNow() + UntimedSeconds;
}

}  // namespace

void SearchThreads::startIteration(Engine& leader, long last, bool report) {
    SearchState& s = leader.search;
    // Every root move is made at ply 1, even one that ends the game.
    s.selDepth = 1;
    s.nodesCounted = 0;
    report_ = report;
    last_ = last;
    taken_ = 0;
    depth_ = static_cast<std::uint8_t>(s.iterationDepth);
    serialBase_ = s.rootMoveSerial;
    nodesBefore_ = s.totalNodes;
    selDepth_ = 1;
    next_.store(0, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
    nodes_.store(0, std::memory_order_relaxed);
    nodeLimit_.store(s.nodeLimit, std::memory_order_relaxed);
    for (long j = 0; j <= last; ++j) results_[static_cast<std::size_t>(j)].done.store(false);
}

// Each helper copies its own start, all at once, before the leader's search
// changes what they copy.
void SearchThreads::startHelpers(Engine& leader) {
    gang_.start([this, &leader](int thread) {
        try {
            takeIterationStart(*helpers_[static_cast<std::size_t>(thread - 1)], leader, thread,
                               this);
        } catch (const std::exception& error) {
            fail(-1, error.what());
        }
    });
    gang_.wait();
    gang_.start([this](int thread) { help(thread); });
}

// The next root move nobody has taken, or -1.
long SearchThreads::claim() {
    if (stopped()) return -1;
    const long j = next_.fetch_add(1, std::memory_order_relaxed);
    return j <= last_ ? j : -1;
}

// Searches root move j on this thread's own engine and hands the result
// over, with the line that this engine's tables and PlyState[1] show right
// after the search, before another root move changes them.
void SearchThreads::searchOne(Engine& engine, long j) {
    SearchState& s = engine.search;
    if (s.threadIndex == 0 && report_) reportCurrentMove(engine, j);
    // The entries' age is the move's number in the list, as with one search.
    const auto serial = static_cast<std::uint8_t>(serialBase_ + j + 1);
    const std::int16_t score =
        rootSearch(engine, depth_, FullWindowAlpha, FullWindowBeta, j, serial);
    Result& result = results_[static_cast<std::size_t>(j)];
    result.score = score;
    result.selDepth = s.selDepth;
    result.complete = s.searchActive == 1;
    if (report_ && result.complete) result.line = rootMoveLine(engine, j);
    // The nodes not counted yet; a root move's nodes count once.
    addNodes(std::exchange(s.nodeCount, 0) - std::exchange(s.nodesCounted, 0));
    result.done.store(true, std::memory_order_release);
    resultReady_.ring();
}

// A helping thread that fails stops the search: its root move's result is an
// unfinished one, and the leader says what happened.
void SearchThreads::fail(long j, const char* what) {
    if (!failed_.exchange(true)) std::snprintf(failure_, sizeof failure_, "%s", what);
    stopAll();
    if (j >= 0) {
        Result& result = results_[static_cast<std::size_t>(j)];
        result.complete = false;
        result.done.store(true, std::memory_order_release);
    }
    resultReady_.ring();
}

void SearchThreads::help(int thread) {
    Engine& engine = *helpers_[static_cast<std::size_t>(thread - 1)];
    long j = -1;
    try {
        for (j = claim(); j >= 0; j = claim()) searchOne(engine, j);
    } catch (const std::exception& error) {
        fail(j, error.what());
    } catch (...) {
        fail(j, "unknown error");
    }
}

// Takes the results that have come in, in the order of the root list; true
// when one of them ends the iteration (`end` says how).
bool SearchThreads::takeReady(Engine& leader, IterationEnd& end) {
    SearchState& s = leader.search;
    while (taken_ <= last_) {
        Result& result = results_[static_cast<std::size_t>(taken_)];
        if (!result.done.load(std::memory_order_acquire)) {
            // Stopped, the threads leave the moves that nobody took unsearched.
            if (!stopped() || taken_ < next_.load(std::memory_order_relaxed)) return false;
            s.searchActive = 0;
            s.deadline = 0;
            end = IterationEnd::Stopped;
            return true;
        }
        const long j = taken_++;
        selDepth_ = std::max(selDepth_, result.selDepth);
        s.selDepth = selDepth_;
        s.totalNodes = nodesSearched();
        s.rootMoveSerial = static_cast<std::uint8_t>(serialBase_ + j + 1);
        // Only a stop leaves a root move unfinished: the search ends here, as
        // a search alone ends with the root move that it cut short.
        if (!result.complete) {
            s.searchActive = 0;
            s.deadline = 0;
        }
        const RootMoveResult handed{result.score, result.complete, &result.line};
        end = takeRootMoveResult(leader, j, handed, report_);
        if (end != IterationEnd::Completed) return true;
    }
    return false;
}

void SearchThreads::endIteration(Engine& leader) {
    stopAll();
    gang_.wait();
    SearchState& s = leader.search;
    s.totalNodes = nodesSearched();
    s.selDepth = selDepth_;
    if (failed_.exchange(false) && s.interface != nullptr) {
        writeInterfaceLine(leader, std::string("info string a search thread failed: ") + failure_);
    }
}

// The leader, its own root moves done, sleeps until a result comes in, the
// deadline passes or it is time to look at the input again.
void SearchThreads::waitForResults(Engine& leader) {
    const double untilDeadline = leader.search.deadline - platform::secondsNow();
    // Once past the deadline, only the results are waited for.
    resultReady_.waitFor(untilDeadline > 0 ? std::min(untilDeadline, PeekSeconds) : PeekSeconds);
}

IterationEnd SearchThreads::searchIteration(Engine& leader, long last, bool report) {
    startIteration(leader, last, report);
    IterationEnd end = IterationEnd::Completed;
    // The first root move, the best of the last iteration, is searched alone,
    // as a search alone searches it: over the tables that the last iteration
    // left, before the other root moves of this one store anything. The move
    // most likely to be played thus gets the score that one thread gives it,
    // and the others start from the ordering tables that its search left.
    const long first = claim();
    if (first >= 0) {
        searchOne(leader, first);
        if (takeReady(leader, end)) {
            endIteration(leader);
            return end;
        }
    }
    startHelpers(leader);
    // The leader searches root moves too, taking the results between them.
    for (long j = claim(); j >= 0; j = claim()) {
        searchOne(leader, j);
        if (takeReady(leader, end)) {
            endIteration(leader);
            return end;
        }
    }
    // Then it waits for the others' results, watching the clock and the input.
    while (!takeReady(leader, end)) {
        if (taken_ > last_) break;
        if (!stopped() && waitingSearchMustEnd(leader)) stopAll();
        waitForResults(leader);
    }
    endIteration(leader);
    return end;
}

int setSearchThreads(Engine& engine, int count) {
    count = std::clamp(count, 1, MostSearchThreads);
    engine.search.threads = nullptr;
    engine.searchThreads.reset();
    std::shared_ptr<SearchThreads> threads;
    if (count > 1) {
        prim::bindAllPrimitives();
        try {
            threads = std::make_shared<SearchThreads>(engine, count);
        } catch (const std::bad_alloc&) {
        }
        if (threads != nullptr && threads->count() == 1) threads.reset();
    }
    const bool shared = threads != nullptr;
    if (engine.hash.shared != shared) {
        // What one search stored plainly the others would read folded, and
        // the other way round: the tables start empty in the new mode.
        engine.hash.shared = shared;
        emptyHashTables(engine.hash);
    }
    if (!shared) return 1;
    engine.searchThreads = std::move(threads);
    engine.search.threads = engine.searchThreads.get();
    return engine.searchThreads->count();
}

}  // namespace tarnwick
