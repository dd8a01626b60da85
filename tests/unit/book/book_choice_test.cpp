// Choosing the book move: the draw that favours the earlier candidates, and
// finding the chosen text among the legal root moves, castling included.

#include "book/common/book_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "book/book.h"
#include "state/legal_moves.h"
#include "support/test_support.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

// The draw follows its rule step by step: numbers handed over in order, and
// the test sees how many were taken.
TEST(BookDraw, LastItemStandsOnlyOnADieOfOne) {
    struct Case {
        int k;
        std::vector<int> numbers;
        int item;
        std::size_t used;
    };
    const Case cases[] = {
        {3, {1}, 1, 1},        // not the last: no second throw
        {3, {2}, 2, 1},        // nor for any other earlier item
        {3, {3, 1}, 3, 2},     // last, and the die shows 1: it stands
        {3, {3, 5, 2}, 2, 3},  // last, die 5: drawn again
        {3, {3, 7, 3}, 3, 3},  // drawn again once only, even onto the last
        {1, {1, 4, 1}, 1, 3},  // a single item is always chosen
    };
    for (const Case& c : cases) {
        std::size_t used = 0;
        std::vector<int> ranges;
        int item = book::drawItem(c.k, [&](int n) {
            ranges.push_back(n);
            return c.numbers.at(used++);
        });
        EXPECT_EQ(item, c.item) << c.k << " " << c.numbers[0];
        EXPECT_EQ(used, c.used) << c.k << " " << c.numbers[0];
        // Items are drawn from 1..k, the die from 1..7.
        for (std::size_t i = 0; i < ranges.size(); ++i) EXPECT_EQ(ranges[i], i == 1 ? 7 : c.k);
    }
}

// The game position's legal moves as the root list Moves[0..lastRootIndex].
void setRootList(Engine& engine) {
    std::vector<MoveRecord> legal = legalMoves(engine);
    for (std::size_t i = 0; i < legal.size(); ++i)
        engine.pos.Moves[static_cast<long>(i)] = legal[i];
    engine.pos.lastRootIndex = static_cast<std::int16_t>(legal.size() - 1);
}

long choose(Engine& engine, const std::string& text) {
    engine.protocol.bookMoveText = text;
    return chooseBookMove(engine);
}

TEST(BookChoice, EveryCandidateComesAndTheLastLessOften) {
    auto engine = test::makeTestEngine();
    setRootList(*engine);
    const std::array<std::string, 5> moves = {"e2e4", "d2d4", "c2c4", "g1f3", "b2b3"};
    const std::string text = " 1.e2e4 2.d2d4 3.c2c4 4.g1f3 5.b2b3";
    std::array<int, 5> counts{};
    const int draws = 7000;
    for (int d = 0; d < draws; ++d) {
        long i = choose(*engine, text);
        ASSERT_GE(i, 0);
        const MoveRecord& m = engine->pos.Moves[i];
        const std::string kept = engine->protocol.bookMoveText;
        std::size_t item = 0;
        while (item < moves.size() && kept.rfind(moves[item], 0) != 0) ++item;
        ASSERT_LT(item, moves.size()) << kept;
        // The text keeps the move and the blank after it, none after the last.
        EXPECT_EQ(kept, item + 1 < moves.size() ? moves[item] + " " : moves[item]);
        EXPECT_EQ(m.from, test::sq(moves[item].substr(0, 2))) << kept;
        EXPECT_EQ(m.to, test::sq(moves[item].substr(2, 2))) << kept;
        ++counts[item];
    }
    // The last of k = 5 comes with 1/5 * (1/7 + 6/7 * 1/5) = 11/175, about
    // 441 in 7000 draws; each other with (1 - 11/175) / 4 = 41/175, about
    // 1640. The bounds lie at least nine standard deviations (about 20 and
    // 35) away from both.
    for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
        EXPECT_GT(counts[i], 1300) << moves[i];
        EXPECT_LT(counts[i], 2000) << moves[i];
    }
    EXPECT_GT(counts[4], 200);
    EXPECT_LT(counts[4], 700);
}

TEST(BookChoice, TwoCandidatesComeFiveToTwo) {
    auto engine = test::makeTestEngine();
    setRootList(*engine);
    // Item 2 comes with 1/2 * (1/7 + 6/7 * 1/2) = 2/7: 2000 of 7000 draws,
    // with a standard deviation of about 38: the bounds lie eight away.
    int second = 0;
    for (int d = 0; d < 7000; ++d) {
        long i = choose(*engine, " 1.e2e4 2.d2d4");
        ASSERT_GE(i, 0);
        if (engine->pos.Moves[i].from == test::sq("d2")) ++second;
    }
    EXPECT_GT(second, 1700);
    EXPECT_LT(second, 2300);
}

// Only the side to move's castlings are in the root list, so a castling
// item finds that side's record; an ordinary text never finds a castling
// record, although the record's first bytes are the rook's move.
TEST(BookChoice, FindsTheTextAmongTheRootMoves) {
    auto engine = test::makeTestEngine();
    struct Case {
        const char* placement;
        int side;
        const char* text;
        int kind;  // of the record found; -1: none found
        const char* from;
        const char* to;
    };
    const char* const castles = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R";
    const Case cases[] = {
        {castles, White, " 1.OO", KindCastleWhiteShort, "h1", "f1"},
        {castles, White, " 1.OOO", KindCastleWhiteLong, "a1", "d1"},
        {castles, Black, " 1.OO", KindCastleBlackShort, "h8", "f8"},
        {castles, Black, " 1.OOO", KindCastleBlackLong, "a8", "d8"},
        {castles, White, " 1.h1f1", KindOrdinary, "h1", "f1"},
        {castles, White, " 1.e1g1", -1, "", ""},  // a king's step of two is not how castling reads
        {test::StartPlacement.data(), White, " 1.OO", -1, "", ""},    // no castling possible
        {test::StartPlacement.data(), White, " 1.e7e5", -1, "", ""},  // the other side's move
        {test::StartPlacement.data(), White, " 1.e2e5", -1, "", ""},  // no such move
        {test::StartPlacement.data(), White, " 1.i2i4", -1, "", ""},  // no such squares
        {test::StartPlacement.data(), White, "e2e4", -1, "", ""},     // not a book text
        {test::StartPlacement.data(), White, "", -1, "", ""},
    };
    for (const Case& c : cases) {
        test::setGamePosition(*engine, c.placement, c.side, "KQkq");
        setRootList(*engine);
        long i = choose(*engine, c.text);
        if (c.kind < 0) {
            EXPECT_EQ(i, -1) << c.text << " " << c.placement;
            continue;
        }
        ASSERT_GE(i, 0) << c.text;
        ASSERT_LE(i, engine->pos.lastRootIndex);
        const MoveRecord& m = engine->pos.Moves[i];
        EXPECT_EQ(m.kind, c.kind) << c.text;
        EXPECT_EQ(m.from, test::sq(c.from)) << c.text;
        EXPECT_EQ(m.to, test::sq(c.to)) << c.text;
    }
}

// With no legal move the root list is empty (lastRootIndex -3752).
TEST(BookChoice, AnEmptyRootListGivesNoMove) {
    auto engine = test::makeTestEngine();
    engine->pos.lastRootIndex = -3752;
    EXPECT_EQ(choose(*engine, " 1.e2e4"), -1);
}

}  // namespace
}  // namespace tarnwick
