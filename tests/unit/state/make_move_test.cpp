#include "state/make_move.h"

#include <gtest/gtest.h>

#include "state/castling_moves.h"
#include "state/state_check.h"
#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

using test::legalMove;
using test::makeTestEngine;
using test::setGamePosition;
using test::sq;

constexpr long Slot = 125;  // first record of ply 1's list

// Search makes at ply 1 of the game position, one record at a time.
class SearchMake : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = makeTestEngine();
    PositionState& p = engine->pos;

    void position(std::string_view placement, int side, std::string_view rights = "-") {
        setGamePosition(*engine, placement, side, rights);
    }

    // The make's report stays in `report`.
    MoveRecord& make(const MoveRecord& record, MadeMove (*maker)(Engine&, long) = makeMove) {
        p.Moves[Slot] = record;
        p.ply = 1;
        p.PlyState[1] = p.PlyState[0];
        report = maker(*engine, Slot);
        return p.Moves[Slot];
    }
    MadeMove report;

    const PlyRecord& after() const { return p.PlyState[1]; }
    int scoreChange() const { return after().score - p.PlyState[0].score; }

    // The piece-square part of a move's change, read from the set that the
    // opponent's weight after the move selects; what is left is the rule's
    // own term g.
    int ruleTerm(const MoveRecord& m) const {
        const auto& set = after().weight(-p.sideToMove) < 1220 ? engine->eval.PieceSquareEnd
                                                               : engine->eval.PieceSquareMid;
        int pst = set[pieceSquareIndex(m.placed, m.to)] + set[pieceSquareIndex(m.captured, m.to)] -
                  set[pieceSquareIndex(m.moving, m.from)];
        return p.sideToMove * scoreChange() - pst;
    }

    std::string drift() const { return incrementalStateDifferences(*engine, after(), false); }
};

TEST_F(SearchMake, RefusedCastlingLeavesTheCastledBoardAndUnmakeRestoresIt) {
    struct Case {
        const char* rights;
        std::uint8_t kingMoved;
    };
    for (Case c : {Case{"kq", 0}, Case{"KQkq", 1}}) {
        position("r3k2r/8/8/8/8/8/8/R3K2R", White, c.rights);
        p.PlyState[0].moved(White) = c.kingMoved;
        BoardArray before = p.Board;
        auto rights = p.CastleRight;
        make(castlingRecordOf(KindCastleWhiteShort));
        EXPECT_TRUE(report.refused) << c.rights;
        EXPECT_EQ(p.Board, test::boardAfter(before, castlingRecordOf(KindCastleWhiteShort)));
        EXPECT_EQ(after(), p.PlyState[0]) << "a refused castling changes no state";
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.Board, before);
        EXPECT_EQ(p.CastleRight, rights);
    }
}

TEST_F(SearchMake, MakesWithoutCastlingCarryOutACastlingRecordAndRefuseIt) {
    position("r3k2r/8/8/8/8/8/8/R3K2R", Black, "KQkq");
    BoardArray before = p.Board;
    for (auto maker : {makeMoveNoCastling, makeCapture}) {
        make(castlingRecordOf(KindCastleBlackLong), maker);
        EXPECT_TRUE(report.refused);
        EXPECT_EQ(p.Board[sq("c8")], BlackKing);
        EXPECT_EQ(p.Board[sq("d8")], BlackRook);
        EXPECT_EQ(p.Board[sq("a8")], Empty);
        EXPECT_EQ(p.Board[sq("e8")], Empty);
        EXPECT_EQ(p.CastleRight[RightBlackLong], 1) << "no right is read or changed";
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.Board, before);
    }
}

TEST_F(SearchMake, CapturingAnUnmovedRookAtHomeIsWorth700AndTakesItsRight) {
    position("4k2r/8/8/8/8/8/1B6/4K3", White, "k");
    const MoveRecord bxh8 = legalMove(*engine, "b2h8");
    for (int sibling = 0; sibling < 2; ++sibling) {
        MoveRecord& made = make(bxh8);
        EXPECT_EQ(ruleTerm(made), 700) << "sibling " << sibling;
        EXPECT_EQ(p.CastleRight[RightBlackShort], 0);
        EXPECT_EQ(made.rookRight, RightBlackShort);
        EXPECT_EQ(after().weight(Black), p.PlyState[0].weight(Black) - 512);
        EXPECT_EQ(drift(), "");
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.CastleRight[RightBlackShort], 1) << "the sibling line finds the right again";
        EXPECT_EQ(p.PieceCount[BlackRook], 1);
    }
}

TEST_F(SearchMake, RookCaptureValueDependsOnTheRightAndTheKing) {
    struct Case {
        const char* rights;
        std::uint8_t blackKingMoved;
        MadeMove (*maker)(Engine&, long);
        int term;
        std::uint8_t rightTaken;
    };
    const Case cases[] = {
        {"k", 1, makeMove, 670, RightBlackShort},  // right taken, king already moved
        {"-", 0, makeMove, 670, 0},                // no right left to take
        {"k", 0, makeMoveNoCastling, 670, 0},      // rights are not looked at
        {"k", 0, makeCapture, 670, 0},
    };
    for (const Case& c : cases) {
        position("4k2r/8/8/8/8/8/1B6/4K3", White, c.rights);
        p.PlyState[0].moved(Black) = c.blackKingMoved;
        std::uint8_t rightBefore = p.CastleRight[RightBlackShort];
        MoveRecord record = legalMove(*engine, "b2h8");
        MoveRecord& made = make(record, c.maker);
        EXPECT_EQ(ruleTerm(made), c.term) << c.rights;
        EXPECT_EQ(made.rookRight, c.rightTaken);
        EXPECT_EQ(p.CastleRight[RightBlackShort], c.rightTaken ? 0 : rightBefore);
        EXPECT_EQ(drift(), "");
    }
}

TEST_F(SearchMake, RookLeavingItsHomeSquareGivesUpTheRight) {
    for (std::uint8_t kingMoved : {0, 1}) {
        position("4k3/8/8/8/8/8/8/R3K3", White, "Q");
        p.PlyState[0].moved(White) = kingMoved;
        MoveRecord& made = make(legalMove(*engine, "a1a2"));
        EXPECT_EQ(ruleTerm(made), kingMoved ? 0 : -30);
        EXPECT_EQ(made.score, RightWhiteLong);
        EXPECT_EQ(p.CastleRight[RightWhiteLong], 0);
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.CastleRight[RightWhiteLong], 1);
    }
}

TEST_F(SearchMake, EnPassantRemovesThePassedPawnAndUpdatesBothFiles) {
    position("4k3/8/8/3pP3/8/8/8/4K3", White);
    p.Moves[LastGameMove] = test::doubleStep(BlackPawn, "d7", "d5");
    const MoveRecord exd6 = legalMove(*engine, "e5d6");
    ASSERT_EQ(exd6.kind, KindEnPassant);
    make(exd6);
    EXPECT_EQ(p.Board[sq("d5")], Empty);
    EXPECT_EQ(p.Board[sq("e5")], Empty);
    EXPECT_EQ(p.Board[sq("d6")], WhitePawn);
    EXPECT_EQ(after().mask(5), 0);
    EXPECT_EQ(after().mask(4), 16) << "a pawn on rank 6 counts 16";
    EXPECT_EQ(after().mask(-4), 0);
    EXPECT_EQ(drift(), "");
    EXPECT_EQ(report.hashA, after().hashA);
    // Black has no weight left, so the endgame set applies: pawn d6 55, black
    // pawn d5 15, pawn e5 30; no file holds two pawns; the pawn taken 120.
    EXPECT_EQ(scoreChange(), 55 + 15 - 30 + 120);
    EXPECT_EQ(report.staticScore, after().score);
    unmakeMove(*engine, Slot, report);
    EXPECT_EQ(p.Board[sq("d5")], BlackPawn);
    EXPECT_EQ(p.PieceCount[BlackPawn], 1);
}

TEST_F(SearchMake, PromotionsChangeCountsWeightsAndTheMask) {
    struct Case {
        const char* move;
        Piece placed;
        Piece captured;
        int term;          // PieceValue[placed] - 120 (+ captured value, + 30 for the right)
        int weightChange;  // the promoted piece's phase weight less the pawn's 32
    };
    const Case cases[] = {
        {"b7b8q", WhiteQueen, Empty, 1390 - 120, 1024 - 32},
        {"b7b8n", WhiteKnight, Empty, 430 - 120, 1 - 32},
        {"b7a8r", WhiteRook, BlackRook, 670 - 120 + 670 + 30, 512 - 32},
        {"b7c8b", WhiteBishop, BlackKnight, 439 - 120 + 430, 2 - 32},
    };
    for (const Case& c : cases) {
        position("r1n1k3/1P6/8/8/8/8/8/4K3", White, "q");
        MoveRecord& made = make(legalMove(*engine, c.move));
        EXPECT_EQ(ruleTerm(made), c.term) << c.move;
        EXPECT_EQ(p.PieceCount[WhitePawn], 0);
        EXPECT_EQ(p.PieceCount[c.placed], 1);
        EXPECT_EQ(after().weight(White), p.PlyState[0].weight(White) + c.weightChange);
        EXPECT_EQ(after().mask(2), 0);
        EXPECT_EQ(report.advancedPawn, 1);
        EXPECT_EQ(drift(), "") << c.move;
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.PieceCount[WhitePawn], 1);
        EXPECT_EQ(p.PieceCount[c.placed], 0);
        if (c.captured != Empty) {
            EXPECT_EQ(p.PieceCount[c.captured], 1);
        }
        EXPECT_EQ(p.CastleRight[RightBlackLong], 1);
    }
}

TEST_F(SearchMake, AdvancedPawnMovesAreMarkedFromTheFifthRankOn) {
    struct Case {
        const char* placement;
        int side;
        const char* move;
        std::uint8_t marked;
    };
    const Case cases[] = {
        {"4k3/8/8/4P3/8/8/8/4K3", White, "e5e6", 1},    // push from rank 5
        {"4k3/8/8/8/4P3/8/8/4K3", White, "e4e5", 0},    // push from rank 4
        {"4k3/8/3n4/4P3/8/8/8/4K3", White, "e5d6", 1},  // takes a piece from rank 5
        {"4k3/8/3p4/4P3/8/8/8/4K3", White, "e5d6", 0},  // takes a pawn: never marked
        {"4k3/8/8/8/4p3/8/8/4K3", Black, "e4e3", 1},    // black from rank 4
        {"4k3/8/8/4p3/8/8/8/4K3", Black, "e5e4", 0},
    };
    for (const Case& c : cases) {
        position(c.placement, c.side);
        make(legalMove(*engine, c.move));
        EXPECT_EQ(report.advancedPawn, c.marked) << c.placement << " " << c.move;
    }
}

// Score changes worked out by hand from the move rules and the piece-square
// values as built and adjusted at start-up. Each case names the set that the
// opponent's weight after the capture selects and the terms that make up the
// change, seen from the mover. Pawn masks count rank 2 as 1 up to rank 7 as
// 32; a file with two pawns is worth 35.
struct HandCase {
    const char* what;
    const char* placement;
    int side;
    const char* rights;
    std::uint8_t whiteMoved, blackMoved;
    const char* lastDoubleStep;  // "d7d5" when en passant is open
    const char* move;
    MadeMove (*maker)(Engine&, long);
    int change;
    std::uint8_t advanced;
};

// Black: queen, two pawns on d and five more, and two bishops (weight 1252)
// or bishop and knight (1251); losing a pawn leaves 1220 (middlegame set) or
// 1219 (endgame set).
constexpr const char* MidAfterPawnLoss = "1b1q1bk1/pp1p1ppp/8/3p4/2P5/8/2PP4/6K1";
constexpr const char* EndAfterPawnLoss = "1n1q1bk1/pp1p1ppp/8/3p4/2P5/8/2PP4/6K1";
constexpr const char* EnPassantMid = "1b1q1bk1/pp3ppp/8/3pP3/8/3p4/3PP3/6K1";
constexpr const char* EnPassantEnd = "1n1q1bk1/pp3ppp/8/3pP3/8/3p4/3PP3/6K1";
constexpr const char* RookTakesRook = "r3k3/8/8/8/8/8/8/R3K3";
constexpr const char* PromotionOnRook = "r2qk2r/1P6/8/8/8/8/1P6/6K1";

const HandCase HandCases[] = {
    // c4xd5: a = c2+c4 (35), b = d5+d7 (35), n = d2+d5 (35): g = 35-35-35+120 = 85.
    // Mid: pawn d5 15, black pawn d5 7, pawn c4 5.  End: 30, 15, 9.
    {"pawn takes pawn, middlegame set", MidAfterPawnLoss, White, "-", 0, 0, "", "c4d5", makeMove,
     85 + 15 + 7 - 5, 0},
    {"pawn takes pawn, endgame set at 1219", EndAfterPawnLoss, White, "-", 0, 0, "", "c4d5",
     makeMove, 85 + 30 + 15 - 9, 0},
    // e5xd6 e.p.: a = e2+e5, b = d3+d5, n = d2+d6, all 35: -35 + 120. The taken
    // pawn counts on d5, the empty entry of d6 adds 0.
    // Mid: pawn d6 35, black pawn d5 7, pawn e5 15.  End: 55, 15, 30.
    {"en passant, middlegame set", EnPassantMid, White, "-", 0, 0, "d7d5", "e5d6", makeMove,
     -35 + 35 + 0 + 7 - 15 + 120, 0},
    {"en passant, endgame set at 1219", EnPassantEnd, White, "-", 0, 0, "d7d5", "e5d6", makeMove,
     -35 + 55 + 0 + 15 - 30 + 120, 0},
    {"en passant without rights", EnPassantEnd, White, "-", 0, 0, "d7d5", "e5d6",
     makeMoveNoCastling, -35 + 55 + 0 + 15 - 30 + 120, 0},
    // e4xd5 (knight): a = e2+e4 (35), n = d5 (0): g = 35 + 430.
    // Mid (black keeps 1536): pawn d5 15, black knight d5 2, pawn e4 7.
    {"pawn takes piece, leaving a doubled file", "r3q1k1/8/8/3n4/4P3/8/4P3/6K1", White, "-", 0, 0,
     "", "e4d5", makeMove, 465 + 15 + 2 - 7, 0},
    // e5xd6 (knight): a = e5 (0), n = d2+d6 (35): g = 430 - 35.
    // End: pawn d6 55, black knight d6 7, pawn e5 30.
    {"pawn takes piece from rank 5, doubling a file", "6k1/8/3n4/4P3/8/8/3P4/6K1", White, "-", 0, 0,
     "", "e5d6", makeMove, 395 + 55 + 7 - 30, 1},
    // b7xa8=Q: a = b2+b7 (35), 1390 - 120, rook 670, right q taken from an
    // unmoved king 30. Mid (black keeps 1536): queen a8 -18, black rook a8 -9,
    // pawn b7 80.
    {"promotion taking a rook and its right", PromotionOnRook, White, "q", 0, 0, "", "b7a8q",
     makeMove, 35 + 1270 + 670 + 30 - 18 - 9 - 80, 1},
    {"promotion taking a rook, king moved", PromotionOnRook, White, "q", 0, 1, "", "b7a8q",
     makeMove, 35 + 1270 + 670 - 18 - 9 - 80, 1},
    {"promotion taking a rook without rights", PromotionOnRook, White, "q", 0, 0, "", "b7a8q",
     makeMoveNoCastling, 35 + 1270 + 670 - 18 - 9 - 80, 1},
    // g2-g1=N: a = g2+g7 (35), 430 - 120. End: black knight g1 -14, black
    // pawn g2 100, empty g1 0.
    {"black under-promotion from a doubled file", "4k3/6p1/8/8/8/8/6p1/4K3", Black, "-", 0, 0, "",
     "g2g1n", makeMove, 35 + 310 - 14 + 0 - 100, 1},
    // Nf4xd5: 120 - PawnFileValue(d5+d7) = 85. End: knight d5 38, black pawn
    // d5 15, knight f4 20.
    {"piece takes a pawn of a doubled file", "4k3/3p4/8/3p4/5N2/8/8/4K3", White, "-", 0, 0, "",
     "f4d5", makeMove, 85 + 38 + 15 - 20, 0},
    // Ra1xa8: 700 for the rook and its right, -30 for the own right.
    // End: rook a8 21, black rook a8 -23, rook a1 -23.
    {"rook takes a rook at home, both kings unmoved", RookTakesRook, White, "Qq", 0, 0, "", "a1a8",
     makeMove, 700 - 30 + 21 - 23 + 23, 0},
    {"rook takes a rook at home, enemy king moved", RookTakesRook, White, "Qq", 0, 1, "", "a1a8",
     makeMove, 670 - 30 + 21 - 23 + 23, 0},
    {"rook takes a rook at home, own king moved", RookTakesRook, White, "Qq", 1, 0, "", "a1a8",
     makeMove, 700 + 21 - 23 + 23, 0},
    {"rook takes a rook without rights", RookTakesRook, White, "Qq", 0, 1, "", "a1a8",
     makeMoveNoCastling, 670 + 21 - 23 + 23, 0},
    {"rook takes a rook in the capture make", RookTakesRook, White, "Qq", 0, 0, "", "a1a8",
     makeCapture, 670 + 21 - 23 + 23, 0},
    // Kg7xh8: 700. End: king h8 -14, black rook h8 -23, king g7 1.
    {"king takes a rook at home", "4k2r/6K1/8/8/8/8/8/8", White, "k", 0, 0, "", "g7h8", makeMove,
     700 - 14 - 23 - 1, 0},
    // e5-e6 beside e2: the file keeps two pawns, no pawn term. End: 55 - 30.
    {"pawn push from rank 5", "4k3/8/8/4P3/8/8/4P3/4K3", White, "-", 0, 0, "", "e5e6", makeMove,
     55 - 30, 1},
    // Ne3-f5: a quiet piece move has no term of its own. End: knight f5 28,
    // empty f5 0, knight e3 7.
    {"quiet piece move", "4k3/8/8/8/8/4N3/8/4K3", White, "-", 0, 0, "", "e3f5", makeMove,
     28 + 0 - 7, 0},
    // Ne3xd5 (bishop): the bishop's 439 alone. End (black keeps its king
    // only): knight d5 38, black bishop d5 30, knight e3 7.
    {"piece takes a piece", "4k3/8/8/3b4/8/4N3/8/4K3", White, "-", 0, 0, "", "e3d5", makeMove,
     439 + 38 + 30 - 7, 0},
    // Qd1xd8: the queen's 1390. Black keeps two rooks and seven pawns, 1248:
    // middlegame set, queen d8 5, black queen d8 -2, queen d1 -2.
    {"queen takes the queen, middlegame set", "r2q2kr/ppp1pppp/8/8/8/8/8/3QK3", White, "-", 0, 0,
     "", "d1d8", makeMove, 1390 + 5 - 2 + 2, 0},
};

TEST_F(SearchMake, ScoreChangesWorkedOutByHand) {
    for (const HandCase& c : HandCases) {
        position(c.placement, c.side, c.rights);
        p.PlyState[0].moved(White) = c.whiteMoved;
        p.PlyState[0].moved(Black) = c.blackMoved;
        std::string_view last = c.lastDoubleStep;
        if (!last.empty()) {
            p.Moves[LastGameMove] = test::doubleStep(c.side == White ? BlackPawn : WhitePawn,
                                                     last.substr(0, 2), last.substr(2, 2));
        }
        const MoveRecord record = legalMove(*engine, c.move);
        make(record, c.maker);
        EXPECT_EQ(c.side * scoreChange(), c.change) << c.what;
        EXPECT_EQ(report.staticScore, c.side * after().score) << c.what;
        EXPECT_EQ(report.advancedPawn, c.advanced) << c.what;
        EXPECT_EQ(report.captured, record.captured) << c.what;
        EXPECT_EQ(drift(), "") << c.what;
    }
}

// The game move returns the change itself, unmultiplied, and does not add it.
TEST_F(SearchMake, GameMoveReturnsTheChangeFromTheMoversSide) {
    // Black Ra8xa1 mirrors white's capture above: 700 - 30, rook a1 21, white
    // rook a1 -23, rook a8 -23.
    position(RookTakesRook, Black, "Qq");
    p.Moves[LastGameMove] = legalMove(*engine, "a8a1");
    const std::int16_t scoreBefore = p.PlyState[0].score;
    EXPECT_EQ(applyGameMove(*engine, LastGameMove), 700 - 30 + 21 - 23 + 23);
    EXPECT_EQ(p.PlyState[0].score, scoreBefore);
    EXPECT_EQ(p.Moves[LastGameMove].score, RightBlackLong);
    EXPECT_EQ(p.Moves[LastGameMove].rookRight, RightWhiteLong);
    EXPECT_EQ(p.CastleRight[RightWhiteLong], 0);
    EXPECT_EQ(p.CastleRight[RightBlackLong], 0);
}

TEST_F(SearchMake, ReportsWhatTheSearcherReads) {
    position("4k3/8/8/3q4/8/8/8/3RK3", White);
    make(legalMove(*engine, "d1d5"));
    EXPECT_EQ(report.captured, BlackQueen);
    EXPECT_EQ(report.kingToMove, sq("e8"));
    EXPECT_EQ(report.kingMover, sq("e1"));
    EXPECT_EQ(report.piecesToMove, 1);
    EXPECT_EQ(report.hashA, after().hashA);
    EXPECT_EQ(report.hashB, after().hashB);
    EXPECT_EQ(report.staticScore, after().score);

    position("4k3/8/8/8/8/8/8/4K3", Black);
    make(legalMove(*engine, "e8d7"));
    EXPECT_EQ(after().king(Black), sq("d7"));
    EXPECT_EQ(after().moved(Black), 1);
    EXPECT_EQ(report.kingMover, sq("d7"));
    EXPECT_EQ(report.staticScore, -after().score) << "the score seen from black";

    position("4k3/8/8/8/8/8/8/4K3", Black);
    make(legalMove(*engine, "e8d7"), makeMoveNoCastling);
    EXPECT_EQ(after().king(Black), sq("d7"));
    EXPECT_EQ(after().moved(Black), 0) << "only the king square is kept";
}

TEST_F(SearchMake, FullMakeClearsTheRecordsBookkeepingBytesAndCaptureMakeKeepsThem) {
    position("4k3/8/8/3q4/8/8/8/3RK3", White);
    MoveRecord record = legalMove(*engine, "d1d5");
    record.score = 1234;
    record.rookRight = 99;
    MoveRecord& full = make(record);
    EXPECT_EQ(full.score, 0);
    EXPECT_EQ(full.rookRight, 0);
    MoveRecord& quiet = make(record, makeCapture);
    EXPECT_EQ(quiet.score, 1234);
    EXPECT_EQ(quiet.rookRight, 99);
}

TEST_F(SearchMake, UnmakeBoardRestoresTheBoardButNotThePieceCounts) {
    position("r3k3/1P6/8/8/8/8/8/4K3", White, "q");
    BoardArray before = p.Board;
    make(legalMove(*engine, "b7a8q"));
    auto countsAfter = p.PieceCount;
    unmakeBoard(*engine, Slot, report);
    EXPECT_EQ(p.Board, before);
    EXPECT_EQ(p.CastleRight[RightBlackLong], 1);
    EXPECT_EQ(p.PieceCount, countsAfter);
}

TEST_F(SearchMake, UnmakeRestoresTheRightsTheMakeReportedWhateverTheRecordHoldsLater) {
    // While a move is made, a search writes its score over the record's
    // bytes 6-7 (a root move's result): 0, or a score that reads as a right.
    struct Case {
        const char* placement;
        const char* rights;
        MoveRecord move;
        int moverRight, takenRight;
        std::int16_t scoreWritten;
    };
    position("r3k2r/8/8/8/8/8/8/R3K2R", White, "Kk");
    const MoveRecord castling = castlingRecordOf(KindCastleWhiteShort);
    position("r3k3/8/8/8/8/8/8/R3K3", White, "Qq");
    const MoveRecord rookTakesRook = legalMove(*engine, "a1a8");
    for (const Case& c : {
             Case{"r3k2r/8/8/8/8/8/8/R3K2R", "Kk", castling, RightWhiteShort, 0, RightWhiteLong},
             Case{"r3k3/8/8/8/8/8/8/R3K3", "Qq", rookTakesRook, RightWhiteLong, RightBlackLong, 0},
         }) {
        position(c.placement, White, c.rights);
        const auto rights = p.CastleRight;
        MoveRecord& record = make(c.move);
        EXPECT_EQ(report.moverRight, c.moverRight) << c.placement;
        EXPECT_EQ(report.takenRight, c.takenRight) << c.placement;
        record.score = c.scoreWritten;
        record.rookRight = static_cast<std::uint8_t>(RightBlackShort);
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.CastleRight, rights) << c.placement;
    }
}

// ---- castling through the transit tests ----

// The makes call the castling transit tests.
class CastlingMake : public SearchMake {};

TEST_F(CastlingMake, AcceptedCastlingMovesKingAndRookAndTakesTheRight) {
    for (int kind : {11, 13, 15, 17}) {
        const CastlingMove& cm = castlingOfKind(kind);
        position("r3k2r/8/8/8/8/8/8/R3K2R", cm.side, "KQkq");
        BoardArray before = p.Board;
        MoveRecord& made = make(castlingRecordOf(kind));
        EXPECT_FALSE(report.refused) << kind;
        EXPECT_EQ(p.Board[cm.kingTo], cm.side == White ? WhiteKing : BlackKing);
        EXPECT_EQ(after().king(cm.side), cm.kingTo);
        EXPECT_EQ(after().moved(cm.side), 1);
        EXPECT_EQ(made.score, cm.right);
        EXPECT_EQ(p.CastleRight[cm.right], 0);
        // The reported capture is the record's byte 5, for castling the king's
        // destination: a castling never counts as a quiet return to a
        // repeated position.
        EXPECT_EQ(report.captured, cm.kingTo);
        EXPECT_EQ(cm.side * scoreChange(), 30) << "castling earns 30 and no piece-square change";
        EXPECT_EQ(report.staticScore, cm.side * after().score);
        EXPECT_EQ(drift(), "");
        EXPECT_EQ(report.hashA, after().hashA);
        unmakeMove(*engine, Slot, report);
        EXPECT_EQ(p.Board, before);
        EXPECT_EQ(p.CastleRight[cm.right], 1);
    }
}

TEST_F(CastlingMake, CastlingThroughAnAttackedSquareIsRefused) {
    position("4k3/8/b7/8/8/8/8/4K2R", White, "K");
    make(castlingRecordOf(KindCastleWhiteShort));
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(p.CastleRight[RightWhiteShort], 1);
}

// ---- the game move ----

class GameMove : public SearchMake {
  protected:
    void apply(std::string_view text) {
        p.Moves[LastGameMove] = legalMove(*engine, text);
        const std::int16_t change = applyGameMove(*engine, LastGameMove);
        const auto whiteChange = static_cast<std::int16_t>(change * p.sideToMove);
        p.PlyState[0].score = static_cast<std::int16_t>(p.PlyState[0].score + whiteChange);
        p.sideToMove = static_cast<std::int16_t>(-p.sideToMove);
    }
    std::string gameDrift() const {
        return incrementalStateDifferences(*engine, p.PlyState[0], true);
    }
};

TEST_F(GameMove, PawnPushChangesTheFileMaskAndNoPawnStructure) {
    ASSERT_EQ(p.PlyState[0].mask(5), 1) << "the pawn on e2 counts 1";
    p.Moves[LastGameMove] = legalMove(*engine, "e2e4");
    const std::int16_t change = applyGameMove(*engine, LastGameMove);
    EXPECT_EQ(p.PlyState[0].mask(5), 4) << "on e4 it counts 4";
    // Middlegame set: pawn e4 12 less the centre-rank 5 is 7; pawn e2 -12.
    EXPECT_EQ(change, 7 - (-12)) << "the change, from the mover's side, with no pawn-file part";
    EXPECT_EQ(gameDrift(), "");
}

TEST_F(GameMove, EnPassantUpdatesBothKeyPairs) {
    position("4k3/8/8/8/3Pp3/8/8/4K3", Black);
    p.Moves[LastGameMove] = test::doubleStep(WhitePawn, "d2", "d4");
    apply("e4d3");
    EXPECT_EQ(p.Board[sq("d4")], Empty);
    EXPECT_EQ(gameDrift(), "");
}

TEST_F(GameMove, CastlingIsNeverRefusedAndIsWorth30) {
    position("r3k2r/8/8/8/8/8/8/R3K2R", Black, "KQkq");
    p.Moves[LastGameMove] = castlingRecordOf(KindCastleBlackShort);
    EXPECT_EQ(applyGameMove(*engine, LastGameMove), 30);
    EXPECT_EQ(p.Board[sq("g8")], BlackKing);
    EXPECT_EQ(p.Board[sq("f8")], BlackRook);
    EXPECT_EQ(p.PlyState[0].moved(Black), 1);
    EXPECT_EQ(p.PlyState[0].king(Black), sq("g8"));
    EXPECT_EQ(p.CastleRight[RightBlackShort], 0);
    EXPECT_EQ(p.CastleRight[RightBlackLong], 1);
    EXPECT_EQ(p.Moves[LastGameMove].score, RightBlackShort);
    EXPECT_EQ(gameDrift(), "");
}

TEST_F(GameMove, KingMovesAreCountedWithoutWrappingToUnmoved) {
    position("4k3/8/8/8/8/8/8/4K2R", White, "K");
    apply("e1f1");
    apply("e8d8");
    apply("f1e1");
    EXPECT_EQ(p.PlyState[0].moved(White), 2);
    EXPECT_EQ(p.CastleRight[RightWhiteShort], 1)
        << "a king move keeps the rights; the count bars castling";
    apply("d8e8");
    p.PlyState[0].moved(White) = 255;
    apply("e1f1");
    EXPECT_EQ(p.PlyState[0].moved(White), 255);
    EXPECT_EQ(gameDrift(), "");
}

}  // namespace
}  // namespace tarnwick
