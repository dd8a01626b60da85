// The book index and the probe on book files written byte by byte: what is
// indexed, where the probe's text ends, and how damaged or oversized files
// are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t End = book::EndOfMoves;

// One record as written: two key words and its move data, padded with
// zeros to 12 bytes (or left as given when longer).
struct Record {
    std::int32_t firstKey;
    std::int32_t secondKey;
    Bytes moves;
};

void putI32(Bytes& out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

Bytes bookImage(const std::vector<Record>& records) {
    Bytes out(16, 0xEE);  // a header that nothing may read
    for (const Record& r : records) {
        putI32(out, r.firstKey);
        putI32(out, r.secondKey);
        Bytes moves = r.moves;
        if (moves.size() < 12) moves.resize(12, 0);
        out.insert(out.end(), moves.begin(), moves.end());
    }
    return out;
}

// A working directory whose Book/pelgrin.pgq holds `bytes`; the engine's
// folder is only looked at when the working directory has no book.
class BookInFolder {
  public:
    explicit BookInFolder(const Bytes& bytes) : cwd_(written(folder_, bytes)) {}

  private:
    static const std::string& written(const test::TemporaryFolder& folder, const Bytes& bytes) {
        folder.write(book::BookFile, bytes);
        return folder.path();
    }
    test::TemporaryFolder folder_;
    test::ScopedWorkingDirectory cwd_;
};

struct Probe {
    bool found;
    std::string text;
};

Probe probe(const BookState& state, std::int32_t bookHashB, std::int32_t bookHashA) {
    const std::int32_t last = book::LastProbedRecord;
    book::BookText text{};
    std::fill(std::begin(text.text), std::end(text.text), 'x');  // the probe must write its end
    const std::int16_t found =
        prim::PROBE_OPENINGS(state.BookTable.zero(), &bookHashB, &bookHashA, &last, &text);
    return {found != 0, text.text};
}

// Squares in the board numbering: a8 = 0x00, h1 = 0x77.
constexpr std::uint8_t e2 = 0x64, e4 = 0x44, d2 = 0x63, d4 = 0x43;

TEST(BookFile, RecordsWithSquaresOffTheBoardAreSkippedAndTheRestIndexedInOrder) {
    BookInFolder book(bookImage({
        {1, 2, {e2, e4, End}},
        {3, 4, {0x08, e4, End}},          // from-square in the board's margin
        {5, 6, {120, 0, d2, d4, End}},    // white short castling, then d2d4
        {7, 8, {e2, e4, e2, 0x78, End}},  // second entry's to-square off the board
        {9, 10, {123, 99, End}},          // castling: its second byte is not read
        {5, 6, {d2, d4, End}},            // the same keys again
    }));
    auto state = std::make_unique<BookState>();
    EXPECT_EQ(prim::INDEX_OPENINGS(state->BookTable.zero()), 4);
    // Move data lies 8 bytes into each record; positions are 1-based:
    // record n at byte 16 + 20n, so its moves at 16 + 20n + 8 + 1.
    const book::BookRecord expected[] = {{1, 2, 25}, {5, 6, 65}, {9, 10, 105}, {5, 6, 125}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(state->BookTable[i], expected[i]) << i;
    EXPECT_EQ(state->BookTable[4], (book::BookRecord{0, 0, 0}));

    struct Case {
        std::int32_t bookHashB, bookHashA;
        Probe expected;
    };
    const Case cases[] = {
        {1, 2, {true, " 1.e2e4"}},
        {5, 6, {true, " 1.OO 2.d2d4"}},  // the first record with the keys wins
        {9, 10, {true, " 1.OOO"}},
        {3, 4, {false, ""}},  // skipped
        {2, 1, {false, ""}},  // the key words in the other order
        {0, 0, {false, ""}},  // an unused record is no position
    };
    for (const Case& c : cases) {
        Probe got = probe(*state, c.bookHashB, c.bookHashA);
        EXPECT_EQ(got.found, c.expected.found) << c.bookHashB;
        EXPECT_EQ(got.text, c.expected.text) << c.bookHashB;
    }
}

// Without a byte 255 the probe reads on into the next record, two bytes at a
// time, and stops after eleven entries: six of the record's own, two from
// each key word of the next record and the first of its moves.
TEST(BookFile, MoveDataWithoutEndMarkerRunsIntoTheNextRecordForElevenEntries) {
    const Bytes sixMoves = {0x60, 0x50, 0x61, 0x51, 0x62, 0x52, 0x63, 0x53, 0x64, 0x54, 0x65, 0x55};
    // Next record's key words, read as squares: g2g3 h2h3 and e2e4 d2d4.
    const std::int32_t firstKey = 0x57675666;   // bytes 66 56 67 57
    const std::int32_t secondKey = 0x43634464;  // bytes 64 44 63 43
    BookInFolder book(bookImage({{11, 12, sixMoves}, {firstKey, secondKey, {0x76, 0x55, End}}}));
    auto state = std::make_unique<BookState>();
    ASSERT_EQ(prim::INDEX_OPENINGS(state->BookTable.zero()), 2);
    EXPECT_EQ(probe(*state, 11, 12).text,
              " 1.a2a3 2.b2b3 3.c2c3 4.d2d3 5.e2e3 6.f2f3 7.g2g3 8.h2h3 9.e2e4 10.d2d4 11.g1f3");
}

TEST(BookFile, AShortLastRecordIsReadAsFarAsItGoes) {
    struct Case {
        const char* what;
        Bytes tail;  // what follows the last record's key words
        int indexed;
        const char* text;
    };
    const Case cases[] = {
        {"one whole entry, no end marker", {e2, e4}, 2, " 1.e2e4"},
        {"an entry without its to-square", {e2}, 1, ""},
        {"no move data at all", {}, 1, ""},
    };
    for (const Case& c : cases) {
        Bytes image = bookImage({{1, 2, {d2, d4, End}}});
        putI32(image, 3);
        putI32(image, 4);
        image.insert(image.end(), c.tail.begin(), c.tail.end());
        BookInFolder book(image);
        auto state = std::make_unique<BookState>();
        EXPECT_EQ(prim::INDEX_OPENINGS(state->BookTable.zero()), c.indexed) << c.what;
        EXPECT_EQ(probe(*state, 3, 4).text, c.text) << c.what;
        EXPECT_EQ(probe(*state, 1, 2).text, " 1.d2d4") << c.what;
    }
}

// An empty file is no book: and the index of an earlier, longer book must
// not linger in the table.
TEST(BookFile, EmptyFileLeavesAnEmptyIndex) {
    auto state = std::make_unique<BookState>();
    {
        BookInFolder book(bookImage({{1, 2, {e2, e4, End}}}));
        ASSERT_EQ(prim::INDEX_OPENINGS(state->BookTable.zero()), 1);
    }
    for (const Bytes& image : {Bytes{}, Bytes(16, 0), Bytes(23, 0)}) {
        BookInFolder book(image);
        EXPECT_EQ(prim::INDEX_OPENINGS(state->BookTable.zero()), 0) << image.size();
        for (const book::BookRecord& r : state->BookTable)
            ASSERT_EQ(r, (book::BookRecord{0, 0, 0}));
        EXPECT_FALSE(probe(*state, 1, 2).found);
    }
}

// A file with more records than the table holds fills the table and no more;
// the probe looks at the first 6712 records only.
TEST(BookFile, ALongFileFillsTheTableAndNoMore) {
    const int written = book::BookTableRecords + 5;
    std::vector<Record> records;
    for (int i = 0; i < written; ++i) records.push_back({i + 1, -(i + 1), {e2, e4, End}});
    BookInFolder book(bookImage(records));

    // The table with guard records behind it that must stay untouched.
    constexpr int Guard = 8;
    std::vector<book::BookRecord> table(book::BookTableRecords + Guard, {-7, -7, -7});
    EXPECT_EQ(prim::INDEX_OPENINGS(table.data()), book::BookTableRecords);
    EXPECT_EQ(table[book::BookTableRecords - 1].firstKey, book::BookTableRecords);
    for (int g = 0; g < Guard; ++g) {
        EXPECT_EQ(table[book::BookTableRecords + g], (book::BookRecord{-7, -7, -7}));
    }

    auto state = std::make_unique<BookState>();
    prim::INDEX_OPENINGS(state->BookTable.zero());
    EXPECT_TRUE(probe(*state, 6712, -6712).found);   // record 6711, the last one probed
    EXPECT_FALSE(probe(*state, 6713, -6713).found);  // record 6712: indexed, never probed
}

}  // namespace
}  // namespace tarnwick
