// What interfaces rely on when they drive the engine: one "uciok" at the end
// of the hand-shake, "readyok" only for "isready", the book and the thinking
// on the opponent's time under their options, and a count that leaves the
// position alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

// Out of the book: a middlegame where every search has work to do.
constexpr const char* Middlegame =
    "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9\n";

TEST(InterfaceHabits, OneUciOkAfterTheOptions) {
    EngineProcess engine;
    engine.send("uci\nisready\n");
    const std::string output = engine.readUntil("readyok");
    EXPECT_EQ(countOf(output, "uciok"), 1) << output;
    EXPECT_GT(output.find("\nuciok\n"), output.rfind("\noption name ")) << output;
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// Every command an interface sends, some of them in the middle of searches:
// only "isready" gets "readyok", once each.
TEST(InterfaceHabits, ReadyOkAnswersIsReadyAndNothingElse) {
    const std::string script = std::string("uci\nisready\nucinewgame\n\nhello there\ndebug off\n") +
                               "setoption name OwnBook value false\n"
                               "setoption name Hash value 4\nsetoption name MultiPV value 2\n"
                               "setoption name Ponder value true\n"
                               "setoption name Move Overhead value 40\n"
                               "setoption name Clear Hash\nsetoption name Threads value 2\n"
                               "isready\nposition startpos moves e2e4\ngo depth 4\n" +
                               Middlegame + "go perft 1\ngo movetime 300\nisready\nisready\n" +
                               "ucinewgame\nposition startpos\ngo infinite\nisready\nstop\n" +
                               "go ponder movetime 100\nisready\nponderhit\nisready\n";
    EngineProcess engine;
    engine.send(script);
    // Each "isready" is answered in turn, the searches going on meanwhile.
    std::size_t from = 0;
    for (int answered = 0; answered < countOf(script, "isready"); ++answered) {
        const std::string output = engine.readUntil("readyok", from);
        const std::size_t at = output.find("readyok", from);
        ASSERT_NE(at, std::string::npos) << "answers so far: " << answered << "\n" << output;
        from = at + 1;
    }
    engine.send("quit\n");
    const EngineProcess::Ending end = engine.finish();
    EXPECT_EQ(countOf(end.output, "readyok"), countOf(script, "isready")) << end.output;
    EXPECT_EQ(countOf(end.output, "uciok"), 1) << end.output;
    EXPECT_NE(end.output.find("\ninfo string unknown command 'hello there'\n"), std::string::npos)
        << end.output;
    EXPECT_EQ(end.exitStatus, 0);
}

// With OwnBook false the opening is searched like any other position, with
// its info lines; set true again, the book answers.
TEST(InterfaceHabits, OwnBookFalseSearchesTheOpening) {
    EngineProcess engine;
    startUci(engine);
    engine.send(
        "setoption name OwnBook value false\nposition startpos moves e2e4\ngo movetime 300\n");
    const std::string searched = lineWith(engine, "bestmove");
    const std::string output = engine.readUntil("bestmove");
    EXPECT_NE(output.find("\ninfo depth "), std::string::npos) << output;
    EXPECT_FALSE(searched.empty());

    const std::size_t mark = output.size();
    engine.send(
        "setoption name OwnBook value true\nposition startpos moves e2e4\ngo movetime 300\n");
    const std::string booked = lineWith(engine, "bestmove", mark);
    const std::string after = engine.readUntil("bestmove", mark);
    EXPECT_EQ(after.find("info depth", mark), std::string::npos) << after.substr(mark);
    EXPECT_FALSE(booked.empty());
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// A count plays its moves on the board and lists them where the root list
// is; the position comes back, and a later "go" searches it node for node as
// if no count had run.
TEST(InterfaceHabits, GoAfterPerftSearchesThePosition) {
    auto finalLine = [](const std::string& between) {
        EngineProcess engine;
        startUci(engine);
        engine.send(std::string(Middlegame) + between + "go depth 4\n");
        const std::string best = lineWith(engine, "bestmove");
        const std::string output = engine.readUntil("bestmove");
        const std::size_t last = output.rfind("\ninfo depth ");
        engine.send("quit\n");
        engine.finish();
        return last == std::string::npos ? std::string() : output.substr(last + 1) + best;
    };
    const std::string alone = finalLine("");
    ASSERT_NE(alone.find("bestmove "), std::string::npos) << alone;
    const std::string afterPerft = finalLine("go perft 2\n");
    EXPECT_EQ(numberAfter(afterPerft, "nodes"), numberAfter(alone, "nodes")) << afterPerft;
    EXPECT_EQ(afterPerft.substr(afterPerft.find("bestmove ")),
              alone.substr(alone.find("bestmove ")));
}

// With Ponder false (the default) the engine waits for the next command
// after its "bestmove": a person thinking over a move keeps the processor.
TEST(TimingInterfaceHabits, IdleAfterItsMoveWithPonderOff) {
    EngineProcess engine;
    startUci(engine);
    engine.send(std::string(Middlegame) + "go movetime 200\n");
    ASSERT_FALSE(lineWith(engine, "bestmove").empty());
    const long before = engine.cpuTicks();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // A tenth of a second in three: an engine that thinks on would use most
    // of them even on a busy machine.
    EXPECT_LT(engine.cpuTicks() - before, sysconf(_SC_CLK_TCK) / 10);
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
