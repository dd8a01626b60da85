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
    std::fill(tableA.begin(), tableA.end(), HashEntry{});
    std::fill(tableB.begin(), tableB.end(), HashEntry{});
    std::fill(qsTable.begin(), qsTable.end(), QsEntry{});
    s = SearchState{};
    s.HashTableA = std::move(tableA);
    s.HashTableB = std::move(tableB);
    s.QsTable = std::move(qsTable);
    setSearchConstants(s);
    markTableAEmpty(s);
    engine.protocol.mateFound[Black] = 0;
    engine.protocol.mateFound[White] = 0;
    PositionState& p = engine.pos;
    for (long i = 0; i <= MovesHi; ++i) p.Moves[i] = MoveRecord{};
    for (long k = 1; k <= PlyHi; ++k) p.PlyState[k] = PlyRecord{};
}

}  // namespace tarnwick
