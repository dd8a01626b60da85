#include "search/table_size.h"

namespace tarnwick {

namespace {

constexpr std::uint8_t EmptyEntryAge = 255;

// One entry beyond the last slot in use, as the tables have always had.
std::size_t entriesFor(std::int32_t slots) {
    return static_cast<std::size_t>(slots) + 2;
}

}  // namespace

void resizeHashTables(SearchState& search, int factor) {
    const std::int32_t slots = slotsForFactor(factor);
    // Fresh vectors rather than resize: the old memory goes back at once and
    // every entry starts zero.
    search.HashTableA = std::vector<HashEntry>(entriesFor(slots));
    search.HashTableB = std::vector<HashEntry>(entriesFor(slots));
    search.QsTable = std::vector<QsEntry>(entriesFor(slots));
    markTableAEmpty(search);
}

void markTableAEmpty(SearchState& search) {
    search.hashSlots = static_cast<std::int32_t>(search.HashTableA.size()) - 2;
    for (std::int32_t i = 0; i <= search.hashSlots; ++i) {
        search.HashTableA[static_cast<std::size_t>(i)].age = EmptyEntryAge;
    }
}

}  // namespace tarnwick
