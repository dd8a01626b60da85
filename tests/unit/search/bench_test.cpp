// The bench signature: searches from fresh tables depend on the position
// alone.

#include "search/bench.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tarnwick::test {
namespace {

std::uint64_t benchTotal(Engine& engine, int depth) {
    std::uint64_t total = 0;
    for (const BenchPosition& position : benchPositions()) {
        total += benchOne(engine, position.command, depth).nodes;
    }
    return total;
}

TEST(Bench, CoversAtLeastTwelvePositions) {
    EXPECT_GE(benchPositions().size(), 12u);
}

TEST(Bench, TwoRunsInOneProcessCountTheSameNodes) {
    auto engine = startedEngine();
    constexpr int Depth = 3;
    const std::uint64_t first = benchTotal(*engine, Depth);
    // The second run starts where the first left every table.
    const std::uint64_t second = benchTotal(*engine, Depth);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(first, second);
    // A fresh engine agrees too.
    auto other = startedEngine();
    EXPECT_EQ(benchTotal(*other, Depth), first);
}

}  // namespace
}  // namespace tarnwick::test
