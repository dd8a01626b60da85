#pragma once
// Several threads searching one position. Every root move of an iteration is
// searched with the full window, so the root moves are independent searches,
// tied only by the tables they share: the threads take the root moves one at
// a time, in the order of the root list, each with an engine of its own
// (position, per-ply state, ordering tables) over the shared tables. The
// leading thread, the one that runs the command loop, searches root moves
// too, and takes every result in the order of the root list by the same
// rules as a search alone, so the best move is chosen the same way; it alone
// reports, keeps the clock and the node budget and reads the input, and it
// tells the others to stop.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine.h"
#include "platform/worker_gang.h"
#include "search/root_iteration.h"

namespace tarnwick {

constexpr int MostSearchThreads = 256;

class SearchThreads {
  public:
    // `count` threads in all, the leader's included (2 or more); the others'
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
    // A helping thread's nodes of its current root move.
    void showNodes(int thread, std::int32_t nodes) {
        shown_[static_cast<std::size_t>(thread)].nodes.store(nodes, std::memory_order_relaxed);
    }
    // Every node of the search so far, the root moves in progress included,
    // but for the leader's current root move.
    std::uint64_t nodesSearched() const;

  private:
    struct Result {
        std::int16_t score = 0;
        std::int16_t selDepth = 0;
        bool complete = false;
        std::atomic<bool> done{false};
    };
    struct alignas(64) ShownNodes {
        std::atomic<std::int32_t> nodes{0};
    };

    void startIteration(Engine& leader, long last);
    long claim();
    void searchOne(Engine& engine, int thread, long j);
    void help(int thread);
    bool takeReady(Engine& leader, IterationEnd& end);
    void endIteration(Engine& leader);

    std::vector<std::unique_ptr<Engine>> helpers_;
    std::unique_ptr<Result[]> results_;
    std::unique_ptr<ShownNodes[]> shown_;
    std::atomic<long> next_{0};
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> finishedNodes_{0};
    long last_ = 0;
    long taken_ = 0;  // results taken by the leader so far
    std::uint8_t depth_ = 0;
    std::uint8_t serialBase_ = 0;
    bool report_ = false;
    std::uint64_t nodesBefore_ = 0;
    std::int16_t selDepth_ = 1;
    platform::WorkerGang gang_;  // last: its threads stop before the rest goes
};

// Sets the number of search threads (1 to MostSearchThreads): with one, the
// engine searches alone, exactly as without threads. The tables are cleared
// when they change between one search and several.
void setSearchThreads(Engine& engine, int count);

}  // namespace tarnwick
