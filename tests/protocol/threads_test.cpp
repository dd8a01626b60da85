// Searching with several threads through the executable: every kind of "go",
// "stop", "isready", "ponderhit" and "quit" as with one thread, one
// "bestmove" per search, and Threads 1 searching exactly as a lone search.
// The suite also runs under ThreadSanitizer (the tsan preset).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"
#include "support/info_line.h"

namespace tarnwick::test {
namespace {

constexpr const char* Middlegame =
    "position fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";

void startWithThreads(EngineProcess& engine, int threads) {
    startUci(engine);
    engine.send("setoption name Threads value " + std::to_string(threads) + "\nisready\n");
    engine.readUntil("readyok");
}

// The output of one search, from its "go" to its "bestmove" line.
std::string searchOutput(EngineProcess& engine, const std::string& commands) {
    const std::size_t from = engine.readUntil("").size();
    engine.send(commands);
    lineWith(engine, "bestmove ", from);
    const std::string output = engine.readUntil("bestmove ", from);
    return output.substr(from);
}

// Every info line of a search well formed, its pv legal, its node count never
// falling; returns the last score line.
InfoLine checkReports(const std::string& output, const std::string& position) {
    InfoLine last;
    for (const std::string& line : linesOf(output)) {
        if (line.rfind("info ", 0) != 0 || line.find(" currmove ") != std::string::npos) continue;
        if (line.rfind("info string", 0) == 0) continue;
        const std::optional<InfoLine> info = readInfoLine(line);
        EXPECT_TRUE(info) << line;
        if (!info) continue;
        EXPECT_TRUE(legalLine(position, info->pv)) << line;
        EXPECT_GE(info->nodes, last.nodes) << line;
        last = *info;
    }
    return last;
}

TEST(Threads, DepthSearchesAnswerOnceWithALegalMoveAndHonestCounts) {
    EngineProcess engine;
    startWithThreads(engine, 2);
    for (int round = 0; round < 2; ++round) {
        const std::string output = searchOutput(engine, std::string(Middlegame) + "\ngo depth 4\n");
        ASSERT_EQ(countOf(output, "bestmove "), 1) << output;
        const std::string best = output.substr(output.rfind("bestmove "));
        EXPECT_TRUE(legalLine(Middlegame, answeredMoves(best.substr(0, best.find('\n'))))) << best;
        const InfoLine last = checkReports(output, Middlegame);
        EXPECT_EQ(last.depth, 4) << output;
        // nps is the nodes of all threads over the time taken.
        if (last.time >= 100) {
            const double nps = static_cast<double>(last.nodes) * 1000.0 / last.time;
            EXPECT_NEAR(static_cast<double>(last.nps), nps, nps * 0.02 + 1) << output;
        }
    }
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

TEST(Threads, StopIsReadyAndQuitReachEveryThread) {
    EngineProcess engine;
    startWithThreads(engine, 3);
    engine.send("position startpos\ngo infinite\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine.send("isready\n");
    const std::string ready = engine.readUntil("readyok");
    EXPECT_EQ(ready.find("bestmove"), std::string::npos);
    engine.send("stop\n");
    const std::string best = lineWith(engine, "bestmove ", ready.size());
    EXPECT_TRUE(legalLine("position startpos", answeredMoves(best))) << best;

    // A second search on the same threads, then "quit" in the middle of a third.
    const std::string output = searchOutput(engine, "position startpos moves e2e4\ngo depth 4\n");
    EXPECT_EQ(countOf(output, "bestmove "), 1) << output;
    engine.send("position startpos\ngo infinite\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto quitAt = std::chrono::steady_clock::now();
    engine.send("quit\n");
    const EngineProcess::Ending ending = engine.finish();
    EXPECT_EQ(ending.exitStatus, 0);
    EXPECT_LT(secondsSince(quitAt), 20.0);
    // "quit" ends a search without a move.
    EXPECT_EQ(countOf(ending.output, "bestmove "), 2) << ending.output;
}

TEST(Threads, PonderHitMultiPvSearchMovesNodesAndMate) {
    EngineProcess engine;
    startWithThreads(engine, 2);

    // "go ponder", then the move pondered on is played.
    engine.send("position startpos moves e2e4 e7e5\ngo ponder wtime 5000 btime 5000\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::size_t from = engine.readUntil("").size();
    engine.send("ponderhit\n");
    const std::string pondered = lineWith(engine, "bestmove ", from);
    EXPECT_TRUE(legalLine("position startpos", "e2e4 e7e5 " + answeredMoves(pondered))) << pondered;

    // Three lines, each of a different first move, at the last depth.
    engine.send("setoption name MultiPV value 3\n");
    std::string output = searchOutput(engine, std::string(Middlegame) + "\ngo depth 4\n");
    int lines = 0;
    for (const std::string& line : linesOf(output)) {
        const std::optional<InfoLine> info = readInfoLine(line);
        if (info && info->depth == 4 && info->multiPv > 0) ++lines;
    }
    EXPECT_EQ(lines, 3) << output;
    engine.send("setoption name MultiPV value 1\n");

    output = searchOutput(engine, std::string(Middlegame) + "\ngo depth 4 searchmoves d2d3 b1c3\n");
    const std::string moved = playedMove(output.substr(output.rfind("bestmove ")));
    EXPECT_TRUE(moved == "d2d3" || moved == "b1c3") << output;

    output = searchOutput(engine, "position startpos\ngo nodes 30000\n");
    const InfoLine counted = checkReports(output, "position startpos");
    EXPECT_GE(counted.nodes, 30000u) << output;
    EXPECT_LT(counted.nodes, 60000u) << output;

    output = searchOutput(engine, "position fen 7k/8/8/8/8/8/R7/1R4K1 w - - 0 1\ngo mate 2\n");
    EXPECT_NE(output.find(" score mate 2 "), std::string::npos) << output;
    EXPECT_EQ(playedMove(output.substr(output.rfind("bestmove "))), "b1b7") << output;

    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// Where castling is the only good move, several threads choose it as one
// thread does: here castling mates along the back rank, on either wing, for
// either side. (Where castling is merely the best of several good moves, a
// root move's score depends on the entries that the searches of other root
// moves left, and which root moves run beside it differs from search to
// search; a search that damaged the game's castling rights refused castling
// in the whole tree every time, which the random games above catch.)
TEST(Threads, CastleWhereOneThreadCastles) {
    struct Case {
        const char* position;
        const char* best;
    };
    const Case cases[] = {
        {"position fen 8/8/8/8/8/5N1B/r5P1/R3K2k w Q - 0 1", "e1c1"},
        {"position fen K3k2r/1p5R/b1n5/8/8/8/8/8 b k - 0 1", "e8g8"},
    };
    for (const int threads : {1, 2, 3}) {
        EngineProcess engine;
        startWithThreads(engine, threads);
        for (const Case& c : cases) {
            for (int search = 0; search < 3; ++search) {
                engine.send("ucinewgame\n");
                const std::string output =
                    searchOutput(engine, std::string(c.position) + "\ngo depth 4\n");
                EXPECT_EQ(playedMove(output.substr(output.rfind("bestmove "))), c.best)
                    << threads << " threads: " << c.position;
            }
        }
        engine.send("quit\n");
        EXPECT_EQ(engine.finish().exitStatus, 0);
    }
}

// Every thread counts its nodes against the budget: sixteen threads search
// at most a bundle each beyond it. (The middlegame's root preparation alone
// spends a small budget, and such a search writes no line.)
TEST(Threads, NodeBudgetHoldsWithSixteenThreads) {
    constexpr int Count = 16;
    constexpr long long Slack = 1000 * Count;
    struct Case {
        const char* position;
        long long budget;
    };
    EngineProcess engine;
    startWithThreads(engine, Count);
    for (const Case& c : {Case{"position startpos", 1000}, Case{Middlegame, 50000}}) {
        const std::string output = searchOutput(
            engine, std::string(c.position) + "\ngo nodes " + std::to_string(c.budget) + "\n");
        const InfoLine last = checkReports(output, c.position);
        EXPECT_GE(last.nodes, c.budget) << output;
        EXPECT_LE(last.nodes, c.budget + Slack) << output;
    }
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// A level is a node budget: with two threads it plays legal moves, offers
// legal replies to ponder on, and stays within its nodes.
TEST(Threads, LevelPlaysLegalMovesAndPonderMovesWithinItsNodes) {
    constexpr int Plies = 8;
    // The weakest level's budget, a bundle of nodes for each thread, and a
    // few for a mate-in-one probe.
    constexpr long long MostNodes = 160000 + 2 * 1000 + 1000;
    EngineProcess engine;
    startWithThreads(engine, 2);
    engine.send("setoption name OwnBook value false\nsetoption name Ponder value true\n");
    // At full strength the move played is the search's best, which always
    // offers a reply to ponder on; a level's choice may not (it is random).
    const std::string full = searchOutput(engine, "position startpos\ngo depth 4\n");
    const std::string fullBest = full.substr(full.rfind("bestmove "));
    const std::string fullAnswer = answeredMoves(fullBest.substr(0, fullBest.find('\n')));
    EXPECT_NE(fullAnswer.find(' '), std::string::npos) << fullBest;
    EXPECT_TRUE(legalLine("position startpos", fullAnswer)) << fullBest;
    engine.send("setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\n");
    std::string moves;
    for (int ply = 0; ply < Plies; ++ply) {
        const std::string output =
            searchOutput(engine, "position startpos" + (moves.empty() ? "" : " moves" + moves) +
                                     "\ngo wtime 300000 btime 300000\n");
        const std::string best = output.substr(output.rfind("bestmove "));
        const std::string answered = answeredMoves(best.substr(0, best.find('\n')));
        ASSERT_TRUE(legalLine("position startpos", moves + " " + answered)) << moves << " " << best;
        // The lines' moves go on from the game's.
        for (const std::string& line : linesOf(output)) {
            const std::optional<InfoLine> info = readInfoLine(line);
            if (!info) continue;
            EXPECT_TRUE(legalLine("position startpos", moves + " " + info->pv)) << line;
            EXPECT_LE(info->nodes, MostNodes) << line;
        }
        moves += " " + playedMove(best);
    }
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// Back to one thread, the search is the lone search again, node for node.
TEST(Threads, OneThreadAfterSeveralSearchesAsALoneSearch) {
    const std::string search = std::string(Middlegame) + "\ngo depth 4\n";
    EngineProcess alone;
    startUci(alone);
    const InfoLine expected = checkReports(searchOutput(alone, search), Middlegame);
    alone.send("quit\n");
    alone.finish();

    EngineProcess engine;
    startWithThreads(engine, 2);
    searchOutput(engine, search);
    engine.send("setoption name Threads value 1\nucinewgame\nsetoption name Clear Hash\n");
    const InfoLine again = checkReports(searchOutput(engine, search), Middlegame);
    EXPECT_EQ(again.nodes, expected.nodes);
    EXPECT_EQ(again.score, expected.score);
    EXPECT_EQ(again.pv, expected.pv);

    const std::string refused = searchOutput(
        engine, "setoption name Threads value 0\nsetoption name Threads value many\n" + search);
    EXPECT_EQ(countOf(refused, "info string"), 2) << refused;
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
