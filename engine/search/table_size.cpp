#include "search/table_size.h"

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

void resizeHashTables(SearchState& search, int megabytes) {
    const std::size_t entries = entriesFor(slotsForMegabytes(megabytes));
    // Fresh tables come zeroed from the system: only table A's age bytes are
    // written, the rest stays untouched until the search stores there.
    remake(search.HashTableA, entries);
    remake(search.HashTableB, entries);
    remake(search.QsTable, entries);
    markTableAEmpty(search);
}

void markTableAEmpty(SearchState& search) {
    search.hashSlots = static_cast<std::int32_t>(search.HashTableA.size()) - SpareEntries;
    for (std::int32_t i = 0; i <= search.hashSlots; ++i) {
        search.HashTableA[static_cast<std::size_t>(i)].age = EmptyEntryAge;
    }
}

}  // namespace tarnwick
