// Position keys: the key files and their loader, keys from scratch against
// the incremental update, and the castling and en passant deltas.

#include "state/keys.h"

#include <gtest/gtest.h>

#include <climits>

#include "hashing/common/key_files.h"
#include "platform/primitives.h"
#include "support/test_support.h"
#include "tarnwick/data_format.h"

namespace tarnwick {
namespace {

using test::sq;
using Bytes = std::vector<std::uint8_t>;

// Writes each value as four bytes, least significant first, by shifting an unsigned copy right by
// 0, 8, 16 and 24. For example, -1 becomes FF FF FF FF, and 832 values make 3328 bytes. Casting to
// uint32 first keeps the shifts well defined for negative values.
Bytes keyFileOf(const std::vector<std::int32_t>& values) {
    Bytes bytes;
    for (std::int32_t v : values) {
        auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return bytes;
}

// Key file values that tell their own position: value number i is i (file 1)
// or -i (file 2), except where the largest i32 is planted.
std::vector<std::int32_t> numberedValues(int sign, int plantedAt) {
    // 832 is 13 pieces times 64 squares, which covers every index 13 * (square - 1) + p that the
    // tests compute. Value 0 is 0 in both files unless it is planted.
    std::vector<std::int32_t> values(832);
    for (int i = 0; i < 832; ++i) values[static_cast<std::size_t>(i)] = sign * i;
    values[static_cast<std::size_t>(plantedAt)] = INT_MAX;
    return values;
}

// These tables are zero-initialised, so a test can compare one against an empty table to show that
// the loader never wrote it.
struct KeyTables {
    PieceSquareTable<std::int32_t> searchA{}, searchB{}, bookA{}, bookB{};
};

// Each table is passed as a pointer to its zero cell. The returned status is 0 on success, and the
// tests compare it against the format's error codes.
std::int16_t loadThroughLibrary(const BoardTables& geometry, KeyTables& k) {
    return prim::LOAD_HASH_CODES(geometry.SquareList.zero(), k.searchA.zero(), k.searchB.zero(),
                                 k.bookA.zero(), k.bookB.zero());
}

// Every value must reach the cell for its piece and square in both the search and the book tables.
// The planted INT_MAX is the only exception: the book tables keep it, but the search tables hold
// INT_MAX - 10.
TEST(KeyFiles, ValuesLandAtTheirSquareAndPieceAndTheLargestIsLoweredForTheSearch) {
    BoardTables geometry{};
    test::fillGeometry(geometry);
    test::TemporaryFolder folder;
    // Value 13 * (k - 1) + p: k = 2 (b8), p = 5 gives 18; k = 64 (h1), p = 3 gives 822.
    folder.write("mirvelkey1.mvk", keyFileOf(numberedValues(1, 18)));
    // File 2 holds negated values, so mixing up the A and B tables would show up as a sign
    // mismatch rather than pass unnoticed.
    folder.write("mirvelkey2.mvk", keyFileOf(numberedValues(-1, 822)));
    test::ScopedWorkingDirectory inFolder(folder.path());

    KeyTables k;
    ASSERT_EQ(loadThroughLibrary(geometry, k), 0);
    int mismatches = 0;
    // File squares run from 1 to 64 and are mapped to board indices through SquareList; i is the
    // value's position within the file.
    for (int square = 1; square <= 64; ++square) {
        for (int p = 0; p <= 12; ++p) {
            int i = 13 * (square - 1) + p;
            // The two planted cells are checked on their own below.
            if (i == 18 || i == 822) continue;
            int x = pieceSquareIndex(p, geometry.SquareList[square]);
            // Each comparison adds 1 when it fails, so a single count covers all four tables.
            mismatches += k.bookA[x] != i || k.searchA[x] != i;
            mismatches += k.bookB[x] != -i || k.searchB[x] != -i;
        }
    }
    EXPECT_EQ(mismatches, 0);

    int planted1 = pieceSquareIndex(5, sq("b8"));
    EXPECT_EQ(k.bookA[planted1], INT_MAX);
    EXPECT_EQ(k.searchA[planted1], INT_MAX - 10);
    int planted2 = pieceSquareIndex(3, sq("h1"));
    EXPECT_EQ(k.bookB[planted2], INT_MAX);
    EXPECT_EQ(k.searchB[planted2], INT_MAX - 10);
    // Off-board cells are never written.
    EXPECT_EQ(k.bookA[pieceSquareIndex(1, 0x08)], 0);
}

// A file one byte short must produce the error code for that file and leave every table untouched.
TEST(KeyFiles, ShortFileIsReportedAndLeavesTheTablesAlone) {
    BoardTables geometry{};
    test::fillGeometry(geometry);
    struct Case {
        int shortFile;
        std::int16_t expected;
    };
    for (Case c : {Case{1, format::KeyFileAShort}, Case{2, format::KeyFileBShort}}) {
        test::TemporaryFolder folder;
        Bytes whole = keyFileOf(numberedValues(1, 0));
        // The whole file is 3328 bytes and the cut one is 3327, which is not a multiple of four.
        Bytes cut(whole.begin(), whole.end() - 1);
        folder.write("mirvelkey1.mvk", c.shortFile == 1 ? cut : whole);
        folder.write("mirvelkey2.mvk", c.shortFile == 2 ? cut : whole);
        test::ScopedWorkingDirectory inFolder(folder.path());
        KeyTables k;
        EXPECT_EQ(loadThroughLibrary(geometry, k), c.expected);
        // bookA comes from file 1 and searchB from file 2. Both must stay zero even when only the
        // other file is short, so no table is written until both files are complete.
        EXPECT_EQ(k.bookA, PieceSquareTable<std::int32_t>{});
        EXPECT_EQ(k.searchB, PieceSquareTable<std::int32_t>{});
    }
}

// The library always finds the build's key files beside the executable, so
// the missing case is tested on the shared reader with explicit paths.
TEST(KeyFiles, MissingFileIsReportedByWhichOne) {
    // An empty path for file A must be reported as A missing. A real A with an absent B must be
    // reported as B missing, and bookA must stay empty, so reading A alone writes nothing.
    BoardTables geometry{};
    test::fillGeometry(geometry);
    std::string real = test::outputFile("mirvelkey1.mvk");
    KeyTables k;
    EXPECT_EQ(keys::loadKeyTables("", real, geometry.SquareList.zero(), k.searchA.zero(),
                                  k.searchB.zero(), k.bookA.zero(), k.bookB.zero()),
              format::KeyFileAMissing);
    EXPECT_EQ(
        keys::loadKeyTables(real, "/nonexistent/mirvelkey2.mvk", geometry.SquareList.zero(),
                            k.searchA.zero(), k.searchB.zero(), k.bookA.zero(), k.bookB.zero()),
        format::KeyFileBMissing);
    EXPECT_EQ(k.bookA, PieceSquareTable<std::int32_t>{});
}

// Moves one piece with the four-key update on both key pairs, as a game move does.
PositionKeys moveWithKeyUpdate(Engine& e, PositionKeys keys, MoveRecord m) {
    // MOVE_KEY_UPDATE changes the board as well as the keys. The board is therefore restored
    // before the second call, so the same move is applied to the book pair; the board is left
    // moved afterwards. i1 to i4 are outputs that are never read.
    PositionState& pos = e.pos;
    std::int16_t i1, i2, i3, i4;
    BoardArray before = pos.Board;
    prim::MOVE_KEY_UPDATE(&i1, &i2, &i3, &i4, &m.from, &m.to, &m.placed, &m.kind, &m.moving,
                          &m.captured, pos.SearchKeyA.zero(), pos.SearchKeyB.zero(), &keys.hashA,
                          &keys.hashB, pos.Board.zero());
    pos.Board = before;
    prim::MOVE_KEY_UPDATE(&i1, &i2, &i3, &i4, &m.from, &m.to, &m.placed, &m.kind, &m.moving,
                          &m.captured, pos.BookKeyA.zero(), pos.BookKeyB.zero(), &keys.bookHashA,
                          &keys.bookHashB, pos.Board.zero());
    return keys;
}

// The record is built from the current board. The captured piece is whatever stands on the target
// (Empty for a quiet move). The placed piece is the promotion piece, or the moving piece when
// placed is 0. kind and the last three bytes are 0, and legality is not checked.
MoveRecord ordinary(Engine& e, const char* from, const char* to, int placed = 0) {
    auto f = static_cast<std::uint8_t>(sq(from));
    auto t = static_cast<std::uint8_t>(sq(to));
    auto moving = static_cast<std::uint8_t>(e.pos.Board[f]);
    return {f, t,      static_cast<std::uint8_t>(placed ? placed : moving),
            0, moving, static_cast<std::uint8_t>(e.pos.Board[t]),
            0, 0,      0};
}

// Each step must leave the incrementally updated keys equal to keys computed from scratch on the
// new board. The line covers quiet moves, captures, a king move and, last, a promotion to a queen
// on a8.
TEST(PositionKeys, IncrementalUpdateMatchesKeysFromScratch) {
    auto engine = test::startedEngine();
    Engine& e = *engine;
    test::setBoard(e.pos.Board, "r3k2r/pP4p1/8/3pP3/8/2n5/8/R3K2R");
    const std::pair<const char*, const char*> line[] = {
        {"e5", "e6"}, {"c3", "d1"}, {"a1", "d1"}, {"a8", "a2"}, {"e1", "f2"}};
    PositionKeys keys = computeKeys(e);
    for (auto [from, to] : line) {
        keys = moveWithKeyUpdate(e, keys, ordinary(e, from, to));
        EXPECT_EQ(keys, computeKeys(e)) << from << to;
    }
    keys = moveWithKeyUpdate(e, keys, ordinary(e, "b7", "a8", WhiteQueen));
    EXPECT_EQ(e.pos.Board[sq("a8")], WhiteQueen);
    EXPECT_EQ(keys, computeKeys(e));
}

// The started engine's stored keys must match a fresh computation. A knight going out and back
// must restore all four keys, because the two updates cancel.
TEST(PositionKeys, KeyReturnsWhenThePieceMovesBack) {
    auto engine = test::startedEngine();
    Engine& e = *engine;
    PositionKeys start = computeKeys(e);
    EXPECT_EQ(start.hashA, e.pos.PlyState[0].hashA);
    EXPECT_EQ(start.bookHashB, e.pos.bookHashB);
    PositionKeys keys = moveWithKeyUpdate(e, start, ordinary(e, "g1", "f3"));
    EXPECT_NE(keys, start);
    keys = moveWithKeyUpdate(e, keys, ordinary(e, "f3", "g1"));
    EXPECT_EQ(keys, start);
}

// This indexes by KeyTableIndex, so it depends on the enumerators having the values 0 to 3 in the
// order hashA, hashB, bookHashA, bookHashB.
std::int32_t keyIn(const PositionKeys& k, KeyTableIndex t) {
    const std::int32_t all[] = {k.hashA, k.hashB, k.bookHashA, k.bookHashB};
    return all[t];
}

constexpr KeyTableIndex AllTables[] = {KeySearchA, KeySearchB, KeyBookA, KeyBookB};

// XOR-ing the stored delta for each of the four castlings into the keys of the board before must
// give the keys of the board after, in all four tables.
TEST(PositionKeys, CastlingDeltaIsTheWholeKeyChange) {
    auto engine = test::startedEngine();
    Engine& e = *engine;
    struct Case {
        CastlingIndex castling;
        const char* after;
    };
    const char* before = "r3k2r/8/8/8/8/8/8/R3K2R";
    for (Case c : {Case{CastleWhiteShort, "r3k2r/8/8/8/8/8/8/R4RK1"},
                   Case{CastleWhiteLong, "r3k2r/8/8/8/8/8/8/2KR3R"},
                   Case{CastleBlackShort, "r4rk1/8/8/8/8/8/8/R3K2R"},
                   Case{CastleBlackLong, "2kr3r/8/8/8/8/8/8/R3K2R"}}) {
        test::setBoard(e.pos.Board, before);
        PositionKeys from = computeKeys(e);
        test::setBoard(e.pos.Board, c.after);
        PositionKeys to = computeKeys(e);
        for (KeyTableIndex t : AllTables) {
            EXPECT_EQ(keyIn(from, t) ^ e.pos.CastleKeyDelta[c.castling][t], keyIn(to, t))
                << c.after << " table " << t;
        }
    }
}

// Pawns stand on their capturing rank, 0x30 to 0x37 for white and 0x40 to 0x47 for black, on a
// board 16 cells wide. Each has two diagonal targets, 16 per side. The edge files lose one target
// each, leaving 14 per side and 28 in all.
TEST(PositionKeys, EnPassantDeltaIsTheWholeKeyChangeOfEveryCapture) {
    auto engine = test::startedEngine();
    Engine& e = *engine;
    int checked = 0;
    for (Piece own : {WhitePawn, BlackPawn}) {
        int forward = own == WhitePawn ? -16 : 16;
        int firstFrom = own == WhitePawn ? 0x30 : 0x40;
        for (int from = firstFrom; from < firstFrom + 8; ++from) {
            for (int to : {from + forward - 1, from + forward + 1}) {
                // The taken pawn stands on the target's file and the capturer's rank. For example,
                // from 0x34 with forward -16 and target 0x23, the taken pawn is on 0x33.
                int taken = to - forward;
                BoardArray& b = e.pos.Board;
                test::setBoard(b, "4k3/8/8/8/8/8/8/4K3");
                // A target off the edge lands on an OffBoard cell; for example, 0x30 - 17 = 0x1F.
                // For such a target the delta must be 0.
                if (b[to] == OffBoard) {
                    EXPECT_EQ(enPassantKeyDelta(e.pos, KeySearchA, from, to), 0);
                    continue;
                }
                b[from] = own;
                b[taken] = static_cast<Piece>(own == WhitePawn ? BlackPawn : WhitePawn);
                PositionKeys before = computeKeys(e);
                // The two boards differ only in the capturer and the taken pawn leaving their
                // squares and the capturer arriving on the target; the kings stay put.
                b[from] = b[taken] = Empty;
                b[to] = own;
                PositionKeys after = computeKeys(e);
                for (KeyTableIndex t : AllTables) {
                    EXPECT_EQ(keyIn(before, t) ^ enPassantKeyDelta(e.pos, t, from, to),
                              keyIn(after, t))
                        << from << "->" << to << " table " << t;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 28);
}

}  // namespace
}  // namespace tarnwick
