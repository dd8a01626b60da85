// The search's signature through the executable: fixed-depth searches from
// fresh engines count exactly these nodes and choose exactly these moves. A
// change of the search that alters them changes this table on purpose, and
// says why.

#include <gtest/gtest.h>

#include <string>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

TEST(SearchSignature, GoDepthFromAFreshEngineCountsThePinnedNodes) {
    struct Case {
        const char* name;
        const char* position;
        int depth;
        unsigned long long nodes;
        const char* score;  // "cp <n>" or "mate <n>"
        const char* bestmove;
    };
    const Case cases[] = {
        {"middlegame",
         "position fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 4,
         619167, "cp 15", "c4b5"},
        {"pawn endgame", "position fen 8/5k2/8/4PK2/8/8/8/8 w - - 0 1", 10, 56473, "cp 143",
         "e5e6"},
        {"rook endgame, black to move", "position fen 8/8/3k4/2p5/2P1K3/8/5R2/1r6 b - - 0 1", 5,
         182121, "cp 32", "b1d1"},
        {"in check", "position fen rnbqkbnr/ppp2ppp/8/1B1pp3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3",
         5, 349254, "cp 23", "c7c6"},
        {"mate in two", "position fen 7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 4, 40, "mate 2", "b1b7"},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        engine.send("uci\n" + std::string(c.position) + "\ngo depth " + std::to_string(c.depth) +
                    "\n");
        const std::string best = lineWith(engine, "bestmove ");
        engine.send("quit\n");
        const std::string output = engine.finish().output;
        EXPECT_EQ(best, std::string("bestmove ") + c.bestmove) << c.name;
        // The last report before the move carries the whole search's count.
        const std::size_t bestAt = output.rfind("\nbestmove ");
        const std::size_t infoAt = output.rfind("\ninfo depth ", bestAt);
        ASSERT_NE(infoAt, std::string::npos) << c.name << output;
        const std::string info =
            output.substr(infoAt + 1, output.find('\n', infoAt + 1) - infoAt - 1);
        EXPECT_EQ(numberAfter(info, "nodes"), static_cast<long long>(c.nodes)) << c.name << info;
        EXPECT_NE(info.find(std::string(" score ") + c.score + " "), std::string::npos)
            << c.name << info;
    }
}

}  // namespace
}  // namespace tarnwick::test
