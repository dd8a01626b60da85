// Searching through the real executable: "go movetime", "go depth", "stop",
// input during a search and the thinking after "bestmove".

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "protocol/bench_command.h"
#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"
#include "support/info_line.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

TEST(TimingSearch, MovetimeSearchReportsAndPlaysALegalMove) {
    EngineProcess engine;
    startUci(engine);
    const auto start = Clock::now();
    engine.send("position startpos moves g2g4\ngo movetime 2000\n");
    // This blocks until the bestmove line is complete, so elapsed includes the whole search.
    const std::string best = lineWith(engine, "bestmove ");
    const double elapsed = secondsSince(start);
    // The full two seconds, and not much more (generous for loaded machines).
    EXPECT_GE(elapsed, 1.9);
    EXPECT_LT(elapsed, 10.0);
    // This tests for the prefix at offset 0; an empty result, when the line was never written,
    // also fails here.
    ASSERT_EQ(best.rfind("bestmove ", 0), 0u) << best;
    // answeredMoves also includes the ponder reply, so both moves must follow g2g4 legally.
    EXPECT_TRUE(legalLine("position startpos", "g2g4 " + answeredMoves(best))) << best;

    int infoLines = 0;
    unsigned long long lastNodes = 0;
    // The marker is already there, so this returns at once with the whole transcript up to the
    // move, including the lines written before the search.
    for (const std::string& line : linesOf(engine.readUntil("bestmove "))) {
        if (line.rfind("info ", 0) != 0) continue;
        // Root-move announcements only need a legal move; they are not counted as reports.
        if (const auto current = readCurrentMoveLine(line)) {
            EXPECT_TRUE(legalLine("position startpos", "g2g4 " + current->move)) << line;
            continue;
        }
        const std::optional<InfoLine> info = readInfoLine(line);
        // The test stops at the first info line that does not parse.
        ASSERT_TRUE(info) << line;
        EXPECT_GE(info->selDepth, info->depth) << line;
        EXPECT_GE(info->depth, 4) << line;
        // Node counts never fall from one report to the next.
        EXPECT_GE(info->nodes, lastNodes) << line;
        lastNodes = info->nodes;
        EXPECT_TRUE(legalLine("position startpos", "g2g4 " + info->pv)) << line;
        ++infoLines;
    }
    EXPECT_GT(infoLines, 0);
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

TEST(TimingSearch, MovetimeCountsMilliseconds) {
    EngineProcess engine;
    startUci(engine);
    const auto start = Clock::now();
    engine.send("position startpos moves g2g4\ngo movetime 300\n");
    lineWith(engine, "bestmove ");
    const double elapsed = secondsSince(start);
    // The bound sits a little under 0.3 to allow for clock granularity.
    EXPECT_GE(elapsed, 0.28);
    EXPECT_LT(elapsed, 5.0);
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

TEST(TimingSearch, IsReadyIsAnsweredDuringTheSearchAndAnyOtherCommandEndsIt) {
    EngineProcess engine;
    // Everything goes in one write without waiting for uciok; the minute-long movetime keeps the
    // search running when isready arrives.
    engine.send("uci\nposition startpos moves g2g4\ngo movetime 60000\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto asked = Clock::now();
    engine.send("isready\n");
    const std::string ready = engine.readUntil("readyok");
    EXPECT_LT(secondsSince(asked), 20.0);
    // Answering isready must not end the search.
    EXPECT_EQ(ready.find("bestmove"), std::string::npos) << ready;
    engine.send("ucinewgame\n");
    // Starting from ready.size() skips the first readyok and waits for the one that answers
    // ucinewgame.
    const std::string output = engine.readUntil("readyok", ready.size());
    // The bestmove is looked for only after the first answer, among the lines that ucinewgame
    // caused.
    const std::size_t best = output.find("\nbestmove ", ready.size());
    ASSERT_NE(best, std::string::npos) << output;
    // "ucinewgame" is answered once the move is out.
    EXPECT_GT(output.find("\nreadyok\n", ready.size()), best);
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

TEST(TimingSearch, WithPonderOnThinksAfterItsMoveUntilTheNextCommand) {
    EngineProcess engine;
    engine.send(
        "uci\nsetoption name Ponder value true\nposition startpos moves g2g4\ngo movetime 200\n");
    const std::string best = lineWith(engine, "bestmove ");
    ASSERT_FALSE(best.empty());
    // Clock ticks per second, the unit in which the CPU time is compared: a fiftieth of a second
    // is ticksPerSecond / 50.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long before = engine.cpuTicks();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Thinking on the opponent's time uses the processor (a fiftieth of a
    // second in two is little even for a starved process under wine; an idle
    // engine uses none)...
    EXPECT_GT(engine.cpuTicks() - before, ticksPerSecond / 50);
    // ...writes nothing, and yields to the next command at once.
    const std::size_t mark = engine.readUntil("bestmove ").size();
    const auto asked = Clock::now();
    engine.send("isready\n");
    const std::string output = engine.readUntil("readyok", mark);
    // The 20-second bound only catches an engine that does not yield; a prompt one answers far
    // faster.
    EXPECT_LT(secondsSince(asked), 20.0);
    EXPECT_EQ(output.substr(mark), "\nreadyok\n");
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// The info lines of a fixed-depth search without their clock readings.
std::vector<std::string> depthSearchTranscript(const std::string& position, int depth) {
    EngineProcess engine;
    // uci, the position and go are sent in one write, without waiting for uciok.
    engine.send("uci\n" + position + "\ngo depth " + std::to_string(depth) + "\n");
    // Waiting for the move first keeps quit from cutting the search short.
    lineWith(engine, "bestmove ");
    engine.send("quit\n");
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(engine.finish().output)) {
        // A bestmove line is kept here; it does not start with "info ", so the next test skips it.
        if (line.rfind("bestmove ", 0) == 0) lines.push_back(line);
        // Root move announcements depend on the clock.
        if (line.rfind("info ", 0) != 0 || readCurrentMoveLine(line)) continue;
        std::optional<InfoLine> info = readInfoLine(line);
        if (!info) {
            // Unparsable lines are kept with a prefix, so a caller can find them.
            lines.push_back("malformed: " + line);
            continue;
        }
        // The line is rebuilt from depth, score, nodes and pv, which drops time and nps.
        lines.push_back("info depth " + std::to_string(info->depth) +
                        (info->mate ? " mate " : " cp ") + std::to_string(info->score) + " nodes " +
                        std::to_string(info->nodes) + " pv " + info->pv);
    }
    return lines;
}

TEST(SearchProtocol, StopAnswersOnlyAGoThatIsStillWaiting) {
    struct Case {
        const char* commands;
        int bestmoves;
    };
    // A stop with no search running gets no bestmove, and a second stop after a search has ended
    // gets no second one.
    const Case cases[] = {
        {"position startpos\ngo infinite\nstop\nstop\n", 1},
        {"position startpos\ngo wtime 60000 btime 60000\nstop\n", 1},
        {"position startpos\nstop\n", 0},
        {"position startpos\ngo movetime 100\nstop\nstop\n", 1},
        {"position startpos\ngo movetime 100\nstop\nposition startpos\nstop\n", 1},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        // isready comes before quit, so its readyok shows that every earlier command was read.
        engine.send(std::string("uci\n") + c.commands + "isready\nquit\n");
        const std::string output = engine.finish().output;
        // The leading newline matches only bestmove at the start of a line; uci output always
        // comes first.
        EXPECT_EQ(countOf(output, "\nbestmove "), c.bestmoves) << c.commands << output;
        EXPECT_NE(output.find("\nreadyok\n"), std::string::npos) << c.commands;
    }
}

TEST(SearchProtocol, PositionWithGoInOneWriteIsAnswered) {
    // These cover go on the position line, on its own line, and in upper case.
    for (const char* write : {"position startpos moves e2e4 go movetime 300\n",
                              "position startpos moves e2e4\ngo movetime 300\n",
                              "position startpos moves e2e4 GO MOVETIME 300\n"}) {
        EngineProcess engine;
        engine.send("uci\n");
        engine.readUntil("uciok");
        engine.send(write);
        const std::string best = lineWith(engine, "bestmove ");
        ASSERT_EQ(best.rfind("bestmove ", 0), 0u) << write;
        EXPECT_TRUE(legalLine("position startpos", "e2e4 " + answeredMoves(best))) << write << best;
        engine.send("quit\n");
        const std::string output = engine.finish().output;
        // An accepted write produces no "info string" complaint.
        EXPECT_EQ(output.find("info string"), std::string::npos) << write << output;
    }
}

TEST(SearchProtocol, NoLegalMoveIsAnsweredWithTheNullMove) {
    // Fool's mate: White is mated.
    for (const char* go : {"go movetime 100\n", "go infinite\nstop\n", "go depth 4\n"}) {
        EngineProcess engine;
        engine.send(std::string("uci\nposition startpos moves f2f3 e7e5 g2g4 d8h4\n") + go +
                    "isready\nquit\n");
        const std::string output = engine.finish().output;
        EXPECT_EQ(countOf(output, "\nbestmove 0000\n"), 1) << go << output;
        EXPECT_EQ(countOf(output, "\nbestmove "), 1) << go << output;
    }
}

TEST(SearchProtocol, PromotionIsWrittenAsUciText) {
    const std::vector<std::string> lines =
        depthSearchTranscript("position fen 8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", 4);
    ASSERT_FALSE(lines.empty());
    // The move is read from the transcript's last kept line.
    EXPECT_EQ(playedMove(lines.back()), "e7e8q") << lines.back();
    // A line with "e7e8=Q" or a trailing blank would not read as an info line.
    for (const std::string& line : lines) EXPECT_NE(line.rfind("malformed", 0), 0u) << line;
}

// Test harnesses run "tarnwick bench [depth]": the same count as the
// command's, without "uci", and the process ends by itself.
TEST(SearchProtocol, BenchFromTheCommandLineCountsAsTheCommandDoes) {
    constexpr int Depth = 3;
    // The bench positions are first counted at depth 3 through a started engine, and their nodes
    // are summed into total.
    auto engine = startedEngine();
    std::uint64_t total = 0;
    for (const BenchPosition& position : benchPositions()) {
        total += benchOne(*engine, position.command, Depth).nodes;
    }
    // The executable is run with the arguments "bench 3", and closing its input leaves it no
    // commands to read.
    EngineProcess process(engineUnderTest(), "", {"bench", std::to_string(Depth)});
    process.closeInput();
    const EngineProcess::Ending ending = process.finish();
    EXPECT_EQ(ending.exitStatus, 0);
    // Exactly one line starts with "bench" followed by the number of bench positions.
    EXPECT_EQ(countOf(ending.output, "\nbench " + std::to_string(benchPositions().size()) + " "), 1)
        << ending.output;
    EXPECT_NE(ending.output.find("\nbench total: nodes " + std::to_string(total) + " time "),
              std::string::npos)
        << ending.output << " expected nodes " << total;
    // No uciok shows that the run never entered UCI mode.
    EXPECT_EQ(ending.output.find("uciok"), std::string::npos) << ending.output;
}

TEST(SearchProtocol, BenchFromTheCommandLineRefusesABadDepth) {
    // Depth 1 lies below the accepted range of 2 to 32.
    EngineProcess process(engineUnderTest(), "", {"bench", "1"});
    process.closeInput();
    const EngineProcess::Ending ending = process.finish();
    EXPECT_EQ(ending.exitStatus, 1);
    EXPECT_NE(ending.output.find("info string bench wants no depth or a depth from 2 to 32"),
              std::string::npos)
        << ending.output;
    EXPECT_EQ(ending.output.find("bench total"), std::string::npos) << ending.output;
}

}  // namespace
}  // namespace tarnwick::test
