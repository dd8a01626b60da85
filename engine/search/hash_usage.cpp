#include "search/hash_usage.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

std::size_t sampleSize(const SearchState& search) {
    return std::min(HashUsageSample, search.HashTableA.size());
}

}  // namespace

void startHashUsage(SearchState& search) {
    const auto first = search.HashTableA.begin();
    search.hashUsageStart.assign(first, first + static_cast<long>(sampleSize(search)));
}

int hashfullPerMille(const SearchState& search) {
    const std::size_t n = std::min(sampleSize(search), search.hashUsageStart.size());
    if (n == 0) return 0;
    std::size_t written = 0;
    for (std::size_t i = 0; i < n; ++i) {
        written +=
            std::memcmp(&search.HashTableA[i], &search.hashUsageStart[i], sizeof(HashEntry)) != 0;
    }
    return static_cast<int>(written * 1000 / n);
}

}  // namespace tarnwick
