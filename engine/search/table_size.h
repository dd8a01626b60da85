#pragma once
// The size of the three hash tables, which the "Hash" option sets: factor n
// gives n * 65535 - 1 slots in use, so the default factor 2 is the classic
// 131069-slot table.

#include <cstdint>

#include "search/search_state.h"

namespace tarnwick {

constexpr int DefaultHashFactor = 2;
constexpr int SmallestHashFactor = 2;
constexpr int LargestHashFactor = 512;

constexpr std::int32_t slotsForFactor(int factor) {
    return factor * 65535 - 1;
}

// Reallocates table A, table B and the quiescence table for `factor`
// (SmallestHashFactor..LargestHashFactor) and empties them.
void resizeHashTables(SearchState& search, int factor);

// Start-up: every used entry of table A reads as empty; table B and the
// quiescence table keep what they hold. The size stays what it was.
void markTableAEmpty(SearchState& search);

}  // namespace tarnwick
