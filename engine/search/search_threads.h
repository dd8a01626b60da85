#pragma once
// Several threads searching one position. Every root move of an iteration is
// searched with the full window, so the root moves are independent searches,
// tied only by the tables they share: the threads take the root moves one at
// a time, in the order of the root list, each with an engine of its own
// (position, per-ply state, ordering tables) over the shared tables. The
// thread that searched a root move hands over its result and its line; the
// leading thread, the one that runs the command loop, searches root moves
// too, and takes every result in the order of the root list by the same
// rules as a search alone, so the best move is chosen the same way. It alone
// reports, keeps the clock and reads the input; every thread counts its
// nodes against the node budget, and any of them may stop the others.
//
// The entries' age is the number of the root move that stored them, as in a
// search alone; but there an entry older than the current root move was
// stored earlier in this iteration, and one younger in an earlier iteration,
// while here the root moves up to the newest one taken are searched at the
// same time. The stores therefore treat an age up to newestSerial() as this
// iteration's (kept, as a search alone keeps the earlier root moves'
// entries) and only a higher one as an earlier iteration's. The stores read
// the age only to decide which entry to keep: it changes what is kept, never
// what a probe may trust.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/worker_gang.h"
#include "search/root_iteration.h"

namespace tarnwick {

constexpr int MostSearchThreads = 256;

class SearchThreads {
  public:
    // Up to `count` threads in all, the leader's included (2 or more): as
    // many as the system lets start, which count() tells. The others'
    // engines share the leader's tables.
    SearchThreads(const Engine& leader, int count);
    SearchThreads(const SearchThreads&) = delete;
    SearchThreads& operator=(const SearchThreads&) = delete;

    int count() const { return static_cast<int>(helpers_.size()) + 1; }

    // One iteration over root moves 0..last at the leader's iteration depth,
    // ended as searchRootMoves ends it.
    IterationEnd searchIteration(Engine& leader, long last, bool report);

    // Read by every node of the helping threads.
    bool stopped() const { return stop_.load(std::memory_order_relaxed); }
    void stopAll() { stop_.store(true, std::memory_order_relaxed); }

    // Each thread adds the nodes of its current root move to the common
    // count once NodesBetweenCounts have gathered (and the rest when the
    // root move ends): true when the count has reached the node budget.
    // Called by the nodes of every thread while there is a budget.
    bool countNodes(SearchState& search) {
        const std::int32_t fresh = search.nodeCount - search.nodesCounted;
        if (fresh < NodesBetweenCounts) return false;
        search.nodesCounted = search.nodeCount;
        return budgetSpent(addNodes(fresh));
    }
    // Every node of the search that the threads have counted so far.
    std::uint64_t nodesSearched() const {
        return nodesBefore_ + nodes_.load(std::memory_order_relaxed);
    }
    // The highest root move number that a thread has taken in this
    // iteration: entries of that age or younger may have been stored by this
    // iteration's searches, running beside the one that reads them.
    int newestSerial() const {
        const long taken = std::min(next_.load(std::memory_order_relaxed), last_ + 1);
        return serialBase_ + static_cast<int>(taken);
    }
    // The node budget (0: none), which a ponder hit may set during an iteration.
    void setNodeLimit(std::uint64_t limit) { nodeLimit_.store(limit, std::memory_order_relaxed); }

    // A thread's nodes are counted in bundles this large: every thread may
    // search this many beyond the budget before it sees it spent.
    static constexpr std::int32_t NodesBetweenCounts = 256;

  private:
    struct Result {
        std::int16_t score = 0;
        std::int16_t selDepth = 0;
        bool complete = false;
        std::string line;  // the root move's line, when the reports want it
        std::atomic<bool> done{false};
    };

    void startIteration(Engine& leader, long last, bool report);
    void startHelpers(Engine& leader);
    long claim();
    void searchOne(Engine& engine, long j);
    void help(int thread);
    void fail(long j, const char* what);
    bool takeReady(Engine& leader, IterationEnd& end);
    void endIteration(Engine& leader);
    void waitForResults(Engine& leader);
    std::uint64_t addNodes(std::int32_t nodes) {
        const auto added = static_cast<std::uint64_t>(nodes);
        return nodes_.fetch_add(added, std::memory_order_relaxed) + added;
    }
    bool budgetSpent(std::uint64_t counted) const {
        const std::uint64_t limit = nodeLimit_.load(std::memory_order_relaxed);
        return limit != 0 && nodesBefore_ + counted >= limit;
    }

    std::vector<std::unique_ptr<Engine>> helpers_;
    std::unique_ptr<Result[]> results_;
    std::atomic<long> next_{0};
    std::atomic<bool> stop_{false};
    // Nodes of this iteration counted by the threads.
    std::atomic<std::uint64_t> nodes_{0};
    std::atomic<std::uint64_t> nodeLimit_{0};
    std::atomic<bool> failed_{false};
    char failure_[160] = {};  // what the first failing thread said
    long last_ = 0;
    long taken_ = 0;  // results taken by the leader so far
    std::uint8_t depth_ = 0;
    std::uint8_t serialBase_ = 0;
    bool report_ = false;  // the iteration reports: the threads hand over their lines
    std::uint64_t nodesBefore_ = 0;
    std::int16_t selDepth_ = 1;
    platform::Doorbell resultReady_;
    platform::WorkerGang gang_;  // last: its threads stop before the rest goes
};

// Sets the number of search threads (1 to MostSearchThreads): with one, the
// engine searches alone, exactly as without threads. The tables are cleared
// when they change between one search and several. Returns the number that
// runs: fewer than asked when the system gives no more threads or memory.
int setSearchThreads(Engine& engine, int count);

}  // namespace tarnwick
