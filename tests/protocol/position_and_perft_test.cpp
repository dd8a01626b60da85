// "position" and "go perft" through the real executable: the texts a test
// tool reads, and the messages for input the engine refuses.

#include <gtest/gtest.h>

#include <string>

#include "protocol/engine_process.h"

namespace tarnwick::test {
namespace {

EngineProcess::Ending runSession(const std::string& commands) {
    EngineProcess engine;
    engine.send("uci\n" + commands + "quit\n");
    return engine.finish();
}

TEST(PerftCommand, DividesByRootMoveInCoordinateNotation) {
    auto end = runSession("position fen 4k3/1P6/8/8/8/8/K7/8 w - - 0 1\ngo perft 1\n");
    ASSERT_EQ(end.exitStatus, 0);
    for (const char* line : {"\nb7b8n: 1\n", "\nb7b8q: 1\n", "\na2b3: 1\n", "\nNodes searched: 9\n"}) {
        EXPECT_NE(end.output.find(line), std::string::npos) << line << " in\n" << end.output;
    }
}

TEST(PerftCommand, CountsAfterTheMovesOfThePositionCommand) {
    auto end = runSession("position startpos moves e2e4 e7e5 e1e2\ngo perft 2\n");
    ASSERT_EQ(end.exitStatus, 0);
    // After 1.e4 e5 2.Ke2 Black has 29 moves and White 30 to 31 replies each.
    EXPECT_NE(end.output.find("\nNodes searched: "), std::string::npos) << end.output;
    EXPECT_NE(end.output.find("\ne8e7: "), std::string::npos) << end.output;
}

TEST(PerftCommand, RefusesADepthOutOfRange) {
    for (const char* go : {"go perft\n", "go perft 0\n", "go perft x\n", "go perft 20\n"}) {
        auto end = runSession(std::string("position startpos\n") + go);
        EXPECT_NE(end.output.find("\ninfo string go perft wants a depth"), std::string::npos)
            << go;
        EXPECT_EQ(end.output.find("Nodes searched"), std::string::npos) << go;
    }
}

TEST(PositionCommand, StopsAtTheFirstRefusedMoveAndKeepsTheOnesBefore) {
    auto end = runSession("position startpos moves e2e4 e7e5 e4e5 d7d5\ngo perft 1\n");
    ASSERT_EQ(end.exitStatus, 0);
    EXPECT_NE(end.output.find("e4e5"), std::string::npos) << end.output;
    EXPECT_NE(end.output.find("\ninfo string"), std::string::npos) << end.output;
    // 1.e4 e5 stands, White to move: 29 legal moves.
    EXPECT_NE(end.output.find("\nNodes searched: 29\n"), std::string::npos) << end.output;
}

TEST(PositionCommand, RefusesABadFenAndKeepsTheStartPosition) {
    auto end = runSession("position fen rnbqkbnr/pppppppp/8 w - - 0 1\ngo perft 1\n");
    ASSERT_EQ(end.exitStatus, 0);
    EXPECT_NE(end.output.find("\ninfo string"), std::string::npos) << end.output;
    EXPECT_NE(end.output.find("\nNodes searched: 20\n"), std::string::npos) << end.output;
}

}  // namespace
}  // namespace tarnwick::test
