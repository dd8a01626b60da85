#include "search/hash_usage.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

std::size_t sampleSize(const HashTables& tables) {
    return std::min(HashUsageSample, tables.HashTableA.size());
}

}  // namespace

void startHashUsage(const HashTables& tables, SearchState& search) {
    const auto first = tables.HashTableA.begin();
    search.hashUsageStart.assign(first, first + static_cast<long>(sampleSize(tables)));
}

int hashfullPerMille(const HashTables& tables, const SearchState& search) {
    const std::size_t n = std::min(sampleSize(tables), search.hashUsageStart.size());
    if (n == 0) return 0;
    std::size_t written = 0;
    for (std::size_t i = 0; i < n; ++i) {
        written +=
            std::memcmp(&tables.HashTableA[i], &search.hashUsageStart[i], sizeof(HashEntry)) != 0;
    }
    return static_cast<int>(written * 1000 / n);
}

}  // namespace tarnwick
