// Root move bonuses on small positions, every term worked out by hand from
// the rules. Squares are written 0xRC: row R (0 = rank 8), column C (0 = a).

#include "eval/root_bonus.h"

#include <gtest/gtest.h>

#include "eval/board_predicates.h"
#include "eval/static_score.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::sq;

class RootBonus : public ::testing::Test {
  protected:
    // The board after the root move; the move neither captured nor moved a
    // king, so the position before it has the same counts, weights and kings.
    int bonusAfterMoveBy(const char* placement, int mover) {
        test::setBoard(engine->pos.Board, placement);
        recomputeRootState(*engine);
        engine->pos.sideToMove = static_cast<std::int16_t>(-mover);
        return rootMoveBonus(*engine, 0, 0);
    }

    std::unique_ptr<Engine> engine = test::startedEngine();
};

TEST_F(RootBonus, LoneRookOnAnOpenFile) {
    // Rook d4 (the kings h1, h8 score nothing: no shelter without material,
    // no line with two pieces):
    //   safety 0 (d4 is not in the enemy half)
    //   lines: up d5 d6 d7 d8 = 4 (d5 placed: +1), left 3, down 3, right 4 -> 14 / 3 = 4
    //   open file: no black rook +10, d7 not attacked +20
    //   1 + 4 + 10 + 20 = 35
    EXPECT_EQ(bonusAfterMoveBy("7k/8/8/8/3R4/8/8/7K", White), 35);
}

TEST_F(RootBonus, OpenFileWhoseSeventhRankSquareIsAttacked) {
    // A black knight on e5 attacks d7 but not d8.
    // Rook d4: placed d5 +1, mobility 14 / 3 = 4, open file +10, d8 safe +15 = 30
    //   (its -15 diagonal holds the knight and the king: no pin term).
    // Knight e5 (black, mover white): not in its enemy half; eight empty
    //   targets = 8 / 2 = 4; the first safe target in its enemy half is f3
    //   (c4, g4, d3 are on the rook's lines) +1; no check threat on h1 -> 5.
    // 30 - 5 = 25
    EXPECT_EQ(bonusAfterMoveBy("7k/8/8/4n3/3R4/8/8/7K", White), 25);
}

TEST_F(RootBonus, BishopPairCountsWhenMaterialIsLowAndBlackHasNoBishop) {
    // Bishop c4: diagonals b5 a6 | d5 e6 f7 g8 | b3 a2 | d3 e2 f1 = 11 / 2 = 5,
    //   b5 placed +1, pair +10, not attacked +5 = 21.
    // Bishop f4: e5 d6 c7 b8 | g5 h6 | e3 d2 c1 | g3 h2 = 11 / 2 = 5,
    //   e5 placed +1, pair +10, not attacked +5 = 21.
    // Kings e1, e8: nothing. 21 + 21 = 42.
    const char* placement = "4k3/8/8/8/2B2B2/8/8/4K3";
    EXPECT_EQ(bonusAfterMoveBy(placement, White), 42);

    // Each bishop's pair term needs both weights at most 1600 (the kings on
    // e1 and e8 keep the shelter terms out of this) and no black bishop.
    struct Case {
        int whiteWeight, blackWeight, blackBishops, expected;
    };
    const Case cases[] = {
        {1600, 1600, 0, 42},
        {1601, 0, 0, 42 - 20},
        {0, 1601, 0, 42 - 20},
        {4, 0, 1, 42 - 20},
    };
    for (const Case& c : cases) {
        test::setBoard(engine->pos.Board, placement);
        recomputeRootState(*engine);
        engine->pos.sideToMove = Black;
        engine->pos.PlyState[0].weight(White) = static_cast<std::int16_t>(c.whiteWeight);
        engine->pos.PlyState[0].weight(Black) = static_cast<std::int16_t>(c.blackWeight);
        engine->pos.PieceCount[BlackBishop] = static_cast<std::int16_t>(c.blackBishops);
        EXPECT_EQ(rootMoveBonus(*engine, 0, 0), c.expected)
            << c.whiteWeight << " " << c.blackWeight << " " << c.blackBishops;
    }
}

TEST_F(RootBonus, OnlyTheMoverProbesTheEnemyPawns) {
    // White pawn e4: e5 is a safe step into the enemy half +3; mobility e5 and
    //   the capture on d5 = 2; not passed (d5 guards e5); as the mover it
    //   probes d5: no neighbour file pawns (0), nothing behind d5 can defend
    //   it (+15). Mover: 20, otherwise 5.
    // Black pawn d5, the same turned: d4 safe +3, mobility 2, probe of e4 +15.
    // Kings e1, e8: the black king's look along the e-file probes e4 as the
    //   mover: no lone pair, no passed black pawn beside it: 0.
    const char* placement = "4k3/8/8/3p4/4P3/8/8/4K3";
    EXPECT_EQ(bonusAfterMoveBy(placement, White), 20 - 5);
    EXPECT_EQ(bonusAfterMoveBy(placement, Black), 5 - 20);
}

TEST_F(RootBonus, KnightNearAContestedOutpost) {
    // Knight d5: safe in the enemy half, but the black pawn on e7 (d5 - 31)
    //   can chase it: -15. Targets c7 e7 f6 b6 b4 f4 c3 e3 = 8 / 2 = 4; c7 is
    //   safe in the enemy half +1; c7 and f6 are a knight's jump from e8: +5.
    //   The probe of e7: no lone pair, the files beside it are no passed
    //   files (e7 stands beside their empty seventh-rank squares): 0. -> -5
    // Black pawn e7: e6 empty (mobility 1), passed to the first rank +20 -> 21.
    // -5 - 21 = -26
    EXPECT_EQ(bonusAfterMoveBy("4k3/4p3/8/3N4/8/8/8/4K3", White), -26);
}

TEST_F(RootBonus, ScanStopsAfterTwiceWhitesPieceCount) {
    // White has one piece, so two occupied squares are scanned: the black
    // king a8 (nothing) and the pawn b7: b6 empty (mobility 1), passed +20.
    // The rook c3 and the white king h1 are never reached.
    EXPECT_EQ(bonusAfterMoveBy("k7/1p6/8/8/8/2r5/8/7K", White), -21);
}

TEST(BoardPredicates, AnswerOnHandMadeBoards) {
    BoardArray board{};
    // Black pawns b7, c7 and e7 with the e-file pawn alone; white pawns d2 and
    // f5; a white bishop a1 and a black rook h8 for the line attacks.
    test::setBoard(board, "7r/1pp1p3/8/5P2/8/8/3P4/B7");
    using namespace rootbonus;
    // The bishop's diagonal a1-h8 ends at the rook: every square up to g7.
    EXPECT_TRUE(SquareAttacked(board, sq("g7"), White));
    EXPECT_TRUE(SquareAttacked(board, sq("e6"), White));  // pawn f5 and the bishop
    EXPECT_TRUE(SquareAttacked(board, sq("h1"), Black));  // rook down the h-file
    EXPECT_TRUE(SquareAttacked(board, sq("f6"), Black));  // pawn e7
    EXPECT_TRUE(SquareAttacked(board, sq("d6"), Black));
    EXPECT_FALSE(SquareAttacked(board, sq("g6"), Black));
    EXPECT_TRUE(SquareAttacked(board, sq("c3"), White));  // pawn d2
    EXPECT_FALSE(SquareAttacked(board, sq("d3"), White));

    // e7 is alone on its file; d holds no black pawn, f none either: no pair.
    EXPECT_FALSE(LonePawnPair(board, sq("e7"), BlackPawn));
    // c7: alone on c, b holds a pawn and a (beyond it) none.
    EXPECT_TRUE(LonePawnPair(board, sq("c7"), BlackPawn));
    // b7: the a-file is never looked at; c holds a pawn and d none.
    EXPECT_TRUE(LonePawnPair(board, sq("b7"), BlackPawn));

    // Behind b7 (towards rank 8) b8 is empty with no black pawn beside, then
    // the edge: unsupported.
    EXPECT_TRUE(PawnUnsupported(board, sq("b7"), BlackPawn));
    // Behind d2 (towards rank 1) d1 is empty and nothing beside it: unsupported.
    EXPECT_TRUE(PawnUnsupported(board, sq("d2"), WhitePawn));
    // Behind f5: f4 is empty, e4 and g4 hold no white pawn; f3, f2, f1 the
    // same: unsupported; a white pawn on e3 supports it.
    EXPECT_TRUE(PawnUnsupported(board, sq("f5"), WhitePawn));
    BoardArray supported = board;
    supported[sq("e3")] = WhitePawn;
    EXPECT_FALSE(PawnUnsupported(supported, sq("f5"), WhitePawn));

    // File f from rank 7 down: f7 empty with e7 beside it: no passed pawn.
    EXPECT_FALSE(FilePassedPawn(board, sq("f5"), White));
    // File d: d7 empty beside c7 and e7: no.
    EXPECT_FALSE(FilePassedPawn(board, sq("d4"), White));
    // Without e7 the f-file reaches f5 unhindered.
    BoardArray noE7 = board;
    noE7[sq("e7")] = Empty;
    EXPECT_TRUE(FilePassedPawn(noE7, sq("f8"), White));
    // A file beyond the board edge holds no passed pawn.
    EXPECT_FALSE(FilePassedPawn(board, sq("h5") + 1, White));
    // Black from rank 2 up: file e meets e2 empty (d2 beside it): no.
    EXPECT_FALSE(FilePassedPawn(board, sq("e4"), Black));
    // File b: b2..b6 empty with no white pawn beside, then b7: passed.
    EXPECT_TRUE(FilePassedPawn(board, sq("b1"), Black));
}

}  // namespace
}  // namespace tarnwick
