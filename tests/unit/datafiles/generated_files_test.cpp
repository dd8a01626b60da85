// The files the build writes, read back byte by byte at the offsets the
// engine's readers use, and compared with tables computed independently.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "support/test_support.h"

namespace tarnwick {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole built file as raw bytes. If the file cannot be opened the vector comes back
// empty, and the size ASSERT that follows each call then fails, so no test goes on to index into a
// short buffer.
Bytes readBytes(const std::string& relative) {
    std::ifstream in(test::outputFile(relative), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads little-endian: the low byte comes first. The result is cast through int16_t so that
// negative values keep their sign, e.g. bytes FF FF give -1 and 10 00 give 16. at() throws if the
// offset runs past the end.
int i16At(const Bytes& b, int offset) {
    return static_cast<std::int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

// Also little-endian. Bytes are folded from offset+3 down to offset, so bytes 01 00 00 00 give 1.
std::int32_t i32At(const Bytes& b, int offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(offset + i);
    return static_cast<std::int32_t>(v);
}

// The (index, value) pairs of one region of the translation file.
std::vector<std::pair<int, int>> pairsAt(const Bytes& b, int offset, int count) {
    // Each pair takes four bytes: the index as an int16 at offset+4i, then the value at
    // offset+4i+2. For example, pair 21 of a region at 0 sits at bytes 84..87.
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < count; ++i) {
        pairs.emplace_back(i16At(b, offset + 4 * i), i16At(b, offset + 4 * i + 2));
    }
    return pairs;
}

// The reference tables are computed by test::fillGeometry, not read from any file, so a match
// shows that the file agrees with a separate computation.
struct GeometryOracle {
    BoardTables tables;
    GeometryOracle() { test::fillGeometry(tables); }
};

TEST(GeneratedFiles, StartPositionHoldsEveryCellWithMarginsOffBoard) {
    Bytes b = readBytes("databin/Starboard.bin");
    ASSERT_EQ(b.size(), 388u);
    BoardArray expected{};
    test::setBoard(expected, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    int offBoardCells = 0;
    // Cells -33..160 are 194 int16s stored at byte 2*(cell+33), which makes 388 bytes: cell -33
    // sits at byte 0 and cell 160 at byte 386. Each cell that is not a playing square must hold
    // 13.
    for (int cell = -33; cell <= 160; ++cell) {
        int value = i16At(b, 2 * (cell + 33));
        EXPECT_EQ(value, expected[cell]) << "cell " << cell;
        if (!isPlayingSquare(cell)) {
            EXPECT_EQ(value, 13) << "cell " << cell;
            ++offBoardCells;
        }
    }
    EXPECT_EQ(offBoardCells, 194 - 64);
}

TEST(GeneratedFiles, SquareTablesMatchTheBoardNumbering) {
    Bytes b = readBytes("databin/Transkqv.bin");
    ASSERT_EQ(b.size(), 2852u);
    GeometryOracle oracle;
    std::int16_t squareList[65] = {};
    // SquareList lives at byte 512 as 64 pairs. Numbering runs in reading order with 16 cells per
    // row: index 1 is a8 (0), index 8 is h8 (7), index 57 is a1 (112) and index 64 is h1 (119).
    for (auto [k, s] : pairsAt(b, 512, 64)) {
        ASSERT_TRUE(k >= 1 && k <= 64);
        squareList[k] = static_cast<std::int16_t>(s);
        EXPECT_EQ(s, oracle.tables.SquareList[k]) << "SquareList[" << k << "]";
    }
    EXPECT_EQ(squareList[1], 0);
    EXPECT_EQ(squareList[8], 7);
    EXPECT_EQ(squareList[57], 112);
    EXPECT_EQ(squareList[64], 119);

    // The ASSERT on the square runs before it is used as an index into the oracle. The sets of
    // size 64 show that each playing square appears exactly once in the file region (bytes 0..255)
    // and in the rank region (bytes 256..511).
    std::set<int> fileSquares, rankSquares;
    for (auto [s, file] : pairsAt(b, 0, 64)) {
        ASSERT_TRUE(isPlayingSquare(s));
        EXPECT_EQ(file, oracle.tables.FileOfSquare[s]) << "FileOfSquare[" << s << "]";
        fileSquares.insert(s);
    }
    for (auto [s, rank] : pairsAt(b, 256, 64)) {
        ASSERT_TRUE(isPlayingSquare(s));
        EXPECT_EQ(rank, oracle.tables.RankOfSquare[s]) << "RankOfSquare[" << s << "]";
        rankSquares.insert(s);
    }
    EXPECT_EQ(fileSquares.size(), 64u);
    EXPECT_EQ(rankSquares.size(), 64u);
}

TEST(GeneratedFiles, DirectionStepsFollowTheDirectionCodes) {
    Bytes b = readBytes("databin/Transkqv.bin");
    ASSERT_EQ(b.size(), 2852u);
    // Each step is a cell difference with rows 16 apart. Code 5 is -15, which is one row up and
    // one file right: e1 (0x74) minus 3*15 gives h4 (0x47). Both regions, at 976 and 1040, must
    // list codes 1..8 in order.
    const int steps[9] = {0, 16, -16, -1, 1, -15, 15, -17, 17};
    for (int offset : {976, 1040}) {
        auto pairs = pairsAt(b, offset, 8);
        for (int d = 1; d <= 8; ++d) {
            EXPECT_EQ(pairs[d - 1], std::make_pair(d, steps[d])) << "region " << offset;
        }
    }
}

TEST(GeneratedFiles, PawnAndWeightTablesHoldTheChosenValues) {
    Bytes b = readBytes("databin/Transkqv.bin");
    ASSERT_EQ(b.size(), 2852u);
    std::set<int> masks;
    // Pairs run from 1120 to 1375. A mask with two or more bits set is worth 35, so 0b000011 gives
    // 35 and 0b100000 gives 0. Sixty-four distinct masks with a maximum of 63 means each of 0..63
    // appears once.
    for (auto [mask, value] : pairsAt(b, 1120, 64)) {
        EXPECT_EQ(value, std::popcount(static_cast<unsigned>(mask)) >= 2 ? 35 : 0) << mask;
        masks.insert(mask);
    }
    EXPECT_EQ(masks.size(), 64u);
    EXPECT_EQ(*masks.rbegin(), 63);

    // Ranks 2..7 add 1, 2, 4, 8, 16, 32, whatever the file.
    std::set<int> maskSquares;
    for (auto [s, code] : pairsAt(b, 1376, 48)) {
        // Row 6 is rank 2, which gives code 1, and row 1 is rank 7, which gives 32. The 48
        // distinct squares cover ranks 2..7 on every file.
        int rank = 8 - rowOf(s);
        ASSERT_TRUE(isPlayingSquare(s) && rank >= 2 && rank <= 7) << s;
        EXPECT_EQ(code, 1 << (rank - 2)) << s;
        maskSquares.insert(s);
    }
    EXPECT_EQ(maskSquares.size(), 48u);

    // Entries 1..6 and 7..12 repeat the same weights, so both colours weigh alike.
    const int weight[13] = {0, 32, 1, 2, 512, 1024, 0, 32, 1, 2, 512, 1024, 0};
    auto pairs = pairsAt(b, 1568, 12);
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(pairs[p - 1], std::make_pair(p, weight[p]));
}

TEST(GeneratedFiles, BytesOutsideTheReadRegionsAreZero) {
    Bytes b = readBytes("databin/Transkqv.bin");
    ASSERT_EQ(b.size(), 2852u);
    // The gaps are the bytes between the regions that are read, namely SquareList ending at 768,
    // the two step regions of 32 bytes each, and PhaseWeight ending at 1616, plus the padding up
    // to 2852.
    const std::pair<int, int> gaps[] = {{768, 976}, {1008, 1040}, {1072, 1120}, {1616, 2852}};
    for (auto [first, end] : gaps) {
        for (int i = first; i < end; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
    }
}

TEST(GeneratedFiles, LineAndRelationTablesMatchTheGeometry) {
    Bytes b = readBytes("databin/Double.vec");
    // The file holds two tables of 120*120 int16, indexed first square*120 + second square:
    // LineDirection at byte 0 and SquareRelation at byte 28800. Together they come to 57600 bytes.
    ASSERT_EQ(b.size(), 57600u);
    GeometryOracle oracle;
    int mismatches = 0;
    for (int i = 0; i < 120 * 120; ++i) {
        mismatches += i16At(b, 2 * i) != oracle.tables.LineDirection[i];
        mismatches += i16At(b, 28800 + 2 * i) != oracle.tables.SquareRelation[i];
    }
    EXPECT_EQ(mismatches, 0);
    // Spot checks that do not lean on the oracle: e1 to h4 runs up and right
    // (code 5, step -15); g1 to f3 is a knight's jump; e1 to e3 is near.
    EXPECT_EQ(i16At(b, 2 * (0x74 * 120 + 0x47)), 5);
    EXPECT_EQ(i16At(b, 28800 + 2 * (0x76 * 120 + 0x55)), 4);
    EXPECT_EQ(i16At(b, 28800 + 2 * (0x74 * 120 + 0x54)), 1);
}

TEST(GeneratedFiles, KeyFilesHoldDistinctValuesAndDifferFromEachOther) {
    Bytes a = readBytes("mirvelkey1.mvk");
    Bytes b = readBytes("mirvelkey2.mvk");
    ASSERT_EQ(a.size(), 3328u);
    ASSERT_EQ(b.size(), 3328u);
    std::set<std::int32_t> valuesA, valuesB;
    // A set size of 832 shows that no value repeats within a file. EXPECT_NE compares the two
    // files' whole contents.
    for (int i = 0; i < 832; ++i) {
        valuesA.insert(i32At(a, 4 * i));
        valuesB.insert(i32At(b, 4 * i));
    }
    EXPECT_EQ(valuesA.size(), 832u);
    EXPECT_EQ(valuesB.size(), 832u);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tarnwick
