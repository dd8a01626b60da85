// The three legality filters on small positions that show each rule.

#include <gtest/gtest.h>

#include "support/chess_oracle.h"
#include "support/random_position.h"
#include "support/test_support.h"
#include "unit/legality/legality_calls.h"

namespace tarnwick::test {
namespace {

// One row of the filter table: a placement with the side to move, a move given by its from and to
// squares, the reject flag that all three filters must return, and the flags that choose how the
// record is built and how the exact check is judged.
struct FilterCase {
    const char* name;
    const char* placement;
    int side;
    const char* from;
    const char* to;
    int expected;  // 1 reject, 0 accept
    // When true the record comes from enPassantMove rather than boardMove, because the taken pawn
    // does not stand on the to square.
    bool enPassant = false;
    bool blindSpot = false;  // the answer differs from exact legality on purpose
};

// Lets googletest print a failing parameter by its case name rather than as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

MoveRecord recordOf(const BoardArray& board, const FilterCase& c) {
    return c.enPassant ? enPassantMove(board, c.from, c.to) : boardMove(board, c.from, c.to);
}

class FilterRule : public ::testing::TestWithParam<FilterCase> {};

// The listed, capture and root filters are run on the same record and must all give the row's
// expected answer and leave the board as it was. The exact check below therefore runs on the
// restored board.
TEST_P(FilterRule, AllThreeFiltersAnswerAndRestoreTheBoard) {
    const FilterCase& c = GetParam();
    BoardArray board;
    setBoard(board, c.placement);
    const MoveRecord move = recordOf(board, c);
    const FilterAnswers answers = filterMove(board, move, c.side);
    EXPECT_EQ(answers.listed, c.expected);
    EXPECT_EQ(answers.capture, c.expected);
    EXPECT_EQ(answers.root, c.expected);
    EXPECT_TRUE(answers.boardRestored);
    // The fixture means what it says: the exact answer agrees unless the case
    // shows a documented blind spot, where it must disagree.
    const bool exactReject = !isLegal(board, move, c.side);
    // Worked through for PinnedKnightToC1: expected is 1 and isLegal is false, so exactReject is
    // true. Then true != true gives false, which must equal blindSpot false. For
    // EnPassantOpensDiagonalUnseen, expected is 0 but the exact check rejects, so true != false
    // gives true, which matches blindSpot true.
    EXPECT_EQ(exactReject != (c.expected == 1), c.blindSpot);
}

// The generator lambda names each instance after its case name, so a failure reads as, for
// example, Filters/FilterRule.AllThreeFiltersAnswerAndRestoreTheBoard/PinnedRookCapturesPinner.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterRule,
    ::testing::Values(
        FilterCase{"PinnedKnightToC1", "4r2k/8/8/8/8/8/4N3/4K3", White, "e2", "c1", 1},
        FilterCase{"PinnedKnightToC3", "4r2k/8/8/8/8/8/4N3/4K3", White, "e2", "c3", 1},
        FilterCase{"PinnedKnightToD4", "4r2k/8/8/8/8/8/4N3/4K3", White, "e2", "d4", 1},
        FilterCase{"PinnedKnightToF4", "4r2k/8/8/8/8/8/4N3/4K3", White, "e2", "f4", 1},
        FilterCase{"PinnedKnightToG3", "4r2k/8/8/8/8/8/4N3/4K3", White, "e2", "g3", 1},
        FilterCase{"PinnedKnightToG1", "4r2k/8/8/8/8/8/4N3/4K3", White, "e2", "g1", 1},
        FilterCase{"PinnedRookAlongFile", "4r2k/8/8/8/8/8/4R3/4K3", White, "e2", "e5", 0},
        FilterCase{"PinnedRookCapturesPinner", "4r2k/8/8/8/8/8/4R3/4K3", White, "e2", "e8", 0},
        FilterCase{"PinnedRookOffFileWest", "4r2k/8/8/8/8/8/4R3/4K3", White, "e2", "a2", 1},
        FilterCase{"PinnedRookOffFileEast", "4r2k/8/8/8/8/8/4R3/4K3", White, "e2", "h2", 1},
        FilterCase{"PieceOffEveryLineOfTheKing", "4r2k/8/8/8/8/5N2/4P3/4K3", White, "f3", "g5", 0},
        FilterCase{"ShieldOfAnotherPieceStays", "4r2k/8/8/8/4B3/8/4N3/4K3", White, "e2", "c3", 0},
        FilterCase{"PinnedBishopAlongDiagonal", "7k/8/8/1b6/8/3B4/8/5K2", White, "d3", "c4", 0},
        FilterCase{"PinnedBishopOffDiagonal", "7k/8/8/1b6/8/3B4/8/5K2", White, "d3", "e4", 1},
        FilterCase{"BlackPinnedPawnPush", "4k3/8/4p3/8/8/8/8/K3R3", Black, "e6", "e5", 0},
        FilterCase{"BlackPinnedPawnCapture", "4k3/5p2/4B3/7Q/8/8/8/K7", Black, "f7", "e6", 1},
        FilterCase{"KingNextToEnemyKing", "8/8/4k3/8/4K3/8/8/8", White, "e4", "e5", 1},
        FilterCase{"KingDiagonallyNextToEnemyKing", "8/8/4k3/8/4K3/8/8/8", White, "e4", "d5", 1},
        FilterCase{"KingKeepsItsDistance", "8/8/4k3/8/4K3/8/8/8", White, "e4", "d4", 0},
        FilterCase{"KingTakesDefendedKnight", "4r2k/8/8/8/8/8/4n3/4K3", White, "e1", "e2", 1},
        FilterCase{"KingTakesLooseKnight", "7k/8/8/8/8/8/4n3/4K3", White, "e1", "e2", 0},
        FilterCase{"KingOntoPawnDiagonal", "7k/8/8/3p4/8/8/8/4K3", White, "e1", "e2", 0},
        FilterCase{"KingOntoPawnAttack", "7k/8/8/8/8/3p4/8/4K3", White, "e1", "e2", 1},
        FilterCase{"KingOntoAdjacentBishopDiagonal", "7k/8/8/8/8/3b4/8/4K3", White, "e1", "e2", 1},
        FilterCase{"KingOntoAdjacentQueenDiagonal", "7k/8/8/8/8/5q2/8/4K3", White, "e1", "e2", 1},
        FilterCase{"KingOntoKnightJump", "7k/8/8/8/6n1/8/8/4K3", White, "e1", "e2", 0},
        FilterCase{"KingIntoKnightAttack", "7k/8/8/8/5n2/8/8/4K3", White, "e1", "e2", 1},
        FilterCase{"KingIntoLongDiagonal", "7k/8/8/8/b7/8/8/4K3", White, "e1", "d1", 1},
        FilterCase{"KingIntoRankOfRook", "7k/8/8/8/8/8/r7/4K3", White, "e1", "f2", 1},
        FilterCase{"KingStepsBackAlongCheckingFile", "4r2k/8/8/8/8/8/4K3/8", White, "e2", "e1", 1},
        FilterCase{"KingStepsBackAlongCheckingDiagonal", "7k/8/8/6b1/8/8/3K4/8", White, "d2", "c1",
                   1},
        FilterCase{"KingStepsOffCheckingDiagonal", "7k/8/8/6b1/8/8/3K4/8", White, "d2", "d1", 0},
        FilterCase{"BlackKingClearOfPawn", "4k3/8/8/5P2/8/8/8/K7", Black, "e8", "e7", 0},
        FilterCase{"BlackKingIntoPawnAttack", "4k3/8/5P2/8/8/8/8/K7", Black, "e8", "e7", 1},
        FilterCase{"BlackKingBesideWhiteKing", "8/8/8/3k4/8/3K4/8/8", Black, "d5", "d4", 1},
        FilterCase{"EnPassantBothPawnsLeaveRank", "8/8/8/KPp4r/8/8/8/7k", White, "b5", "c6", 1,
                   true},
        FilterCase{"EnPassantRankStillBlocked", "8/8/8/K1pP1n1r/8/8/8/7k", White, "d5", "c6", 0,
                   true},
        FilterCase{"BlackEnPassantBothPawnsLeaveRank", "7K/8/8/8/R2Pp2k/8/8/8", Black, "e4", "d3",
                   1, true},
        // Only the line through the capturing pawn's from-square is looked at;
        // the bishop's diagonal runs through the taken pawn's square.
        FilterCase{"EnPassantOpensDiagonalUnseen", "7k/5b2/8/3pP3/8/8/K7/8", White, "e5", "d6", 0,
                   true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Castling records are accepted by every filter even when the castling side's king stands in
// check. In whiteInCheck the black queen on e4 checks e1, and in board the white queen on e4
// checks e8.
TEST(Filters, AcceptEveryCastlingRecord) {
    // Each king is in check and each transit square attacked: the castling
    // tests judge castling, not the filters.
    BoardArray board;
    setBoard(board, "r3k2r/8/8/8/4Q3/8/8/R3K2R");
    BoardArray whiteInCheck;
    setBoard(whiteInCheck, "r3k2r/8/8/8/4q3/8/8/R3K2R");
    for (int kind : {KindCastleWhiteShort, KindCastleWhiteLong}) {
        for (int earlierCode : {0, 1}) {
            MoveRecord move = castlingMove(kind);
            // The white castling records are tried both with their own kind code and with that
            // code plus one, and every filter must accept both.
            move.kind = static_cast<std::uint8_t>(move.kind + earlierCode);
            const FilterAnswers answers = filterMove(whiteInCheck, move, White);
            EXPECT_EQ(answers.listed, 0);
            EXPECT_EQ(answers.capture, 0);
            EXPECT_EQ(answers.root, 0);
            EXPECT_TRUE(answers.boardRestored);
        }
    }
    for (int kind : {KindCastleBlackShort, KindCastleBlackLong}) {
        const FilterAnswers answers = filterMove(board, castlingMove(kind), Black);
        EXPECT_EQ(answers.listed, 0);
        EXPECT_EQ(answers.capture, 0);
        EXPECT_EQ(answers.root, 0);
        EXPECT_TRUE(answers.boardRestored);
    }
}

// listedWithSkip passes a (from, to, placed) triple. The listed filter returns 1 only when the
// record matches all three values.
TEST(Filters, SkipTripleRejectsOnlyTheMatchingMove) {
    BoardArray board;
    setBoard(board, "7k/8/8/8/8/8/4N3/4K3");
    const MoveRecord move = boardMove(board, "e2", "f4");
    EXPECT_EQ(listedWithSkip(board, move, White, move.from, move.to, move.placed), 1);
    // Each byte of the triple must match.
    EXPECT_EQ(listedWithSkip(board, move, White, move.from, move.to, WhiteBishop), 0);
    EXPECT_EQ(listedWithSkip(board, move, White, move.from, sq("d4"), move.placed), 0);
    EXPECT_EQ(listedWithSkip(board, move, White, sq("e1"), move.to, move.placed), 0);
    // With no skip triple and no rook on the e-file, the e2 knight is not pinned, so the listed
    // filter accepts the same move.
    EXPECT_EQ(filterMove(board, move, White).listed, 0);
}

// The two promotion records share from and to, so only the placed piece can tell them apart. A
// queen triple must not reject the knight promotion.
TEST(Filters, SkipTripleTellsPromotionsApart) {
    BoardArray board;
    setBoard(board, "7k/4P3/8/8/8/8/8/4K3");
    const MoveRecord queen = boardMove(board, "e7", "e8", WhiteQueen);
    const MoveRecord knight = boardMove(board, "e7", "e8", WhiteKnight);
    EXPECT_EQ(listedWithSkip(board, queen, White, queen.from, queen.to, WhiteQueen), 1);
    EXPECT_EQ(listedWithSkip(board, knight, White, queen.from, queen.to, WhiteQueen), 0);
}

// Piece counts decide which scans a king move gets. Counts that leave out a
// piece standing on the board show that the scan for it is skipped.
struct CountCase {
    const char* name;
    const char* placement;
    const char* from;
    const char* to;
    Piece piece;  // the kind whose count is lowered
    int lowered;  // the count given instead of the true one
    // The root filter's answer when the counts are the ones read from the board.
    int withTrueCounts;
    // The root filter's answer after the count of piece is set to lowered. It differs from
    // withTrueCounts whenever a scan is skipped.
    int withLoweredCounts;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class KingScanGate : public ::testing::TestWithParam<CountCase> {};

TEST_P(KingScanGate, FollowsPieceCounts) {
    const CountCase& c = GetParam();
    BoardArray board;
    setBoard(board, c.placement);
    const MoveRecord move = boardMove(board, c.from, c.to);
    EXPECT_EQ(filterMove(board, move, White).root, c.withTrueCounts);
    auto counts = pieceCountOf(board);
    // The counts are indexed by piece. Only the one entry changes, and the board itself is left as
    // it is.
    counts[c.piece] = static_cast<std::int16_t>(c.lowered);
    const FilterAnswers lowered = filterMove(board, move, White, &counts);
    EXPECT_EQ(lowered.root, c.withLoweredCounts);
    EXPECT_TRUE(lowered.boardRestored);
}

// In NoBishopsNoDiagonalScan the b5 bishop attacks e2 along b5, c4, d3, e2, so true counts reject
// (1). With the black bishop count at 0 the diagonal is not scanned and e1 to e2 is accepted (0).
// QueenAloneOpensStraightScan does the same with the b8 queen and the b-file.
INSTANTIATE_TEST_SUITE_P(
    Filters, KingScanGate,
    ::testing::Values(CountCase{"NoBishopsNoDiagonalScan", "7k/8/8/1b6/8/8/8/4K3", "e1", "e2",
                                BlackBishop, 0, 1, 0},
                      // The knight on d5 stands on a front diagonal of e4 and is counted out.
                      CountCase{"KnightOnFrontDiagonalCountedOut", "7k/8/8/3n4/3K4/6n1/8/8", "d4",
                                "e4", BlackKnight, 1, 1, 0},
                      // The rook on d3 is met first on a diagonal of b1 and is counted out.
                      CountCase{"RookSeenOnDiagonalCountedOut", "1r6/7b/8/7k/8/3r4/8/K7", "a1",
                                "b1", BlackRook, 1, 1, 0},
                      CountCase{"QueenAloneOpensStraightScan", "1q5k/8/8/8/8/8/8/K7", "a1", "b1",
                                BlackQueen, 0, 1, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tarnwick::test
