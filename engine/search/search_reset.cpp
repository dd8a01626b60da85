#include "search/search_reset.h"

#include <algorithm>
#include <utility>

#include "search/search_constants.h"
#include "search/table_size.h"

namespace tarnwick {

void resetSearchToStartUp(Engine& engine) {
    SearchState& s = engine.search;
    // The tables keep their size (the "Hash" option's); everything else takes
    // its first value.
    // The search threads and a cost log are the engine owner's, not a
    // search's.
    SearchThreads* const threads = s.threads;
    std::vector<RootMoveCost>* const costs = s.rootMoveCosts;
    s = SearchState{};
    s.threads = threads;
    s.rootMoveCosts = costs;
    setSearchConstants(s);
    clearSearchTables(engine);
    PositionState& p = engine.pos;
    for (long i = 0; i <= MovesHi; ++i) p.Moves[i] = MoveRecord{};
    for (long k = 1; k <= PlyHi; ++k) p.PlyState[k] = PlyRecord{};
}

void clearSearchTables(Engine& engine) {
    emptyHashTables(engine.hash);
    SearchState& search = engine.search;
    search.History.fill(0);
    search.MateHistory.fill(0);
    search.QsKiller.fill(0);
    search.BestMoveKey.fill(0);
}

void forgetMatesSeen(SearchState& search) {
    search.mateFound[Black] = 0;
    search.mateFound[White] = 0;
}

}  // namespace tarnwick
