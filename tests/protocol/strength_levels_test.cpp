// "UCI_LimitStrength" and "UCI_Elo" through the executable: switched off they
// change nothing, bad values are told and ignored, and the weakest level
// plays legal moves on few nodes, keeping its level across a
// second "uci".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

constexpr const char* Searches =
    "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9\n"
    "go depth 6\n"
    "position fen 8/8/3k4/2p5/2P1K3/8/5R2/1r6 b - - 0 1\n"
    "go depth 7\n";

// The reports and moves of a transcript without the fields that depend on
// the machine's speed, and without the currmove lines that only a slow
// search writes.
// The line without " time N" and " nps N".
std::string withoutSpeed(std::string line) {
    for (const std::string field : {" time ", " nps "}) {
        const std::size_t at = line.find(field);
        if (at == std::string::npos) continue;
        std::size_t end = at + field.size();
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
        line.erase(at, end - at);
    }
    return line;
}

std::vector<std::string> searchedLines(const std::string& output) {
    std::vector<std::string> kept;
    for (const std::string& line : linesOf(output)) {
        if (line.find("currmove") != std::string::npos) continue;
        if (line.starts_with("info depth") || line.starts_with("bestmove")) {
            kept.push_back(withoutSpeed(line));
        }
    }
    return kept;
}

std::vector<std::string> searchesAfter(const std::string& options) {
    EngineProcess engine;
    engine.send("uci\n" + options + Searches);
    engine.readUntil("bestmove", engine.readUntil("bestmove").find("bestmove") + 1);
    engine.send("quit\n");
    return searchedLines(engine.finish().output);
}

TEST(StrengthLevels, WithoutLimitStrengthNothingChanges) {
    const std::vector<std::string> plain = searchesAfter("");
    ASSERT_EQ(countOf(plain.back(), "bestmove"), 1);
    for (const char* options : {"setoption name UCI_Elo value 900\n",
                                "setoption name UCI_Elo value 900\n"
                                "setoption name UCI_LimitStrength value true\n"
                                "setoption name UCI_LimitStrength value false\n"}) {
        EXPECT_EQ(searchesAfter(options), plain) << options;
    }
}

TEST(StrengthLevels, BadValuesAreToldAndIgnored) {
    struct Case {
        const char* line;
        const char* told;
    };
    const Case cases[] = {
        {"setoption name UCI_Elo value abc",
         "option UCI_Elo wants a number from 800 to 1800; ignored"},
        {"setoption name UCI_Elo", "option UCI_Elo wants a number from 800 to 1800; ignored"},
        {"setoption name UCI_Elo value 12x",
         "option UCI_Elo wants a number from 800 to 1800; ignored"},
        {"setoption name UCI_Elo value 100", "option UCI_Elo clamped to 800"},
        {"setoption name UCI_Elo value 99999999999999999999", "option UCI_Elo clamped to 1800"},
        {"setoption name UCI_LimitStrength value yes",
         "option UCI_LimitStrength wants true or false; ignored"},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        engine.send("uci\n" + std::string(c.line) +
                    "\nsetoption name uci_limitstrength value true\nposition startpos moves e2e4\n"
                    "go depth 3\n");
        const std::string best = lineWith(engine, "bestmove ");
        engine.send("quit\n");
        const EngineProcess::Ending end = engine.finish();
        EXPECT_EQ(end.exitStatus, 0) << c.line;
        EXPECT_NE(end.output.find("\ninfo string " + std::string(c.told) + "\n"), std::string::npos)
            << c.line << end.output;
        EXPECT_TRUE(legalLine("position startpos", "e2e4 " + playedMove(best))) << c.line << best;
    }
}

// A self-played game of the weakest level on a clock: every move legal, each
// search within the level's nodes, where the full strength would spend its share
// of the clock; a second "uci" halfway keeps the options.
TEST(StrengthLevels, WeakestLevelPlaysLegalMovesOnFewNodes) {
    constexpr int Plies = 30;
    // The weakest level's budget is 160000 nodes; the search stops within a
    // node of it, and a mate-in-one probe may add a few.
    constexpr long long FewNodes = 161000;
    EngineProcess engine;
    engine.send(
        "uci\nsetoption name OwnBook value false\n"
        "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\n");
    std::string moves;
    std::size_t from = 0;
    const Clock::time_point start = Clock::now();
    for (int ply = 0; ply < Plies; ++ply) {
        if (ply == Plies / 2) engine.send("uci\n");
        engine.send("position startpos" + (moves.empty() ? "" : " moves" + moves) +
                    "\ngo wtime 300000 btime 300000\n");
        const std::string best = lineWith(engine, "bestmove ", from);
        ASSERT_FALSE(best.empty()) << "ply " << ply;
        const std::string output = engine.readUntil(best, from);
        const std::size_t bestAt = output.find(best, from);
        const std::size_t infoAt = output.rfind("\ninfo depth ", bestAt);
        ASSERT_NE(infoAt, std::string::npos) << output;
        const std::string info =
            output.substr(infoAt + 1, output.find('\n', infoAt + 1) - infoAt - 1);
        EXPECT_LE(numberAfter(info, "nodes").value_or(FewNodes + 1), FewNodes) << info;
        const std::string move = playedMove(best);
        if (move == "0000") break;
        moves += " " + move;
        ASSERT_TRUE(legalLine("position startpos", moves)) << moves;
        from = bestAt + best.size();
    }
    // The full strength would think about ten seconds a move here.
    EXPECT_LT(secondsSince(start), Plies * 5.0);
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
