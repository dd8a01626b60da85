// The start-up sequence: the tables it sets in code, the state it leaves,
// repeatability, and its messages when files are missing or short.

#include "protocol/startup.h"

#include <gtest/gtest.h>

#include "search/hash_tables.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::sq;

// Both capture tables store their values in blocks of six from index 10. The blocks at 40 and 76
// hold the same values, and the last entry of every block is 6000. The same arrays also hold
// direction offsets at 1..8 and knight offsets from 90.
TEST(StartUp, CaptureValueTablesForGeneratorsAndEvasions) {
    auto engine = test::startedEngine();
    const BoardTables& t = engine->tables;
    const int order[6] = {14, 46, 48, 60, 72, 6000};
    const int evasion[6] = {20, 70, 110, 125, 170, 6000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.OrderTable[40 + i], order[i]) << i;
        EXPECT_EQ(t.OrderTable[76 + i], order[i]) << i;  // the same block for white victims
        EXPECT_EQ(t.EvasionTable[40 + i], evasion[i]) << i;
        EXPECT_EQ(t.EvasionTable[76 + i], evasion[i]) << i;
    }
    // First and last blocks, and the king column of every block.
    EXPECT_EQ(t.OrderTable[10], 16);
    EXPECT_EQ(t.OrderTable[14], 82);
    EXPECT_EQ(t.EvasionTable[14], 190);
    EXPECT_EQ(t.EvasionTable[10], 0);
    for (int base = 10; base <= 76; base += 6) {
        EXPECT_EQ(t.OrderTable[base + 5], 6000) << base;
        EXPECT_EQ(t.EvasionTable[base + 5], 6000) << base;
    }
    // In EvasionTable, indices 82..89 are zero between the last block and the knight offsets that
    // begin at 90.
    for (int i = 82; i <= 89; ++i) EXPECT_EQ(t.EvasionTable[i], 0) << i;
    EXPECT_EQ(t.EvasionTable[90], -33);
    const int knight[8] = {-33, -31, -14, -18, 14, 18, 31, 33};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.OrderTable[90 + i], knight[i]);
        EXPECT_EQ(t.KnightOffsets[1 + i], knight[i]);
        EXPECT_EQ(t.KnightOffsetsReversed[1 + i], -knight[i]);
    }
}

// Piece codes 1..6 and 7..12 are the same six kinds in two colours, as PieceKind's (p - 1) % 6 + 1
// shows. ExchangeValue differs from PieceValue only for codes 3 and 9. The flag tables run to
// index 13, one past the last piece code.
TEST(StartUp, PieceTables) {
    auto engine = test::startedEngine();
    const BoardTables& t = engine->tables;
    const EvalTables& v = engine->eval;
    const int pieceValue[13] = {0, 120, 430, 439, 670, 1390, 0, 120, 430, 439, 670, 1390, 0};
    const int exchange[13] = {0, 120, 430, 430, 670, 1390, 0, 120, 430, 430, 670, 1390, 0};
    const int captureClass[13] = {0, 1, 2, 2, 3, 4, 0, 1, 2, 2, 3, 4, 0};
    for (int p = 0; p <= 12; ++p) {
        EXPECT_EQ(v.PieceValue[p], pieceValue[p]) << p;
        EXPECT_EQ(v.ExchangeValue[p], exchange[p]) << p;
        EXPECT_EQ(engine->search.CaptureClass[p], captureClass[p]) << p;
        EXPECT_EQ(t.PieceKind[p], p == 0 ? 0 : (p - 1) % 6 + 1) << p;
    }
    for (int p = 0; p <= 13; ++p) {
        EXPECT_EQ(t.WhitePieceFlag[p], p >= 1 && p <= 6) << p;
        EXPECT_EQ(t.BlackPieceFlag[p], p >= 7 && p <= 12) << p;
        EXPECT_EQ(t.NotWhiteFlag[p], p == 0 || (p >= 7 && p <= 12)) << p;
    }
    const int checkClass[19] = {0, 0, 2, 2, 4, 4, 6, 0, 2, 4, 6, 0, 2, 0, 2, 0, 2, 0, 2};
    for (int c = 0; c <= 18; ++c) EXPECT_EQ(t.CheckClass[c], checkClass[c]) << c;

    // RookRightSquare is indexed by piece * 128 + square - 128. Exactly four entries are non-zero,
    // and their values are the four squares whose CastleRight starts at 1.
    EXPECT_EQ(t.RookRightSquare[4 * 128 + 119 - 128], 117);
    EXPECT_EQ(t.RookRightSquare[4 * 128 + 112 - 128], 115);
    EXPECT_EQ(t.RookRightSquare[10 * 128 + 7 - 128], 5);
    EXPECT_EQ(t.RookRightSquare[10 * 128 + 0 - 128], 3);
    int rights = 0;
    for (std::int16_t r : t.RookRightSquare) rights += r != 0;
    EXPECT_EQ(rights, 4);
}

// Margins per ply and the starting alpha are fixed values. The geometry tables must equal those
// built by test::fillGeometry, and the first eight entries of OrderTable and EvasionTable must
// equal its Directions.
TEST(StartUp, SearchAndGeometryConstants) {
    auto engine = test::startedEngine();
    const BoardTables& t = engine->tables;
    const int margin[33] = {0,   0,   0,   0,   50,  50,  0,   100, 100, 150, 0,
                            150, 200, 200, 250, 250, 300, 300, 300, 300, 300, 300,
                            300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300};
    for (int ply = 0; ply <= 32; ++ply)
        EXPECT_EQ(engine->search.PruneMarginByPly[ply], margin[ply]) << ply;
    EXPECT_EQ(engine->search.AlphaAtPly[0], 32766);

    BoardTables oracle{};
    test::fillGeometry(oracle);
    EXPECT_EQ(t.Directions, oracle.Directions);
    EXPECT_EQ(t.SquareList, oracle.SquareList);
    EXPECT_EQ(t.FileOfSquare, oracle.FileOfSquare);
    EXPECT_EQ(t.RankOfSquare, oracle.RankOfSquare);
    EXPECT_EQ(t.LineDirection, oracle.LineDirection);
    EXPECT_EQ(t.SquareRelation, oracle.SquareRelation);
    for (int d = 1; d <= 8; ++d) {
        EXPECT_EQ(t.OrderTable[d], oracle.Directions[d]);
        EXPECT_EQ(t.EvasionTable[d], oracle.Directions[d]);
    }

    EXPECT_EQ(t.SquareColour[sq("a8")], 1);
    EXPECT_EQ(t.SquareColour[sq("h1")], 1);
    EXPECT_EQ(t.SquareColour[sq("b8")], -1);
    EXPECT_EQ(t.SquareColour[sq("e4")], 1);
    EXPECT_EQ(t.SquareColour[sq("d4")], -1);
    // SquareColour is ±1 on the squares checked here and 0 at index 0x08.
    EXPECT_EQ(t.SquareColour[0x08], 0);
}

// After start-up, the move list has a sentinel record at index -4, so Moves accepts negative
// indices. Exactly four squares hold castle rights, and neither king is marked as moved.
TEST(StartUp, GameAndTranspositionStateAreReady) {
    auto engine = test::startedEngine();
    const PositionState& pos = engine->pos;
    EXPECT_EQ(pos.sideToMove, 1);
    const MoveRecord& sentinel = pos.Moves[-4];
    EXPECT_EQ(sentinel.from, 120);
    EXPECT_EQ(sentinel.to, 120);
    EXPECT_EQ(sentinel.kind, 0);
    for (int square = 0; square <= 119; ++square) {
        bool held = square == 117 || square == 115 || square == 5 || square == 3;
        EXPECT_EQ(pos.CastleRight[square], held ? 1 : 0) << square;
    }
    EXPECT_EQ(pos.PlyState[0].moved(White), 0);
    EXPECT_EQ(pos.PlyState[0].moved(Black), 0);

    const HashTables& tables = engine->hash;
    // loadEntryA finds 131071 entries of HashTableA with age 255, two more than hashSlots, while
    // no entry of HashTableB has a non-zero age.
    EXPECT_EQ(tables.hashSlots, 131069);
    int emptyA = 0;
    for (std::size_t i = 0; i < tables.HashTableA.size(); ++i)
        emptyA += loadEntryA(tables, i).age == 255;
    EXPECT_EQ(emptyA, 131071);
    int touchedB = 0;
    for (const HashEntry& entry : tables.HashTableB) touchedB += entry.age != 0;
    EXPECT_EQ(touchedB, 0);
}

// Compares the tables, the evaluation data and the position fields that start-up fills, so two
// engines can be shown to hold the same start state.
void expectSameState(const Engine& a, const Engine& b) {
    EXPECT_TRUE(a.tables == b.tables);
    EXPECT_TRUE(a.eval == b.eval);
    EXPECT_EQ(a.pos.Board, b.pos.Board);
    EXPECT_EQ(a.pos.PlyState, b.pos.PlyState);
    EXPECT_EQ(a.pos.PieceCount, b.pos.PieceCount);
    EXPECT_EQ(a.pos.CastleRight, b.pos.CastleRight);
    EXPECT_EQ(a.pos.SearchKeyA, b.pos.SearchKeyA);
    EXPECT_EQ(a.pos.BookKeyB, b.pos.BookKeyB);
    EXPECT_EQ(a.pos.CastleKeyDelta, b.pos.CastleKeyDelta);
    EXPECT_EQ(a.pos.EnPassantKeyDelta, b.pos.EnPassantKeyDelta);
    EXPECT_EQ(a.pos.bookHashA, b.pos.bookHashA);
    EXPECT_EQ(a.pos.HashHistoryA, b.pos.HashHistoryA);
    EXPECT_EQ(a.hash.hashSlots, b.hash.hashSlots);
}

// The second engine is changed to look like a game in progress before startUp runs again. It must
// then equal an engine started once, so startUp resets this state rather than only filling empty
// tables.
TEST(StartUp, RepeatingItGivesTheSameTables) {
    auto once = test::startedEngine();
    auto twice = test::startedEngine();
    // A game in progress: a piece moved, a right lost, a king moved.
    twice->pos.Board[sq("e4")] = WhitePawn;
    twice->pos.Board[sq("e2")] = Empty;
    twice->pos.CastleRight[117] = 0;
    twice->pos.PlyState[0].moved(Black) = 1;
    StartUpResult again = startUp(*twice);
    ASSERT_TRUE(again.ok) << again.message;
    expectSameState(*once, *twice);
}

// With only an empty folder to search, startUp fails, and its message names the start-position
// file by its relative path.
TEST(StartUp, MissingStartPositionFileIsNamed) {
    test::TemporaryFolder empty;
    auto engine = makeEngine();
    StartUpResult result = startUp(*engine, DataFolders{{empty.path()}});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("databin/Starboard.bin"), std::string::npos) << result.message;
}

// The key file is cut to its first 3000 bytes and placed in the working directory. Start-up must
// fail and name that file.
TEST(StartUp, ShortKeyFileIsNamed) {
    test::TemporaryFolder folder;
    auto whole = test::readFileBytes(test::outputFile("mirvelkey2.mvk"));
    folder.write("mirvelkey2.mvk", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 3000));
    test::ScopedWorkingDirectory inFolder(folder.path());
    auto engine = makeEngine();
    StartUpResult result = startUp(*engine);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("mirvelkey2.mvk"), std::string::npos) << result.message;
}

// The folder holds the two data files but not the line file. The message names the missing file,
// and tablesReady stays false.
TEST(StartUp, WithoutTheLineFileItFailsAndNamesIt) {
    test::TemporaryFolder folder;
    for (const char* file : {"databin/Starboard.bin", "databin/Transkqv.bin"}) {
        folder.write(file, test::readFileBytes(test::outputFile(file)));
    }
    auto engine = makeEngine();
    StartUpResult result = startUp(*engine, DataFolders{{folder.path()}});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("Double.vec"), std::string::npos) << result.message;
    EXPECT_FALSE(engine->protocol.tablesReady);
}

}  // namespace
}  // namespace tarnwick
