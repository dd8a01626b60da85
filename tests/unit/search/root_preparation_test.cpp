// Root preparation: the legal root list, its order, the repetition key, and
// the game position left as it was.

#include "search/root_preparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/timer.h"
#include "support/chess_oracle.h"
#include "unit/search/root_fixture.h"
#include "unit/state/random_game.h"
#include "unit/state/test_engine.h"

namespace tarnwick::test {
namespace {

using MoveId = std::tuple<int, int, int>;  // from, to, placed

std::set<MoveId> idsOf(const std::vector<MoveRecord>& moves) {
    std::set<MoveId> ids;
    for (const MoveRecord& m : moves) ids.emplace(m.from, m.to, m.placed);
    return ids;
}

std::set<MoveId> rootIds(const PositionState& p) {
    std::set<MoveId> ids;
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        const MoveRecord& m = p.Moves[i];
        ids.emplace(m.from, m.to, m.placed);
    }
    return ids;
}

class RootPreparation : public RootFixture {};

TEST_F(RootPreparation, StartPositionListsItsTwentyMovesBestFirst) {
    prepare("position startpos");
    ASSERT_EQ(p.lastRootIndex, 19);
    EXPECT_EQ(rootIds(p), idsOf(oracleLegalMoves(*engine)));
    for (long i = 0; i < p.lastRootIndex; ++i) {
        EXPECT_GE(p.Moves[i].score, p.Moves[i + 1].score) << i;
    }
    EXPECT_EQ(p.bestMoveIndex, 0);
    // The game record holds the root's key.
    EXPECT_EQ(p.HashHistoryA[0], p.PlyState[0].hashA);
}

TEST_F(RootPreparation, AClockRunOutCutsTheOnePlySearchesButKeepsEveryLegalMove) {
    const std::string_view game = "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4";
    prepare(game);
    const std::set<MoveId> legal = rootIds(p);
    const std::vector<MoveRecord> ranked(&p.Moves[0], &p.Moves[p.lastRootIndex] + 1);
    EXPECT_FALSE(engine->search.rootListCut);

    // A deadline already past: no move gets its one-ply search.
    resetSearchToStartUp(*engine);
    ASSERT_TRUE(setUpGamePosition(*engine, game).empty());
    const GameSnapshot before(p);
    prepareRootWithin(*engine, platform::secondsNow() - 1);
    EXPECT_TRUE(engine->search.rootListCut);
    EXPECT_EQ(rootIds(p), legal);
    EXPECT_EQ(p.bestMoveIndex, 0);
    expectSameGame(before, p, "cut preparation");

    // A deadline far off changes nothing: the same list in the same order.
    resetSearchToStartUp(*engine);
    ASSERT_TRUE(setUpGamePosition(*engine, game).empty());
    prepareRootWithin(*engine, platform::secondsNow() + 60);
    EXPECT_FALSE(engine->search.rootListCut);
    ASSERT_EQ(p.lastRootIndex + 1, static_cast<long>(ranked.size()));
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        EXPECT_EQ(std::tie(p.Moves[i].from, p.Moves[i].to, p.Moves[i].score),
                  std::tie(ranked[i].from, ranked[i].to, ranked[i].score))
            << i;
    }
}

TEST_F(RootPreparation, RootListIsExactlyTheLegalMovesAndLeavesTheGameAsItWas) {
    // Random games from varied positions, checks and en passant included.
    int positions = 0;
    for (const StartPosition& start : variedStarts()) {
        RandomGame game(*engine, start, 7u + static_cast<unsigned>(positions));
        for (int ply = 0; ply < 24; ++ply) {
            const GameSnapshot before(p);
            const std::vector<MoveRecord> legal = oracleLegalMoves(*engine);
            prepareRoot(*engine);
            const std::string where = std::string(start.placement) + " ply " + std::to_string(ply);
            if (legal.empty()) {
                EXPECT_EQ(p.lastRootIndex, NoLegalRootMove) << where;
            } else {
                EXPECT_EQ(rootIds(p), idsOf(legal)) << where;
            }
            expectSameGame(before, p, where);
            ++positions;
            if (!game.step()) break;
        }
    }
    EXPECT_GT(positions, 100);
}

TEST_F(RootPreparation, CheckWithoutAPreviousMoveStillListsTheAnswers) {
    // A FEN gives no previous move; white is in check from the bishop on b4:
    // c3, Bd2, Nc3, Nd2, Qd2, Ke2 answer it.
    prepare("position fen rnbqk1nr/pppp1ppp/8/4p3/1b1PP3/8/PPP2PPP/RNBQKBNR w KQkq - 1 3");
    EXPECT_EQ(p.lastRootIndex, 5);
    EXPECT_EQ(rootIds(p), idsOf(oracleLegalMoves(*engine)));
    EXPECT_NE(engine->search.rootCheckClass, 0);
}

TEST_F(RootPreparation, MatedSideHasNoRootMoves) {
    engine->search.mateFound[White] = 1;
    engine->search.mateFound[Black] = 1;
    prepare("position startpos moves f2f3 e7e5 g2g4 d8h4");
    EXPECT_EQ(p.lastRootIndex, NoLegalRootMove);
    EXPECT_EQ(engine->search.mateFound[White], 0);
    EXPECT_EQ(engine->search.mateFound[Black], 0);
}

TEST_F(RootPreparation, CrowdedRootKeepsTheBestOrdered125) {
    // White has 218 legal moves here.
    prepare("position fen R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    ASSERT_EQ(oracleLegalMoves(*engine).size(), 218u);
    ASSERT_EQ(p.lastRootIndex, MaxRootMoves - 1);
    const std::set<MoveId> legal = idsOf(oracleLegalMoves(*engine));
    const std::set<MoveId> kept = rootIds(p);
    EXPECT_EQ(kept.size(), 125u);
    EXPECT_TRUE(std::includes(legal.begin(), legal.end(), kept.begin(), kept.end()));
}

TEST_F(RootPreparation, RepetitionKeyIsThePositionSeenTwice) {
    // The knights go out and back twice: after move 5 the position of move 1
    // returns, three plies before the root.
    prepare("position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    EXPECT_NE(engine->search.repetitionKeyA, 0);
    EXPECT_EQ(engine->search.repetitionKeyA, p.HashHistoryA[5]);
    EXPECT_EQ(engine->search.repetitionKeyB, p.HashHistoryB[5]);
    EXPECT_EQ(p.HashHistoryA[1], p.HashHistoryA[5]);

    prepare("position startpos moves g1f3 g8f6 f3g1 f6g8 b1c3 g8f6 c3b1 f6g8");
    EXPECT_EQ(engine->search.repetitionKeyA, 0);
    EXPECT_EQ(engine->search.repetitionKeyB, 0);
}

TEST_F(RootPreparation, IllegalCastlingNeverReachesTheRootList) {
    // The black bishop on a6 watches f1: O-O is listed by the generator but
    // refused; O-O-O is fine.
    prepare("position fen r3k2r/8/b7/8/8/8/8/R3K2R w KQkq - 0 1");
    bool shortCastling = false;
    bool longCastling = false;
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        const MoveRecord& m = p.Moves[i];
        if (!isCastlingKind(m.kind)) continue;
        shortCastling |= m.from == sq("h1");
        longCastling |= m.from == sq("a1");
    }
    EXPECT_FALSE(shortCastling);
    EXPECT_TRUE(longCastling);
}

}  // namespace
}  // namespace tarnwick::test
