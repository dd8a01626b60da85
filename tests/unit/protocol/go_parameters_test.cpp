/*
 * Tests parseGoParameters. Words after "go" are read in any order. Each numeric field is an
 * optional int64, set only when its word and a readable number appear. A missing or unreadable
 * number leaves its field unset and adds a note, and an unknown word is noted too. Numbers outside
 * a field's range are clamped with a note, and "searchmoves" gathers the move words that follow it
 * up to the next parameter word.
 */
#include "protocol/go_parameters.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarnwick {
namespace {

TEST(GoParameters, ClockWordsInAnyOrderWithRunsOfBlanks) {
    // Tabs and runs of blanks separate the words just as single blanks do.
    GoParameters go =
        parseGoParameters("go  btime 9000\twtime 10000 binc 100 winc 50  movestogo 7");
    EXPECT_EQ(go.wtime, 10000);
    EXPECT_EQ(go.btime, 9000);
    EXPECT_EQ(go.winc, 50);
    EXPECT_EQ(go.binc, 100);
    EXPECT_EQ(go.movestogo, 7);
    // hasClock is true here, with clock words given, and false in the next test, where none are.
    EXPECT_TRUE(go.hasClock());
    EXPECT_FALSE(go.infinite);
    EXPECT_TRUE(go.notes.empty());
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
    // A number word that does not read is not taken as the value, so it is read again as a
    // parameter word of its own. That gives the second note for "abc" and for "12x".
    const Case cases[] = {
        {"go wtime", {"go wtime wants a number; ignored"}},
        {"go wtime abc btime 5",
         {"go wtime wants a number; ignored", "ignored go parameter \"abc\""}},
        {"go nodes 12x", {"go nodes wants a number; ignored", "ignored go parameter \"12x\""}},
        {"go fast", {"ignored go parameter \"fast\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseGoParameters(c.line).notes, c.notes) << c.line;
    // Reading goes on past bad words, so the later "btime 5" is still taken.
    EXPECT_EQ(parseGoParameters("go wtime abc btime 5").btime, 5);
}

// Numbers are read saturating and brought into their ranges before any
// arithmetic sees them.
TEST(GoParameters, ExtremeNumbersAreClampedWithANote) {
    struct Case {
        const char* line;
        // Pointer to the member that the case checks, so one table can cover every numeric field.
        std::optional<std::int64_t> GoParameters::*field;
        std::int64_t value;
        const char* note;  // empty when the number was in range
    };
    // Values past int64 saturate before the clamp. The clock and increment fields clamp to plus or
    // minus 2147483647, with the increments' floor at 0. depth runs from 2 to 32, mate tops out at
    // 16, nodes starts at 1, movetime floors at 0 and movestogo stops at 1000. A leading "+" is
    // accepted.
    const Case cases[] = {
        {"go winc 9223372036854775807", &GoParameters::winc, 2147483647,
         "go winc 9223372036854775807 out of range; using 2147483647"},
        {"go wtime 99999999999999999999", &GoParameters::wtime, 2147483647,
         "go wtime 99999999999999999999 out of range; using 2147483647"},
        {"go btime -99999999999999999999", &GoParameters::btime, -2147483647,
         "go btime -99999999999999999999 out of range; using -2147483647"},
        {"go mate 4611686018427387904", &GoParameters::mate, 16,
         "go mate 4611686018427387904 out of range; using 16"},
        {"go depth 0", &GoParameters::depth, 2, "go depth 0 out of range; using 2"},
        {"go depth 33", &GoParameters::depth, 32, "go depth 33 out of range; using 32"},
        {"go movetime +40", &GoParameters::movetime, 40, ""},
        {"go movetime -1", &GoParameters::movetime, 0, "go movetime -1 out of range; using 0"},
        {"go nodes 0", &GoParameters::nodes, 1, "go nodes 0 out of range; using 1"},
        {"go movestogo 5000", &GoParameters::movestogo, 1000,
         "go movestogo 5000 out of range; using 1000"},
        {"go binc -100", &GoParameters::binc, 0, "go binc -100 out of range; using 0"},
    };
    for (const Case& c : cases) {
        const GoParameters go = parseGoParameters(c.line);
        EXPECT_EQ(go.*(c.field), c.value) << c.line;
        // An empty note in the case means the parser must add no note at all.
        const std::vector<std::string> notes =
            *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
        EXPECT_EQ(go.notes, notes) << c.line;
    }
    // Only a sign and digits make a number. An exponent, a fraction, "nan" or a doubled sign all
    // leave movetime unset.
    for (const char* unreadable :
         {"go movetime 1e30", "go movetime 250.9", "go movetime nan", "go movetime ++5"}) {
        EXPECT_FALSE(parseGoParameters(unreadable).movetime) << unreadable;
    }
}

TEST(GoParameters, SearchMovesTakeTheMoveWordsUpToTheNextParameter) {
    struct Case {
        const char* line;
        std::vector<std::string> moves;
        std::optional<std::int64_t> depth;
    };
    // The move list ends at "depth", or at a word that is not a coordinate move, such as "e2e9"
    // with its rank 9. It can also come after other parameters.
    const Case cases[] = {
        {"go searchmoves e2e4 d2d4", {"e2e4", "d2d4"}, std::nullopt},
        {"go searchmoves a2a3 h2h3 depth 5", {"a2a3", "h2h3"}, 5},
        {"go depth 5 searchmoves e7e8q", {"e7e8q"}, 5},
        {"go searchmoves depth 5", {}, 5},
        {"go searchmoves e2e9 depth 5", {}, 5},
    };
    for (const Case& c : cases) {
        const GoParameters go = parseGoParameters(c.line);
        // searchMovesGiven records the word itself, so it is true even when the list ends up
        // empty.
        EXPECT_TRUE(go.searchMovesGiven) << c.line;
        EXPECT_EQ(go.searchMoves, c.moves) << c.line;
        EXPECT_EQ(go.depth, c.depth) << c.line;
    }
    EXPECT_FALSE(parseGoParameters("go depth 5").searchMovesGiven);
    // A word that is neither a move nor a parameter is told, as elsewhere.
    EXPECT_EQ(parseGoParameters("go searchmoves e2e9 depth 5").notes,
              std::vector<std::string>{"ignored go parameter \"e2e9\""});
}

// Unlike binc, whose floor is 0, the clock fields' range reaches well below zero, so -120 stays as
// sent.
TEST(GoParameters, NegativeClockIsKept) {
    // Some interfaces send a negative clock once it has run out; the budget
    // treats it as empty rather than refusing the command.
    EXPECT_EQ(parseGoParameters("go wtime -120 btime 3000").wtime, -120);
}

}  // namespace
}  // namespace tarnwick
