// The test helper that reads info lines: it must refuse every other form.

#include "support/info_line.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

TEST(InfoLineReader, AcceptsOnlyTheStandardForm) {
    const std::optional<InfoLine> cp =
        readInfoLine("info depth 7 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4 e7e5");
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->depth, 7);
    EXPECT_FALSE(cp->mate);
    EXPECT_EQ(cp->score, -35);
    EXPECT_EQ(cp->nodes, 812u);
    EXPECT_EQ(cp->pv, "e2e4 e7e5");
    const std::optional<InfoLine> mate =
        readInfoLine("info depth 2 score mate 1 nodes 9 nps 0 hashfull 0 time 0 pv b7b8q");
    ASSERT_TRUE(mate);
    EXPECT_TRUE(mate->mate);
    EXPECT_EQ(mate->score, 1);

    for (const char* bad : {
             "info depth 7 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4 e7e5 ",
             "info depth 7 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4  e7e5",
             "info pv score cp -35 depth 7 nodes 812 e2e4 e7e5",
             "info depth 7 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e7e8=Q",
             "info depth 7 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv",
             "info depth 7 score cp 035 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4",
             "info depth 7 score cp -0 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4",
             "info depth 7 score cp 5 nodes 812 time 203 nps 4000 pv e2e4",
             "info depth 7 score mate -2 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4",
             "info depth 7 score cp 5 nodes 812 nps 4000 hashfull 1001 time 203 pv e2e4",
             "info depth 7 score cp 5 nodes 812 nps 4000 time 203 pv e2e4",
         }) {
        EXPECT_FALSE(readInfoLine(bad)) << bad;
    }
}

}  // namespace
}  // namespace tarnwick::test
