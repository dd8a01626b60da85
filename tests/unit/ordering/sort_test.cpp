#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

// A list with every record distinguishable: bytes 0..5 and 8..9 carry the
// slot number, so a broken exchange shows up as a mixed record.
std::vector<MoveRecord> makeList(const std::vector<int>& scores) {
    std::vector<MoveRecord> list(scores.size());
    for (std::size_t k = 0; k < scores.size(); ++k) {
        auto tag = static_cast<std::uint8_t>(k);
        list[k] = MoveRecord{tag,
                             static_cast<std::uint8_t>(tag + 1),
                             tag,
                             0,
                             tag,
                             tag,
                             static_cast<std::int16_t>(scores[k]),
                             static_cast<std::uint8_t>(200 - tag),
                             static_cast<std::uint8_t>(100 + tag)};
    }
    return list;
}

using Bytes = std::array<unsigned char, 10>;
Bytes bytesOf(const MoveRecord& m) {
    Bytes b;
    std::memcpy(b.data(), &m, sizeof(m));
    return b;
}

void orderRange(std::vector<MoveRecord>& list, int first, int last, bool whole) {
    std::int16_t f = static_cast<std::int16_t>(first), l = static_cast<std::int16_t>(last);
    if (whole)
        prim::ORDER_RANGE_WHOLE(list.data(), &f, &l);
    else
        prim::ORDER_RANGE(list.data(), &f, &l);
}

TEST(OrderRange, EqualScoresGiveAPermutationOfIntactRecords) {
    for (bool whole : {false, true}) {
        auto list = makeList(std::vector<int>(9, 42));
        auto before = list;
        orderRange(list, 0, 8, whole);
        std::vector<Bytes> moved, original;
        for (std::size_t k = 0; k < list.size(); ++k) {
            Bytes now = bytesOf(list[k]);
            Bytes was = bytesOf(before[k]);
            std::size_t width = whole ? 10 : 8;
            moved.push_back(now);
            original.push_back(was);
            if (!whole) {
                // Bytes 8 and 9 stay with their slot.
                EXPECT_EQ(now[8], was[8]);
                EXPECT_EQ(now[9], was[9]);
            }
            for (std::size_t b = width; b < 10; ++b) moved.back()[b] = original.back()[b] = 0;
        }
        std::sort(moved.begin(), moved.end());
        std::sort(original.begin(), original.end());
        EXPECT_EQ(moved, original) << (whole ? "whole" : "eight bytes");
    }
}

TEST(OrderRange, SortsBestFirstAndMovesBytesEightAndNineOnlyWhenWhole) {
    const std::vector<int> scores = {5, -300, 70, 12, 900, -1, 70};
    for (bool whole : {false, true}) {
        auto list = makeList(scores);
        orderRange(list, 0, 6, whole);
        for (std::size_t k = 0; k + 1 < list.size(); ++k)
            EXPECT_GE(list[k].score, list[k + 1].score);
        // The record with score 900 started in slot 4.
        EXPECT_EQ(list[0].from, 4);
        EXPECT_EQ(list[0].rookRight, whole ? 200 - 4 : 200);
        EXPECT_EQ(list[0].spare, whole ? 100 + 4 : 100);
    }
}

TEST(OrderRange, TouchesOnlyItsRangeAndNothingWhenFirstIsNotBelowLast) {
    auto list = makeList({1, 2, 3, 4, 5, 6});
    auto before = list;
    orderRange(list, 3, 3, false);
    orderRange(list, 4, 2, true);
    for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(bytesOf(list[k]), bytesOf(before[k]));
    orderRange(list, 2, 4, false);
    EXPECT_EQ(list[0].score, 1);
    EXPECT_EQ(list[1].score, 2);
    EXPECT_EQ(list[2].score, 5);
    EXPECT_EQ(list[3].score, 4);
    EXPECT_EQ(list[4].score, 3);
    EXPECT_EQ(list[5].score, 6);
}

// Traced by hand through the partition (pivot the score at (first + last) / 2,
// exchange, recurse on [i, last] then [first, j]); `from` is the slot each
// record started in. A pivot taken from either end, or a stable sort, gives
// another order of the equal scores.
struct TracedCase {
    std::vector<int> scores;
    int first, last;
    std::vector<int> from;
};
const TracedCase TracedCases[] = {
    // Pivot 1 (slot 2) exchanges slots 2 and 4 and splits off slot 4; [0, 3]
    // around pivot 3 exchanges slots 0 and 3, then slot 1 with itself; [2, 3]
    // around pivot 2 exchanges its two. Both pairs of equals end up reversed.
    {{2, 3, 1, 3, 2}, 0, 4, {3, 1, 0, 4, 2}},
    // Pivot 9 (slot 2): exchanges 0-5, then 1-2, splitting at 2. [2, 5] around
    // the 5 of slot 3: exchanges 2-5 and 3 with itself; [4, 5] exchanges its
    // two; [0, 1] exchanges its two nines.
    {{5, 5, 9, 5, 1, 9}, 0, 5, {2, 5, 0, 3, 1, 4}},
    // Only slots 1..5. Pivot -3 (slot 3): exchanges 1-5 and 3-4. [4, 5] swaps
    // its two -3s; [1, 3] around 7 (slot 2) exchanges 1-3, then 2 with itself.
    {{0, -3, 7, -3, 7, 2, 0}, 1, 5, {0, 4, 2, 5, 1, 3, 6}},
    // Two records, pivot slot 0. Equal: 0 and 1 are exchanged, the passes end
    // crossed. Rising: the same. Falling: the right pass stops on slot 0, which
    // is exchanged with itself.
    {{4, 4}, 0, 1, {1, 0}},
    {{-2, 6}, 0, 1, {1, 0}},
    {{6, -2}, 0, 1, {0, 1}},
};

TEST(OrderRange, HandTracedOrderOfEqualScores) {
    for (const TracedCase& c : TracedCases) {
        for (bool whole : {false, true}) {
            auto list = makeList(c.scores);
            orderRange(list, c.first, c.last, whole);
            for (std::size_t k = 0; k < list.size(); ++k) {
                const int was = c.from[k];
                EXPECT_EQ(list[k].from, was) << "slot " << k << (whole ? " whole" : "");
                EXPECT_EQ(list[k].score, c.scores[static_cast<std::size_t>(was)]);
                EXPECT_EQ(list[k].rookRight, whole ? 200 - was : 200 - static_cast<int>(k));
            }
        }
    }
}

// Any list: the range comes out best first, made of the same intact records,
// and nothing outside it moves.
TEST(OrderRange, RandomListsComeOutSortedAndIntact) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 400; ++round) {
        const int size = 1 + static_cast<int>(rng() % 60);
        // Narrow score ranges make many ties, where a lost record would show.
        const int spread = round % 3 == 0 ? 3 : 2000;
        std::vector<int> scores(static_cast<std::size_t>(size));
        for (int& v : scores) v = static_cast<int>(rng() % spread) - spread / 2;
        const int first = static_cast<int>(rng() % size);
        const int last = static_cast<int>(rng() % size);
        for (bool whole : {false, true}) {
            const auto before = makeList(scores);
            auto list = before;
            orderRange(list, first, last, whole);
            const std::size_t moved = whole ? 10 : 8;
            std::vector<Bytes> was;
            std::vector<Bytes> now;
            for (int k = 0; k < size; ++k) {
                const auto slot = static_cast<std::size_t>(k);
                Bytes a = bytesOf(before[slot]);
                Bytes b = bytesOf(list[slot]);
                if (k < first || k > last) {
                    ASSERT_EQ(a, b) << "round " << round << " slot " << k << " outside the range";
                    continue;
                }
                if (k < last) {
                    ASSERT_GE(list[slot].score, list[slot + 1].score) << "round " << round;
                }
                for (std::size_t byte = moved; byte < 10; ++byte) {
                    ASSERT_EQ(a[byte], b[byte]) << "round " << round << " slot " << k;
                    a[byte] = b[byte] = 0;
                }
                was.push_back(a);
                now.push_back(b);
            }
            std::sort(was.begin(), was.end());
            std::sort(now.begin(), now.end());
            ASSERT_EQ(was, now) << "round " << round << (whole ? " whole" : "");
        }
    }
}

TEST(OrderRangeThreshold, ReturnsTheLastIndexReachingTheThreshold) {
    struct Case {
        std::vector<int> scores;
        int first, last, threshold, expected;
    };
    const std::vector<Case> cases = {
        {{0, 50, 10, 30, 20}, 1, 4, 25, 2},  // sorted: 50 30 20 10 in slots 1..4
        {{0, 50, 10, 30, 20}, 1, 4, 10, 4},
        {{0, 50, 10, 30, 20}, 1, 4, 51, 1},  // none qualifies
        {{99, -5, -7, -9}, 1, 3, 0, 1},      // slot 0 is never scanned
        {{0, 5, 5, 5}, 1, 3, 5, 3},
        // The scan runs on below the sorted range, down to slot 1.
        {{0, 5, 90, 10, 20}, 3, 4, 50, 2},
    };
    for (const Case& c : cases) {
        auto list = makeList(c.scores);
        std::int16_t f = static_cast<std::int16_t>(c.first), l = static_cast<std::int16_t>(c.last),
                     t = static_cast<std::int16_t>(c.threshold);
        EXPECT_EQ(prim::ORDER_RANGE_THRESHOLD(list.data(), &f, &l, &t), c.expected);
        for (int k = c.first; k < c.last; ++k) {
            EXPECT_GE(list[static_cast<std::size_t>(k)].score,
                      list[static_cast<std::size_t>(k + 1)].score);
        }
    }
}

TEST(ResetOrderTables, ClearsExactlyTheDocumentedRanges) {
    auto engine = makeEngine();
    SearchState& s = engine->search;
    s.History.fill(7);
    s.MateHistory.fill(8);
    s.QsKiller.fill(9);
    s.BestMoveKey.fill(123);
    // The second per-ply table: plies -7..40, like BestMoveKey.
    OffsetArray<std::int16_t, -7, 40> second{};
    second.fill(321);
    prim::RESET_ORDER_TABLES(s.History.zero(), s.MateHistory.zero(), s.QsKiller.zero(),
                             s.BestMoveKey.at(-4), second.at(-4));
    for (int k = 0; k < MoveKeyCount; ++k) {
        ASSERT_EQ(s.History[k], 0);
        ASSERT_EQ(s.MateHistory[k], 0);
        ASSERT_EQ(s.QsKiller[k], 0);
    }
    for (long p = s.BestMoveKey.lo; p <= s.BestMoveKey.hi; ++p) {
        bool cleared = p >= -4 && p <= 32;
        EXPECT_EQ(s.BestMoveKey[p], cleared ? -1 : 123) << p;
        EXPECT_EQ(second[p], cleared ? -1 : 321) << p;
    }
}

}  // namespace
}  // namespace tarnwick
