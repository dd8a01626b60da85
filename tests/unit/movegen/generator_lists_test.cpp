// Exact lists: which records the generators write, in which order, with
// which scores, and what they report about the list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/movegen/movegen_fixture.h"

namespace tarnwick::test {
namespace {

using Lines = std::vector<std::string>;

// Piece placement only. Each test passes the side to move separately to position.
constexpr const char* StartPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// The generator lists the g1 knight before the b1 knight, then the pawns from the h-file to the
// a-file, each single push before its double push.
TEST(GeneratorLists, StartPositionWhite) {
    GeneratorSetup s;
    s.position(StartPlacement, White);
    // Bytes 8 and 9 belong to the make and the sorts: the generator leaves them.
    for (int i = 0; i < 30; ++i) {
        s.engine().pos.Moves[i].rookRight = 0xA5;
        s.engine().pos.Moves[i].spare = 0x5A;
    }
    const Generated g = s.run(List::Root);
    EXPECT_EQ(
        describe(g.records),
        (Lines{"Ng1f3 11", "Ng1h3 4",  "Nb1a3 4",  "Nb1c3 11", "Ph2h3 -1", "Ph2h4 2", "Pg2g3 1",
               "Pg2g4 7",  "Pf2f3 6",  "Pf2f4 10", "Pe2e3 3",  "Pe2e4 14", "Pd2d3 3", "Pd2d4 14",
               "Pc2c3 6",  "Pc2c4 10", "Pb2b3 1",  "Pb2b4 7",  "Pa2a3 -1", "Pa2a4 2"}));
    EXPECT_EQ(g.listEnd, 20);
    EXPECT_EQ(g.best, 11);  // e2e4: the first of the two 14s
    // Tracing the recording rule: Ng1f3 (11) at index 0 beats the -10000 floor, so secondBest
    // becomes the old bestIndex, which is start = 0. Pe2e4 (14) then moves best to 11 and sets
    // secondBest to 0 again. Pd2d4's 14 is not greater, so nothing changes.
    EXPECT_EQ(g.secondBest, 0);
    // After a full scan the count comes back as 1, as in PiecesLeftBoundsTheScan below.
    EXPECT_EQ(g.piecesLeft, 1);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(s.engine().pos.Moves[i].rookRight, 0xA5);
        EXPECT_EQ(s.engine().pos.Moves[i].spare, 0x5A);
    }
}

// Black's list mirrors White's order: the b8 knight first, then the g8 knight, then the pawns from
// a7 to h7.
TEST(GeneratorLists, StartPositionBlackInPlyOneSegment) {
    GeneratorSetup s;
    s.position(StartPlacement, Black);
    s.start = 125;
    const Generated g = s.run(List::Root);
    EXPECT_EQ(
        describe(g.records),
        (Lines{"nb8a6 4", "nb8c6 11", "ng8f6 11", "ng8h6 4", "pa7a6 -1", "pa7a5 2", "pb7b6 1",
               "pb7b5 7", "pc7c6 6",  "pc7c5 10", "pd7d6 3", "pd7d5 14", "pe7e6 3", "pe7e5 14",
               "pf7f6 6", "pf7f5 10", "pg7g6 1",  "pg7g5 7", "ph7h6 -1", "ph7h5 2"}));
    // The segment starts at 125 and holds 20 records, so the list ends at 125 + 20 = 145.
    EXPECT_EQ(g.listEnd, 145);
    // The best moved from a6 (125) to c6 (126) to d5 (136).
    EXPECT_EQ(g.best, 136);
    EXPECT_EQ(g.secondBest, 126);
}

// At the start there are no captures, en passant moves or promotions, so both quiescence lists
// write nothing.
TEST(GeneratorLists, NodeListsTheRootMovesAndQuiescenceNothingAtTheStart) {
    GeneratorSetup s;
    s.position(StartPlacement, White);
    EXPECT_EQ(describe(s.run(List::Node).records), describe(s.run(List::Root).records));
    for (List list : {List::Qs, List::QsDeep}) {
        s.start = 375;
        s.secondBestPreset = 777;
        const Generated g = s.run(list);
        EXPECT_TRUE(g.records.empty()) << listName(list);
        EXPECT_EQ(g.listEnd, 375);
        // With nothing written, best stays at the segment start.
        EXPECT_EQ(g.best, 375);
        EXPECT_EQ(g.secondBest, 777);  // nothing written: the preset stays
    }
}

// The queen capture (58) comes first and no later score beats it. At that first record secondBest
// takes the old bestIndex, which is start (250) rather than the preset, so both values are 250.
TEST(GeneratorLists, FirstRecordStayingBestIsItsOwnSecondBest) {
    GeneratorSetup s;
    s.position("k7/8/8/8/8/8/8/qK6", White);
    s.start = 250;
    const Generated g = s.run(List::Root);
    EXPECT_EQ(describe(g.records),
              (Lines{"Kb1a1xq 58", "Kb1c1 -11", "Kb1b2 -7", "Kb1c2 -5", "Kb1a2 -13"}));
    EXPECT_EQ(g.best, 250);
    EXPECT_EQ(g.secondBest, 250);
}

struct KingCase {
    const char* name;
    const char* placement;
    int side;
    Lines expected;
};

// White king on e4 unless noted; the root's west step costs 7 for White and
// 8 for Black, every other step 8.
const KingCase KingCases[] = {
    {"enemy king two files east covers f4, f5, f3",
     "8/8/8/8/4K1k1/8/8/8",
     White,
     {"Ke4d4 5", "Ke4e5 4", "Ke4e3 -5", "Ke4d3 -5", "Ke4d5 4"}},
    {"enemy king two files west covers d4, d5, d3",
     "8/8/8/8/2k1K3/8/8/8",
     White,
     {"Ke4f4 0", "Ke4e5 4", "Ke4e3 -5", "Ke4f5 0", "Ke4f3 -2"}},
    {"knight taken north covers d3, f3",
     "k7/8/8/4n3/4K3/8/8/8",
     White,
     {"Ke4d4 5", "Ke4f4 0", "Ke4e5xn 34", "Ke4e3 -5", "Ke4f5 0", "Ke4d5 4"}},
    {"knight taken south covers f5, d5",
     "k7/8/8/8/4K3/4n3/8/8",
     White,
     {"Ke4d4 5", "Ke4f4 0", "Ke4e5 4", "Ke4e3xn 25", "Ke4d3 -5", "Ke4f3 -2"}},
    {"knight taken east covers d5, d3",
     "k7/8/8/8/4Kn2/8/8/8",
     White,
     {"Ke4d4 5", "Ke4f4xn 30", "Ke4e5 4", "Ke4e3 -5", "Ke4f5 0", "Ke4f3 -2"}},
    {"knight taken west excludes nothing",
     "k7/8/8/8/3nK3/8/8/8",
     White,
     {"Ke4d4xn 35", "Ke4f4 0", "Ke4e5 4", "Ke4e3 -5", "Ke4f5 0", "Ke4d3 -5", "Ke4d5 4",
      "Ke4f3 -2"}},
    {"bishop taken east skips both verticals",
     "k7/8/8/8/4Kb2/8/8/8",
     White,
     {"Ke4d4 5", "Ke4f4xb 30", "Ke4f5 0", "Ke4d3 -5", "Ke4d5 4", "Ke4f3 -2"}},
    {"bishop west with an east capture skips the verticals, not the knight's squares",
     "k7/8/8/8/3bKn2/8/8/8",
     White,
     {"Ke4d4xb 35", "Ke4f4xn 30", "Ke4f5 0", "Ke4d3 -5", "Ke4d5 4", "Ke4f3 -2"}},
    {"bishop west without an east capture excludes nothing",
     "k7/8/8/8/3bK3/8/8/8",
     White,
     {"Ke4d4xb 35", "Ke4f4 0", "Ke4e5 4", "Ke4e3 -5", "Ke4f5 0", "Ke4d3 -5", "Ke4d5 4",
      "Ke4f3 -2"}},
    {"black king e5 steps west, east, south, north, then f4, d6, d4, f6",
     "8/8/8/4k3/8/8/8/K7",
     Black,
     {"ke5d5 4", "ke5f5 0", "ke5e4 4", "ke5e6 -5", "ke5f4 0", "ke5d6 -5", "ke5d4 4", "ke5f6 -2"}},
    {"black king e5 taking a knight south of it skips f6 and d6",
     "8/8/8/4k3/4N3/8/8/K7",
     Black,
     {"ke5d5 4", "ke5f5 0", "ke5e4xN 4", "ke5e6 -5", "ke5f4 0", "ke5d4 4"}},
};

TEST(GeneratorLists, KingStepsAndTheirExclusions) {
    for (const KingCase& c : KingCases) {
        GeneratorSetup s;
        s.position(c.placement, c.side);
        EXPECT_EQ(describe(s.run(List::Root).records), c.expected) << c.name;
    }
}

// King e1, rook h1, pawn e2: the king's steps, the rook, the pawn, castling.
constexpr const char* ThreePieces = "k7/8/8/8/8/8/4P3/4K2R";
// The king's four steps from e1 as the root list writes them. e2 is missing because the pawn
// stands there.
const Lines KingSteps = {"Ke1d1 -9", "Ke1f1 -11", "Ke1f2 -6", "Ke1d2 -4"};
const Lines RookMoves = {"Rh1h2 -10", "Rh1h3 -6", "Rh1h4 -5",  "Rh1h5 -5", "Rh1h6 -6",
                         "Rh1h7 -3",  "Rh1h8 -3", "Rh1g1 -10", "Rh1f1 -8"};
const Lines PawnMoves = {"Pe2e3 3", "Pe2e4 14"};
// Castling is described as the rook's move followed by the king's move.
const std::string ShortCastling = "Rh1f1 Ke1g1 k11 13";

// Concatenates the parts in the order given, so expected lists are built in the generator's
// writing order.
Lines joined(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The count sets how many pieces are scanned after the king. The king's steps are always written,
// then the rook, then the pawn, and castling is written after the scan.
TEST(GeneratorLists, PiecesLeftBoundsTheScan) {
    GeneratorSetup s;
    s.position(ThreePieces, White);
    // The lowered counts below are only meaningful relative to three pieces on the board.
    ASSERT_EQ(s.piecesLeft, 3);
    Generated g = s.run(List::Root);
    EXPECT_EQ(describe(g.records), joined({KingSteps, RookMoves, PawnMoves, {ShortCastling}}));
    EXPECT_EQ(g.piecesLeft, 1);

    // A count one short leaves out the piece scanned last; castling still follows.
    s.piecesLeft = 2;
    g = s.run(List::Root);
    EXPECT_EQ(describe(g.records), joined({KingSteps, RookMoves, {ShortCastling}}));

    // Only the king: no scan and no castling.
    s.piecesLeft = 1;
    g = s.run(List::Root);
    EXPECT_EQ(describe(g.records), KingSteps);
    EXPECT_EQ(g.piecesLeft, 1);
}

// On this board the quiescence lists write nothing and return the count as 2, while the node list
// returns it as 1.
TEST(GeneratorLists, QuiescenceListsEndAfterTheLastPieceWithoutCountingIt) {
    GeneratorSetup s;
    s.position("k7/8/8/8/8/8/4P3/4K2R", White);
    for (List list : {List::Qs, List::QsDeep}) {
        const Generated g = s.run(list);
        EXPECT_TRUE(g.records.empty());
        EXPECT_EQ(g.piecesLeft, 2) << listName(list);
    }
    EXPECT_EQ(s.run(List::Node).piecesLeft, 1);
}

// En passant is offered only when the last move was d7 to d5, a double step landing beside the e5
// pawn.
TEST(GeneratorLists, EnPassantOnlyRightAfterTheDoubleStep) {
    GeneratorSetup s;
    s.position("k7/8/8/3pP3/8/8/8/7K", White);
    const Lines quiet = {"Kh1g1 -12", "Kh1h2 -13", "Kh1g2 -7", "Pe5e6 10"};
    s.lastMove("d7", "d5");
    EXPECT_EQ(describe(s.run(List::Root).records), joined({quiet, {"Pe5d6xp k7 30"}}));
    EXPECT_EQ(describe(s.run(List::Qs).records), Lines{"Pe5d6xp k7 30"});
    // A single step from d6 to d5 opens no en passant, so the root list holds only the quiet moves
    // and the quiescence list is empty.
    s.lastMove("d6", "d5");
    EXPECT_EQ(describe(s.run(List::Root).records), quiet);
    EXPECT_TRUE(s.run(List::Qs).records.empty());

    // Black's mirror: after e2 to e4 the d4 pawn may take en passant on e3.
    GeneratorSetup b;
    b.position("k7/8/8/8/3pP3/8/8/7K", Black);
    b.lastMove("e2", "e4");
    EXPECT_EQ(describe(b.run(List::Root).records),
              (Lines{"ka8b8 -13", "ka8a7 -13", "ka8b7 -7", "pd4d3 10", "pd4e3xP k7 30"}));
}

// White's e4 pawn takes on d5 before f5, and Black's d5 pawn takes on e4 before c4. In both cases
// the push comes last.
TEST(GeneratorLists, PawnCapturesComeBeforeThePushWestFirstForWhiteEastFirstForBlack) {
    GeneratorSetup w;
    w.position("k7/8/8/3n1b2/4P3/8/8/7K", White);
    EXPECT_EQ(describe(w.run(List::Root).records), (Lines{"Kh1g1 -12", "Kh1h2 -13", "Kh1g2 -7",
                                                          "Pe4d5xn 65", "Pe4f5xb 63", "Pe4e5 19"}));
    GeneratorSetup b;
    b.position("k7/8/8/3p4/2N1B3/8/8/7K", Black);
    EXPECT_EQ(describe(b.run(List::Root).records), (Lines{"ka8b8 -13", "ka8a7 -13", "ka8b7 -7",
                                                          "pd5e4xB 60", "pd5c4xN 54", "pd5d4 12"}));
}

// Each promotion is written as pushes in the order knight, bishop, rook, queen, then captures in
// the same order. Both quiescence lists keep all eight, underpromotions included.
TEST(GeneratorLists, PromotionsPushesFirstThenCapturesKnightToQueen) {
    GeneratorSetup s;
    s.position("r6k/1P6/8/8/8/8/8/K7", White);
    const Lines promotions = {"Pb7b8=N 54",   "Pb7b8=B 56",   "Pb7b8=R 68",    "Pb7b8=Q 80",
                              "Pb7a8xr=N 84", "Pb7a8xr=B 86", "Pb7a8xr=R 108", "Pb7a8xr=Q 150"};
    EXPECT_EQ(describe(s.run(List::Root).records),
              joined({{"Ka1b1 -13", "Ka1a2 -13", "Ka1b2 -7"}, promotions}));
    EXPECT_EQ(describe(s.run(List::Qs).records), promotions);
    EXPECT_EQ(describe(s.run(List::QsDeep).records), promotions);

    // Black's capture-promotions read zeros for the second value.
    GeneratorSetup b;
    // White's capture-promotions score 30, 30, 40 and 70 above the matching pushes. Black's
    // capture-promotions score exactly the same as its pushes: 54, 56, 68 and 80.
    b.position("7k/8/8/8/8/8/6p1/K6R", Black);
    EXPECT_EQ(
        describe(b.run(List::Root).records),
        (Lines{"kh8g8 -13", "kh8h7 -13", "kh8g7 -7", "pg2g1=n 54", "pg2g1=b 56", "pg2g1=r 68",
               "pg2g1=q 80", "pg2h1xR=n 54", "pg2h1xR=b 56", "pg2h1xR=r 68", "pg2h1xR=q 80"}));
}

// whiteGone and blackGone are copied onto the setup before the run. A nonzero value is what
// removes that side's castling in these cases.
struct CastlingCase {
    const char* name;
    const char* placement;
    int side;
    std::uint8_t whiteGone;
    std::uint8_t blackGone;
    Lines castlings;
};

// In "black short then long" whiteGone is 1, which shows that White's flag does not affect Black's
// castling.
const CastlingCase CastlingCases[] = {
    {"short, even against a king in check", "k3r3/8/8/8/8/8/8/4K2R", White, 0, 0, {ShortCastling}},
    {"none once white castling is gone", "k3r3/8/8/8/8/8/8/4K2R", White, 1, 0, {}},
    {"none with the black king on g1", "k7/8/8/8/8/8/8/4K1kR", White, 0, 0, {}},
    {"long", "k7/8/8/8/8/8/8/R3K3", White, 0, 0, {"Ra1d1 Ke1c1 k15 12"}},
    {"none through a knight on b1", "k7/8/8/8/8/8/8/RN2K3", White, 0, 0, {}},
    {"none when a bishop stops the king's first step", "k7/8/8/8/8/8/8/4KB1R", White, 0, 0, {}},
    {"none when the first step takes a knight", "k7/8/8/8/8/8/8/4Kn1R", White, 0, 0, {}},
    {"none when a queen stops the king's first step", "k7/8/8/8/8/8/8/R2QK3", White, 0, 0, {}},
    {"none with the king off e1", "k7/8/8/8/8/8/8/R4K1R", White, 0, 0, {}},
    {"black short then long",
     "r3k2r/8/8/8/8/8/8/K7",
     Black,
     1,
     0,
     {"rh8f8 Ke8g8 k13 13", "ra8d8 Ke8c8 k17 12"}},
    {"none once black castling is gone", "r3k2r/8/8/8/8/8/8/K7", Black, 0, 1, {}},
};

// Each case is run through all four lists. Only Root and Node may hold castling records, and those
// records must be the last lines written.
TEST(GeneratorLists, CastlingComesLastAndOnlyInTheFullLists) {
    for (const CastlingCase& c : CastlingCases) {
        GeneratorSetup s;
        s.position(c.placement, c.side);
        s.whiteCastlingGone = c.whiteGone;
        s.blackCastlingGone = c.blackGone;
        for (List list : AllLists) {
            const Lines all = describe(s.run(list).records);
            Lines castlings;
            for (const std::string& line : all)
                if (line.find(" k1") != std::string::npos) castlings.push_back(line);
            const bool full = list == List::Root || list == List::Node;
            EXPECT_EQ(castlings, full ? c.castlings : Lines{}) << c.name << ", " << listName(list);
            if (!castlings.empty()) {
                // The castling lines found must equal the tail of the full list, which proves
                // nothing follows them.
                EXPECT_EQ(Lines(all.end() - static_cast<long>(castlings.size()), all.end()),
                          castlings)
                    << c.name;
            }
        }
    }
}

// The a-file is open from a1 to the a8 knight. The quiescence lists keep only the capture at the
// ray's end and drop the quiet rook and king moves.
TEST(GeneratorLists, QuiescenceKeepsOnlyTheCaptureThatEndsARay) {
    GeneratorSetup s;
    s.position("n6k/8/8/8/8/8/7K/R7", White);
    EXPECT_EQ(describe(s.run(List::Qs).records), Lines{"Ra1a8xn 35"});
    EXPECT_EQ(describe(s.run(List::QsDeep).records), Lines{"Ra1a8xn 35"});
}

}  // namespace
}  // namespace tarnwick::test
