#include "search/table_size.h"

#include "search/hash_tables.h"

namespace tarnwick {

namespace {

constexpr std::uint8_t EmptyEntryAge = 255;

std::size_t entriesFor(std::int32_t slots) {
    return static_cast<std::size_t>(slots) + SpareEntries;
}

// Frees a table before its successor is made, so that the two never hold
// memory together.
template <typename Table>
void remake(Table& table, std::size_t entries) {
    Table().swap(table);
    table = Table(entries);
}

}  // namespace

void resizeHashTables(HashTables& tables, int megabytes) {
    const std::size_t entries = entriesFor(slotsForMegabytes(megabytes));
    // Fresh tables come zeroed from the system: only table A's age bytes are
    // written, the rest stays untouched until the search stores there.
    remake(tables.HashTableA, entries);
    remake(tables.HashTableB, entries);
    remake(tables.QsTable, entries);
    markTableAEmpty(tables);
}

void markTableAEmpty(HashTables& tables) {
    tables.hashSlots = static_cast<std::int32_t>(tables.HashTableA.size()) - SpareEntries;
    for (std::int32_t i = 0; i <= tables.hashSlots; ++i) {
        HashEntry& slot = tables.HashTableA[static_cast<std::size_t>(i)];
        HashEntry entry = loadEntry(tables, slot);
        entry.age = EmptyEntryAge;
        saveEntry(tables, slot, entry);
    }
}

}  // namespace tarnwick
