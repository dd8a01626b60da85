#pragma once
// What the two iterative-deepening drivers share: the settings of a search,
// one iteration over the root moves, the promotion of the iteration's best
// moves to the front, the mate-in-one probe, and the deepening loop itself.

#include <cstdint>
#include <string>

#include "engine.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

constexpr int FirstIterationDepth = 2;
constexpr int LastIterationDepth = 32;
// The best of an iteration before any root move was compared.
constexpr std::int16_t NoIterationBest = -MateScore;

// The search settings that both drivers make before their first iteration
// (draw test ply, extension spans, low-material bonus, serial, best so far).
void startSearchSettings(Engine& engine);

// How an iteration over the root moves ended.
enum class IterationEnd {
    Completed,  // every move of the range was searched in time
    MateFound,  // a root move mates: bestMoveIndex holds it
    Stopped,    // the deadline passed or input arrived after a root move
};

// Searches root moves 0..last at iterationDepth with the full window,
// accepting a better score only from a search that was not cut short. With
// `report`: names each root move as it starts once the search has run a
// second, keeps the best move's principal variation, and writes the info
// line of every new best from depth 4 on and of a mate at any depth, or,
// with several MultiPV lines wanted, keeps every searched move's line for
// the driver to write.
// With several search threads the root moves are shared out among them
// (search/search_threads.h) and their results taken in the same order.
IterationEnd searchRootMoves(Engine& engine, long last, bool report);

// What the search of a root move hands to the one that takes its result.
struct RootMoveResult {
    std::int16_t score = 0;
    bool complete = false;  // the search was not cut short
    // The move's line, as the thread that searched it read it right after
    // its search; null: the taker's own tables and PlyState[1] still show it.
    const std::string* line = nullptr;
};

// What root move j's result does to the iteration, taken in the order of the
// root list: the best so far, the reports, the move's score, and the end of
// the iteration (Completed: it goes on).
IterationEnd takeRootMoveResult(Engine& engine, long j, const RootMoveResult& result, bool report);

// Moves the iteration's best move to slot 0 and, when there was another best
// before it in this iteration, that one to slot 1. Returns the first slot
// after them (1 or 2); bestMoveIndex and previousBestIndex become 0 and 1.
long promoteBestMoves(Engine& engine);

// A root move that gives check and leaves the opponent no legal reply, or -1.
long mateInOneProbe(Engine& engine);

// Sorts Moves[first .. last] by their scores, best first.
void sortRootMoves(Engine& engine, long first, long last);

// Having seen a mate for its side before, a search first tries a mate in
// one: true when there is one, and bestMoveIndex designates it; otherwise
// the mate seen is forgotten.
bool mateInOneFound(Engine& engine);

// The iterative deepening of the search for the engine's own move
// (search/driver.h) and of the thinking on the opponent's time
// (search/ponder.h): iterations from FirstIterationDepth to lastDepth over
// root moves 0..plan.lastSearched(), the iteration's best moves promoted to
// the front after each, until an iteration is cut short, a mate decides, or
// lastDepth is done. A run that completes the last possible iteration
// forgets the mates seen.
//
// The two searches differ in a Plan:
//   static constexpr bool Reports
//       whether the iterations report (searchRootMoves' `report`);
//   long lastSearched() const
//       the last root move that the next iteration searches;
//   void cutShort(Engine&, int depth, IterationEnd)
//       an iteration at `depth` was cut short; the run ends;
//   void reorder(Engine&, int depth, long first)
//       after an iteration, with its best moves promoted: the rest of the
//       root list from `first` on;
//   bool believesMate()
//       every searched move loses to a mate: true when the run takes it that
//       the opponent has one (and ends), false to search on;
//   void endOnMate(Engine&)
//       the run ends on the opponent's mate, noted in mateFound;
//   void iterationDone()
//       an iteration was searched and the root list reordered.
template <class Plan>
void deepen(Engine& engine, int lastDepth, Plan& plan) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    auto& mateFound = engine.search.mateFound;
    for (int depth = FirstIterationDepth; depth <= lastDepth; ++depth) {
        s.iterationDepth = static_cast<std::int16_t>(depth);
        const IterationEnd end = searchRootMoves(engine, plan.lastSearched(), Plan::Reports);
        if (end != IterationEnd::Completed) {
            plan.cutShort(engine, depth, end);
            return;
        }
        plan.reorder(engine, depth, promoteBestMoves(engine));
        if (depth > 3 && s.iterationBest < -MateBound && plan.believesMate()) {
            mateFound[-p.sideToMove] = 1;
            plan.endOnMate(engine);
            return;
        }
        // From the seventh iteration on, the check extensions' span is four plies.
        if (depth > 6) s.checkExtensionSpan = 4;
        s.iterationBest = NoIterationBest;
        s.rootMoveSerial = 0;
        s.qsAge = QsAgeFirst;
        plan.iterationDone();
    }
    // A search that found no mate in 32 plies forgets the mates seen.
    if (lastDepth == LastIterationDepth) {
        mateFound[Black] = 0;
        mateFound[White] = 0;
    }
}

}  // namespace tarnwick
