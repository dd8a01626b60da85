// What interfaces expect beyond movetime: clock games, analysis until
// "stop" with "isready" answered meanwhile, node limits, book answers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"
#include "support/info_line.h"

namespace tarnwick::test {
namespace {

struct Started : ::testing::Test {
    EngineProcess engine;
    void SetUp() override { startUci(engine); }
    void TearDown() override {
        engine.send("quit\n");
        EXPECT_EQ(engine.finish().exitStatus, 0);
    }
};

// The same for tests that measure time, which run alone.
struct TimingStarted : Started {};

TEST_F(TimingStarted, ClockGameSpendsAShareOfTheClock) {
    // 10 s + 0.1 s: the budget is 10000/30 + 75 - 40 = 368 ms.
    const auto start = Clock::now();
    engine.send("position startpos moves g2g4\ngo wtime 10000 btime 10000 winc 100 binc 100\n");
    const std::string best = lineWith(engine, "bestmove ");
    const double elapsed = secondsSince(start);
    EXPECT_TRUE(legalLine("position startpos", "g2g4 " + best.substr(9))) << best;
    EXPECT_GE(elapsed, 0.3);
    EXPECT_LT(elapsed, 10.0);
    // The final info line comes right before the move.
    const std::string output = engine.readUntil("bestmove ");
    const std::size_t bestAt = output.rfind("\nbestmove ");
    const std::size_t infoAt = output.rfind("\ninfo depth ", bestAt);
    ASSERT_NE(infoAt, std::string::npos) << output;
    EXPECT_TRUE(readInfoLine(output.substr(infoAt + 1, bestAt - infoAt - 2))) << output;
}

TEST_F(TimingStarted, ClockGameWithOneLegalMoveAnswersAtOnce) {
    // The rook on a7 holds the seventh rank: the king on h8 has g8 only.
    engine.send("position fen 7k/R7/8/8/8/8/8/K7 b - - 0 1\ngo wtime 600000 btime 600000\n");
    const auto start = Clock::now();
    const std::string best = lineWith(engine, "bestmove ");
    EXPECT_EQ(best, "bestmove h8g8");
    // A search of a single move would take three seconds.
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST_F(TimingStarted, OneLegalMoveNeverTakesLongerThanTheMovetime) {
    // Root preparation allows two seconds; a movetime below that still holds.
    engine.send("position fen 7k/R7/8/8/8/8/8/K7 b - - 0 1\ngo movetime 200\n");
    const auto start = Clock::now();
    EXPECT_EQ(lineWith(engine, "bestmove "), "bestmove h8g8");
    EXPECT_LT(secondsSince(start), 1.5);
}

TEST_F(TimingStarted, InfiniteAnalysisAnswersIsReadyAndStopsOnStop) {
    engine.send("position startpos moves g2g4\ngo infinite\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::size_t mark = engine.readUntil("info depth 4").size();
    const auto asked = Clock::now();
    engine.send("isready\n");
    const std::string ready = engine.readUntil("readyok", mark);
    EXPECT_LT(secondsSince(asked), 5.0);
    EXPECT_EQ(ready.find("bestmove", mark), std::string::npos) << ready.substr(mark);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto stopped = Clock::now();
    engine.send("stop\n");
    const std::string best = lineWith(engine, "bestmove ", mark);
    EXPECT_LT(secondsSince(stopped), 5.0);
    EXPECT_TRUE(legalLine("position startpos", "g2g4 " + best.substr(9))) << best;
    // A second stop has nothing left to answer: one move in the whole game.
    engine.send("stop\nisready\n");
    const std::string after =
        engine.readUntil("readyok", engine.readUntil("bestmove ", mark).size());
    EXPECT_EQ(countOf(after, "bestmove"), 1) << after;
}

TEST_F(Started, PositionEndsAnAnalysisWithoutAMove) {
    engine.send("position startpos moves g2g4\ngo infinite\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine.send("position startpos moves g2g4 e7e5\nstop\nisready\n");
    const std::string output = engine.readUntil("readyok");
    EXPECT_EQ(output.find("bestmove"), std::string::npos) << output;
}

TEST_F(Started, NodeLimitEndsTheSearchNearIt) {
    engine.send("position startpos moves g2g4\ngo nodes 100000\n");
    const std::string output = engine.readUntil("bestmove ");
    const std::size_t bestAt = output.rfind("\nbestmove ");
    const std::size_t infoAt = output.rfind("\ninfo depth ", bestAt);
    ASSERT_NE(infoAt, std::string::npos) << output;
    const auto last = readInfoLine(output.substr(infoAt + 1, bestAt - infoAt - 2));
    ASSERT_TRUE(last) << output;
    // The root move being searched when the budget ran out stops at once.
    EXPECT_GE(last->nodes, 100000u);
    EXPECT_LT(last->nodes, 101000u);
}

TEST_F(TimingStarted, BookAnswersTheStartPositionAtOnce) {
    const auto start = Clock::now();
    engine.send("position startpos\ngo movetime 5000\n");
    const std::string best = lineWith(engine, "bestmove ");
    EXPECT_LT(secondsSince(start), 4.0);
    // The repertoire's first moves from the start position.
    const std::string move = best.substr(9);
    EXPECT_TRUE(move == "e2e4" || move == "d2d4" || move == "c2c4" || move == "g1f3" ||
                move == "b2b3")
        << best;
}

}  // namespace
}  // namespace tarnwick::test
