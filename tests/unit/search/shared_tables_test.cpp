// Tables that several search threads share: an entry reads back as it was
// written, an entry read half-way through a write is a miss, and clearing
// leaves entries that read as empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "search/hash_tables.h"
#include "search/table_size.h"

namespace tarnwick {
namespace {

// Entries made with different arguments differ in each of their words.
HashEntry entryOf(std::int32_t checkA, std::int32_t checkB, std::int16_t score) {
    HashEntry e{};
    const std::uint8_t move[6] = {0x24, 0x44, 0x44, 0x10, 1, 0};
    std::memcpy(e.move, move, sizeof move);
    e.age = static_cast<std::uint8_t>(score);
    e.type = ExactEntry;
    e.depth = 5;
    e.score = score;
    e.checkA = checkA;
    e.checkB = checkB;
    return e;
}

bool sameBytes(const HashEntry& a, const HashEntry& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SharedTables, EntriesReadBackWholeAndATornReadIsAMiss) {
    HashTables tables;
    tables.shared = true;
    const HashEntry one = entryOf(1234, -5678, 40);
    const HashEntry two = entryOf(-99, 77, -300);
    const TableKey keyOne{9, one.checkA, one.checkB};
    const TableKey keyTwo{9, two.checkA, two.checkB};
    HashEntry& slot = tables.HashTableA[9];
    saveEntry(tables, slot, one);
    EXPECT_TRUE(sameBytes(loadEntry(tables, slot), one));

    // What a reader may meet while another thread overwrites `one` with
    // `two` word by word: any mix of their words.
    HashEntry other{};
    saveEntry(tables, other, two);
    for (int mix = 1; mix < 7; ++mix) {
        HashEntry torn = slot;
        for (int word = 0; word < 3; ++word) {
            if ((mix >> word & 1) != 0) {
                std::memcpy(reinterpret_cast<char*>(&torn) + 8 * word,
                            reinterpret_cast<const char*>(&other) + 8 * word, 8);
            }
        }
        const HashEntry read = loadEntry(tables, torn);
        EXPECT_FALSE(entryMatches(read, keyOne)) << "mix " << mix;
        EXPECT_FALSE(entryMatches(read, keyTwo)) << "mix " << mix;
    }
}

TEST(SharedTables, QuiescenceEntriesFoldTheirCheckWordsToo) {
    HashTables tables;
    tables.shared = true;
    QsEntry e{};
    e.score = 12;
    e.depthMark = 2;
    e.checkA = 31;
    e.checkB = 62;
    saveEntry(tables, tables.QsTable[4], e);
    const QsEntry read = loadEntry(tables, tables.QsTable[4]);
    EXPECT_EQ(std::memcmp(&read, &e, sizeof e), 0);
    QsEntry torn = tables.QsTable[4];
    torn.score = 13;  // a later write's first words
    EXPECT_NE(loadEntry(tables, torn).checkA, 31);
}

TEST(SharedTables, ClearedSharedTablesReadAsEmptyAndAloneTheyArePlainMemory) {
    HashTables tables;
    tables.hashSlots = HashSlotsAtStart;
    tables.shared = true;
    saveEntry(tables, tables.HashTableA[5], entryOf(1, 2, 3));
    emptyHashTables(tables);
    const HashEntry empty = loadEntryA(tables, 5);
    EXPECT_EQ(empty.age, 255);
    EXPECT_EQ(empty.checkA, 0);
    EXPECT_EQ(empty.checkB, 0);
    EXPECT_EQ(empty.depth, 0);

    tables.shared = false;
    const HashEntry plain = entryOf(5, 6, 7);
    saveEntry(tables, tables.HashTableB[8], plain);
    EXPECT_TRUE(sameBytes(tables.HashTableB[8], plain));
}

}  // namespace
}  // namespace tarnwick
