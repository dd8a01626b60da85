#include "protocol/fen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::sq;

FenReading read(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        std::size_t end = std::min(text.find(' ', at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end;
    }
    return readFen(fields);
}

TEST(Fen, ReadsTheStartPosition) {
    FenReading r = read("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    ASSERT_TRUE(r.position) << r.error;
    BoardArray expected;
    test::setBoard(expected, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(r.position->board, expected);
    EXPECT_EQ(r.position->sideToMove, White);
    EXPECT_EQ(r.position->castling, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(r.position->enPassantSquare, -1);
}

TEST(Fen, ReadsSideRightsAndEnPassant) {
    struct Case {
        const char* text;
        int side;
        std::array<bool, 4> castling;  // white short, black short, white long, black long
        const char* enPassant;
    };
    const Case cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", White, {false, false, false, false}, "d6"},
        {"4k3/8/8/8/4Pp2/8/8/4K3 b - e3", Black, {false, false, false, false}, "e3"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b Qk - 12 40", Black, {false, true, true, false}, nullptr},
        {"r3k2r/8/8/8/8/8/8/R3K2R w qKkQ -", White, {true, true, true, true}, nullptr},
    };
    for (const Case& c : cases) {
        FenReading r = read(c.text);
        ASSERT_TRUE(r.position) << c.text << ": " << r.error;
        EXPECT_EQ(r.position->sideToMove, c.side) << c.text;
        EXPECT_EQ(r.position->castling, c.castling) << c.text;
        EXPECT_EQ(r.position->enPassantSquare, c.enPassant ? sq(c.enPassant) : -1) << c.text;
    }
}

TEST(Fen, RefusesWhatNoGameCanReachWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", "4 to 6 fields"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra", "4 to 6 fields"},
        {"4k3/8/8/8/8/8/4K3 w - -", "8 ranks"},
        {"4k3/8/8/8/8/8/8/8/4K3 w - -", "more than 8 ranks"},
        {"4k4/8/8/8/8/8/8/4K3 w - -", "more than 8 squares"},
        {"4k2/8/8/8/8/8/8/4K3 w - -", "does not have 8 squares"},
        {"4k3/8/8/8/8/8/8/4X3 w - -", "unknown piece letter"},
        {"4k3/8/8/8/8/8/8/3KK3 w - -", "exactly one king"},
        {"8/8/8/8/8/8/8/4K3 w - -", "exactly one king"},
        {"4k2P/8/8/8/8/8/8/4K3 w - -", "first or last rank"},
        {"4k3/8/8/8/8/PPPPPPPP/P7/4K3 w - -", "more than 8 pawns"},
        {"4k3/8/8/8/8/8/8/4K3 x - -", "w or b"},
        {"4k3/4R3/8/8/8/8/8/4K3 w - -", "not to move is in check"},
        {"4k3/8/8/8/8/8/8/4K3 w K -", "home squares"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KK -", "repeated"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w A -", "unknown castling letter"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d5", "not on the rank"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - e6", "no double step"},
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d6", "not on the rank"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 x 1", "not a number"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 99999999999", "not a number"},
    };
    for (const Case& c : cases) {
        FenReading r = read(c.text);
        EXPECT_FALSE(r.position) << c.text;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " gave: " << r.error;
    }
}

}  // namespace
}  // namespace tarnwick
