/*
 * Checks that hashfullPerMille gives, per thousand, the share of sampled table-A entries aged
 * after startHashUsage, and that restarting clears it.
 */
#include "search/hash_usage.h"

#include <gtest/gtest.h>

#include "engine.h"

namespace tarnwick {
namespace {

TEST(HashUsage, ShareOfTheSampleWrittenSinceTheStart) {
    auto engine = makeEngine();
    SearchState& s = engine->search;
    HashTables& t = engine->hash;
    t.HashTableA[3].depth = 4;  // written before the search: not counted
    startHashUsage(t, s);
    EXPECT_EQ(hashfullPerMille(t, s), 0);
    for (std::size_t i = 0; i < 250; ++i) t.HashTableA[i * 4].age = 7;  // 250 of 1000
    t.HashTableA[HashUsageSample + 5].age = 7;                          // outside the sample
    EXPECT_EQ(hashfullPerMille(t, s), 250);
    // Restarting turns the ages already written into old ones, so the count drops back to zero.
    startHashUsage(t, s);
    EXPECT_EQ(hashfullPerMille(t, s), 0);
}

}  // namespace
}  // namespace tarnwick
