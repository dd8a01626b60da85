// The tables exist only once "uci" has run. A command that needs them before
// that must get a notice, not run on empty tables: the real executable, so
// that the sanitizer build also watches every case.

#include <gtest/gtest.h>

#include <string>

#include "protocol/engine_process.h"

namespace tarnwick::test {
namespace {

std::string notice(const std::string& word) {
    return "\ninfo string uci must come first: " + word + " needs the tables that uci loads\n";
}

TEST(CommandsBeforeUci, GetANoticeAndNothingRuns) {
    struct Case {
        const char* commands;
        std::string replies;
    };
    const Case cases[] = {
        {"go perft 1\n", notice("go")},
        {"go  perft 3\n", notice("go")},
        {"go movetime 1000\n", notice("go")},
        {"go infinite\n", notice("go")},
        {"stop\n", notice("stop")},
        {"position startpos\n", notice("position")},
        {"position startpos\ngo perft 3\n", notice("position") + notice("go")},
        // A capture on the board: on empty tables it would count pieces
        // outside their array.
        {"position fen 4k3/8/8/8/8/8/3q4/3QK3 w - - 0 1 moves d1d2\n", notice("position")},
        {" position startpos moves e2e4\n", notice("position")},
        {"ucinewgame\nstop\n", notice("stop")},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        engine.send(std::string(c.commands) + "isready\n");
        engine.closeInput();
        EngineProcess::Ending end = engine.finish();
        EXPECT_EQ(end.output, c.replies + "\nreadyok\n") << c.commands;
        EXPECT_EQ(end.errors, "") << c.commands;
        EXPECT_EQ(end.exitStatus, 0) << c.commands;
    }
}

TEST(CommandsBeforeUci, WorkOnceUciHasRun) {
    EngineProcess engine;
    engine.send("go perft 1\nuci\nposition startpos\ngo perft 3\nquit\n");
    EngineProcess::Ending end = engine.finish();
    EXPECT_TRUE(end.output.starts_with(notice("go") + "\nid name Tarnwick1b\n")) << end.output;
    // Perft 3 of the start position is 8902.
    EXPECT_TRUE(end.output.ends_with("\n\nNodes searched: 8902\n")) << end.output;
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
