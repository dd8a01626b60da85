// The book step of root preparation with the book that the build writes
// from data/lines.txt: which positions are asked, what the book answers, and
// the count of misses that makes one position go unasked.

#include <gtest/gtest.h>

#include <string>

#include "book/book.h"
#include "protocol/position_reader.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

// The first four lines of data/lines.txt are closed Spanish games that part
// after 9.Bb3: line 1 goes on 9...d6, lines 2 to 4 castle, then play 10.h3,
// 10.c3 and 10.a4 in that order, and no other line reaches those positions.
// Counted by hand from the four lines: the book offers castling (three
// lines) before ...d6 (one), and the three tenth moves, one line each, in
// the order the lines first play them.
constexpr const char* ClosedSpanish =
    "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3";
constexpr const char* AfterBb3Text = " 1.OO 2.d7d6";
constexpr const char* AfterBb3CastlesText = " 1.h2h3 2.c2c3 3.a2a4";

// A book answer: " 1.<move>" and so on, numbered from 1.
bool isBookText(const std::string& text) {
    return text.rfind(" 1.", 0) == 0;
}

class BookAtRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = test::startedEngine();
        engine_->protocol.ownBook = 1;
    }

    // The root after "position startpos moves ...", then the book step.
    std::string probeAfter(const std::string& moves) {
        EXPECT_TRUE(setUpGamePosition(*engine_, "position startpos moves " + moves).empty());
        probeBookAtRoot(*engine_);
        return engine_->protocol.bookMoveText;
    }

    std::unique_ptr<Engine> engine_;
};

TEST_F(BookAtRoot, TheBuiltBookAnswersMostFrequentFirst) {
    EXPECT_EQ(probeAfter(ClosedSpanish), AfterBb3Text);
    EXPECT_EQ(probeAfter(std::string(ClosedSpanish) + " e8g8"), AfterBb3CastlesText);
    EXPECT_EQ(engine_->book.bookMisses, 0);
    EXPECT_TRUE(isBookText(probeAfter(""))) << "the start position is in the book";
}

// A game along the first line of the repertoire (a closed Spanish with both
// sides castling short) finds each next move of the line in the book.
TEST_F(BookAtRoot, AGameAlongABookLineStaysInBook) {
    const char* const line[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6",
                                "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8"};
    std::string played;
    for (const char* move : line) {
        const std::string text = probeAfter(played);
        const std::string m = move;
        const std::string item = (m == "e1g1" || m == "e8g8") ? ".OO" : "." + m;
        EXPECT_NE(text.find(item), std::string::npos) << played << " has '" << text << "'";
        EXPECT_EQ(engine_->book.bookMisses, 0) << played;
        played += m + " ";
    }
}

TEST_F(BookAtRoot, AskedOnlyWhileTheBookIsOnTheGameYoungAndMissesFew) {
    struct Case {
        const char* what;
        std::int16_t ownBook;
        std::int16_t gameMoveCount;
        std::int32_t missesBefore;
        bool inBook;
        bool asked;
        std::int32_t missesAfter;
    };
    const Case cases[] = {
        {"in book", 1, 0, 2, true, true, 0},
        {"three misses still ask", 1, 0, 3, true, true, 0},
        {"four misses skip once", 1, 0, 4, true, false, 0},
        {"a miss counts", 1, 0, 2, false, true, 3},
        {"book off", 0, 0, 2, true, false, 0},
        {"game move 20 still asks", 1, 20, 0, true, true, 0},
        {"game move 21 never asks", 1, 21, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        // 1.a3 is in no line of the repertoire.
        EXPECT_TRUE(setUpGamePosition(
                        *engine_, c.inBook ? "position startpos" : "position startpos moves a2a3")
                        .empty());
        Engine& e = *engine_;
        e.protocol.ownBook = c.ownBook;
        e.pos.gameMoveCount = c.gameMoveCount;
        e.book.bookMisses = c.missesBefore;
        e.protocol.bookMoveText = "stale";
        probeBookAtRoot(e);
        if (c.asked && c.inBook) {
            EXPECT_TRUE(isBookText(e.protocol.bookMoveText)) << c.what;
        } else {
            EXPECT_EQ(e.protocol.bookMoveText, "") << c.what;
        }
        EXPECT_EQ(e.book.bookMisses, c.missesAfter) << c.what;
    }
}

// After four misses in a row one position goes unasked and the count starts
// again: misses 1, 2, 3, 4, then a skip that sets 0, then 1. No line of the
// repertoire plays 1.a3, so none of these positions is in the book.
TEST_F(BookAtRoot, FourMissesInARowSkipOnePosition) {
    const char* const moves[] = {"a2a3", "a7a6", "h2h3", "h7h6", "a3a4", "a6a5"};
    const std::int32_t expected[] = {1, 2, 3, 4, 0, 1};
    std::string played;
    for (int i = 0; i < 6; ++i) {
        played += std::string(moves[i]) + " ";
        EXPECT_EQ(probeAfter(played), "");
        EXPECT_EQ(engine_->book.bookMisses, expected[i]) << played;
    }
}

}  // namespace
}  // namespace tarnwick
