#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/evasion/evasion_fixture.h"

namespace tarnwick {
namespace {

using test::EvasionFixture;
using test::sq;

struct Expected {
    const char* from;
    const char* to;
    int score;
    int placed = 0;  // 0: the moving piece
    int kind = KindOrdinary;
};

std::string describe(const MoveRecord& m) {
    return std::to_string(m.from) + "-" + std::to_string(m.to) + " placed " +
           std::to_string(m.placed) + " kind " + std::to_string(m.kind) + " score " +
           std::to_string(m.score);
}

// Compares the whole list, in order, against moves worked out by hand from
// the score rules; moving and captured pieces come from the board.
void expectList(const BoardArray& board, const std::vector<MoveRecord>& list,
                const std::vector<Expected>& expected) {
    std::string all;
    for (const MoveRecord& m : list) all += describe(m) + "\n";
    SCOPED_TRACE("list:\n" + all);
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Expected& x = expected[k];
        const MoveRecord& m = list[k];
        const int from = sq(x.from), to = sq(x.to);
        const int moving = board[from];
        const int captured = x.kind == KindEnPassant
                                 ? (moving == WhitePawn ? int{BlackPawn} : int{WhitePawn})
                                 : int{board[to]};
        SCOPED_TRACE("record " + std::to_string(k) + ": " + describe(m));
        EXPECT_EQ(m.from, from);
        EXPECT_EQ(m.to, to);
        EXPECT_EQ(m.placed, x.placed ? x.placed : moving);
        EXPECT_EQ(m.kind, x.kind);
        EXPECT_EQ(m.moving, moving);
        EXPECT_EQ(m.captured, captured);
        EXPECT_EQ(m.score, x.score);
    }
}

TEST(Evasions, DoubleCheckListsKingMovesOnly) {
    EvasionFixture f;
    // The knight's move to d3 checks and uncovers the rook on e8.
    f.setPosition("4r2k/8/8/8/8/Q2n4/8/R3K2R", White);
    f.setCheckingMove("e5", "d3", 6);
    auto list = f.generate();
    ASSERT_FALSE(list.empty());
    for (const MoveRecord& m : list) EXPECT_EQ(m.moving, WhiteKing) << describe(m);
    // The queen could take the knight, the rooks could block: none of it helps.
    const test::MoveContext context{.doublePushTo =
                                        test::doublePushOf(f.e().pos.Board, f.e().pos.Moves[-1])};
    for (const auto& legal : test::legalMoves(f.e().pos.Board, White, context)) {
        EXPECT_EQ(legal.moving, WhiteKing);
    }
}

// Checks whose answers were worked out by hand from the score rules, record
// by record, with the list's best entry and the values beside it.
struct EvasionCase {
    const char* name;
    const char* placement;
    int side;
    const char* checkFrom;  // the checking move
    const char* checkTo;
    int checkCode;
    std::vector<Expected> expected;
    long bestOffset;  // of the best entry from the list's start
    // Checked when given.
    std::optional<int> bestScore = std::nullopt;
    std::optional<int> piecesLeft = std::nullopt;
    const char* checker = nullptr;
    int checkDirection = 0;
    // A history value set before the generator runs.
    int historyPiece = 0;
    const char* historySquare = nullptr;
    int history = 0;
};

const EvasionCase EvasionCases[] = {
    // d2 stays on the rook's file but is still listed; f1, behind the king on
    // the rook's rank, is left out. The class of the check does not matter.
    {"lone king, check class 2",
     "4k3/8/8/8/8/8/8/3rK3",
     White,
     "d5",
     "d1",
     2,
     {{"e1", "d1", 70 + 5 - 1 + 1}, {"e1", "e2", -1}, {"e1", "f2", -1}, {"e1", "d2", -1}},
     0,
     75},
    {"lone king, check class 4",
     "4k3/8/8/8/8/8/8/3rK3",
     White,
     "c1",
     "d1",
     4,
     {{"e1", "d1", 70 + 5 - 1 + 1}, {"e1", "e2", -1}, {"e1", "f2", -1}, {"e1", "d2", -1}},
     0,
     75},
    // Only captures of the knight besides king moves. White scans from h1
    // upwards: pawns g2 and e2, knight d2, rook a3, queen h5, bishop b7.
    {"knight check",
     "3k4/1B6/8/7Q/8/R4n2/3NP1P1/6K1",
     White,
     "e5",
     "f3",
     2,
     {{"g1", "f1", 1},
      {"g1", "h1", 1},
      {"g1", "h2", 0},
      {"g1", "f2", 0},
      {"g2", "f3", 70 + 53 - 1},
      {"e2", "f3", 70 + 53 - 2},
      {"d2", "f3", 55 + 42 - 2},
      {"a3", "f3", 15 + 25 - 0},
      {"h5", "f3", 5 + 10 - 1},
      {"b7", "f3", 80 + 40 - 1}},
     4},
    // Bishop b4 checks e1 over c3 and d2. The knight on f2 stands on the
    // king's colour and is skipped (not counted: six pieces were examined);
    // the one on b1 reaches both squares.
    {"distant bishop check",
     "7k/8/8/6B1/1b6/P5R1/2P2N2/1N2K3",
     White,
     "d6",
     "b4",
     2,
     {{"e1", "d1", 0},
      {"e1", "f1", 0},
      {"e1", "e2", -1},
      {"e1", "d2", -1},
      {"b1", "c3", 2},
      {"b1", "d2", 2},
      {"c2", "c3", 1},
      {"g3", "c3", -2},
      {"a3", "b4", 110 + 53},
      {"g5", "d2", -2 + 5}},
     8,
     std::nullopt,
     7 - 5},
    // Four records for the promotion; the comparison leaves out the new
    // piece's value, so the queen does not overtake the knight (history 50,
    // less 2).
    {"promotion block",
     "K7/8/8/8/8/8/4p3/R6k",
     Black,
     "a5",
     "a1",
     2,
     {{"h1", "g1", 0},
      {"h1", "h2", 0},
      {"h1", "g2", 0},
      {"e2", "e1", 48 + 430, BlackKnight},
      {"e2", "e1", 48 + 430, BlackBishop},
      {"e2", "e1", 48 + 670, BlackRook},
      {"e2", "e1", 48 + 1390, BlackQueen}},
     3,
     48,
     std::nullopt,
     nullptr,
     0,
     BlackPawn,
     "e1",
     50},
    // The pawn that checks after its double step can be taken in passing.
    {"pawn check after a double step",
     "4k3/8/8/2PpP3/2P1K3/8/8/8",
     White,
     "d7",
     "d5",
     2,
     {{"e4", "d4", -6},
      {"e4", "f4", -6},
      {"e4", "e3", -7},
      {"e4", "f5", -7},
      {"e4", "d3", -7},
      {"e4", "d5", 15 + 8 - 7},
      {"e4", "f3", -7},
      {"c4", "d5", 20 + 53 - 5},
      {"e5", "d6", 100 - 7, 0, KindEnPassant},
      {"c5", "d6", 100 - 5, 0, KindEnPassant}},
     9},
    // exd6 e.p. removed the pawn on d5 and opened the bishop's diagonal to
    // a8: the checker is the bishop, not the pawn that moved.
    {"en passant discovery through the taken pawn",
     "k7/4n3/3P4/5p2/4B3/7K/8/1r6",
     Black,
     "e5",
     "d6",
     9,
     {{"a8", "b8", 0},
      {"a8", "a7", 0},
      {"a8", "b7", 0},
      {"e7", "d5", 0},
      {"e7", "c6", 0},
      {"f5", "e4", 110 + 53 - 5},
      {"b1", "b7", -1}},
     5,
     std::nullopt,
     std::nullopt,
     "e4",
     8},
    // The knight left e4 for c3 and uncovered the rook on e6: blocks on the
    // vacated square, captures from behind.
    {"discovered check",
     "4R3/8/Q3r2k/8/8/2n3N1/8/1B2K3",
     White,
     "e4",
     "c3",
     4,
     {{"e1", "d1", 0},
      {"e1", "f1", 0},
      {"e1", "e2", -1},
      {"e1", "f2", -1},
      {"e1", "d2", -1},
      {"b1", "e4", 5},
      {"g3", "e4", 1},
      {"g3", "e2", 1},
      {"a6", "e6", 25 + 8},
      {"a6", "e2", -2},
      {"e8", "e6", 120 + 25 - 1}},
     10},
};

TEST(Evasions, ListsOfWorkedOutChecks) {
    for (const EvasionCase& c : EvasionCases) {
        SCOPED_TRACE(c.name);
        EvasionFixture f;
        f.setPosition(c.placement, c.side);
        f.setCheckingMove(c.checkFrom, c.checkTo, c.checkCode);
        if (c.historySquare)
            f.e().search.History[moveKey(c.historyPiece, sq(c.historySquare))] = c.history;
        auto list = f.generate();
        expectList(f.e().pos.Board, list, c.expected);
        const EvasionState& ev = f.e().evasion;
        EXPECT_EQ(f.result.best, EvasionFixture::ListStart + c.bestOffset);
        if (c.bestScore) {
            EXPECT_EQ(f.result.bestScore, *c.bestScore);
        }
        if (c.piecesLeft) {
            EXPECT_EQ(ev.piecesLeft, *c.piecesLeft);
        }
        if (c.checker) {
            EXPECT_EQ(ev.checkerSquare, sq(c.checker));
            EXPECT_EQ(ev.checkDirection, c.checkDirection);
        }
    }
}

TEST(Evasions, NoEnPassantWithoutADoubleStep) {
    EvasionFixture f;
    f.setPosition("4k3/8/8/2PpP3/2P1K3/8/8/8", White);
    f.setCheckingMove("d6", "d5", 2);
    for (const MoveRecord& m : f.generate()) EXPECT_NE(m.kind, KindEnPassant) << describe(m);
}

TEST(Evasions, EnPassantDiscoveryAlongTheRankKeepsTheOriginLine) {
    EvasionFixture f;
    // bxc6 e.p. emptied b5 and c5; the rook on h5 now sees the king on a5.
    f.setPosition("4K3/8/2P5/k6R/8/8/8/3r4", Black);
    f.setCheckingMove("b5", "c6", 9);
    auto list = f.generate();
    EXPECT_EQ(f.e().evasion.checkerSquare, sq("b5"));
    EXPECT_EQ(f.e().evasion.checkDirection, 4);
    // The rook on d1 can block on d5 only.
    std::vector<MoveRecord> rookMoves;
    for (const MoveRecord& m : list) {
        if (m.moving == BlackRook) rookMoves.push_back(m);
    }
    ASSERT_EQ(rookMoves.size(), 1u);
    EXPECT_EQ(rookMoves[0].to, sq("d5"));
}

// Single records of an evasion list and their scores, worked out by hand
// from the score rules; the rest of each list is not looked at here.
struct ScoredMove {
    const char* from;
    const char* to;
    int score;
    int placed = 0;  // 0: the moving piece
};

struct ScoreCase {
    const char* name;
    const char* placement;
    int side;
    const char* checkFrom;
    const char* checkTo;
    int code;
    std::vector<ScoredMove> moves;
};

const ScoreCase ScoreCases[] = {
    // King e8 (centre weight 1) takes the queen on d7: black's king block
    // lies 36 entries higher, and black gets 5 for the last mover on every
    // diagonal.
    {"black king takes the checker",
     "4k3/3Q4/8/8/8/8/8/K7",
     Black,
     "d1",
     "d7",
     2,
     {{"e8", "d7", 160 + 5 - 1}, {"e8", "d8", -1}, {"e8", "f7", -1}}},
    // White's king on e4 (centre weight 7): 8 for the last mover to the
    // south-west, north-west and south-east, 5 elsewhere, 1 more west and east.
    {"white king south-west",
     "k7/8/8/8/4K3/3b4/8/8",
     White,
     "b1",
     "d3",
     2,
     {{"e4", "d3", 60 + 8 - 7}}},
    {"white king south-east",
     "k7/8/8/8/4K3/5b2/8/8",
     White,
     "h1",
     "f3",
     2,
     {{"e4", "f3", 60 + 8 - 7}}},
    {"white king north-east",
     "k7/8/8/5b2/4K3/8/8/8",
     White,
     "h3",
     "f5",
     2,
     {{"e4", "f5", 60 + 5 - 7}}},
    {"white king north", "k7/8/8/4r3/4K3/8/8/8", White, "a5", "e5", 2, {{"e4", "e5", 70 + 5 - 7}}},
    {"white king east",
     "k7/8/8/8/4Kr2/8/8/8",
     White,
     "f8",
     "f4",
     2,
     {{"e4", "f4", 70 + 5 - 7 + 1}}},
    {"white king takes a piece that did not just move",
     "k7/8/8/8/3nK3/8/8/4r3",
     White,
     "a1",
     "e1",
     2,
     {{"e4", "d4", 40 - 7 + 1}, {"e4", "e5", -7}}},
    // A knight taking a distant checker: capture value, 2 and 40.
    {"knight takes a distant rook",
     "k7/8/8/8/4r3/8/3N4/4K3",
     White,
     "a4",
     "e4",
     2,
     {{"d2", "e4", 130 + 2 + 40 - 2}}},
    // Black's knight reads black's block: 28 + 36 + victim - 1.
    {"black knight takes a checking knight",
     "4k3/1n6/3N4/8/8/8/8/K7",
     Black,
     "b5",
     "d6",
     2,
     {{"b7", "d6", 55 + 42 - 1}}},
    {"black bishop takes the checker",
     "4k3/8/8/8/4R3/8/8/1b5K",
     Black,
     "e1",
     "e4",
     2,
     {{"b1", "e4", 140 + 45 - 0}}},
    // The knight left e4 and uncovered the rook on e6. The rook on a6 takes
    // it across its rank (24), the queen from behind it (10), the bishop
    // across its diagonal (45).
    {"white line captures and the queen from behind",
     "2B1Q3/8/R3r3/8/8/2n5/7k/4K3",
     White,
     "e4",
     "c3",
     4,
     {{"a6", "e6", 120 + 24 - 0}, {"e8", "e6", 25 + 10 - 1}, {"c8", "e6", 140 + 45 - 1}}},
    // The knight left e5 and uncovered the rook on e3: black's bishop steps
    // onto the line for nothing extra, the other one takes across it (45).
    {"black bishop line moves",
     "4k3/6b1/2N5/8/8/4R3/8/K1b5",
     Black,
     "e5",
     "c6",
     4,
     {{"g7", "e5", 0 - 1}, {"c1", "e3", 140 + 45 - 1}}},
    // Double steps onto the check line: white's pawn gets 3, black's nothing.
    {"white double step", "k7/8/8/b7/8/8/1P6/4K3", White, "b6", "a5", 2, {{"b2", "b4", 3 - 1}}},
    {"black double step", "4k3/1p6/8/8/B7/8/8/K7", Black, "b3", "a4", 2, {{"b7", "b5", -1}}},
    // Promotions: the new piece's exchange value on top; white's capturing
    // promotions get 3 more, black's do not.
    {"white promotes by blocking",
     "K6r/2P5/8/8/8/8/8/7k",
     White,
     "h3",
     "h8",
     2,
     {{"c7", "c8", 3 + 430, WhiteKnight},
      {"c7", "c8", 3 + 430, WhiteBishop},
      {"c7", "c8", 3 + 670, WhiteRook},
      {"c7", "c8", 3 + 1390, WhiteQueen}}},
    {"white promotes by taking or blocking",
     "K6r/6P1/8/8/8/8/8/7k",
     White,
     "h3",
     "h8",
     2,
     {{"g7", "h8", 125 + 53 + 3 - 1 + 430, WhiteKnight},
      {"g7", "h8", 125 + 53 + 3 - 1 + 1390, WhiteQueen},
      {"g7", "g8", 3 - 1 + 670, WhiteRook}}},
    {"black promotes by taking or blocking",
     "7K/8/8/8/8/8/6p1/k6R",
     Black,
     "h5",
     "h1",
     2,
     {{"g2", "h1", 125 + 53 - 1 + 430, BlackKnight},
      {"g2", "h1", 125 + 53 - 1 + 670, BlackRook},
      {"g2", "g1", -1 + 1390, BlackQueen}}},
};

TEST(Evasions, ScoresOfSingleRecords) {
    for (const ScoreCase& c : ScoreCases) {
        SCOPED_TRACE(c.name);
        EvasionFixture f;
        f.setPosition(c.placement, c.side);
        f.setCheckingMove(c.checkFrom, c.checkTo, c.code);
        const auto list = f.generate();
        for (const ScoredMove& x : c.moves) {
            const int from = sq(x.from), to = sq(x.to);
            const int placed = x.placed ? x.placed : f.e().pos.Board[from];
            const auto m = std::find_if(list.begin(), list.end(), [&](const MoveRecord& r) {
                return r.from == from && r.to == to && r.placed == placed;
            });
            if (m == list.end()) {
                ADD_FAILURE() << x.from << x.to << " placing " << placed << " missing";
            } else {
                EXPECT_EQ(m->score, x.score) << x.from << x.to << " placing " << placed;
            }
        }
    }
}

TEST(Evasions, PromotionsCompeteForTheBestEntryWithoutTheNewPiece) {
    struct Case {
        const char* placement;
        int side;
        const char* checkFrom;
        const char* checkTo;
        long bestOffset;
        int bestScore;
    };
    // Three king moves come first each time; the knight promotion after them
    // is the best entry, scored without its 430.
    const Case cases[] = {
        {"K6r/2P5/8/8/8/8/8/7k", White, "h3", "h8", 3, 3},
        {"K6r/6P1/8/8/8/8/8/7k", White, "h3", "h8", 3, 125 + 53 + 3 - 1},
        {"7K/8/8/8/8/8/6p1/k6R", Black, "h5", "h1", 3, 125 + 53 - 1},
    };
    for (const Case& c : cases) {
        EvasionFixture f;
        f.setPosition(c.placement, c.side);
        f.setCheckingMove(c.checkFrom, c.checkTo, 2);
        f.generate();
        EXPECT_EQ(f.result.best, EvasionFixture::ListStart + c.bestOffset) << c.placement;
        EXPECT_EQ(f.result.bestScore, c.bestScore) << c.placement;
    }
}

TEST(Evasions, BestEntryKeepsTheFirstOfEqualScores) {
    EvasionFixture f;
    // d1 and f1 both score 0 (1 for the sidestep, less the centre weight 1).
    f.setPosition("k3r3/8/8/8/8/8/8/4K3", White);
    f.setCheckingMove("h8", "e8", 2);
    expectList(
        f.e().pos.Board, f.generate(),
        {{"e1", "d1", 0}, {"e1", "f1", 0}, {"e1", "e2", -1}, {"e1", "f2", -1}, {"e1", "d2", -1}});
    EXPECT_EQ(f.result.best, EvasionFixture::ListStart);
    EXPECT_EQ(f.result.bestScore, 0);
}

TEST(Evasions, EmptyListLeavesTheBestScoreAtItsStartValue) {
    EvasionFixture f;
    // The knight on f2 checks a king boxed in by its own men, none of which
    // can take it.
    f.setPosition("k7/8/8/8/8/8/5nPP/6RK", White);
    f.setCheckingMove("d3", "f2", 2);
    EXPECT_TRUE(f.generate().empty());
    EXPECT_EQ(f.result.end, EvasionFixture::ListStart);
    EXPECT_EQ(f.result.best, EvasionFixture::ListStart);
    EXPECT_EQ(f.result.bestScore, -10000);
}

}  // namespace
}  // namespace tarnwick
