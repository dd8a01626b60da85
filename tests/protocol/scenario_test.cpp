// Whole conversations with the executable that interfaces hold: commands
// during analysis, a bare "go", a resized table, a lost position, a mate
// search, and a game of two moves in one process.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

TEST(Scenario, ConversationsEndAsInterfacesExpect) {
    struct Write {
        std::string text;
        const char* waitFor;  // what must be written before the next write, or null
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
        int bestmoves;
        std::vector<std::string> contains;
        std::vector<std::string> lacks;
    };
    const std::string analysis = "position startpos moves g2g4\ngo infinite\n";
    const Case cases[] = {
        {"quit during analysis", {{analysis, "info depth 4"}, {"quit\n", nullptr}}, 0, {}, {}},
        // A new game drops the analysis of the old one: nothing is played.
        {"ucinewgame during analysis",
         {{analysis, "info depth 4"}, {"ucinewgame\nstop\nisready\nquit\n", nullptr}},
         0,
         {"\nreadyok\n"},
         {"\nreadyok\n\nreadyok\n"}},
        {"a bare go analyses until stop",
         {{"position startpos moves g2g4\ngo\n", "info depth 4"}, {"stop\nquit\n", nullptr}},
         1,
         {},
         {}},
        // 16 MB hold 209713 slots, against 131069 in a fresh engine: fewer
        // entries are lost, so the count differs from the default size's.
        {"a search after setoption name Hash",
         {{"setoption name Hash value 16\nposition startpos moves g2g4\ngo depth 5\n", "bestmove "},
          {"quit\n", nullptr}},
         1,
         {"\ninfo depth 5 seldepth ", " score cp 34 nodes 530888 ", "\nbestmove b8c6"},
         {"info string"}},
        // Kb8 is forced and Rh8 mates: the search ends at its fourth iteration
        // and says so in its last line before it plays the move.
        {"every root move mated",
         {{"position fen k7/8/1K6/8/8/8/8/7R b - - 0 1\ngo depth 30\n", "bestmove "},
          {"quit\n", nullptr}},
         1,
         {"\ninfo depth 4 seldepth ", " score mate -1 ", "\nbestmove a8b8"},
         {}},
        // Ra7 leaves only Kg8, then Rb8 mates; so does Rb7 with Ra8.
        {"go mate finds the mate",
         {{"position fen 7k/8/8/8/8/8/R7/1R4K1 w - - 0 1\ngo mate 2\n", "bestmove "},
          {"quit\n", nullptr}},
         1,
         {" score mate 2 ", "\nbestmove b1b7"},
         {}},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        startUci(engine);
        for (const Write& w : c.writes) {
            engine.send(w.text);
            if (w.waitFor) engine.readUntil(w.waitFor);
        }
        const EngineProcess::Ending end = engine.finish();
        EXPECT_EQ(end.exitStatus, 0) << c.name << end.output;
        EXPECT_EQ(countOf(end.output, "\nbestmove "), c.bestmoves) << c.name << end.output;
        for (const std::string& text : c.contains) {
            EXPECT_NE(end.output.find(text), std::string::npos) << c.name << ": " << text;
        }
        for (const std::string& text : c.lacks) {
            EXPECT_EQ(end.output.find(text), std::string::npos) << c.name << ": " << text;
        }
    }
}

TEST(Scenario, TwoMovesOfAGameInOneProcess) {
    EngineProcess engine;
    startUci(engine);
    std::string game = "g2g4";
    std::size_t from = 0;
    for (const char* ours : {"", " d2d4"}) {
        game += ours;
        engine.send("position startpos moves " + game + "\ngo movetime 300\n");
        const std::string best = lineWith(engine, "bestmove ", from);
        ASSERT_FALSE(best.empty()) << game;
        from = engine.readUntil("bestmove ", from).find("bestmove ", from) + 1;
        // The engine thinks on our time until the next position arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string reply = playedMove(best);
        ASSERT_TRUE(legalLine("position startpos", game + " " + reply)) << game << best;
        game += " " + reply;
    }
    engine.send("quit\n");
    const EngineProcess::Ending end = engine.finish();
    EXPECT_EQ(countOf(end.output, "\nbestmove "), 2) << end.output;
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
