// Pondering as interfaces drive it: "go ponder" searches the position after
// the expected reply without answering, "ponderhit" turns it into the clock
// search of the same "go", "stop" answers at once, and "bestmove" names the
// reply to ponder on.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

// White played g2g4; the interface expects e7e5 and ponders on it.
const std::string Pondered = "position startpos moves g2g4 e7e5";

struct Pondering : ::testing::Test {
    EngineProcess engine;
    std::size_t start = 0;
    void SetUp() override {
        engine.send("uci\nsetoption name Ponder value true\n");
        start = engine.readUntil("uciok").size();
    }
    void TearDown() override {
        engine.send("quit\n");
        EXPECT_EQ(engine.finish().exitStatus, 0);
    }
    // Everything written since `from`, after a pause long enough for a
    // "bestmove" to show if one were coming.
    std::string quietOutput(std::size_t from, std::chrono::milliseconds pause) {
        std::this_thread::sleep_for(pause);
        engine.send("isready\n");
        return engine.readUntil("readyok", from).substr(from);
    }
};

TEST_F(Pondering, GoPonderSearchesWithoutAnsweringUntilStop) {
    engine.send(Pondered + "\ngo ponder wtime 1000 btime 1000\n");
    // Far beyond the budget of a one-second clock, and still no answer.
    const std::string meanwhile = quietOutput(start, std::chrono::milliseconds(1500));
    EXPECT_EQ(meanwhile.find("bestmove"), std::string::npos) << meanwhile;
    EXPECT_NE(meanwhile.find("\ninfo depth 4 "), std::string::npos) << meanwhile;
    const auto stopped = Clock::now();
    engine.send("stop\n");
    const std::string best = lineWith(engine, "bestmove ", start);
    EXPECT_LT(secondsSince(stopped), 5.0);
    EXPECT_TRUE(legalLine("position startpos", "g2g4 e7e5 " + answeredMoves(best))) << best;
}

TEST_F(Pondering, PonderHitBecomesTheClockSearchOfTheSameGo) {
    // 10 s on the clock: about a third of a second for this move.
    engine.send(Pondered + "\ngo ponder wtime 10000 btime 10000\n");
    const std::size_t mark = start + quietOutput(start, std::chrono::milliseconds(1500)).size();
    const auto hit = Clock::now();
    engine.send("ponderhit\n");
    const std::string best = lineWith(engine, "bestmove ", mark);
    const double answered = secondsSince(hit);
    EXPECT_GE(answered, 0.2);
    EXPECT_LT(answered, 5.0);
    EXPECT_TRUE(legalLine("position startpos", "g2g4 e7e5 " + answeredMoves(best))) << best;
    // Answered once: a "stop" after it has nothing left to answer.
    engine.send("stop\n");
    const std::string after = quietOutput(mark, std::chrono::milliseconds(200));
    EXPECT_EQ(countOf(after, "bestmove "), 1) << after;
}

TEST_F(Pondering, SearchThatEndsBeforeTheHitWaitsForIt) {
    for (const char* answer : {"ponderhit\n", "stop\n"}) {
        const std::size_t from = engine.readUntil("").size();
        engine.send(Pondered + "\ngo ponder depth 3\n");
        const std::string meanwhile = quietOutput(from, std::chrono::milliseconds(1000));
        EXPECT_EQ(meanwhile.find("bestmove"), std::string::npos) << answer << meanwhile;
        const auto asked = Clock::now();
        engine.send(answer);
        const std::string best = lineWith(engine, "bestmove ", from);
        EXPECT_LT(secondsSince(asked), 5.0) << answer;
        EXPECT_TRUE(legalLine("position startpos", "g2g4 e7e5 " + answeredMoves(best)))
            << answer << best;
    }
}

TEST_F(Pondering, BestmoveNamesALegalReplyToPonderOn) {
    // Far from the book, so that the move comes from a search.
    engine.send("position startpos moves g2g4 e7e5 h2h3\ngo movetime 1500\n");
    const std::string best = lineWith(engine, "bestmove ", start);
    EXPECT_NE(best.find(" ponder "), std::string::npos) << best;
    EXPECT_TRUE(legalLine("position startpos", "g2g4 e7e5 h2h3 " + answeredMoves(best))) << best;
}

TEST(PonderingBeforeUci, GoPonderNeverEndsTheProcess) {
    EngineProcess engine;
    engine.send("go ponder\nisready\n");
    EXPECT_NE(engine.readUntil("readyok").find("\nreadyok\n"), std::string::npos);
    engine.send("quit\n");
    const EngineProcess::Ending ending = engine.finish();
    EXPECT_EQ(ending.exitStatus, 0);
    EXPECT_EQ(ending.errors, "");
}

}  // namespace
}  // namespace tarnwick::test
