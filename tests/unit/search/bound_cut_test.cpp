// The two cut-off tests on a stored entry, through the engine's wrappers and
// so through the primitive libraries.

#include <gtest/gtest.h>

#include "search/hash_tables.h"

namespace tarnwick {
namespace {

// Every case uses the same slot and stored depth. The ply of 3 is the amount by which the mate
// scores below are moved.
constexpr std::int32_t Slot = 777;
constexpr std::uint8_t StoredDepth = 4;
constexpr int Ply = 3;

// The why texts use these type codes: 3 exact, 1 refutation bound, 2 fail-low. alphaAfter is alpha
// after the call, which may be tightened without a cut.
struct Case {
    std::uint8_t type;
    std::int16_t score;
    std::uint8_t depth;  // required by the probing node
    std::int16_t alpha;
    std::int16_t beta;
    bool cut;
    std::int16_t alphaAfter;
    const char* why;
};

// Window alpha 200 (upper bound), beta 50 (refutation bound) unless noted.
const Case Cases[] = {
    {3, 100, 4, 200, 50, true, 100, "exact inside the window"},
    {3, 100, 1, 200, 50, true, 100, "exact, a shallower need"},
    {3, 100, 5, 200, 50, false, 200, "the entry is not deep enough"},
    {3, 200, 4, 200, 50, false, 200, "exact at alpha is outside"},
    {3, 50, 4, 200, 50, false, 200, "exact at beta is outside"},
    {3, 300, 4, 200, 50, false, 200, "exact above the window"},
    {3, -20, 4, 200, 50, false, 200, "exact below the window"},
    {1, 40, 4, 200, 50, true, 40, "refutation below beta"},
    {1, 50, 4, 200, 50, true, 50, "refutation at beta"},
    {1, 150, 4, 200, 50, false, 150, "refutation above beta tightens alpha"},
    {1, 250, 4, 200, 50, false, 200, "refutation above alpha changes nothing"},
    {1, 150, 5, 200, 50, false, 200, "too shallow to tighten either"},
    {2, 200, 4, 200, 50, true, 200, "fail-low at alpha"},
    {2, 250, 4, 200, 50, true, 250, "fail-low above alpha"},
    {2, 150, 4, 200, 50, false, 200, "fail-low below alpha"},
    // Mate scores: only the three values beyond 32766 in magnitude are moved
    // by the ply (3 here), and then they cut whatever the window.
    {3, -32767, 4, 200, 50, true, -32764, "-32767 + 3"},
    {3, -32768, 4, 200, 50, true, -32765, "-32768 + 3"},
    {3, 32767, 4, 200, 50, true, 32764, "32767 - 3"},
    {3, 32761, 4, 32767, -32767, true, 32761, "a stored mate inside the window, unmoved"},
    {3, 32761, 4, 200, 50, false, 200, "a stored mate outside the window"},
    {3, -32600, 4, 200, -32700, true, -32600, "-32600 inside, unmoved"},
};

class BoundCut : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = makeEngine();
    HashTables& s = engine->hash;

    // Runs before each test, setting the slot count to its start value and the ply that shifts
    // mate scores.
    void SetUp() override {
        s.hashSlots = HashSlotsAtStart;
        engine->pos.ply = Ply;
    }

    // Writes a fresh entry at Slot with the stored depth and the case's type and score. It takes
    // its checks from key, so a probe with the same key matches it.
    void hold(HashTable& table, const Case& c, const TableKey& key) {
        HashEntry& e = table[Slot];
        e = HashEntry{};
        e.type = c.type;
        e.score = c.score;
        e.depth = StoredDepth;
        e.checkA = key.checkA;
        e.checkB = key.checkB;
    }
};

// Each case goes through the plain test on table A and the keyed test on table B. Both must agree
// on the cut and on alpha, which is passed by reference; for example, a refutation of 150 tightens
// alpha from 200 to 150.
TEST_F(BoundCut, EntriesCutOrTightenByTypeWindowAndDepth) {
    const TableKey key{Slot, 1234, -5678};
    for (const Case& c : Cases) {
        hold(s.HashTableA, c, key);
        std::int16_t alpha = c.alpha;
        EXPECT_EQ(boundCutTest(*engine, s.HashTableA[Slot], alpha, c.beta, c.depth), c.cut)
            << c.why;
        EXPECT_EQ(alpha, c.alphaAfter) << c.why;

        hold(s.HashTableB, c, key);
        alpha = c.alpha;
        EXPECT_EQ(keyedBoundCutTest(*engine, s.HashTableB[Slot], alpha, c.beta, c.depth, key),
                  c.cut)
            << "keyed: " << c.why;
        EXPECT_EQ(alpha, c.alphaAfter) << "keyed: " << c.why;
    }
}

// Changing either check value by one makes the keyed test refuse an entry that would otherwise
// cut, and alpha is left untouched.
TEST_F(BoundCut, KeyedTestIgnoresAnEntryOfAnotherPosition) {
    const Case cutting = Cases[0];
    const TableKey stored{Slot, 1234, -5678};
    for (TableKey probe : {TableKey{Slot, 1235, -5678}, TableKey{Slot, 1234, -5677}}) {
        hold(s.HashTableB, cutting, stored);
        std::int16_t alpha = cutting.alpha;
        EXPECT_FALSE(keyedBoundCutTest(*engine, s.HashTableB[Slot], alpha, cutting.beta, 1, probe));
        EXPECT_EQ(alpha, cutting.alpha);
    }
}

}  // namespace
}  // namespace tarnwick
