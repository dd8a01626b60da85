// The five stores of the transposition tables: which table each one writes
// (or neither), what it writes, and how it moves mate scores.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "search/hash_tables.h"

namespace tarnwick {
namespace {

constexpr std::int32_t Slot = 4242;
constexpr long MoveIndex = 3 * PlySegment + 7;
constexpr std::uint8_t Untouched = 0x5A;  // preset in byte 8 of both entries

enum class Store { Exact, FailLow, Refutation, RootExact, RootRefutation };
enum class Target { A, B, None };

const char* storeName(Store s) {
    switch (s) {
        case Store::Exact:
            return "exact";
        case Store::FailLow:
            return "fail-low";
        case Store::Refutation:
            return "refutation";
        case Store::RootExact:
            return "root exact";
        case Store::RootRefutation:
            return "root refutation";
    }
    return "?";
}

void runStore(Engine& engine, Store store, const StoreFields& f) {
    switch (store) {
        case Store::Exact:
            return storeExact(engine, f);
        case Store::FailLow:
            return storeFailLow(engine, f);
        case Store::Refutation:
            return storeRefutation(engine, f);
        case Store::RootExact:
            return storeRootExact(engine, f);
        case Store::RootRefutation:
            return storeRootRefutation(engine, f);
    }
}

struct Held {
    std::uint8_t depth;
    std::uint8_t age;
    std::uint8_t type;
};

class HashStore : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = makeEngine();
    SearchState& s = engine->search;

    // Table A as the engine reads it (its age byte is kept inverted).
    HashEntry a() const { return loadEntryA(engine->hash, Slot); }
    HashEntry& b() { return engine->hash.HashTableB[Slot]; }

    void SetUp() override {
        engine->hash.hashSlots = HashSlotsAtStart;
        s.rootMoveSerial = 10;
        s.halfRootMoves = 4;
        engine->pos.ply = 5;
        MoveRecord& m = engine->pos.Moves[MoveIndex];
        m = MoveRecord{0x64, 0x44, WhitePawn, 0, WhitePawn, Empty, 77, 1, 2};
    }

    void hold(HashEntry& e, Held h) {
        e = HashEntry{};
        e.depth = h.depth;
        e.age = h.age;
        e.type = h.type;
        e.unused8 = Untouched;
    }

    void holdA(Held h) {
        HashEntry e;
        hold(e, h);
        saveEntryA(engine->hash, Slot, e);
    }

    StoreFields fields(std::uint8_t depth, std::int16_t score = 123) const {
        return {score, MoveIndex, depth, 1, 2, 4, {Slot, 111, 222}};
    }
};

// Serial 10, halfRootMoves 4 in every case.
struct Case {
    Store store;
    Held a;
    Held b;
    std::uint8_t depth;
    std::uint8_t keep;
    Target expected;
    const char* why;
};

const Case Cases[] = {
    // Fresh tables: A reads empty (age 255, depth 0), B all zero.
    {Store::Exact, {0, 255, 0}, {0, 0, 0}, 1, 0, Target::A, "fresh A"},
    {Store::FailLow, {0, 255, 0}, {0, 0, 0}, 1, 0, Target::A, "fresh A"},
    {Store::Refutation, {0, 255, 0}, {0, 0, 0}, 1, 0, Target::A, "fresh A"},
    {Store::RootExact, {0, 255, 0}, {0, 0, 0}, 1, 0, Target::A, "fresh A"},
    {Store::RootRefutation, {0, 255, 0}, {0, 0, 0}, 1, 0, Target::A, "fresh A"},

    // Exact: A when not deeper, or older than this iteration's serial, or
    // from a root move of the second half more than one move ago.
    {Store::Exact, {3, 10, 3}, {9, 10, 3}, 3, 0, Target::A, "A as deep as the result"},
    {Store::Exact, {5, 12, 3}, {9, 10, 3}, 3, 0, Target::A, "A aged 12 > serial 10"},
    {Store::Exact, {5, 7, 3}, {9, 10, 3}, 3, 0, Target::A, "A aged 7: 4 < 7 < 9"},
    {Store::Exact, {5, 9, 3}, {0, 0, 0}, 3, 0, Target::B, "A of the previous root move"},
    {Store::Exact, {5, 10, 3}, {0, 0, 0}, 3, 0, Target::B, "A of this root move"},
    {Store::Exact, {5, 4, 3}, {0, 0, 0}, 3, 0, Target::B, "A aged 4 = halfRootMoves"},
    {Store::Exact, {5, 10, 3}, {4, 10, 3}, 3, 0, Target::None, "B deeper and current"},
    {Store::Exact, {5, 10, 3}, {4, 9, 3}, 3, 0, Target::B, "B deeper, not current"},
    {Store::Exact, {5, 10, 3}, {3, 10, 3}, 3, 0, Target::B, "B current, as deep"},

    // Refutation: A whenever it is not deeper, whatever its age.
    {Store::Refutation, {3, 10, 1}, {9, 10, 1}, 3, 0, Target::A, "A as deep"},
    {Store::Refutation, {4, 200, 1}, {0, 0, 0}, 3, 0, Target::B, "A deeper, even from long ago"},
    {Store::Refutation, {4, 1, 1}, {4, 10, 1}, 3, 0, Target::None, "B deeper and current"},
    {Store::Refutation, {4, 1, 1}, {4, 11, 1}, 3, 0, Target::B, "B deeper, not current"},

    // Fail-low: an entry is protected when at least as deep, not newer than
    // the serial, and deeper or not itself a fail-low entry.
    {Store::FailLow, {2, 10, 3}, {9, 10, 3}, 3, 0, Target::A, "A shallower"},
    {Store::FailLow, {3, 10, 2}, {9, 10, 3}, 3, 0, Target::A, "A as deep, fail-low"},
    {Store::FailLow, {4, 11, 3}, {9, 10, 3}, 3, 0, Target::A, "A aged 11 > serial"},
    {Store::FailLow, {3, 10, 3}, {3, 10, 2}, 3, 0, Target::B, "A as deep exact; B fail-low"},
    {Store::FailLow, {4, 10, 2}, {2, 10, 3}, 3, 0, Target::B, "A deeper; B shallower"},
    {Store::FailLow, {4, 10, 2}, {3, 9, 1}, 3, 0, Target::None, "both protected"},

    // Root exact: A only when shallower; B kept when (deeper, or as deep
    // with keep) and (keep or current).
    {Store::RootExact, {2, 10, 3}, {9, 10, 3}, 3, 1, Target::A, "A shallower"},
    {Store::RootExact, {3, 10, 3}, {3, 10, 3}, 3, 1, Target::None, "B as deep, keep"},
    {Store::RootExact, {3, 10, 3}, {3, 10, 3}, 3, 0, Target::B, "B as deep, no keep"},
    {Store::RootExact, {3, 10, 3}, {4, 10, 3}, 3, 0, Target::None, "B deeper, current"},
    {Store::RootExact, {3, 10, 3}, {4, 2, 3}, 3, 0, Target::B, "B deeper, old, no keep"},
    {Store::RootExact, {3, 10, 3}, {4, 2, 3}, 3, 1, Target::None, "B deeper, old, keep"},
    {Store::RootExact, {3, 10, 3}, {2, 2, 3}, 3, 1, Target::B, "B shallower, keep"},

    // Root refutation: B kept when deeper and (keep or current), and
    // whenever keep is set and B is not deeper.
    {Store::RootRefutation, {2, 10, 1}, {9, 10, 1}, 3, 1, Target::A, "A shallower"},
    {Store::RootRefutation, {3, 10, 1}, {4, 10, 1}, 3, 0, Target::None, "B deeper, current"},
    {Store::RootRefutation, {3, 10, 1}, {4, 2, 1}, 3, 0, Target::B, "B deeper, old, no keep"},
    {Store::RootRefutation, {3, 10, 1}, {4, 2, 1}, 3, 1, Target::None, "B deeper, old, keep"},
    {Store::RootRefutation, {3, 10, 1}, {2, 10, 1}, 3, 1, Target::None, "B shallower, keep"},
    {Store::RootRefutation, {3, 10, 1}, {3, 10, 1}, 3, 0, Target::B, "B as deep, no keep"},
};

TEST_F(HashStore, EachStoreChoosesItsTableByDepthAgeAndKeep) {
    for (const Case& c : Cases) {
        holdA(c.a);
        hold(b(), c.b);
        s.keepSecondTable = c.keep;
        const HashEntry aBefore = a();
        const HashEntry bBefore = b();
        runStore(*engine, c.store, fields(c.depth));
        const HashEntry aAfter = a();
        const bool wroteA = std::memcmp(&aAfter, &aBefore, sizeof(HashEntry)) != 0;
        const bool wroteB = std::memcmp(&b(), &bBefore, sizeof(HashEntry)) != 0;
        const Target got = wroteA ? Target::A : wroteB ? Target::B : Target::None;
        EXPECT_EQ(got, c.expected) << storeName(c.store) << ": " << c.why;
        EXPECT_FALSE(wroteA && wroteB) << storeName(c.store) << ": " << c.why;
    }
}

TEST_F(HashStore, AStoreWritesTheMoveAndEveryField) {
    struct Written {
        Store store;
        std::uint8_t type;
        std::uint8_t byte8;
    };
    for (Written w : {Written{Store::Exact, 3, Untouched}, Written{Store::FailLow, 2, Untouched},
                      Written{Store::Refutation, 1, Untouched}, Written{Store::RootExact, 3, 0},
                      Written{Store::RootRefutation, 1, 0}}) {
        holdA({0, 255, 0});
        runStore(*engine, w.store, {-40, MoveIndex, 6, 1, 2, 4, {Slot, -111, 222}});
        const HashEntry& e = a();
        const std::uint8_t move[6] = {0x64, 0x44, WhitePawn, 0, WhitePawn, Empty};
        EXPECT_EQ(std::memcmp(e.move, move, 6), 0) << storeName(w.store);
        EXPECT_EQ(e.age, 10) << "the root move serial";
        EXPECT_EQ(e.singleMove, 2);
        EXPECT_EQ(e.unused8, w.byte8) << storeName(w.store);
        EXPECT_EQ(e.type, w.type) << storeName(w.store);
        EXPECT_EQ(e.expanded, 1);
        EXPECT_EQ(e.depth, 6);
        EXPECT_EQ(e.checkClass, 4);
        EXPECT_EQ(e.score, -40);
        EXPECT_EQ(e.checkA, -111);
        EXPECT_EQ(e.checkB, 222);
        EXPECT_EQ(entryMoveKey(e), WhitePawn * 128 + 0x44 - 128) << "pawn on e4";
    }
}

TEST_F(HashStore, OnlyExactStoresMoveMateScoresTowardZeroByThePly) {
    // At ply 5: beyond +-32500 the exact stores subtract 5 from positive and
    // add 5 to negative scores; 32500 itself is not a mate score.
    struct Row {
        std::int16_t score;
        std::int16_t exact;
    };
    for (Row r : {Row{32761, 32756}, Row{-32761, -32756}, Row{32501, 32496}, Row{32500, 32500},
                  Row{-32500, -32500}, Row{100, 100}}) {
        for (Store store : {Store::Exact, Store::RootExact, Store::FailLow, Store::Refutation,
                            Store::RootRefutation}) {
            holdA({0, 255, 0});
            runStore(*engine, store, fields(3, r.score));
            const bool exact = store == Store::Exact || store == Store::RootExact;
            EXPECT_EQ(a().score, exact ? r.exact : r.score) << storeName(store) << " " << r.score;
        }
    }
}

TEST(TableKey, SlotIsTheNonNegativeRemainderAndCheckWordsSubtractTheMover) {
    HashTables s;
    s.hashSlots = HashSlotsAtStart;  // 131069
    struct Row {
        std::int32_t hashA;
        std::int32_t slot;
    };
    // 131069 * 16384 = 2147434496, so INT32_MAX = 2147434496 + 49151 and
    // INT32_MIN = -2147434496 - 49152, whose remainder -49152 + 131069 = 81917.
    for (Row r : {Row{0, 0}, Row{131069, 0}, Row{131070, 1}, Row{-1, 131068}, Row{-131069, 0},
                  Row{INT32_MIN, 81917}, Row{INT32_MAX, 49151}}) {
        EXPECT_EQ(tableKey(s, r.hashA, 7, White).slot, r.slot) << r.hashA;
    }
    const TableKey k = tableKey(s, 1000, -2000, Black);
    EXPECT_EQ(k.checkA, 1001);
    EXPECT_EQ(k.checkB, -1999);
    EXPECT_EQ(tableKey(s, INT32_MIN, 0, White).checkA, INT32_MAX) << "the difference wraps";
}

// The slot comes from multiplications, not a division: it must be the same
// remainder for every table size the Hash option gives and for keys of every
// size and sign, compared here with the division itself.
TEST(TableKey, SlotWithoutADivisionIsTheRemainderForEveryTableSize) {
    std::uint64_t state = 0x9e3779b97f4a7c15u;  // splitmix64, for keys spread over 32 bits
    auto nextKey = [&state] {
        state += 0x9e3779b97f4a7c15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(z ^ (z >> 31)));
    };
    for (int factor = 2; factor <= 512; ++factor) {
        const std::int32_t count = factor * 65535 - 1;
        SlotCount slots;
        slots = count;
        ASSERT_EQ(static_cast<std::int32_t>(slots), count);
        auto expected = [count](std::int32_t key) {
            std::int32_t slot = key % count;
            return slot < 0 ? slot + count : slot;
        };
        for (std::int32_t key : {0, 1, -1, count - 1, count, count + 1, -count, -count - 1,
                                 INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1}) {
            ASSERT_EQ(slots.slotOf(key), expected(key)) << "count " << count << " key " << key;
        }
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t key = nextKey();
            ASSERT_EQ(slots.slotOf(key), expected(key)) << "count " << count << " key " << key;
        }
    }
}

}  // namespace
}  // namespace tarnwick
