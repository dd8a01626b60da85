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

// Fresh tables come zeroed from the system, which is empty for all three
// (table A keeps its age inverted): nothing is written, and the pages stay
// untouched until the search stores there. Writing zeros over hundreds of
// megabytes instead would keep "readyok" waiting for seconds.
void remakeAll(HashTables& tables, std::size_t entries) {
    remake(tables.HashTableA, entries);
    remake(tables.HashTableB, entries);
    remake(tables.QsTable, entries);
    tables.hashSlots = static_cast<std::int32_t>(entries) - SpareEntries;
}

}  // namespace

void resizeHashTables(HashTables& tables, int megabytes) {
    remakeAll(tables, entriesFor(slotsForMegabytes(megabytes)));
}

void emptyHashTables(HashTables& tables) {
    remakeAll(tables, tables.HashTableA.size());
}

void markTableAEmpty(HashTables& tables) {
    tables.hashSlots = static_cast<std::int32_t>(tables.HashTableA.size()) - SpareEntries;
    for (std::int32_t i = 0; i <= tables.hashSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        HashEntry entry = loadEntryA(tables, at);
        entry.age = EmptyEntryAge;
        saveEntryA(tables, at, entry);
    }
}

}  // namespace tarnwick
