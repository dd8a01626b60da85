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
    HashTable tableA = std::move(s.HashTableA);
    HashTable tableB = std::move(s.HashTableB);
    QsTableVector qsTable = std::move(s.QsTable);
    s = SearchState{};
    s.HashTableA = std::move(tableA);
    s.HashTableB = std::move(tableB);
    s.QsTable = std::move(qsTable);
    setSearchConstants(s);
    clearSearchTables(s);
    PositionState& p = engine.pos;
    for (long i = 0; i <= MovesHi; ++i) p.Moves[i] = MoveRecord{};
    for (long k = 1; k <= PlyHi; ++k) p.PlyState[k] = PlyRecord{};
}

void clearSearchTables(SearchState& search) {
    std::fill(search.HashTableA.begin(), search.HashTableA.end(), HashEntry{});
    std::fill(search.HashTableB.begin(), search.HashTableB.end(), HashEntry{});
    std::fill(search.QsTable.begin(), search.QsTable.end(), QsEntry{});
    markTableAEmpty(search);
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
