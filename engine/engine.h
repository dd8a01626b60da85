#pragma once
// The engine's state: what one search owns, and what its searches share.
// Created once, zero-filled, and never resized; tests create as many as they
// like. Its size calls for heap allocation (makeEngine).

#include <memory>
#include <utility>

#include "book/book.h"
#include "datafiles/board_tables.h"
#include "eval/eval_tables.h"
#include "evasion/evasion_state.h"
#include "protocol/protocol_state.h"
#include "search/search_state.h"
#include "state/position_state.h"

namespace tarnwick {

class SearchThreads;

// What every search of the engine shares: the data tables, the hash
// tables, the protocol's options and game, and the book.
struct SharedState {
    BoardTables tables;
    EvalTables eval;
    HashTables hash;
    ProtocolState protocol;
    BookState book;
};

// One search and the shared state it works with. A search owns its position
// (board, move lists, per-ply records), its search state (ordering tables,
// path arrays, counters, limits) and the evasion generator's scratch; the
// shared parts are reached by reference under the same names for every
// search of the engine.
class Engine {
    std::shared_ptr<SharedState> shared_;  // first: the references below bind to it

  public:
    Engine() : Engine(std::make_shared<SharedState>()) {}
    explicit Engine(std::shared_ptr<SharedState> shared)
        : shared_(std::move(shared)),
          tables(shared_->tables),
          eval(shared_->eval),
          hash(shared_->hash),
          protocol(shared_->protocol),
          book(shared_->book) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Owned by this search.
    PositionState pos;
    SearchState search;
    EvasionState evasion;

    // Shared with every search of the engine.
    BoardTables& tables;
    EvalTables& eval;
    HashTables& hash;
    ProtocolState& protocol;
    BookState& book;

    // The threads that search with this engine when there are several
    // (search/search_threads.h); search.threads points to them.
    std::shared_ptr<SearchThreads> searchThreads;

    const std::shared_ptr<SharedState>& shared() const { return shared_; }
};

// Makes `to` what `from` is, its shared state's contents included: for
// fixtures that start each run from a saved engine.
inline void copyEngine(Engine& to, const Engine& from) {
    to.pos = from.pos;
    to.search = from.search;
    to.evasion = from.evasion;
    if (to.shared() != from.shared()) *to.shared() = *from.shared();
}

inline std::unique_ptr<Engine> makeEngine() {
    return std::make_unique<Engine>();
}

}  // namespace tarnwick
