// The test helper that reads info lines: it must refuse every other form.

#include "support/info_line.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// The standard form has fields in a fixed order: depth, seldepth, an optional multipv, score cp or
// mate, nodes, nps, hashfull, time, and then pv with its moves joined by single blanks. multiPv
// reads as 0 when absent, and a mate score holds the signed count of moves to mate.
TEST(InfoLineReader, AcceptsOnlyTheStandardForm) {
    const std::optional<InfoLine> cp = readInfoLine(
        "info depth 7 seldepth 15 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4 "
        "e7e5");
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->depth, 7);
    EXPECT_EQ(cp->selDepth, 15);
    EXPECT_EQ(cp->multiPv, 0);
    EXPECT_FALSE(cp->mate);
    EXPECT_EQ(cp->score, -35);
    EXPECT_EQ(cp->nodes, 812u);
    EXPECT_EQ(cp->pv, "e2e4 e7e5");
    // At time 0 this line has no nps, as the rule in the bad cases below requires.
    const std::optional<InfoLine> mate =
        readInfoLine("info depth 2 seldepth 3 score mate 1 nodes 9 hashfull 0 time 0 pv b7b8q");
    ASSERT_TRUE(mate);
    EXPECT_TRUE(mate->mate);
    EXPECT_EQ(mate->score, 1);
    const std::optional<InfoLine> mated = readInfoLine(
        "info depth 5 seldepth 9 multipv 3 score mate -2 nodes 9 hashfull 0 time 0 pv a2a3");
    ASSERT_TRUE(mated);
    EXPECT_EQ(mated->multiPv, 3);
    EXPECT_EQ(mated->score, -2);

    // The bad cases, in order: a trailing blank, a double blank, a missing seldepth, shuffled
    // fields, a non-coordinate move, an empty pv, a leading zero, "-0", nps after time, mate 0,
    // hashfull over 1000, a missing hashfull, a missing nps, nps at time 0, multipv 0, and multipv
    // before seldepth.
    for (const char* bad : {
             "info depth 7 seldepth 9 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv "
             "e2e4 ",
             "info depth 7 seldepth 9 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4 "
             " e7e5",
             "info depth 7 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4 e7e5",
             "info pv score cp -35 depth 7 nodes 812 e2e4 e7e5",
             "info depth 7 seldepth 9 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv "
             "e7e8=Q",
             "info depth 7 seldepth 9 score cp -35 nodes 812 nps 4000 hashfull 12 time 203 pv",
             "info depth 7 seldepth 9 score cp 035 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4",
             "info depth 7 seldepth 9 score cp -0 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4",
             "info depth 7 seldepth 9 score cp 5 nodes 812 time 203 nps 4000 pv e2e4",
             "info depth 7 seldepth 9 score mate 0 nodes 812 nps 4000 hashfull 12 time 203 pv e2e4",
             "info depth 7 seldepth 9 score cp 5 nodes 812 nps 4000 hashfull 1001 time 203 pv e2e4",
             "info depth 7 seldepth 9 score cp 5 nodes 812 nps 4000 time 203 pv e2e4",
             // nps is there at every time but 0, and only there
             "info depth 7 seldepth 9 score cp 5 nodes 812 hashfull 12 time 203 pv e2e4",
             "info depth 2 seldepth 3 score cp 5 nodes 9 nps 0 hashfull 0 time 0 pv e2e4",
             "info depth 7 seldepth 9 multipv 0 score cp 5 nodes 8 nps 4 hashfull 1 time 2 pv e2e4",
             "info depth 7 multipv 1 seldepth 9 score cp 5 nodes 8 nps 4 hashfull 1 time 2 pv e2e4",
         }) {
        // Each of them must give no reading at all, not a partial one.
        EXPECT_FALSE(readInfoLine(bad)) << bad;
    }
}

// A current-move line is depth, then currmove with a full coordinate move, then currmovenumber
// counted from 1, in that order.
TEST(InfoLineReader, ReadsCurrentMoveLines) {
    const std::optional<CurrentMoveLine> line =
        readCurrentMoveLine("info depth 9 currmove g8f6 currmovenumber 12");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->depth, 9);
    EXPECT_EQ(line->move, "g8f6");
    EXPECT_EQ(line->number, 12);
    // The rejections are a missing number, a move given as one square, number 0, and the two
    // fields swapped.
    for (const char* bad :
         {"info depth 9 currmove g8f6", "info depth 9 currmove g8 currmovenumber 1",
          "info depth 9 currmove g8f6 currmovenumber 0",
          "info depth 9 currmovenumber 1 currmove g8f6"}) {
        EXPECT_FALSE(readCurrentMoveLine(bad)) << bad;
    }
}

}  // namespace
}  // namespace tarnwick::test
