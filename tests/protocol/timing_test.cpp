// Tests that measure time through the executable. They run alone (see
// tests/CMakeLists.txt), so other tests cannot slow them down; bounds are
// lower bounds where the engine must think, and generous upper bounds where
// it must not.

#include <gtest/gtest.h>

#include <string>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

TEST(Timing, ClockGameReadsTheClockOfTheSideToMove) {
    // Black to move, far from the book. Budget: the clock over 30 moves (or
    // over movestogo), plus three quarters of the increment, at most a quarter
    // of the clock (half on the last move before the control), less 40 ms,
    // at least 5 ms.
    const std::string position = "position fen 8/8/3k4/2p5/2P1K3/8/5R2/1r6 b - - 0 1";
    struct Case {
        const char* go;
        double atLeast;
        double below;
    };
    const Case cases[] = {
        // 100000 / 30 - 40 = 3293 ms.
        {"go wtime 1000 btime 100000", 3.2, 60.0},
        // 1000 / 30 - 40 is below the floor: 5 ms.
        {"go wtime 100000 btime 1000", 0.0, 2.5},
        // 3000 / 30 + 2000 * 3/4 = 1600, capped at 3000 / 4 = 750: 710 ms.
        {"go wtime 3000 btime 3000 winc 0 binc 2000", 0.65, 30.0},
        // One move to the control: 2000, capped at 2000 / 2 = 1000: 960 ms.
        {"go wtime 2000 btime 2000 movestogo 1", 0.9, 30.0},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        startUci(engine);
        const auto start = Clock::now();
        engine.send(position + "\n" + c.go + "\n");
        const std::string best = lineWith(engine, "bestmove ");
        const double elapsed = secondsSince(start);
        EXPECT_FALSE(best.empty()) << c.go;
        EXPECT_GE(elapsed, c.atLeast) << c.go;
        EXPECT_LT(elapsed, c.below) << c.go;
        engine.send("quit\n");
        EXPECT_EQ(engine.finish().exitStatus, 0) << c.go;
    }
}

// With a clock of 10 ms or less, even the shortest search would overrun it:
// the answer is the legal move that root preparation ranks first, at once,
// with no search behind it. With 20 s (636 ms a move) the search runs, even in
// a fresh process whose first preparation is slow.
TEST(Timing, ALastFewMillisecondsAreAnsweredAtOnce) {
    const std::string start = "position fen 8/8/3k4/2p5/2P1K3/8/5R2/1r6 b - - 0 1";
    struct Case {
        const char* go;
        bool searched;
    };
    for (const Case& c :
         {Case{"go wtime 1000 btime 1", false}, Case{"go wtime 1 btime 10", false},
          Case{"go wtime 1 btime 10 binc 100", false}, Case{"go wtime 1 btime 20000", true}}) {
        EngineProcess engine;
        startUci(engine);
        engine.send(start + "\n" + c.go + "\n");
        const std::string best = lineWith(engine, "bestmove ");
        EXPECT_TRUE(legalLine(start, playedMove(best))) << c.go << ": " << best;
        engine.send("quit\n");
        const std::string output = engine.finish().output;
        EXPECT_EQ(output.find("info depth") != std::string::npos, c.searched) << c.go << output;
    }
}

}  // namespace
}  // namespace tarnwick::test
