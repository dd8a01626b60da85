/*
 * Tests readFen through a local helper that cuts a FEN string into fields at runs of spaces. The
 * cases cover a well-formed read of board, side to move, castling rights and en passant square;
 * refusals, where `position` stays empty and `error` carries a reason; and positions that are kept
 * while the parts the board cannot have are dropped, each drop adding one entry to `notes`.
 */
#include "protocol/fen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::sq;

// Only the space character separates fields, so a tab stays inside a field. For example, "a  b"
// gives {"a", "b"}, and an all-blank text gives no fields at all.
FenReading read(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        // For the last field, find returns npos. The min turns that into the text's size, so `end
        // - at` is always the field's length.
        std::size_t end = std::min(text.find(' ', at), text.size());
        fields.push_back(text.substr(at, end - at));
        // Here `at` sits on a space or at the end. The next find_first_not_of skips the whole run
        // of spaces.
        at = end;
    }
    return readFen(fields);
}

TEST(Fen, ReadsTheStartPosition) {
    FenReading r = read("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    ASSERT_TRUE(r.position) << r.error;
    // The expected board is built by the test helper from the same placement field, so only the
    // placement reading is compared.
    BoardArray expected;
    test::setBoard(expected, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(r.position->board, expected);
    EXPECT_EQ(r.position->sideToMove, White);
    EXPECT_EQ(r.position->castling, (std::array<bool, 4>{true, true, true, true}));
    // -1 is how the position says that no en passant square was given.
    EXPECT_EQ(r.position->enPassantSquare, -1);
}

TEST(Fen, ReadsSideRightsAndEnPassant) {
    struct Case {
        const char* text;
        int side;
        std::array<bool, 4> castling;  // white short, black short, white long, black long
        const char* enPassant;
    };
    // Two cases stop after four fields with no counters. The "qKkQ" case shows that the order of
    // the castling letters does not matter.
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
        // A null `enPassant` in the case means no square is expected, which is compared as -1.
        // Otherwise sq turns the square's name into its index.
        EXPECT_EQ(r.position->enPassantSquare, c.enPassant ? sq(c.enPassant) : -1) << c.text;
    }
}

// Each reason is looked for as a substring of `error`, so the full message may carry more words
// around it.
TEST(Fen, RefusesWhatNoGameCanReachWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // In order, the cases give three fields, seven fields, seven ranks, nine ranks, a rank of nine
    // squares, a rank of seven, the letter X, two kings, no black king, a pawn on the last rank,
    // nine white pawns, a side of x, and a checked side not to move. Then come a castling X, a
    // rank 9 square and a non-numeric counter.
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
        {"r3k2r/8/8/8/8/8/8/R3K2R w X -", "unknown castling letter"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d9", "not a square"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 x 1", "not a number"},
    };
    for (const Case& c : cases) {
        FenReading r = read(c.text);
        // On refusal the optional position is empty, and the loop checks no other fields.
        EXPECT_FALSE(r.position) << c.text;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " gave: " << r.error;
    }
}

// What an interface may send for a position the board allows: rights the
// board has lost, rights by rook file, an en passant square no double step
// passed over, counters of any size. The position is read, the impossible
// parts dropped with a note each.
TEST(Fen, DropsWhatTheBoardCannotHaveWithANote) {
    struct Case {
        const char* text;
        std::array<bool, 4> castling;  // white short, black short, white long, black long
        std::vector<std::string> notes;
    };
    // "HAha" names rooks by file and gives all four rights. "KK" gives the one right only once. In
    // "Bh", the B is dropped and h stays, so only black short (index 1) is set.
    const Case cases[] = {
        {"r3k3/8/8/8/8/8/8/4K3 w Qq - 0 1",
         {false, false, false, true},
         {"castling right 'Q' needs the king and the rook on their home squares; dropped"}},
        {"4k3/8/8/8/8/8/8/4K3 w K -",
         {false, false, false, false},
         {"castling right 'K' needs the king and the rook on their home squares; dropped"}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w HAha -", {true, true, true, true}, {}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KK -", {true, false, false, false}, {}},
        {"1r2k2r/8/8/8/8/8/8/R3K2R b Bh -",
         {false, true, false, false},
         {"castling right 'B' names a rook off its corner; dropped"}},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - e6",
         {false, false, false, false},
         {"no double step can have passed over e6; dropped"}},
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d6",
         {false, false, false, false},
         {"no double step can have passed over d6; dropped"}},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - -3 99999999999999999999", {false, false, false, false}, {}},
    };
    // In "w - e6", the pawn that stepped twice stands on d5, not e5. In "b - d6", black is to
    // move, so the square must be on the third rank. The final case reads a negative counter and a
    // 20-digit one without refusing and without a note.
    for (const Case& c : cases) {
        FenReading r = read(c.text);
        ASSERT_TRUE(r.position) << c.text << ": " << r.error;
        EXPECT_EQ(r.position->castling, c.castling) << c.text;
        // Every case here ends with no en passant square, either because none was given or because
        // it was dropped.
        EXPECT_EQ(r.position->enPassantSquare, -1) << c.text;
        // Notes are compared as a whole list and in order. An empty list means nothing was
        // dropped.
        EXPECT_EQ(r.notes, c.notes) << c.text;
    }
}

}  // namespace
}  // namespace tarnwick
