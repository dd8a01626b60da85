#include "protocol/go_parameters.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(GoParameters, ClockWordsInAnyOrderWithRunsOfBlanks) {
    GoParameters go =
        parseGoParameters("go  btime 9000\twtime 10000 binc 100 winc 50  movestogo 7");
    EXPECT_EQ(go.wtime, 10000);
    EXPECT_EQ(go.btime, 9000);
    EXPECT_EQ(go.winc, 50);
    EXPECT_EQ(go.binc, 100);
    EXPECT_EQ(go.movestogo, 7);
    EXPECT_TRUE(go.hasClock());
    EXPECT_FALSE(go.infinite);
    EXPECT_TRUE(go.ignored.empty());
}

TEST(GoParameters, LimitsAndFlags) {
    GoParameters go =
        parseGoParameters("go depth 6 nodes 100000 mate 3 movetime 250 infinite ponder");
    EXPECT_EQ(go.depth, 6);
    EXPECT_EQ(go.nodes, 100000);
    EXPECT_EQ(go.mate, 3);
    EXPECT_EQ(go.movetime, 250);
    EXPECT_TRUE(go.infinite);
    EXPECT_TRUE(go.ponder);
    EXPECT_FALSE(go.hasClock());
}

TEST(GoParameters, BadWordsAreIgnoredWithANote) {
    struct Case {
        const char* line;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"go wtime", {"go wtime wants a number; ignored"}},
        {"go wtime abc btime 5",
         {"go wtime wants a number; ignored", "ignored go parameter \"abc\""}},
        {"go nodes 12x", {"go nodes wants a number; ignored", "ignored go parameter \"12x\""}},
        {"go fast", {"ignored go parameter \"fast\""}},
        {"go wtime 99999999999999999999",
         {"go wtime wants a number; ignored", "ignored go parameter \"99999999999999999999\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseGoParameters(c.line).ignored, c.notes) << c.line;
    EXPECT_EQ(parseGoParameters("go wtime abc btime 5").btime, 5);
}

TEST(GoParameters, SearchMovesTakeTheMoveWordsUpToTheNextParameter) {
    struct Case {
        const char* line;
        std::vector<std::string> moves;
        std::optional<std::int64_t> depth;
    };
    const Case cases[] = {
        {"go searchmoves e2e4 d2d4", {"e2e4", "d2d4"}, std::nullopt},
        {"go searchmoves a2a3 h2h3 depth 5", {"a2a3", "h2h3"}, 5},
        {"go depth 5 searchmoves e7e8q", {"e7e8q"}, 5},
        {"go searchmoves depth 5", {}, 5},
        {"go searchmoves e2e9 depth 5", {}, 5},
    };
    for (const Case& c : cases) {
        const GoParameters go = parseGoParameters(c.line);
        EXPECT_TRUE(go.searchMovesGiven) << c.line;
        EXPECT_EQ(go.searchMoves, c.moves) << c.line;
        EXPECT_EQ(go.depth, c.depth) << c.line;
    }
    EXPECT_FALSE(parseGoParameters("go depth 5").searchMovesGiven);
    // A word that is neither a move nor a parameter is told, as elsewhere.
    EXPECT_EQ(parseGoParameters("go searchmoves e2e9 depth 5").ignored,
              std::vector<std::string>{"ignored go parameter \"e2e9\""});
}

TEST(GoParameters, NegativeClockIsKept) {
    // Some interfaces send a negative clock once it has run out; the budget
    // treats it as empty rather than refusing the command.
    EXPECT_EQ(parseGoParameters("go wtime -120 btime 3000").wtime, -120);
}

}  // namespace
}  // namespace tarnwick
