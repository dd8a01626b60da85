#pragma once
// The size of the three hash tables, which the "Hash" option sets in
// megabytes for the three together, as interfaces mean it. Start-up sizes
// them at 131069 slots in use; a value too small for that keeps that size.

#include <cstddef>
#include <cstdint>

#include "search/search_state.h"

namespace tarnwick {

constexpr int SmallestHashMegabytes = 2;
constexpr int LargestHashMegabytes = 512;

// One slot is an entry in each of table A, table B and the quiescence table.
constexpr std::size_t BytesPerSlot = 2 * sizeof(HashEntry) + sizeof(QsEntry);
// The tables hold two entries beyond the slots in use.
constexpr std::int32_t SpareEntries = 2;
constexpr std::int32_t StartUpSlots = HashTableEntries - SpareEntries;

// The most slots whose three tables fit in `megabytes`, but never fewer than
// start-up gives.
constexpr std::int32_t slotsForMegabytes(int megabytes) {
    const auto entries =
        static_cast<std::int64_t>(megabytes) * (1 << 20) / static_cast<std::int64_t>(BytesPerSlot);
    const std::int64_t slots = entries - SpareEntries;
    return static_cast<std::int32_t>(slots > StartUpSlots ? slots : StartUpSlots);
}

// Reallocates table A, table B and the quiescence table for `megabytes`
// (SmallestHashMegabytes..LargestHashMegabytes) and empties them.
void resizeHashTables(HashTables& tables, int megabytes);

// Empties the three tables at their size, with fresh memory.
void emptyHashTables(HashTables& tables);

// Start-up: every used entry of table A reads as empty; table B and the
// quiescence table keep what they hold. The size stays what it was.
void markTableAEmpty(HashTables& tables);

}  // namespace tarnwick
