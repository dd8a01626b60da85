/*
 * Estimates table A's fill: startHashUsage copies its first entries, as loadEntryA reads them, and
 * hashfullPerMille later counts how many differ from that copy.
 */
#include "search/hash_usage.h"

#include <algorithm>
#include <cstring>

#include "search/hash_tables.h"

namespace tarnwick {

namespace {

std::size_t sampleSize(const HashTables& tables) {
    return std::min(HashUsageSample, tables.HashTableA.size());
}

}  // namespace

void startHashUsage(const HashTables& tables, SearchState& search) {
    search.hashUsageStart.clear();
    for (std::size_t i = 0; i < sampleSize(tables); ++i) {
        search.hashUsageStart.push_back(loadEntryA(tables, i));
    }
}

int hashfullPerMille(const HashTables& tables, const SearchState& search) {
    // A table smaller than the sample is compared whole; with no copy taken, n is zero and the
    // result is 0.
    const std::size_t n = std::min(sampleSize(tables), search.hashUsageStart.size());
    if (n == 0) return 0;
    std::size_t written = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const HashEntry now = loadEntryA(tables, i);
        written += std::memcmp(&now, &search.hashUsageStart[i], sizeof(HashEntry)) != 0;
    }
    return static_cast<int>(written * 1000 / n);
}

}  // namespace tarnwick
