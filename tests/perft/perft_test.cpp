// Leaf counts of well-known positions: any fault in the generators, the
// evasions, the makes and unmakes or the castling and en passant handling
// shows up as a wrong count.

#include "search/perft.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "protocol/position_reader.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

struct PerftCase {
    const char* name;      // a short name of the position, for the test's name
    const char* position;  // the arguments of a "position" command
    int depth;
    std::uint64_t nodes;
};

constexpr PerftCase Cases[] = {
    {"StartPosition", "startpos", 4, 197281},
    {"StartPosition", "startpos", 5, 4865609},
    {"CastlingMiddlegame",
     "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"CastlingMiddlegame",
     "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"RookAndPawns", "fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"TangledPromotions", "fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4,
     422333},
    {"TangledPromotionsMirrored",
     "fen r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"PawnOnD7", "fen rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"SymmetricMiddlegame",
     "fen r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    // More pseudo-legal moves than a search ply reserves.
    {"EightQueens", "fen R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 1, 218},
    {"EightQueens", "fen R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 2, 99},
    // En passant that would expose the king, along a rank or a diagonal.
    {"EnPassantOnD3", "fen 8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"EnPassantOnD6", "fen 8/5bk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", 6, 824064},
    {"EnPassantAlongTheRank", "fen 8/8/8/8/k1p4R/8/3P4/3K4 w - - 0 1", 6, 1134888},
    {"EnPassantAlongTheRankMirrored", "fen 3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    // Castling through and out of attacks, and rights lost by captures.
    {"CastlingUnderBishops", "fen r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"CastlingUnderQueens", "fen r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"ShortCastlingOnly", "fen 5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"LongCastlingOnly", "fen 3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    // Promotions, with and without capture, and checks they give.
    {"PromotionUnderARook", "fen 2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"PromotionBesideKings", "fen 8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"PromotionGivingCheck", "fen 4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"PromotionNearTheKing", "fen 8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    // Checks answered by a lone king, knights and blocks.
    {"QueenAndKnightChecks", "fen 8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
    {"BishopAndPawns", "fen 8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 6, 1015133},
};

// Shown in test names and failure messages instead of the raw bytes.
void PrintTo(const PerftCase& c, std::ostream* out) {
    *out << c.position << " depth " << c.depth;
}

class Perft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(Perft, CountsTheLegalMoveTree) {
    const PerftCase& c = GetParam();
    auto engine = startedEngine();
    ASSERT_TRUE(setUpGamePosition(*engine, std::string("position ") + c.position).empty());
    EXPECT_EQ(perft(*engine, c.depth), c.nodes) << c.position << " depth " << c.depth;
}

INSTANTIATE_TEST_SUITE_P(KnownPositions, Perft, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PerftCase>& param) {
                             return std::string(param.param.name) + "Depth" +
                                    std::to_string(param.param.depth);
                         });

TEST(PerftGame, LeavesTheGamePositionAsItWas) {
    auto engine = startedEngine();
    ASSERT_TRUE(setUpGamePosition(*engine, "position startpos moves e2e4 d7d5 e4e5 f7f5").empty());
    const PositionState before = engine->pos;
    const PerftResult result = perftDivide(*engine, 3);
    // The en passant capture e5f6 is one of White's 31 moves here.
    EXPECT_EQ(result.branches.size(), 31u);
    EXPECT_TRUE(before.Board == engine->pos.Board);
    EXPECT_TRUE(before.PlyState[0] == engine->pos.PlyState[0]);
    EXPECT_TRUE(before.PieceCount == engine->pos.PieceCount);
    EXPECT_TRUE(before.CastleRight == engine->pos.CastleRight);
    EXPECT_EQ(before.sideToMove, engine->pos.sideToMove);
    std::uint64_t sum = 0;
    for (const PerftBranch& b : result.branches) sum += b.nodes;
    EXPECT_EQ(sum, result.nodes);
    // Repeating the count gives the same answer: nothing leaked into the game.
    EXPECT_EQ(perft(*engine, 3), result.nodes);
}

int interruptCalls = 0;
bool endAtSecondCall(Engine&) {
    return ++interruptCalls == 2;
}

TEST(PerftGame, AnInterruptedCountSaysSoAndLeavesTheGameAsItWas) {
    auto engine = startedEngine();
    ASSERT_TRUE(setUpGamePosition(*engine, "position startpos").empty());
    const PositionState before = engine->pos;
    interruptCalls = 0;
    // Depth 5 makes millions of moves: the count ends at the second peek,
    // deep inside the tree.
    const PerftResult result = perftDivide(*engine, 5, endAtSecondCall);
    EXPECT_TRUE(result.interrupted);
    EXPECT_EQ(interruptCalls, 2);
    EXPECT_TRUE(before.Board == engine->pos.Board);
    EXPECT_TRUE(before.PlyState[0] == engine->pos.PlyState[0]);
    EXPECT_TRUE(before.PieceCount == engine->pos.PieceCount);
    EXPECT_TRUE(before.CastleRight == engine->pos.CastleRight);
    EXPECT_EQ(before.sideToMove, engine->pos.sideToMove);
    EXPECT_EQ(before.ply, engine->pos.ply);
    // The known count of the start position at depth 3.
    EXPECT_EQ(perft(*engine, 3), 8902u);
}

}  // namespace
}  // namespace tarnwick::test
