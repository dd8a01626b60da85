#include "search/search_threads.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/child_search.h"
#include "search/driver.h"
#include "search/poll.h"
#include "search/root_search.h"
#include "search/search_report.h"
#include "search/search_reset.h"
#include "state/make_move.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// A root list never holds more moves than one ply's segment.
constexpr std::size_t MostRootMoves = PlySegment;

// The root move made again on the leader's position, for the reports that
// read its line from the tables: they start from the position after it.
class RootMoveShown {
  public:
    RootMoveShown(Engine& engine, long j) : engine_(engine), j_(j), ply_(engine.pos.ply) {
        const SearchState& s = engine.search;
        engine.pos.ply = 1;
        made_ = makeSearchMove(engine, j, s.whiteCastlingGone + s.blackCastlingGone != 2);
    }
    ~RootMoveShown() {
        unmakeMove(engine_, j_, made_);
        engine_.pos.ply = ply_;
    }
    RootMoveShown(const RootMoveShown&) = delete;
    RootMoveShown& operator=(const RootMoveShown&) = delete;

  private:
    Engine& engine_;
    long j_;
    std::int16_t ply_;
    MadeMove made_;
};

}  // namespace

SearchThreads::SearchThreads(const Engine& leader, int count)
    : results_(std::make_unique<Result[]>(MostRootMoves)),
      shown_(std::make_unique<ShownNodes[]>(static_cast<std::size_t>(count))),
      gang_(count - 1) {
    for (int i = 1; i < count; ++i) helpers_.push_back(std::make_unique<Engine>(leader.shared()));
}

std::uint64_t SearchThreads::nodesSearched() const {
    std::uint64_t nodes = nodesBefore_ + finishedNodes_.load(std::memory_order_relaxed);
    for (int i = 1; i < count(); ++i) {
        const auto shown =
            shown_[static_cast<std::size_t>(i)].nodes.load(std::memory_order_relaxed);
        nodes += static_cast<std::uint64_t>(shown);
    }
    return nodes;
}

// Each helping engine starts the iteration as the leader's stands: the same
// root list in the same order, the same ordering tables; it has no clock,
// budget or input of its own.
void SearchThreads::startIteration(Engine& leader, long last) {
    SearchState& s = leader.search;
    // Every root move is made at ply 1, even one that ends the game.
    s.selDepth = 1;
    last_ = last;
    taken_ = 0;
    depth_ = static_cast<std::uint8_t>(s.iterationDepth);
    serialBase_ = s.rootMoveSerial;
    nodesBefore_ = s.totalNodes;
    selDepth_ = 1;
    next_.store(0, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
    finishedNodes_.store(0, std::memory_order_relaxed);
    for (long j = 0; j <= last; ++j) results_[static_cast<std::size_t>(j)].done.store(false);
    for (int i = 0; i < count(); ++i) shown_[static_cast<std::size_t>(i)].nodes.store(0);
    for (int i = 1; i < count(); ++i) {
        Engine& helper = *helpers_[static_cast<std::size_t>(i - 1)];
        helper.pos = leader.pos;
        helper.search = leader.search;
        SearchState& h = helper.search;
        h.interface = nullptr;
        h.threads = this;
        h.threadIndex = i;
        h.nodeLimit = 0;
        h.ponderPending = false;
        h.deadline = platform::secondsNow() + UntimedSeconds;
    }
}

// The next root move nobody has taken, or -1.
long SearchThreads::claim() {
    if (stopped()) return -1;
    const long j = next_.fetch_add(1, std::memory_order_relaxed);
    return j <= last_ ? j : -1;
}

void SearchThreads::searchOne(Engine& engine, int thread, long j) {
    SearchState& s = engine.search;
    if (thread == 0 && report_) reportCurrentMove(engine, j);
    // The entries' age is the move's number in the list, as with one search.
    const auto serial = static_cast<std::uint8_t>(serialBase_ + j + 1);
    const std::int16_t score =
        rootSearch(engine, depth_, FullWindowAlpha, FullWindowBeta, j, serial);
    Result& result = results_[static_cast<std::size_t>(j)];
    result.score = score;
    result.selDepth = s.selDepth;
    result.complete = s.searchActive == 1;
    // Counted once, among the finished: no root move of this thread is in
    // progress until its next one starts, and the leader's budget check,
    // which adds the leader's current root move, must not add it again.
    const auto nodes = std::exchange(s.nodeCount, 0);
    finishedNodes_.fetch_add(static_cast<std::uint64_t>(nodes), std::memory_order_relaxed);
    shown_[static_cast<std::size_t>(thread)].nodes.store(0, std::memory_order_relaxed);
    result.done.store(true, std::memory_order_release);
}

void SearchThreads::help(int thread) {
    Engine& engine = *helpers_[static_cast<std::size_t>(thread - 1)];
    for (long j = claim(); j >= 0; j = claim()) searchOne(engine, thread, j);
}

// Takes the results that have come in, in the order of the root list; true
// when one of them ends the iteration (`end` says how).
bool SearchThreads::takeReady(Engine& leader, IterationEnd& end) {
    SearchState& s = leader.search;
    while (taken_ <= last_) {
        const Result& result = results_[static_cast<std::size_t>(taken_)];
        if (!result.done.load(std::memory_order_acquire)) return false;
        const long j = taken_++;
        selDepth_ = std::max(selDepth_, result.selDepth);
        s.selDepth = selDepth_;
        s.totalNodes = nodesBefore_ + finishedNodes_.load(std::memory_order_relaxed);
        s.rootMoveSerial = static_cast<std::uint8_t>(serialBase_ + j + 1);
        // A report reads the pv from the position after the root move.
        std::optional<RootMoveShown> shown;
        if (report_) shown.emplace(leader, j);
        end = takeRootMoveResult(leader, j, result.score, result.complete, report_);
        if (end != IterationEnd::Completed) return true;
    }
    return false;
}

void SearchThreads::endIteration(Engine& leader) {
    stopAll();
    gang_.wait();
    SearchState& s = leader.search;
    s.totalNodes = nodesBefore_ + finishedNodes_.load(std::memory_order_relaxed);
    s.selDepth = selDepth_;
}

IterationEnd SearchThreads::searchIteration(Engine& leader, long last, bool report) {
    report_ = report;
    startIteration(leader, last);
    gang_.start([this](int thread) { help(thread); });
    IterationEnd end = IterationEnd::Completed;
    // The leader searches root moves too, taking the results between them.
    for (long j = claim(); j >= 0; j = claim()) {
        searchOne(leader, 0, j);
        if (takeReady(leader, end)) {
            endIteration(leader);
            return end;
        }
    }
    // Then it waits for the others' results, watching the clock and the input.
    while (!takeReady(leader, end)) {
        if (taken_ > last_) break;
        if (!stopped() && waitingSearchMustEnd(leader)) stopAll();
        platform::pauseBriefly();
    }
    endIteration(leader);
    return end;
}

void setSearchThreads(Engine& engine, int count) {
    count = std::clamp(count, 1, MostSearchThreads);
    engine.search.threads = nullptr;
    engine.searchThreads.reset();
    const bool shared = count > 1;
    if (engine.hash.shared != shared) {
        // What one search stored plainly the others would read folded, and
        // the other way round: the tables start empty in the new mode.
        engine.hash.shared = shared;
        clearHashTables(engine.hash);
    }
    if (count == 1) return;
    prim::bindAllPrimitives();
    engine.searchThreads = std::make_shared<SearchThreads>(engine, count);
    engine.search.threads = engine.searchThreads.get();
}

}  // namespace tarnwick
