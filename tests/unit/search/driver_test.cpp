// The iterative-deepening driver: mates found and reported, the mate-in-one
// shortcut, a single legal move, and the game position left as it was.

#include "search/driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/line_channel.h"
#include "platform/timer.h"
#include "protocol/channel_link.h"
#include "search/poll.h"
#include "search/ponder.h"
#include "search/search_threads.h"
#include "state/move_text.h"
#include "support/info_line.h"
#include "support/pipes.h"
#include "unit/search/root_fixture.h"
#include "unit/state/random_game.h"

namespace tarnwick::test {
namespace {

SearchLimits toDepth(int depth) {
    SearchLimits limits;
    limits.timed = false;
    limits.lastDepth = depth;
    return limits;
}

class Driver : public RootFixture {
  protected:
    // Runs the search with the interface listening and returns its lines.
    std::vector<std::string> searchWithReport(const SearchLimits& limits) {
        Pipe input;
        Pipe output;
        platform::LineChannel channel(input.readEnd(), output.writeEnd());
        ChannelLink link(channel);
        engine->search.interface = &link;
        runSearch(*engine, limits);
        engine->search.interface = nullptr;
        output.closeWrite();
        std::vector<std::string> lines;
        std::istringstream text(output.drain());
        for (std::string line; std::getline(text, line);) {
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }

    std::string bestMove() const { return coordinateText(p.Moves[p.bestMoveIndex]); }
};

TEST_F(Driver, MateInOneIsReportedAndPlayed) {
    prepare("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    const std::vector<std::string> lines = searchWithReport(toDepth(8));
    EXPECT_EQ(bestMove(), "d1d8");
    // The first iteration finds it; the search ends with the mate line.
    ASSERT_EQ(lines.size(), 1u);
    const std::optional<InfoLine> info = readInfoLine(lines[0]);
    ASSERT_TRUE(info) << lines[0];
    EXPECT_EQ(info->depth, 2);
    EXPECT_TRUE(info->mate);
    EXPECT_EQ(info->score, 1);
    EXPECT_EQ(info->pv, "d1d8");
    EXPECT_EQ(engine->search.mateFound[White], 1);
}

TEST_F(Driver, MateSeenBeforeIsPlayedByTheProbeWithoutSearching) {
    prepare("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    engine->search.mateFound[White] = 1;
    const GameSnapshot before(p);
    const std::vector<std::string> lines = searchWithReport(toDepth(8));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(bestMove(), "d1d8");
    EXPECT_EQ(engine->search.totalNodes, 0u);
    expectSameGame(before, p, "after the probe");
}

TEST_F(Driver, MateInTwoIsReportedAsMateTwo) {
    // King and rook against king: 1. Kb6 Kb8 2. Rh8 mate (or 1. Kc7 Ka7
    // 2. Ra1 mate); nothing mates at once.
    prepare("position fen k7/8/2K5/8/8/8/8/7R w - - 0 1");
    const std::vector<std::string> lines = searchWithReport(toDepth(10));
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::optional<InfoLine> info = readInfoLine(lines[i]);
        ASSERT_TRUE(info) << lines[i];
        EXPECT_FALSE(info->mate) << lines[i];
    }
    const std::optional<InfoLine> last = readInfoLine(lines.back());
    ASSERT_TRUE(last) << lines.back();
    EXPECT_TRUE(last->mate) << lines.back();
    EXPECT_EQ(last->score, 2) << lines.back();
    EXPECT_EQ(engine->search.mateFound[White], 1);
}

TEST_F(Driver, InfoLinesComeFromTheFourthIterationInStandardOrder) {
    prepare("position startpos");
    const std::vector<std::string> lines = searchWithReport(toDepth(5));
    ASSERT_FALSE(lines.empty());
    unsigned long long lastNodes = 0;
    bool depthFive = false;
    for (const std::string& line : lines) {
        // A search that runs past a second (a slow or busy machine) also
        // names its root moves; those lines carry no score.
        if (line.find(" currmove ") != std::string::npos) continue;
        const std::optional<InfoLine> info = readInfoLine(line);
        ASSERT_TRUE(info) << line;
        EXPECT_FALSE(info->mate) << line;
        EXPECT_TRUE(info->depth == 4 || info->depth == 5) << line;
        // The count covers the whole search so far.
        EXPECT_GT(info->nodes, lastNodes) << line;
        lastNodes = info->nodes;
        depthFive |= info->depth == 5;
    }
    EXPECT_TRUE(depthFive);
    EXPECT_EQ(lines.front().rfind("info depth 4 ", 0), 0u);
}

// Measures time, so it runs alone.
class TimingDriver : public Driver {};

TEST_F(TimingDriver, SingleLegalMoveIsSearchedForThreeSecondsAtMost) {
    // The rook on e8 checks; only Bf1-e2 answers it.
    prepare("position fen k3r3/8/8/8/8/8/3P1P2/3RKB2 w - - 0 1");
    ASSERT_EQ(p.lastRootIndex, 0);
    SearchLimits limits;
    limits.seconds = 10;
    const double start = platform::secondsNow();
    runSearch(*engine, limits);
    const double elapsed = platform::secondsNow() - start;
    EXPECT_EQ(bestMove(), "f1e2");
    // Three seconds and the root move under way when they ran out; far below ten.
    EXPECT_LT(elapsed, 8.0);
}

TEST_F(Driver, SearchesLeaveTheGamePositionAsTheyFoundIt) {
    const char* positions[] = {
        "position startpos moves e2e4 d7d5 e4d5 d8d5 b1c3 d5a5",
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "position fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "position startpos moves e2e4 e7e5 d2d4 f8b4",
    };
    for (const char* position : positions) {
        prepare(position);
        const GameSnapshot before(p);
        runSearch(*engine, toDepth(4));
        expectSameGame(before, p, std::string(position) + ": search");
        prepareRoot(*engine);
        ponder(*engine, 4);
        expectSameGame(before, p, std::string(position) + ": pondering");
    }
}

// Positions from random games, checks, castling, en passant and promotions
// among them; the pseudo-legal lines below the root may even capture a king.
// Every search and every pondering leaves the game as it was, castling
// rights included, whether one thread searches or several.
void searchRandomGames(Engine& engine, int threads) {
    PositionState& p = engine.pos;
    setSearchThreads(engine, threads);
    int searched = 0;
    for (const StartPosition& start : variedStarts()) {
        RandomGame game(engine, start, 11u);
        for (int ply = 0; ply < 12 && game.step(); ++ply) {
            if (ply % 3 != 2) continue;
            prepareRoot(engine);
            if (p.lastRootIndex == NoLegalRootMove) break;
            const GameSnapshot before(p);
            const std::string where = std::string(start.placement) + " ply " + std::to_string(ply);
            runSearch(engine, toDepth(3));
            expectSameGame(before, p, where + ": search");
            prepareRoot(engine);
            ponder(engine, 3);
            expectSameGame(before, p, where + ": pondering");
            ++searched;
        }
    }
    EXPECT_GT(searched, 20);
    setSearchThreads(engine, 1);
}

TEST_F(Driver, SearchesOfRandomGamesLeaveTheGameAsItWas) {
    searchRandomGames(*engine, 1);
}

// Named for the suite that ThreadSanitizer runs.
class Threads : public Driver {};

TEST_F(Threads, SearchesOfRandomGamesLeaveTheGameAsItWas) {
    searchRandomGames(*engine, 2);
}

TEST_F(Driver, RootMoveThatRepeatsTheGameScoresZero) {
    // The knights went out and back twice; g1f3 now makes the position after
    // the first and the fifth move a third time.
    const auto scoreOf = [&](const std::string& text) {
        for (long i = 0; i <= p.lastRootIndex; ++i) {
            if (coordinateText(p.Moves[i]) == text) return static_cast<int>(p.Moves[i].score);
        }
        ADD_FAILURE() << text << " not in the root list";
        return -1;
    };
    prepare("position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    runSearch(*engine, toDepth(4));
    EXPECT_EQ(scoreOf("g1f3"), 0);
    // The same board without that history: the move has a value of its own.
    prepare("position startpos");
    runSearch(*engine, toDepth(4));
    EXPECT_NE(scoreOf("g1f3"), 0);
}

TEST_F(Driver, WithThreadsTheNodeBudgetCountsEveryNodeOnce) {
    prepare("position startpos moves e2e4 e7e5");
    setSearchThreads(*engine, 2);
    runSearch(*engine, toDepth(4));
    // Between root moves the leader waits for the others and checks the
    // budget: a budget one node above what was searched is not spent yet.
    SearchState& s = engine->search;
    ASSERT_GT(s.totalNodes, 0u);
    s.searchActive = 1;
    s.deadline = platform::secondsNow() + 3600;
    s.nodeLimit = s.totalNodes + 1;
    EXPECT_FALSE(waitingSearchMustEnd(*engine));
    s.nodeLimit = s.totalNodes;
    EXPECT_TRUE(waitingSearchMustEnd(*engine));
    setSearchThreads(*engine, 1);
}

}  // namespace
}  // namespace tarnwick::test
