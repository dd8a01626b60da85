/*
 * Tests option handling. parseOptionLine cuts a setoption line into name and value words. The
 * SetOption helper runs handleSetOption on a bare engine from makeEngine and returns what it wrote
 * through a LineChannel over pipes. The cases cover Hash sizing and its clamping in
 * chooseHashMegabytes, Clear Hash, Move Overhead and MultiPV, and each reply is one info string
 * line, or nothing when the value is taken as given.
 */
#include "protocol/options.h"

#include <gtest/gtest.h>

#include "engine.h"
#include "protocol/command.h"
#include "search/hash_tables.h"
#include "search/table_size.h"
#include "support/pipes.h"

namespace tarnwick {
namespace {

TEST(OptionLine, NameAndValueWords) {
    struct Case {
        const char* line;
        std::optional<OptionLine> expected;
    };
    // Names and values may hold several words, rejoined by single blanks. A line with no "name"
    // word, or with an empty name before "value", gives no reading.
    const Case cases[] = {
        {"setoption name Hash value 64", OptionLine{"Hash", "64"}},
        {"setoption  name\tClear Hash", OptionLine{"Clear Hash", ""}},
        {"setoption name Book File value my  book.bin", OptionLine{"Book File", "my book.bin"}},
        {"setoption name", std::nullopt},
        {"setoption value 3", std::nullopt},
        {"setoption name value 3", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<OptionLine> got = parseOptionLine(c.line);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.line;
        if (got) {
            EXPECT_EQ(got->name, c.expected->name) << c.line;
            EXPECT_EQ(got->value, c.expected->value) << c.line;
        }
    }
}

// The setoption handler on a bare engine, with what it wrote.
struct SetOption {
    // A bare engine that has not been started, so its tables keep the start-up size of 131071
    // entries checked below.
    std::unique_ptr<Engine> engine = makeEngine();
    test::Pipe input;
    test::Pipe output;
    platform::LineChannel channel{input.readEnd(), output.writeEnd()};

    // Closing the write end lets drain read up to end of file. The tests make a fresh SetOption
    // for each line they send.
    std::string send(std::string_view line) {
        handleSetOption(*engine, line, channel);
        output.closeWrite();
        return output.drain();
    }
};

TEST(HashOption, MegabytesForTheThreeTablesTogether) {
    SetOption s;
    // Marks table B so the test can see that resizing leaves no old entry behind.
    s.engine->hash.HashTableB[5].depth = 9;
    EXPECT_EQ(s.send("setoption name Hash value 64"), "");
    const HashTables& tables = s.engine->hash;
    // A slot costs 24 bytes in table A and in table B and 32 in the
    // quiescence table: 80. 64 MB = 67108864 bytes hold 838860 entries (64
    // bytes left), two of them spare beyond the last slot in use.
    EXPECT_EQ(tables.hashSlots, 838858);
    // All three tables get the same entry count, and hashSlots runs two below it.
    EXPECT_EQ(tables.HashTableA.size(), 838860u);
    EXPECT_EQ(tables.HashTableB.size(), 838860u);
    EXPECT_EQ(tables.QsTable.size(), 838860u);
    // Every entry of table A reads as empty, the spare ones too.
    EXPECT_EQ(loadEntryA(tables, 0).age, 255);
    EXPECT_EQ(loadEntryA(tables, 838858).age, 255);
    EXPECT_EQ(loadEntryA(tables, 838859).age, 255);
    EXPECT_EQ(tables.HashTableB[5].depth, 0);
}

TEST(HashOption, TooFewMegabytesKeepTheStartUpSize) {
    struct Case {
        const char* line;
        std::int32_t slots;
    };
    const Case cases[] = {
        // 9 MB hold 117964 entries: fewer than start-up's 131071.
        {"setoption name Hash value 2", 131069},
        {"setoption name Hash value 9", 131069},
        // 10 MB hold 131072 entries: one more slot than start-up.
        {"setoption name Hash value 10", 131070},
        // Option names ignore letter case.
        {"setoption name hash value 10", 131070},
        {"setoption name HASH value 10", 131070},
    };
    for (const Case& c : cases) {
        SetOption s;
        // An accepted size gives no reply, even when it keeps the start-up size.
        EXPECT_EQ(s.send(c.line), "") << c.line;
        EXPECT_EQ(s.engine->hash.hashSlots, c.slots) << c.line;
    }
}

TEST(HashOption, MegabytesClampedIntoTheAnnouncedRange) {
    struct Case {
        const char* value;
        std::optional<int> megabytes;
        const char* note;
    };
    // Numbers are clamped to 2 to 512 with a note. Numbers past int64 saturate first. Words that
    // are not numbers, including "64MB" and the empty value, are ignored.
    const Case cases[] = {
        {"2", 2, ""},
        {"512", 512, ""},
        {"1", 2, "option Hash clamped to 2"},
        {"-7", 2, "option Hash clamped to 2"},
        {"513", 512, "option Hash clamped to 512"},
        {"99999999999999999999", 512, "option Hash clamped to 512"},
        {"-99999999999999999999", 2, "option Hash clamped to 2"},
        {"lots", std::nullopt, "option Hash wants a number from 2 to 512; ignored"},
        {"64MB", std::nullopt, "option Hash wants a number from 2 to 512; ignored"},
        {"", std::nullopt, "option Hash wants a number from 2 to 512; ignored"},
    };
    for (const Case& c : cases) {
        // chooseHashMegabytes only decides; an empty `megabytes` means the tables are left as they
        // are.
        HashChoice choice = chooseHashMegabytes(c.value);
        EXPECT_EQ(choice.megabytes, c.megabytes) << c.value;
        EXPECT_EQ(choice.note, c.note) << c.value;
    }
}

TEST(HashOption, TooSmallIsClampedAndTold) {
    SetOption s;
    // The clamped value is still applied: 2 MB is below start-up's size, so 131069 slots remain.
    EXPECT_EQ(s.send("setoption name Hash value 1"), "\ninfo string option Hash clamped to 2\n");
    EXPECT_EQ(s.engine->hash.hashSlots, 131069);
}

TEST(SetOption, MalformedAndUnknownAreToldAndChangeNothing) {
    struct Case {
        const char* line;
        const char* reply;
    };
    // A Hash line without a value gets the same note as a value that is not a number. A line that
    // lacks the "name" word gets the usage text.
    const Case cases[] = {
        {"setoption name Hash value lots",
         "\ninfo string option Hash wants a number from 2 to 512; ignored\n"},
        {"setoption name Hash",
         "\ninfo string option Hash wants a number from 2 to 512; ignored\n"},
        {"setoption name Contempt value 4", "\ninfo string unknown option Contempt\n"},
        {"setoption Hash 4",
         "\ninfo string setoption wants: setoption name <name> [value <value>]\n"},
        {"setoption name OwnBook value maybe",
         "\ninfo string option OwnBook wants true or false; ignored\n"},
        {"setoption name Ponder value 1",
         "\ninfo string option Ponder wants true or false; ignored\n"},
        {"setoption name Move Overhead value soon",
         "\ninfo string option Move Overhead wants a number from 0 to 5000; ignored\n"},
    };
    for (const Case& c : cases) {
        SetOption s;
        // A copy of the protocol state, so the check shows that the refused line changed none of
        // the three fields.
        const ProtocolState before = s.engine->protocol;
        EXPECT_EQ(s.send(c.line), c.reply) << c.line;
        EXPECT_EQ(s.engine->hash.HashTableA.size(), 131071u) << c.line;
        EXPECT_EQ(s.engine->protocol.ownBook, before.ownBook) << c.line;
        EXPECT_EQ(s.engine->protocol.ponderAllowed, before.ponderAllowed) << c.line;
        EXPECT_EQ(s.engine->protocol.moveOverheadMs, before.moveOverheadMs) << c.line;
    }
}

TEST(SetOption, MoveOverheadIsClampedToItsRange) {
    struct Case {
        const char* value;
        int overheadMs;
        const char* reply;
    };
    // Out-of-range values are clamped, noted and still applied.
    const Case cases[] = {
        {"0", 0, ""},
        {"250", 250, ""},
        {"-5", 0, "\ninfo string option Move Overhead clamped to 0\n"},
        {"99999", 5000, "\ninfo string option Move Overhead clamped to 5000\n"},
    };
    for (const Case& c : cases) {
        SetOption s;
        EXPECT_EQ(s.send(std::string("setoption name Move Overhead value ") + c.value), c.reply);
        EXPECT_EQ(s.engine->protocol.moveOverheadMs, c.overheadMs) << c.value;
    }
}

TEST(ClearHashOption, EmptiesTheTablesAndKeepsTheirSizeAndTheRootList) {
    SetOption s;
    SearchState& search = s.engine->search;
    HashTables& tables = s.engine->hash;
    // Growing the tables to 16 MB first means that a clear which fell back to the start-up size
    // would show up in the slot count; the assert makes sure the two sizes differ.
    resizeHashTables(tables, 16);
    const std::int32_t slots = tables.hashSlots;
    ASSERT_NE(slots, slotsForMegabytes(SmallestHashMegabytes));
    tables.HashTableA[7].depth = 9;
    tables.HashTableA[7].age = 4;
    tables.HashTableB[5].depth = 9;
    tables.QsTable[6].score = 300;
    search.History[100] = 40;
    search.MateHistory[200] = 70;
    search.QsKiller[300] = 1;
    search.BestMoveKey[2] = 555;
    // The root move list belongs to the position, and Clear Hash must leave it as it is.
    s.engine->pos.Moves[0].from = 0x64;
    // Besides the three tables, the clear also zeroes History, MateHistory, QsKiller and
    // BestMoveKey.
    EXPECT_EQ(s.send("setoption name Clear Hash"), "");
    EXPECT_EQ(tables.hashSlots, slots);
    EXPECT_EQ(tables.HashTableA[7].depth, 0);
    // Table A reads as empty to the stores, as after start-up.
    EXPECT_EQ(loadEntryA(tables, 7).age, 255);
    EXPECT_EQ(tables.HashTableB[5].depth, 0);
    EXPECT_EQ(tables.QsTable[6].score, 0);
    EXPECT_EQ(search.History[100], 0);
    EXPECT_EQ(search.MateHistory[200], 0);
    EXPECT_EQ(search.QsKiller[300], 0);
    EXPECT_EQ(search.BestMoveKey[2], 0);
    EXPECT_EQ(s.engine->pos.Moves[0].from, 0x64);
}

TEST(MultiPvOption, TakesValuesInItsRange) {
    struct Case {
        const char* line;
        int multiPv;
        const char* reply;
    };
    // MultiPV is clamped to 1 to 125. A value that is not a number is refused, and the field keeps
    // its announced default of 1.
    const Case cases[] = {
        {"setoption name MultiPV value 4", 4, ""},
        {"setoption name MultiPV value 125", 125, ""},
        {"setoption name MultiPV value 126", 125, "\ninfo string option MultiPV clamped to 125\n"},
        {"setoption name MultiPV value 0", 1, "\ninfo string option MultiPV clamped to 1\n"},
        {"setoption name MultiPV value two", 1,
         "\ninfo string option MultiPV wants a number from 1 to 125; ignored\n"},
    };
    for (const Case& c : cases) {
        SetOption s;
        EXPECT_EQ(s.send(c.line), c.reply) << c.line;
        EXPECT_EQ(s.engine->protocol.multiPv, c.multiPv) << c.line;
    }
}

}  // namespace
}  // namespace tarnwick
