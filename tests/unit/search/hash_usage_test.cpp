#include "search/hash_usage.h"

#include <gtest/gtest.h>

#include "engine.h"

namespace tarnwick {
namespace {

TEST(HashUsage, ShareOfTheSampleWrittenSinceTheStart) {
    auto engine = makeEngine();
    SearchState& s = engine->search;
    s.HashTableA[3].depth = 4;  // written before the search: not counted
    startHashUsage(s);
    EXPECT_EQ(hashfullPerMille(s), 0);
    for (std::size_t i = 0; i < 250; ++i) s.HashTableA[i * 4].age = 7;  // 250 of 1000
    s.HashTableA[HashUsageSample + 5].age = 7;                          // outside the sample
    EXPECT_EQ(hashfullPerMille(s), 250);
    startHashUsage(s);
    EXPECT_EQ(hashfullPerMille(s), 0);
}

}  // namespace
}  // namespace tarnwick
