// The castling transit tests on small positions that show each rule.

#include <gtest/gtest.h>

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

using TransitTest = std::uint8_t (*)(prim::CBrd);

// A position, one KING_TRANSIT_SAFE primitive and its expected answer. Each primitive looks at
// fixed squares for fixed pieces, so some cases expect 1 although an attacker exists, and some
// expect 0 for an attacker of another square.
struct TransitCase {
    const char* name;
    const char* placement;
    // Each primitive takes only the board; the square it guards is fixed for that function.
    TransitTest test;
    int expected;  // 1 safe, 0 attacked
};

void PrintTo(const TransitCase& c, std::ostream* os) {
    *os << c.name;
}

class TransitRule : public ::testing::TestWithParam<TransitCase> {};

TEST_P(TransitRule, Answers) {
    const TransitCase& c = GetParam();
    BoardArray board;
    setBoard(board, c.placement);
    // A copy taken before the call shows that the primitive leaves the board as it found it.
    const BoardArray before = board;
    // A 0 from one test may come from an attacker of the other square of the same castling. A
    // knight on b3 or a king on b2 reaches c1, not d1, and a knight on b6 reaches c8, not d8. The
    // D1 or D8 test still refuses, and castling needs both squares safe anyway. Long castling
    // tests d1 and c1 only, so a king on a2, which reaches b1 and a1, is harmless.
    EXPECT_EQ(c.test(board.zero()), c.expected);
    EXPECT_EQ(board, before);
}

// Any black piece on g2 is refused by the G1 test. A pawn or bishop there reaches f1, a knight
// checks e1, and a king, rook or queen reaches g1, so castling short could not be legal anyway.
// The same holds for a white piece on g7 when black castles short.
INSTANTIATE_TEST_SUITE_P(
    KingTransit, TransitRule,
    ::testing::Values(
        TransitCase{"BishopOnA6ReachesF1", "4k3/8/b7/8/8/8/8/4K2R", prim::KING_TRANSIT_SAFE_F1, 0},
        TransitCase{"BishopOnA6Blocked", "4k3/8/b7/8/2P5/8/8/4K2R", prim::KING_TRANSIT_SAFE_F1, 1},
        TransitCase{"QueenOnF7File", "4k3/5q2/8/8/8/8/8/4K2R", prim::KING_TRANSIT_SAFE_F1, 0},
        TransitCase{"RookOnF7FileBlocked", "4k3/5r2/8/8/8/8/5P2/4K2R", prim::KING_TRANSIT_SAFE_F1,
                    1},
        TransitCase{"RookOnDiagonalHarmless", "4k3/8/r7/8/8/8/8/4K2R", prim::KING_TRANSIT_SAFE_F1,
                    1},
        TransitCase{"KnightOnH3", "4k3/8/8/8/8/7n/8/4K2R", prim::KING_TRANSIT_SAFE_G1, 0},
        TransitCase{"KnightOnH3NotLookedForByF1", "4k3/8/8/8/8/7n/8/4K2R",
                    prim::KING_TRANSIT_SAFE_F1, 1},
        // A knight on f3 gives check; castling is never tried, so no test looks.
        TransitCase{"KnightOnF3UnseenByF1", "4k3/8/8/8/8/5n2/8/4K2R", prim::KING_TRANSIT_SAFE_F1,
                    1},
        TransitCase{"KnightOnF3UnseenByG1", "4k3/8/8/8/8/5n2/8/4K2R", prim::KING_TRANSIT_SAFE_G1,
                    1},
        TransitCase{"PawnOnH2", "4k3/8/8/8/8/8/7p/4K2R", prim::KING_TRANSIT_SAFE_G1, 0},
        TransitCase{"PawnOnG2", "4k3/8/8/8/8/8/6p1/4K2R", prim::KING_TRANSIT_SAFE_G1, 0},
        TransitCase{"KnightOnG2", "4k3/8/8/8/8/8/6n1/4K2R", prim::KING_TRANSIT_SAFE_G1, 0},
        TransitCase{"BishopOnG2", "4k3/8/8/8/8/8/6b1/4K2R", prim::KING_TRANSIT_SAFE_G1, 0},
        TransitCase{"KingOnG2", "8/8/8/8/8/8/6k1/4K2R", prim::KING_TRANSIT_SAFE_G1, 0},
        TransitCase{"WhitePieceOnG2", "4k3/8/8/8/8/8/6P1/4K2R", prim::KING_TRANSIT_SAFE_G1, 1},
        // The black king on h2 reaches g1, but h2 is looked at only for a
        // knight or a pawn.
        TransitCase{"KingOnH2AllowedByG1", "8/8/8/8/8/8/7k/4K2R", prim::KING_TRANSIT_SAFE_G1, 1},
        TransitCase{"KingOnH2AllowedByF1", "8/8/8/8/8/8/7k/4K2R", prim::KING_TRANSIT_SAFE_F1, 1},
        TransitCase{"RookOnB8MissesD1", "1r2k3/8/8/8/8/8/8/R3K3", prim::KING_TRANSIT_SAFE_D1, 1},
        TransitCase{"RookOnB8MissesC1", "1r2k3/8/8/8/8/8/8/R3K3", prim::KING_TRANSIT_SAFE_C1, 1},
        TransitCase{"RookOnC8ReachesC1", "2r1k3/8/8/8/8/8/8/R3K3", prim::KING_TRANSIT_SAFE_C1, 0},
        TransitCase{"KnightOnB3", "4k3/8/8/8/8/1n6/8/R3K3", prim::KING_TRANSIT_SAFE_D1, 0},
        TransitCase{"PawnOnC2", "4k3/8/8/8/8/8/2p5/R3K3", prim::KING_TRANSIT_SAFE_D1, 0},
        TransitCase{"KingOnB2", "8/8/8/8/8/8/1k6/R3K3", prim::KING_TRANSIT_SAFE_D1, 0},
        TransitCase{"KingOnA2Harmless", "8/8/8/8/8/8/k7/R3K3", prim::KING_TRANSIT_SAFE_D1, 1},
        TransitCase{"BishopOnH6ReachesC1", "4k3/8/7b/8/8/8/8/R3K3", prim::KING_TRANSIT_SAFE_C1, 0},
        // Black castles: the rays run towards rank 1.
        TransitCase{"OwnBishopOnA3Harmless", "4k2r/8/8/8/8/b7/8/4K3", prim::KING_TRANSIT_SAFE_F8,
                    1},
        TransitCase{"WhiteBishopOnA3ReachesF8", "4k2r/8/8/8/8/B7/8/4K3", prim::KING_TRANSIT_SAFE_F8,
                    0},
        TransitCase{"WhiteRookOnG2ReachesG8", "4k2r/8/8/8/8/8/6R1/4K3", prim::KING_TRANSIT_SAFE_G8,
                    0},
        // A white pawn on e7 reaches f8, but e7 is looked at only for a knight.
        TransitCase{"PawnOnE7AllowedByG8", "4k2r/4P3/8/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_G8, 1},
        TransitCase{"PawnOnE7AllowedByF8", "4k2r/4P3/8/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_F8, 1},
        TransitCase{"KnightOnE7", "4k2r/4N3/8/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_G8, 0},
        TransitCase{"KingOnH7", "4k2r/7K/8/8/8/8/8/8", prim::KING_TRANSIT_SAFE_G8, 0},
        TransitCase{"PawnOnH7", "4k2r/7P/8/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_G8, 0},
        TransitCase{"AnyWhitePieceOnG7", "4k2r/6N1/8/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_G8, 0},
        TransitCase{"KnightOnB6", "r3k3/8/1N6/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_D8, 0},
        TransitCase{"PawnOnE7ReachesD8", "r3k3/4P3/8/8/8/8/8/K7", prim::KING_TRANSIT_SAFE_D8, 0},
        TransitCase{"KingOnC7", "r3k3/2K5/8/8/8/8/8/8", prim::KING_TRANSIT_SAFE_D8, 0},
        TransitCase{"QueenOnC2ReachesC8", "r3k3/8/8/8/8/8/2Q5/K7", prim::KING_TRANSIT_SAFE_C8, 0},
        // Rays that run off the board find nothing.
        TransitCase{"BareKingsF1", "4k3/8/8/8/8/8/8/4K2R", prim::KING_TRANSIT_SAFE_F1, 1},
        TransitCase{"BareKingsG1", "4k3/8/8/8/8/8/8/4K2R", prim::KING_TRANSIT_SAFE_G1, 1},
        TransitCase{"BareKingsD1", "4k3/8/8/8/8/8/8/R3K3", prim::KING_TRANSIT_SAFE_D1, 1},
        TransitCase{"BareKingsC1", "4k3/8/8/8/8/8/8/R3K3", prim::KING_TRANSIT_SAFE_C1, 1},
        TransitCase{"BareKingsF8", "4k2r/8/8/8/8/8/8/4K3", prim::KING_TRANSIT_SAFE_F8, 1},
        TransitCase{"BareKingsG8", "4k2r/8/8/8/8/8/8/4K3", prim::KING_TRANSIT_SAFE_G8, 1},
        TransitCase{"BareKingsD8", "r3k3/8/8/8/8/8/8/4K3", prim::KING_TRANSIT_SAFE_D8, 1},
        TransitCase{"BareKingsC8", "r3k3/8/8/8/8/8/8/4K3", prim::KING_TRANSIT_SAFE_C8, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tarnwick::test
