// The engine's readers of the data files: what they load from the files the
// build wrote, and what they do with missing, short or damaged files.

#include "datafiles/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datafiles/table_checks.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes builtFile(const std::string& relative) {
    return test::readFileBytes(test::outputFile(relative));
}

void putI16(Bytes& b, std::size_t offset, int value) {
    b.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
    b.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// A folder holding copies of the built data files, to be damaged one by one.
struct DataCopy {
    test::TemporaryFolder folder;
    Bytes board = builtFile("databin/Starboard.bin");
    Bytes translation = builtFile("databin/Transkqv.bin");
    Bytes lines = builtFile("databin/Double.vec");

    DataFolders only() const { return {{folder.path()}}; }
    void writeAll() const {
        folder.write("databin/Starboard.bin", board);
        folder.write("databin/Transkqv.bin", translation);
        folder.write("databin/Double.vec", lines);
    }
};

TEST(DataFiles, StartPositionAndSquareTablesComeFromTheFiles) {
    auto engine = makeEngine();
    ASSERT_TRUE(loadStartPosition(*engine).ok());
    BoardArray expected{};
    test::setBoard(expected, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(engine->pos.Board, expected);

    BoardTables oracle{};
    test::fillGeometry(oracle);
    const BoardTables& t = engine->tables;
    EXPECT_EQ(t.SquareList, oracle.SquareList);
    EXPECT_EQ(t.FileOfSquare, oracle.FileOfSquare);
    EXPECT_EQ(t.RankOfSquare, oracle.RankOfSquare);
    EXPECT_EQ(t.SquareList[1], 0);
    EXPECT_EQ(t.SquareList[8], 7);
    EXPECT_EQ(t.SquareList[57], 112);
    EXPECT_EQ(t.SquareList[64], 119);
    // The rest of the translation file waits for loadTables.
    EXPECT_EQ(t.PhaseWeight[WhitePawn], 0);
}

TEST(DataFiles, ReloadingRestoresTheStartBoard) {
    auto engine = makeEngine();
    ASSERT_TRUE(loadStartPosition(*engine).ok());
    BoardArray start = engine->pos.Board;
    test::setBoard(engine->pos.Board, "4k3/8/8/8/8/8/8/4K3");
    ASSERT_TRUE(loadStartPosition(*engine).ok());
    EXPECT_EQ(engine->pos.Board, start);
}

TEST(DataFiles, ConstantTablesComeFromTheFiles) {
    auto engine = makeEngine();
    ASSERT_TRUE(loadStartPosition(*engine).ok());
    ASSERT_TRUE(loadTables(*engine).ok());
    BoardTables oracle{};
    test::fillGeometry(oracle);
    const BoardTables& t = engine->tables;
    EXPECT_EQ(t.LineDirection, oracle.LineDirection);
    EXPECT_EQ(t.SquareRelation, oracle.SquareRelation);
    for (int d = 1; d <= 8; ++d) {
        EXPECT_EQ(t.OrderTable[d], oracle.OrderTable[d]);
        EXPECT_EQ(t.EvasionTable[d], oracle.EvasionTable[d]);
    }
    EXPECT_EQ(t.PhaseWeight[WhitePawn], 32);
    EXPECT_EQ(t.PhaseWeight[BlackRook], 512);
    EXPECT_EQ(t.PawnMaskCode[test::sq("e2")], 1);
    EXPECT_EQ(t.PawnMaskCode[test::sq("e7")], 32);
    EXPECT_EQ(t.PawnMaskCode[test::sq("e1")], 0);
    EXPECT_EQ(t.PawnFileValue[0b000011], 35);
    EXPECT_EQ(t.PawnFileValue[0b100000], 0);
}

// A region of n bytes at offset o is read as first = o + 1, last = o + n:
// exactly n / 4 pairs, and nothing when first >= last.
TEST(DataFiles, ReadPairsReadsWholeRegionsOnly) {
    DataCopy copy;
    Bytes pairs;
    for (int i = 1; i <= 4; ++i) {
        Bytes pair = {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(10 * i), 0};
        pairs.insert(pairs.end(), pair.begin(), pair.end());
    }
    copy.folder.write("pairs.bin", pairs);
    LoadStatus status;
    DataFile file = DataFile::open("pairs.bin", copy.only(), status);
    ASSERT_TRUE(status.ok()) << status.error;

    struct Case {
        long first, last;
        int pairsStored;
    };
    for (Case c : {Case{1, 16, 4}, Case{1, 12, 3}, Case{5, 8, 1}, Case{1, 4, 1}, Case{9, 9, 0},
                   Case{9, 5, 0}}) {
        OffsetArray<std::int16_t, 0, 8> table{};
        ASSERT_TRUE(readPairs(file, c.first, c.last, table).ok());
        int stored = 0;
        for (int i = 1; i <= 4; ++i) stored += table[i] == 10 * i;
        EXPECT_EQ(stored, c.pairsStored) << c.first << ".." << c.last;
    }
}

// Every square listed once is not enough: the generators visit the board in
// reading order, so a list in another order would not be the one they follow.
TEST(DataFiles, SquareListOutOfReadingOrderIsRefused) {
    DataCopy copy;
    putI16(copy.translation, 512 + 2, 1);          // SquareList[1] = b8
    putI16(copy.translation, 512 + 4 * 1 + 2, 0);  // SquareList[2] = a8
    copy.writeAll();
    auto engine = makeEngine();
    LoadStatus status = loadStartPosition(*engine, copy.only());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("databin/Transkqv.bin"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find("SquareList[1] = 1"), std::string::npos) << status.error;
}

TEST(DataFiles, PairIndexOutsideItsTableIsRefusedAndNothingIsWritten) {
    DataCopy copy;
    putI16(copy.translation, 512 + 4 * 10, 65);  // SquareList has indices 0..64
    copy.writeAll();
    auto engine = makeEngine();
    LoadStatus status = loadStartPosition(*engine, copy.only());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("databin/Transkqv.bin"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find("65"), std::string::npos) << status.error;
    EXPECT_EQ(engine->tables.SquareList, (OffsetArray<std::int16_t, 0, 64>{}));
    EXPECT_EQ(engine->pos.Board, BoardArray{});

    DataCopy negative;
    putI16(negative.translation, 1568, -1);  // PhaseWeight starts at 0
    negative.writeAll();
    ASSERT_TRUE(loadStartPosition(*engine, negative.only()).ok());
    status = loadTables(*engine, negative.only());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("databin/Transkqv.bin"), std::string::npos) << status.error;
    EXPECT_EQ(engine->tables.PhaseWeight, (OffsetArray<std::int16_t, 0, 12>{}));
}

TEST(DataFiles, MissingOrShortFilesAreNamed) {
    struct Case {
        const char* file;
        std::size_t keep;  // bytes kept; 0 removes the file
        bool atStart;      // reported by loadStartPosition, else by loadTables
    };
    for (Case c : {Case{"databin/Starboard.bin", 0, true}, Case{"databin/Starboard.bin", 387, true},
                   Case{"databin/Transkqv.bin", 0, true}, Case{"databin/Transkqv.bin", 700, true},
                   Case{"databin/Transkqv.bin", 1600, false}, Case{"databin/Double.vec", 0, false},
                   Case{"databin/Double.vec", 57598, false}}) {
        DataCopy copy;
        copy.writeAll();
        std::filesystem::remove(copy.folder.path() + c.file);
        if (c.keep > 0) {
            Bytes whole = builtFile(c.file);
            copy.folder.write(c.file,
                              Bytes(whole.begin(), whole.begin() + static_cast<long>(c.keep)));
        }
        auto engine = makeEngine();
        LoadStatus status = loadStartPosition(*engine, copy.only());
        if (status.ok()) {
            ASSERT_FALSE(c.atStart) << c.file << " " << c.keep;
            status = loadTables(*engine, copy.only());
        }
        EXPECT_FALSE(status.ok()) << c.file << " " << c.keep;
        EXPECT_NE(status.error.find(c.file), std::string::npos) << status.error;
    }
}

// Values that index other arrays are checked, so that the engine never reads
// or writes outside them; tables that follow from the board are compared with
// it, since a value in range but wrong lets a pinned piece move or a check
// pass unseen.
TEST(DataFiles, DamagedValuesAreRefused) {
    struct Case {
        const char* what;
        const char* file;
        std::size_t offset;
        int value;
    };
    const Case cases[] = {
        {"piece code 14 on a8", "databin/Starboard.bin", 2 * 33, 14},
        {"empty margin cell", "databin/Starboard.bin", 0, 0},
        {"a8 listed twice", "databin/Transkqv.bin", 512 + 4 * 1 + 2, 0},
        {"SquareList off the board", "databin/Transkqv.bin", 512 + 2, 8},
        {"file number 9", "databin/Transkqv.bin", 2, 9},
        {"rank number 0", "databin/Transkqv.bin", 256 + 2, 0},
        // Pairs in reading order, four bytes each: f6 is pair 21, e4 pair 36.
        {"f6 given the g file", "databin/Transkqv.bin", 4 * 21 + 2, 7},
        {"e4 given rank 3", "databin/Transkqv.bin", 256 + 4 * 36 + 2, 3},
        {"a step pair aimed at a knight jump", "databin/Transkqv.bin", 976, 95},
        // PhaseWeight pairs 1..12 in piece order: the black rook is pair 9.
        {"black rook weighs 0", "databin/Transkqv.bin", 1568 + 4 * 9 + 2, 0},
        {"white pawn weighs 16", "databin/Transkqv.bin", 1568 + 2, 16},
        {"direction step 32", "databin/Transkqv.bin", 976 + 2, 32},
        {"evasion step twice", "databin/Transkqv.bin", 1040 + 2, -16},
        {"pawn mask code 100", "databin/Transkqv.bin", 1376 + 2, 100},
        {"line direction 9", "databin/Double.vec", 2 * (0x74 * 120 + 0x47), 9},
        {"a white rook on a8 at the start", "databin/Starboard.bin", 2 * 33, WhiteRook},
        {"e1 and e8 on no common line", "databin/Double.vec", 2 * (0x74 * 120 + 0x04), 0},
        {"e1-h4 given the wrong diagonal", "databin/Double.vec", 2 * (0x74 * 120 + 0x47), 7},
        {"a knight jump called a king step", "databin/Double.vec",
         2 * 120 * 120 + 2 * (0x74 * 120 + 0x55), 3},
        {"step 1 and step 2 swapped", "databin/Transkqv.bin", 976 + 2, -16},
        {"a rank 2 pawn given rank 3's mask bit", "databin/Transkqv.bin", 1376 + 2, 2},
    };
    for (const Case& c : cases) {
        DataCopy copy;
        Bytes& target = std::string(c.file) == "databin/Starboard.bin"  ? copy.board
                        : std::string(c.file) == "databin/Transkqv.bin" ? copy.translation
                                                                        : copy.lines;
        putI16(target, c.offset, c.value);
        copy.writeAll();
        auto engine = makeEngine();
        LoadStatus status = loadStartPosition(*engine, copy.only());
        if (status.ok()) status = loadTables(*engine, copy.only());
        EXPECT_FALSE(status.ok()) << c.what;
        EXPECT_NE(status.error.find(c.file), std::string::npos) << c.what << ": " << status.error;
    }
}

// Keys that are zero or shared would give positions that differ one key.
TEST(DataFiles, KeyTablesWithAZeroOrARepeatedKeyAreRefused) {
    PieceSquareTable<std::int32_t> keys{};
    std::int32_t next = 1;
    for (auto& key : keys) key = next++;
    EXPECT_EQ(keyValuesFault(keys.zero()), "");
    auto zero = keys;
    zero.zero()[pieceSquareIndex(WhiteKing, 0x74)] = 0;
    EXPECT_EQ(keyValuesFault(zero.zero()), "the key of piece 6 on e1 is zero");
    auto twice = keys;
    twice.zero()[pieceSquareIndex(BlackPawn, 0x13)] = twice.zero()[pieceSquareIndex(Empty, 0x00)];
    EXPECT_EQ(keyValuesFault(twice.zero()),
              "the key of piece 7 on d7 equals the key of piece 0 on a8");
}

}  // namespace
}  // namespace tarnwick
