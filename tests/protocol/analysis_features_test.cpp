// What analysis and tournament interfaces expect of a searching engine:
// "isready" answered without cost to the search, MultiPV at no extra nodes,
// "Clear Hash", and the seldepth and currmove reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"
#include "support/info_line.h"

namespace tarnwick::test {
namespace {

const std::string OpenedGame = "position startpos moves g2g4";

struct Transcript {
    std::vector<InfoLine> lines;  // the standard lines, in order
    std::string bestmove;         // the whole "bestmove" line
    std::string output;           // everything written after "uci"
};

// Sends `commands` to a fresh engine after "uci" and reads what the last of
// `searches` searches wrote, up to its "bestmove".
Transcript searchOf(const std::string& commands, int searches = 1) {
    EngineProcess engine;
    engine.send("uci\n");
    std::size_t start = engine.readUntil("uciok").size();
    engine.send(commands);
    Transcript t;
    for (int n = 0; n < searches; ++n) {
        if (n > 0) start += t.output.size();
        t.bestmove = lineWith(engine, "bestmove ", start);
        t.output = engine.readUntil("bestmove ", start).substr(start);
        t.output = t.output.substr(0, t.output.find('\n', t.output.find("bestmove ")) + 1);
    }
    for (const std::string& line : linesOf(t.output)) {
        if (auto info = readInfoLine(line)) t.lines.push_back(*info);
    }
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
    return t;
}

TEST(AnalysisFeatures, IsReadyDuringASearchIsAnsweredAndChangesNothing) {
    // "isready" in the same write as "go": the search's first peek finds it.
    for (const char* go : {"go depth 5\n", "go nodes 300000\n"}) {
        const Transcript plain = searchOf(OpenedGame + "\n" + go);
        const Transcript asked = searchOf(OpenedGame + "\n" + go + "isready\n");
        ASSERT_FALSE(plain.lines.empty()) << go << plain.output;
        EXPECT_EQ(asked.bestmove, plain.bestmove) << go;
        ASSERT_EQ(asked.lines.size(), plain.lines.size()) << go << asked.output;
        EXPECT_EQ(asked.lines.back().nodes, plain.lines.back().nodes) << go;
        EXPECT_EQ(asked.lines.back().pv, plain.lines.back().pv) << go;
        // Answered while the search ran, before its first report.
        const std::size_t ready = asked.output.find("\nreadyok\n");
        ASSERT_NE(ready, std::string::npos) << go << asked.output;
        EXPECT_LT(ready, asked.output.find("\ninfo depth ")) << go << asked.output;
    }
}

TEST(AnalysisFeatures, IsReadyNeverShortensATimedSearch) {
    EngineProcess engine;
    engine.send("uci\n");
    engine.readUntil("uciok");
    const auto start = Clock::now();
    engine.send(OpenedGame + "\ngo movetime 1500\nisready\n");
    const std::string output = engine.readUntil("bestmove ");
    EXPECT_GE(secondsSince(start), 1.4);
    const std::size_t ready = output.find("\nreadyok\n");
    ASSERT_NE(ready, std::string::npos) << output;
    EXPECT_LT(ready, output.find("\nbestmove ")) << output;
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

// The standard lines of one completed depth.
std::vector<InfoLine> linesOfDepth(const Transcript& t, int depth) {
    std::vector<InfoLine> lines;
    std::copy_if(t.lines.begin(), t.lines.end(), std::back_inserter(lines),
                 [&](const InfoLine& line) { return line.depth == depth; });
    return lines;
}

TEST(AnalysisFeatures, MultiPvReportsTheBestLinesAtNoExtraNodes) {
    constexpr int Depth = 5;
    const std::string go = OpenedGame + "\ngo depth " + std::to_string(Depth) + "\n";
    const Transcript one = searchOf(go);
    const Transcript five = searchOf("setoption name MultiPV value 5\n" + go);
    ASSERT_FALSE(one.lines.empty()) << one.output;
    ASSERT_FALSE(five.lines.empty()) << five.output;
    EXPECT_EQ(five.bestmove, one.bestmove);
    EXPECT_EQ(five.lines.back().nodes, one.lines.back().nodes);
    for (const InfoLine& line : one.lines) EXPECT_EQ(line.multiPv, 0);
    // Depths 2 and 3 stay quiet, as with a single line.
    EXPECT_EQ(five.lines.front().depth, 4) << five.output;
    for (int depth = 4; depth <= Depth; ++depth) {
        const std::vector<InfoLine> block = linesOfDepth(five, depth);
        ASSERT_EQ(block.size(), 5u) << "depth " << depth << five.output;
        for (std::size_t k = 0; k < block.size(); ++k) {
            EXPECT_EQ(block[k].multiPv, static_cast<int>(k + 1)) << five.output;
            if (k > 0) {
                EXPECT_LE(block[k].score, block[k - 1].score) << five.output;
            }
            EXPECT_TRUE(legalLine("position startpos", "g2g4 " + block[k].pv)) << block[k].pv;
            for (std::size_t other = 0; other < k; ++other) {
                EXPECT_NE(block[k].pv.substr(0, 4), block[other].pv.substr(0, 4)) << five.output;
            }
        }
    }
    // The move played heads the last block.
    const std::vector<InfoLine> last = linesOfDepth(five, Depth);
    EXPECT_EQ(last.front().pv.substr(0, last.front().pv.find(' ')), playedMove(five.bestmove));
}

TEST(AnalysisFeatures, MultiPvShowsEveryMoveWhenThereAreFewerAndNamesMates) {
    // The back rank is weak: of Black's eight moves, Kh8 walks into Rd8 mate.
    const Transcript t = searchOf(
        "setoption name MultiPV value 125\n"
        "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1\ngo depth 4\n");
    const std::vector<InfoLine> block = linesOfDepth(t, 4);
    ASSERT_EQ(block.size(), 8u) << t.output;
    EXPECT_EQ(block.back().pv, "g8h8 d1d8");
    EXPECT_TRUE(block.back().mate);
    EXPECT_EQ(block.back().score, -1);
}

TEST(AnalysisFeatures, MultiPvValueIsClampedIntoItsRange) {
    EngineProcess engine;
    engine.send(
        "uci\nsetoption name MultiPV value 0\nsetoption name MultiPV value 300\n"
        "setoption name MultiPV value many\nisready\nquit\n");
    const std::string output = engine.finish().output;
    EXPECT_NE(output.find("\ninfo string option MultiPV clamped to 1\n"), std::string::npos);
    EXPECT_NE(output.find("\ninfo string option MultiPV clamped to 125\n"), std::string::npos);
    EXPECT_NE(output.find("\ninfo string option MultiPV wants a number from 1 to 125; ignored\n"),
              std::string::npos)
        << output;
}

TEST(AnalysisFeatures, SearchMovesSearchesOnlyTheMovesNamed) {
    struct Case {
        const char* go;
        std::vector<std::string> allowed;  // empty: any move
        const char* note;                  // an info string the engine must write, or ""
    };
    const Case cases[] = {
        {"go searchmoves a2a3 h2h3 depth 5", {"a2a3", "h2h3"}, ""},
        {"go depth 4 searchmoves b1c3", {"b1c3"}, ""},
        {"go searchmoves a2a3 e2e5 depth 4",
         {"a2a3"},
         "info string searchmoves: e2e5 is not legal here; left out"},
        {"go searchmoves e1e2 depth 4",
         {},
         "info string searchmoves names no legal move; searching every move"},
    };
    for (const Case& c : cases) {
        // From the start position, where the book would otherwise answer.
        const Transcript t = searchOf("position startpos\n" + std::string(c.go) + "\n");
        const std::string move = playedMove(t.bestmove);
        EXPECT_TRUE(legalLine("position startpos", answeredMoves(t.bestmove)))
            << c.go << t.bestmove;
        if (!c.allowed.empty()) {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), move), c.allowed.end())
                << c.go << t.bestmove;
            for (const InfoLine& line : t.lines) {
                const std::string first = line.pv.substr(0, line.pv.find(' '));
                EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), first), c.allowed.end())
                    << c.go << line.pv;
            }
        }
        if (*c.note != '\0') {
            EXPECT_NE(t.output.find("\n" + std::string(c.note) + "\n"), std::string::npos)
                << c.go << t.output;
        }
        ASSERT_FALSE(t.lines.empty()) << c.go << t.output;
    }
}

TEST(AnalysisFeatures, ClearHashMakesTheNextSearchThatOfAFreshEngine) {
    const std::string position = "position startpos moves e2e4 e7e5";
    const std::string earlier = "position startpos moves d2d4 d7d5\ngo depth 5\n";
    const Transcript fresh = searchOf(position + "\ngo depth 4\n");
    // The tables and the ordering tables of an earlier search, and of the
    // thinking after its move, are gone after "Clear Hash".
    const Transcript cleared =
        searchOf(earlier + "setoption name Clear Hash\n" + position + "\ngo depth 4\n", 2);
    const Transcript kept = searchOf(earlier + position + "\ngo depth 4\n", 2);
    ASSERT_FALSE(fresh.lines.empty()) << fresh.output;
    EXPECT_EQ(cleared.lines.back().nodes, fresh.lines.back().nodes) << cleared.output;
    EXPECT_EQ(cleared.lines.back().pv, fresh.lines.back().pv);
    // Without it the earlier search's tables shape this one.
    EXPECT_NE(kept.lines.back().nodes, fresh.lines.back().nodes) << kept.output;
}

TEST(AnalysisFeatures, CurrentMoveLinesComeAfterTheFirstSecondOnly) {
    EngineProcess engine;
    engine.send("uci\n");
    const std::size_t start = engine.readUntil("uciok").size();
    const auto sent = Clock::now();
    engine.send(OpenedGame + "\ngo movetime 3000\n");
    const std::size_t first = engine.readUntil(" currmove ", start).find(" currmove ", start);
    EXPECT_GE(secondsSince(sent), 0.95);
    ASSERT_NE(first, std::string::npos);
    const std::string output = engine.readUntil("bestmove ", start);
    // Numbered from 1 in each depth, one after the other.
    int depth = 0;
    int number = 0;
    for (const std::string& line : linesOf(output.substr(output.rfind('\n', first)))) {
        if (line.find(" currmove ") == std::string::npos) continue;
        const auto current = readCurrentMoveLine(line);
        ASSERT_TRUE(current) << line;
        EXPECT_TRUE(legalLine("position startpos", "g2g4 " + current->move)) << line;
        if (current->depth != depth) {
            EXPECT_TRUE(depth == 0 || current->number == 1) << line;
            depth = current->depth;
        } else {
            EXPECT_EQ(current->number, number + 1) << line;
        }
        number = current->number;
    }
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
