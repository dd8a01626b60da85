// The check code of a move just made, on small positions that show each rule.

#include <gtest/gtest.h>

#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/legality/legality_calls.h"

namespace tarnwick::test {
namespace {

// One ordinary move or promotion and the code CHECK_GIVEN_BY_MOVE must give after it: 0 for no
// check, 2 when the moved piece checks, 4 when a piece behind it is uncovered, 6 for both. In
// KnightJumpUncoveringRook the knight on f6 reaches e8 and the rook on e1 sees up the emptied
// e-file, so 2 + 4 = 6.
struct CheckCase {
    const char* name;
    const char* before;  // FEN placement before the move
    const char* from;
    const char* to;
    // A piece code such as WhiteKnight, which becomes the record's placed piece.
    int promotion;  // 0 for none
    int expected;
};

// GoogleTest calls this overload to print a parameter, so a failing case shows its name.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Plays the move on the board and returns the code for the king of the side
// now to move.
std::int16_t codeAfter(const char* placement, const MoveRecord& move) {
    BoardArray before;
    setBoard(before, placement);
    // The king tested belongs to the side that did not move, so a white mover is judged against
    // the black king.
    const int kingSide = isWhitePiece(move.moving) ? Black : White;
    // The code is taken on the position after the move, with the record describing that move.
    return checkCode(boardAfter(before, move), move, kingSide);
}

class OrdinaryMoveCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(OrdinaryMoveCheck, GivesItsCode) {
    const CheckCase& c = GetParam();
    BoardArray board;
    setBoard(board, c.before);
    // The board is set up here only to read the moving and captured pieces into the record;
    // codeAfter rebuilds it from the same placement.
    const MoveRecord move = boardMove(board, c.from, c.to, c.promotion);
    EXPECT_EQ(codeAfter(c.before, move), c.expected);
}

// The last argument turns each case's name into its test name. In the promotion cases the pawn
// leaves e7, so in PromotionToRookOnFile the rook on e8 reaches e3 along the file the pawn had
// blocked, while the same promotion to a bishop gives 0.
INSTANTIATE_TEST_SUITE_P(
    CheckGivenByMove, OrdinaryMoveCheck,
    ::testing::Values(
        CheckCase{"KnightJump", "4k3/8/8/8/6N1/8/8/K7", "g4", "f6", 0, 2},
        CheckCase{"KnightJumpUncoveringRook", "4k3/8/8/8/4N3/8/8/K3R3", "e4", "f6", 0, 6},
        CheckCase{"KnightUncoveringRookOnly", "4k3/8/8/8/4N3/8/8/K3R3", "e4", "c3", 0, 4},
        CheckCase{"BishopOffFileUncovers", "4k3/8/8/8/4B3/8/8/K3Q3", "e4", "f3", 0, 4},
        CheckCase{"BishopOffFileOntoDiagonal", "4k3/8/8/8/4B3/8/8/K3Q3", "e4", "c6", 0, 6},
        // A rook leaving the king's line for a square on no line is not
        // exempted from the discovered test (it would have been checking).
        CheckCase{"RookLeavingFileUncovers", "4k3/8/8/8/4R3/8/8/K3Q3", "e4", "b4", 0, 4},
        // Moving from one line to another, a rook is never thought to uncover
        // its own kind of line.
        CheckCase{"RookBetweenLinesNeverUncoversFile", "4k3/8/8/8/4R3/8/8/K3Q3", "e4", "a4", 0, 0},
        CheckCase{"QueenOffLineNeverUncovers", "4k3/8/8/8/4Q3/8/8/K3R3", "e4", "b4", 0, 0},
        CheckCase{"QueenOntoDiagonalChecksDirectlyOnly", "4k3/8/8/8/4Q3/8/8/K3R3", "e4", "a4", 0,
                  2},
        CheckCase{"QuietRookTowardsKingAlongFile", "4k3/8/4n3/8/8/8/4R3/K7", "e2", "e4", 0, 0},
        CheckCase{"QuietRookAwayAlongFile", "4k3/8/4n3/8/4R3/8/8/K7", "e4", "e2", 0, 0},
        CheckCase{"RookCapturesBlockerOnFile", "4k3/8/4n3/8/4R3/8/8/K7", "e4", "e6", 0, 2},
        CheckCase{"RookOntoKingsRank", "4k3/8/8/8/8/8/8/K6R", "h1", "h8", 0, 2},
        CheckCase{"RookOntoDiagonalNoCheck", "4k3/8/8/8/8/8/8/K6R", "h1", "h5", 0, 0},
        CheckCase{"PawnAttacksFromFrontDiagonal", "8/4k3/8/3P4/8/8/8/K7", "d5", "d6", 0, 2},
        CheckCase{"PawnOnKingsFileNoCheck", "4k3/8/8/4P3/8/8/8/K7", "e5", "e6", 0, 0},
        CheckCase{"PawnCapturesAlongDiagonal", "8/8/1k6/8/3p4/4P3/8/K7", "e3", "d4", 0, 0},
        CheckCase{"PawnCaptureChecks", "8/8/2k5/3p4/4P3/8/8/K7", "e4", "d5", 0, 2},
        CheckCase{"PromotionToKnightG7", "8/4P1k1/8/8/8/8/8/K7", "e7", "e8", WhiteKnight, 2},
        CheckCase{"PromotionToKnightF6", "8/4P3/5k2/8/8/8/8/K7", "e7", "e8", WhiteKnight, 2},
        CheckCase{"PromotionToKnightD6", "8/4P3/3k4/8/8/8/8/K7", "e7", "e8", WhiteKnight, 2},
        CheckCase{"PromotionToQueenAlongDiagonal", "8/4P3/8/7k/8/8/8/K7", "e7", "e8", WhiteQueen,
                  2},
        CheckCase{"PromotionToRookOnFile", "8/4P3/8/8/8/4k3/8/K7", "e7", "e8", WhiteRook, 2},
        CheckCase{"UnderPromotionToBishopOnFile", "8/4P3/8/8/8/4k3/8/K7", "e7", "e8", WhiteBishop,
                  0},
        CheckCase{"PromotionToRookOnKingsRank", "7k/4P3/8/8/8/8/8/K7", "e7", "e8", WhiteRook, 2},
        CheckCase{"CapturePromotionAlongLine", "3r4/4P3/8/6k1/8/8/8/K7", "e7", "d8", WhiteQueen, 2},
        CheckCase{"CapturePromotionToKnightAlongLine", "3r4/4P3/8/6k1/8/8/8/K7", "e7", "d8",
                  WhiteKnight, 0},
        CheckCase{"KingStepUncoversBishop", "7k/8/8/8/8/8/1K6/B7", "b2", "b3", 0, 4},
        CheckCase{"BlackKnightChecksWhiteKing", "k7/8/8/8/1n6/8/8/4K3", "b4", "d3", 0, 2},
        CheckCase{"BlackQueenOnFile", "k7/8/8/8/8/8/q7/4K3", "a2", "e2", 0, 2},
        CheckCase{"BlackBishopUncoversRook", "4r2k/8/8/8/4b3/8/8/4K3", "e4", "h7", 0, 4},
        CheckCase{"BlackPawnChecks", "k7/8/8/8/3p4/8/4K3/8", "d4", "d3", 0, 2}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The knight on e1 reaches c2, d3, f3 and g2, so the white king on c2 is in check and the code is
// 2.
TEST(CheckGivenByMove, BlackPromotionToKnightChecks) {
    const char* before = "k7/8/8/8/8/8/2K1p3/8";
    BoardArray board;
    setBoard(board, before);
    EXPECT_EQ(codeAfter(before, boardMove(board, "e2", "e1", BlackKnight)), 2);
}

// The same knight check with the record at LastGameMove rather than the default slot; the
// primitive reads the move at whatever index it is handed.
TEST(CheckGivenByMove, ReadsTheLastGameMoveBelowTheRootList) {
    BoardArray board;
    setBoard(board, "4k3/8/8/8/6N1/8/8/K7");
    const MoveRecord move = boardMove(board, "g4", "f6");
    board = boardAfter(board, move);
    EXPECT_EQ(checkCode(board, move, Black, LastGameMove), 2);
}

TEST(CheckGivenByMove, KindFromAnEarlierTestDoesNotChangeAnOrdinaryCode) {
    BoardArray board;
    setBoard(board, "4k3/8/8/8/4N3/8/8/K3R3");
    MoveRecord move = boardMove(board, "e4", "f6");
    board = boardAfter(board, move);
    // Codes 0, 2, 4 and 6 all keep the ordinary class, so the code is recomputed whatever an
    // earlier call left in kind: e4-f6 with the rook on e1 stays 6.
    for (int earlier : {0, 2, 4, 6}) {
        move.kind = static_cast<std::uint8_t>(earlier);
        EXPECT_EQ(checkCode(board, move, Black), 6) << "kind on entry " << earlier;
    }
}

// En passant codes are 7 for no check, 8 when the capturing pawn checks, 9 for one other checker
// and 10 for two, as in FileAndCapturingPawn where the pawn on d6 and the rook on e1 both reach
// e7.
struct EnPassantCase {
    const char* name;
    const char* before;
    const char* from;
    const char* to;
    int expected;
};

void PrintTo(const EnPassantCase& c, std::ostream* os) {
    *os << c.name;
}

class EnPassantCheck : public ::testing::TestWithParam<EnPassantCase> {};

TEST_P(EnPassantCheck, GivesItsCode) {
    const EnPassantCase& c = GetParam();
    BoardArray board;
    setBoard(board, c.before);
    // enPassantMove fills in the captured pawn, since the to-square of an en passant capture is
    // empty.
    EXPECT_EQ(codeAfter(c.before, enPassantMove(board, c.from, c.to)), c.expected);
}

// FileThroughTakenPawnStaysClosed stays 7 because the capturing pawn lands on d3, on the same
// d-file the taken d4 pawn had blocked.
INSTANTIATE_TEST_SUITE_P(
    CheckGivenByMove, EnPassantCheck,
    ::testing::Values(
        EnPassantCase{"QuietCapture", "8/8/8/3pP3/8/8/8/K6k", "e5", "d6", 7},
        EnPassantCase{"CapturingPawnChecks", "8/2k5/8/3pP3/8/8/8/K7", "e5", "d6", 8},
        // The taken pawn on d5 opened the diagonal e4-a8.
        EnPassantCase{"TakenPawnOpensDiagonal", "k7/8/8/3pP3/4B3/8/8/K7", "e5", "d6", 9},
        EnPassantCase{"BothPawnsLeaveTheRank", "8/8/8/k2pP2R/8/8/8/K7", "e5", "d6", 9},
        EnPassantCase{"FromSquareOpensFile", "8/8/4k3/3pP3/8/8/8/K3R3", "e5", "d6", 9},
        EnPassantCase{"FileAndDiagonalTogether", "8/8/4k3/3pP3/8/1B6/8/K3R3", "e5", "d6", 10},
        EnPassantCase{"FileAndCapturingPawn", "8/4k3/8/3pP3/8/8/8/K3R3", "e5", "d6", 10},
        EnPassantCase{"BlackCapturingPawnChecks", "k7/8/8/8/3Pp3/8/2K5/8", "e4", "d3", 8},
        EnPassantCase{"BlackTakenPawnOpensDiagonal", "7k/K7/8/8/3Pp3/8/5b2/8", "e4", "d3", 9},
        EnPassantCase{"FileThroughTakenPawnStaysClosed", "3r3k/8/8/8/3Pp3/8/8/3K4", "e4", "d3", 7}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Castling cases start from the position after king and rook have moved, because the record is
// built from the kind alone.
struct CastlingCase {
    const char* name;
    const char* after;  // FEN placement after the castling
    // FileBlocked and RankBlocked show white short as 11 and white long as 15.
    int kind;
    // When the castled rook checks, the code is 12, 16, 14 or 18 for a rook on f1, d1, f8 or d8;
    // otherwise the kind itself comes back.
    int expected;
};

void PrintTo(const CastlingCase& c, std::ostream* os) {
    *os << c.name;
}

class CastlingCheck : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingCheck, FindsTheCastledRooksCheckAlongItsFileAndTheBackRank) {
    const CastlingCase& c = GetParam();
    BoardArray board;
    setBoard(board, c.after);
    const MoveRecord move = castlingMove(c.kind);
    const int kingSide = isWhitePiece(move.moving) ? Black : White;
    EXPECT_EQ(checkCode(board, move, kingSide), c.expected);
}

// The rank cases rely on the square the king left: in WhiteShortAlongRank the rook on f1 reaches
// the king on a1 through b1 to e1, e1 having held the white king.
INSTANTIATE_TEST_SUITE_P(
    CheckGivenByMove, CastlingCheck,
    ::testing::Values(
        CastlingCase{"WhiteShortOnFFile", "5k2/8/8/8/8/8/8/5RK1", KindCastleWhiteShort, 12},
        CastlingCase{"WhiteLongOnDFile", "3k4/8/8/8/8/8/8/2KR4", KindCastleWhiteLong, 16},
        CastlingCase{"BlackShortOnFFile", "5rk1/8/8/8/8/8/8/5K2", KindCastleBlackShort, 14},
        CastlingCase{"BlackLongOnDFile", "2kr4/8/8/8/8/8/8/3K4", KindCastleBlackLong, 18},
        CastlingCase{"FileBlocked", "5k2/5p2/8/8/8/8/8/5RK1", KindCastleWhiteShort, 11},
        // Along the back rank, through the square the king left.
        CastlingCase{"WhiteLongAlongRank", "8/8/8/8/8/8/8/2KR2k1", KindCastleWhiteLong, 16},
        CastlingCase{"WhiteShortAlongRank", "8/8/8/8/8/8/8/k4RK1", KindCastleWhiteShort, 12},
        CastlingCase{"BlackShortAlongRank", "K4rk1/8/8/8/8/8/8/8", KindCastleBlackShort, 14},
        CastlingCase{"BlackLongAlongRank", "2kr3K/8/8/8/8/8/8/8", KindCastleBlackLong, 18},
        CastlingCase{"RankBlocked", "8/8/8/8/8/8/8/2KR1Nk1", KindCastleWhiteLong, 15},
        CastlingCase{"NoCheck", "k7/8/8/8/8/8/8/5RK1", KindCastleWhiteShort, 11}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The record's kind already holds 12, a code from an earlier call; with no check on the board that
// value comes back unchanged rather than falling to 11.
TEST(CheckGivenByMove, CastlingKeepsAnEarlierCheckCodeWhenNoCheckIsFound) {
    BoardArray board;
    setBoard(board, "k7/8/8/8/8/8/8/5RK1");
    MoveRecord move = castlingMove(KindCastleWhiteShort);
    move.kind = 12;
    EXPECT_EQ(checkCode(board, move, Black), 12);
}

}  // namespace
}  // namespace tarnwick::test
