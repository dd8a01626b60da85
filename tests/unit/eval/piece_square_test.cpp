// Piece-square tables as start-up leaves them, and the two adjustments.

#include "eval/piece_square.h"

#include <gtest/gtest.h>

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::sq;

int mid(const Engine& e, int p, const char* square) {
    return e.eval.PieceSquareMid[pieceSquareIndex(p, sq(square))];
}
int end(const Engine& e, int p, const char* square) {
    return e.eval.PieceSquareEnd[pieceSquareIndex(p, sq(square))];
}

TEST(PieceSquare, ValuesAfterStartUp) {
    auto engine = test::startedEngine();
    struct Case {
        const char* what;
        Piece p;
        const char* square;
        int mid, end;
    };
    // Built value, then centre-rank shift and zone deltas.
    const Case cases[] = {
        {"white knight g1: back rank", WhiteKnight, "g1", -14 - 12, -10 - 12},
        {"black knight g8: back rank", BlackKnight, "g8", -26, -22},
        {"white queen d8: far back rank", WhiteQueen, "d8", 5 + 0, 14 - 3},
        {"white queen d5: far half, centre rank", WhiteQueen, "d5", 8 - 5 + 1, 40 - 5 + 5},
        {"white pawn e4: centre rank", WhitePawn, "e4", 12 - 5, 20 - 5},
        {"white pawn e2: no second-rank delta", WhitePawn, "e2", -12, -5},
        {"white king e1: back rank", WhiteKing, "e1", -33 + 1 - 1, -8 + 1 - 1},
        {"white king e4: no centre-rank shift", WhiteKing, "e4", -80 + 1, 14 + 1},
        {"black king e8: its own endgame table", BlackKing, "e8", -33 + 1 - 1, -5 + 1 - 1},
        {"black king c3: not white's c6 turned over", BlackKing, "c3", -99 + 1, 6 + 1},
        {"white knight e7: far half", WhiteKnight, "e7", 10 + 3, 3 + 3},
        {"white knight e8: far back rank", WhiteKnight, "e8", -17 + 1, -7 + 1},
        {"white bishop c2: second rank", WhiteBishop, "c2", 0 - 8, 2 - 8},
        {"black rook a7: second rank", BlackRook, "a7", 0 - 8, 8 - 8},
        {"white rook a5: far half, centre rank", WhiteRook, "a5", 0 - 5, 7 - 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mid(*engine, c.p, c.square), c.mid) << c.what;
        EXPECT_EQ(end(*engine, c.p, c.square), c.end) << c.what;
    }
}

// Both adjustments treat the colours alike, so every black table is its white
// table turned upside down, except the endgame king given whole.
TEST(PieceSquare, BlackTablesMirrorWhiteExceptTheEndgameKing) {
    // s ^ 0x70 flips the row and keeps the file, so e1 (0x74) maps to e8 (0x04), and p + 6 is the
    // same piece of the other colour. Middle-game kings count as mismatches, and only endgame king
    // differences are tallied apart, where at least one is required.
    auto engine = test::startedEngine();
    int mismatches = 0;
    int kingDifferences = 0;
    for (int s = 0; s <= 0x77; ++s) {
        if (!isPlayingSquare(s)) continue;
        for (int p = WhitePawn; p <= WhiteKing; ++p) {
            int white = pieceSquareIndex(p, s);
            int black = pieceSquareIndex(p + 6, s ^ 0x70);
            mismatches += engine->eval.PieceSquareMid[white] != engine->eval.PieceSquareMid[black];
            int& tally = p == WhiteKing ? kingDifferences : mismatches;
            tally += engine->eval.PieceSquareEnd[white] != engine->eval.PieceSquareEnd[black];
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(kingDifferences, 0);
}

TEST(PieceSquare, OffBoardAndEmptyEntriesStayZero) {
    auto engine = test::startedEngine();
    int nonZero = 0;
    for (const auto* set : {&engine->eval.PieceSquareMid, &engine->eval.PieceSquareEnd}) {
        // x + 128 splits into a piece (quotient) and a cell (remainder). x = -128 gives piece 0 on
        // cell 0, and 1527 gives piece 12 on cell 0x77. Every entry for piece 0, or for a cell off
        // the board such as 0x08, must be zero.
        for (int x = -128; x <= 1527; ++x) {
            int p = (x + 128) / 128;
            int s = (x + 128) % 128;
            if (p == 0 || !isPlayingSquare(s)) nonZero += (*set)[x] != 0;
        }
    }
    EXPECT_EQ(nonZero, 0);
}

TEST(PieceSquare, OrderingTablesAreBuiltInReadingOrder) {
    auto engine = test::startedEngine();
    const auto& bonus = engine->eval.OrderingSquareBonus;
    const auto& centre = engine->eval.CentreWeight;
    EXPECT_EQ(bonus[sq("a8")], -5);
    EXPECT_EQ(bonus[sq("c7")], 3);
    EXPECT_EQ(bonus[sq("f7")], 2);
    EXPECT_EQ(bonus[sq("d4")], 12);
    EXPECT_EQ(bonus[sq("f2")], 2);
    EXPECT_EQ(centre[sq("d5")], 7);
    EXPECT_EQ(centre[sq("c7")], 0);
    EXPECT_EQ(centre[sq("b7")], 1);
    EXPECT_EQ(centre[sq("h1")], 0);
    // Cell 0x08 lies in the off-board margin to the right of h8 and must stay zero.
    EXPECT_EQ(centre[0x08], 0);
}

// The geometry is filled but the evaluation tables are left at zero, so after one adjustment each
// entry equals exactly the delta it received.
struct BlankTables {
    BoardTables geometry{};
    EvalTables eval{};
    BlankTables() { test::fillGeometry(geometry); }
};

TEST(PieceSquare, CentreRankShiftMovesNonKingsOnRanksSixToThreeAndEveryKingByOne) {
    BlankTables t;
    shiftCentreRanks(t.eval, t.geometry, -5);
    struct Case {
        Piece p;
        const char* square;
        int change;
    };
    // The cases cover both colours. Rank 6 for a white pawn and rank 3 for a black queen both take
    // the shift, ranks 7 and 2 do not, and kings gain 1 on any rank.
    for (Case c :
         {Case{WhitePawn, "a6", -5}, Case{BlackQueen, "h3", -5}, Case{WhiteKnight, "e7", 0},
          Case{BlackPawn, "e2", 0}, Case{WhiteKing, "e4", 1}, Case{BlackKing, "e8", 1}}) {
        int x = pieceSquareIndex(c.p, sq(c.square));
        EXPECT_EQ(t.eval.PieceSquareMid[x], c.change) << int(c.p) << c.square;
        EXPECT_EQ(t.eval.PieceSquareEnd[x], c.change) << int(c.p) << c.square;
    }
}

// Distinct deltas show that each argument reaches its own zone.
TEST(PieceSquare, ZoneDeltasReachTheirZones) {
    BlankTables t;
    const std::int16_t pawn = 100, knight = 200, bishop = 300, rook = 400, queen = 500, king = 600;
    const std::int16_t second = 7, back = 11, backKing = 13;
    // The nine deltas are passed by pointer, in this order: the pieces, then second rank, back
    // rank and back-rank king.
    prim::APPLY_ZONE_DELTAS(t.eval.PieceSquareMid.zero(), t.eval.PieceSquareEnd.zero(),
                            t.geometry.SquareList.zero(), &pawn, &knight, &bishop, &rook, &queen,
                            &king, &second, &back, &backKing);
    struct Case {
        Piece p;
        const char* square;
        int mid, end;
    };
    // A white pawn gains its delta on e5 but not on e4, and a black pawn gains its delta on e4 but
    // not on e5. Knights take the second-rank value on their own second rank and the back value on
    // their own back rank, and kings take backKing only on the back rank.
    const Case cases[] = {
        {WhitePawn, "e5", 100, 100},   {WhitePawn, "e4", 0, 0},       {WhitePawn, "e2", 0, 0},
        {WhiteKnight, "e7", 200, 200}, {WhiteKnight, "e8", 198, 198}, {WhiteKnight, "e2", 7, 7},
        {WhiteKnight, "e1", 11, 11},   {WhiteKnight, "e3", 0, 0},     {WhiteBishop, "a5", 300, 300},
        {WhiteRook, "h8", 400, 400},   {WhiteQueen, "d6", 496, 500},  {WhiteQueen, "d8", 495, 492},
        {WhiteQueen, "d1", 11, 11},    {WhiteKing, "e6", 600, 600},   {WhiteKing, "e1", 13, 13},
        {WhiteKing, "e2", 0, 0},       {BlackPawn, "e4", 100, 100},   {BlackPawn, "e5", 0, 0},
        {BlackKnight, "e2", 200, 200}, {BlackKnight, "e1", 198, 198}, {BlackKnight, "e7", 7, 7},
        {BlackKnight, "e8", 11, 11},   {BlackBishop, "h4", 300, 300}, {BlackRook, "a1", 400, 400},
        {BlackQueen, "d3", 496, 500},  {BlackQueen, "d1", 495, 492},  {BlackQueen, "d7", 7, 7},
        {BlackKing, "e3", 600, 600},   {BlackKing, "e8", 13, 13},     {BlackKing, "e5", 0, 0},
    };
    for (const Case& c : cases) {
        int x = pieceSquareIndex(c.p, sq(c.square));
        EXPECT_EQ(t.eval.PieceSquareMid[x], c.mid) << int(c.p) << c.square;
        EXPECT_EQ(t.eval.PieceSquareEnd[x], c.end) << int(c.p) << c.square;
    }
}

}  // namespace
}  // namespace tarnwick
