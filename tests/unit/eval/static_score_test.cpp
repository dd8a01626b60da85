// The static score from scratch, the root state around it, and the choice of
// piece-square set.

#include "eval/static_score.h"

#include <gtest/gtest.h>

#include "state/keys.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::sq;

// The engine is reused across calls, so each call replaces the board and rebuilds the whole root
// state before reading the root score.
int scoreOf(Engine& e, const char* placement) {
    test::setBoard(e.pos.Board, placement);
    recomputeRootState(e);
    return e.pos.PlyState[0].score;
}

TEST(StaticScore, StartPositionState) {
    auto engine = test::startedEngine();
    const PlyRecord& root = engine->pos.PlyState[0];
    EXPECT_EQ(root.score, 0);
    // Pawns 8 x 32, knights 2 x 1, bishops 2 x 2, rooks 2 x 512, queen 1024.
    EXPECT_EQ(root.weight(White), 2310);
    EXPECT_EQ(root.weight(Black), 2310);
    EXPECT_EQ(root.count(White), 16);
    EXPECT_EQ(root.count(Black), 16);
    // By the 0xRC square scheme, 0x74 is e1 and 0x04 is e8.
    EXPECT_EQ(root.king(White), 0x74);
    EXPECT_EQ(root.king(Black), 0x04);
    // Files are numbered 1 to 8; a positive index reads white's mask for that file and a negative
    // one black's.
    for (int f = 1; f <= 8; ++f) {
        EXPECT_EQ(root.mask(f), 1) << f;    // a pawn on rank 2
        EXPECT_EQ(root.mask(-f), 32) << f;  // a pawn on rank 7
    }
    const auto& counts = engine->pos.PieceCount;
    // Indexed by piece code: 0 for empty, 1 to 6 white pawn, knight, bishop, rook, queen and king,
    // and 7 to 12 the same for black.
    const int expected[13] = {0, 8, 2, 2, 2, 1, 1, 8, 2, 2, 2, 1, 1};
    for (int p = 0; p <= 12; ++p) EXPECT_EQ(counts[p], expected[p]) << p;

    // The keys are recomputed separately, and the root record and the book keys must agree with
    // them.
    PositionKeys keys = computeKeys(*engine);
    EXPECT_EQ(root.hashA, keys.hashA);
    EXPECT_EQ(root.hashB, keys.hashB);
    EXPECT_EQ(engine->pos.bookHashA, keys.bookHashA);
    EXPECT_EQ(engine->pos.bookHashB, keys.bookHashB);
    EXPECT_NE(keys.hashA, keys.hashB);
    EXPECT_EQ(engine->pos.HashHistoryA[0], root.hashA);
    EXPECT_EQ(engine->pos.HashHistoryB[0], root.hashB);
}

TEST(StaticScore, MissingWhiteQueenCostsItsValueAndItsSquare) {
    auto engine = test::startedEngine();
    // 1390 material and -2 on d1 (10 built, -12 back rank).
    EXPECT_EQ(scoreOf(*engine, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR"), -1388);
}

// Material plus middlegame values of every piece, without the pawn penalty.
int scoreWithoutPawnPenalty(const Engine& e) {
    int sum = 0;
    // Squares off the board are read as empty, so the 0x88 gaps add nothing. The middlegame table
    // is used whatever the weights are.
    for (int s = 0; s <= 0x77; ++s) {
        int p = isPlayingSquare(s) ? e.pos.Board[s] : 0;
        if (p == 0) continue;
        int value = e.eval.PieceValue[p] + e.eval.PieceSquareMid[pieceSquareIndex(p, s)];
        sum += isWhitePiece(p) ? value : -value;
    }
    return sum;
}

TEST(StaticScore, DoubledPawnsCostThirtyFivePerExtraPawn) {
    auto engine = test::startedEngine();
    struct Case {
        const char* placement;
        int whitePenalty;  // black's penalty counts negative
    };
    // Worked cases: three white e-pawns give 2 x 35 = 70; pawns on d3 and e2 share no file and
    // give 0; four black a-pawns give -105; two doubled pairs, one per side, cancel to 0.
    for (Case c : {Case{"4k3/8/8/8/4P3/4P3/4P3/4K3", 70}, Case{"4k3/8/8/8/8/4P3/4P3/4K3", 35},
                   Case{"4k3/8/8/8/8/3P4/4P3/4K3", 0}, Case{"4k3/p7/p7/p7/p7/8/8/4K3", -105},
                   Case{"4k3/4p3/4p3/8/8/4P3/4P3/4K3", 0}}) {
        int score = scoreOf(*engine, c.placement);
        EXPECT_EQ(scoreWithoutPawnPenalty(*engine) - score, c.whitePenalty) << c.placement;
    }
}

TEST(StaticScore, RecomputeClearsEverythingButTheKingMovedFlags) {
    auto engine = test::startedEngine();
    Engine& e = *engine;
    PlyRecord fresh = e.pos.PlyState[0];
    auto freshCounts = e.pos.PieceCount;
    PlyRecord& root = e.pos.PlyState[0];
    // Each field gets a value the rebuild has to overwrite, including the piece counts, the book
    // key and the serial outside the ply record.
    root.score = 999;
    root.weight(White) = 1;
    root.count(Black) = 3;
    root.mask(-4) = 77;
    root.hashA ^= 5;
    root.moved(White) = 1;
    e.pos.PieceCount[0] = 4;
    e.pos.bookHashA ^= 9;
    e.search.rootMoveSerial = 17;
    recomputeRootState(e);
    EXPECT_EQ(root.moved(White), 1);
    // Clearing the kept flag by hand lets the rest of the record be compared whole with the copy
    // taken before.
    root.moved(White) = 0;
    EXPECT_EQ(root, fresh);
    EXPECT_EQ(e.pos.PieceCount, freshCounts);
    EXPECT_EQ(e.pos.bookHashA, computeKeys(e).bookHashA);
    EXPECT_EQ(e.search.rootMoveSerial, 0);
}

TEST(StaticScore, MiddlegameSetWhileTheOpponentKeepsMoreThan1219) {
    auto engine = test::startedEngine();
    const EvalTables& eval = engine->eval;
    // The same record serves every case, and both weights are overwritten each time.
    PlyRecord record{};
    struct Case {
        int mover;
        std::int16_t opponentWeight, moverWeight;
        bool middlegame;
    };
    // Only the opponent's weight decides: 1219 gives the endgame set and 1220 the middlegame set,
    // even with the mover's own weight at 5000 or 0.
    for (Case c : {Case{White, 1219, 5000, false}, Case{White, 1220, 0, true},
                   Case{Black, 1219, 5000, false}, Case{Black, 1220, 0, true}}) {
        record.weight(-c.mover) = c.opponentWeight;
        record.weight(c.mover) = c.moverWeight;
        const auto& set = pieceSquareSetFor(eval, record, c.mover);
        EXPECT_EQ(&set, c.middlegame ? &eval.PieceSquareMid : &eval.PieceSquareEnd)
            << c.mover << " " << c.opponentWeight;
        // Looking the set up by the opponent's weight alone must return the same table.
        EXPECT_EQ(&pieceSquareSet(eval, c.opponentWeight), &set);
    }
}

}  // namespace
}  // namespace tarnwick
