// The bench signature: searches from fresh tables depend on the position
// alone, and count exactly the pinned nodes. A change of the search that
// alters the total changes it here on purpose, with the reason in its commit.

#include <gtest/gtest.h>

#include "protocol/bench_command.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

// The total of every bench position searched to depth 3, a quick stand-in for
// the default depth, whose total the CI script checks through the executable.
constexpr int PinnedDepth = 3;
constexpr std::uint64_t PinnedTotal = 1652467;

std::uint64_t benchTotal(Engine& engine, int depth) {
    std::uint64_t total = 0;
    for (const BenchPosition& position : benchPositions()) {
        total += benchOne(engine, position.command, depth).nodes;
    }
    return total;
}

TEST(Bench, TotalAtDepthThreeIsPinnedAndIgnoresEarlierRuns) {
    auto engine = startedEngine();
    EXPECT_EQ(benchTotal(*engine, PinnedDepth), PinnedTotal);
    // The second run starts where the first left every table.
    EXPECT_EQ(benchTotal(*engine, PinnedDepth), PinnedTotal);
}

}  // namespace
}  // namespace tarnwick::test
