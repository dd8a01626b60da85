#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::setBoard;
using test::sq;

constexpr int North = -16, South = 16, West = -1, East = 1;
constexpr int NorthEast = -15, SouthWest = 15, NorthWest = -17, SouthEast = 17;

struct RayBoard {
    BoardArray board{};
    explicit RayBoard(const char* placement) { setBoard(board, placement); }

    int firstHitEquals(int from, int step, int target) const {
        std::int16_t f = static_cast<std::int16_t>(from), s = static_cast<std::int16_t>(step),
                     t = static_cast<std::int16_t>(target);
        return prim::FIRST_HIT_EQUALS(board.zero(), &f, &s, &t);
    }
    int pathReaches(int step, int from, int target) const {
        std::int16_t f = static_cast<std::int16_t>(from), s = static_cast<std::int16_t>(step),
                     t = static_cast<std::int16_t>(target);
        return prim::RAY_PATH_REACHES(board.zero(), &s, &f, &t);
    }
    int firstPiece(int step, int from) const {
        std::int16_t f = static_cast<std::int16_t>(from), s = static_cast<std::int16_t>(step);
        return prim::FIRST_PIECE_ON_RAY(board.zero(), &s, &f);
    }
    int lineNotChecking(bool whiteKing, int step, int direction, int king) const {
        std::int16_t s = static_cast<std::int16_t>(step), d = static_cast<std::int16_t>(direction),
                     k = static_cast<std::int16_t>(king);
        return whiteKing ? prim::LINE_NOT_CHECKING_W(board.zero(), &s, &d, &k)
                         : prim::LINE_NOT_CHECKING_B(board.zero(), &s, &d, &k);
    }
};

TEST(FirstHitEquals, FindsOnlyTheFirstPieceOfTheRay) {
    RayBoard b("4k3/8/8/8/8/8/8/R3K3");
    EXPECT_EQ(b.firstHitEquals(sq("a1"), East, sq("e1")), -1);
    EXPECT_EQ(b.firstHitEquals(sq("e1"), West, sq("a1")), -1);
    // Something in between hides the target.
    RayBoard blocked("4k3/8/8/8/8/8/8/R1N1K3");
    EXPECT_EQ(blocked.firstHitEquals(sq("a1"), East, sq("e1")), 0);
    EXPECT_EQ(blocked.firstHitEquals(sq("a1"), East, sq("c1")), -1);
}

TEST(FirstHitEquals, EmptyLineGivesNothingEvenForTargetsFurtherOn) {
    RayBoard b("4k3/8/8/8/8/8/8/R3K3");
    // a2..a8 are empty: the border cell above a8 is the eighth step, never examined.
    EXPECT_EQ(b.firstHitEquals(sq("a1"), North, sq("a8")), 0);
    EXPECT_EQ(b.firstHitEquals(sq("a1"), North, sq("a8") + North), 0);
    // A ray that leaves the board stops at the border cell.
    EXPECT_EQ(b.firstHitEquals(sq("h4"), East, sq("h4") + East), -1);
}

TEST(RayPathReaches, NextSquareIsReachedWhateverStandsOnIt) {
    RayBoard b("4k3/8/8/3p4/4K3/8/8/8");
    EXPECT_EQ(b.pathReaches(West, sq("e4"), sq("d4")), 1);
    EXPECT_EQ(b.pathReaches(NorthWest, sq("e4"), sq("d5")), 1);
}

TEST(RayPathReaches, NeedsEveryEarlierSquareEmpty) {
    RayBoard b("4k3/8/8/8/8/8/8/R1N1K3");
    EXPECT_EQ(b.pathReaches(West, sq("e1"), sq("c1")), 1);  // d1 empty, c1 occupied
    EXPECT_EQ(b.pathReaches(West, sq("e1"), sq("b1")), 0);  // c1 comes first
    RayBoard open("4k3/8/8/8/8/8/8/R3K3");
    EXPECT_EQ(open.pathReaches(North, sq("a1"), sq("a8")), 1);  // seventh step
    EXPECT_EQ(open.pathReaches(North, sq("a1"), sq("b8")), 0);  // not on the ray
}

TEST(FirstPieceOnRay, ReturnsTheFirstOccupiedCellOrZero) {
    RayBoard b("4k3/8/8/4p3/8/8/8/R3K3");
    EXPECT_EQ(b.firstPiece(North, sq("e1")), sq("e5"));
    EXPECT_EQ(b.firstPiece(North, sq("a1")), 0);
    // From a corner outwards the border cell itself is the first piece.
    EXPECT_EQ(b.firstPiece(North, sq("a8")), sq("a8") + North);
    EXPECT_EQ(b.firstPiece(NorthWest, sq("a8")), sq("a8") + NorthWest);
}

TEST(LineNotChecking, OnlyASliderOfTheLinesKindChecks) {
    struct Case {
        const char* placement;
        bool whiteKing;
        const char* king;
        int step;
        int direction;
        int expected;
    };
    const std::vector<Case> cases = {
        {"4q2k/8/8/8/8/8/8/4K3", true, "e1", North, 2, 0},     // queen on the file
        {"4r2k/8/8/8/8/8/8/4K3", true, "e1", North, 2, 0},     // rook on the file
        {"4b2k/8/8/8/8/8/8/4K3", true, "e1", North, 2, 1},     // bishop cannot use a file
        {"4R2k/8/8/8/8/8/8/4K3", true, "e1", North, 2, 1},     // own rook
        {"4r2k/8/8/8/4N3/8/8/4K3", true, "e1", North, 2, 1},   // own knight shields
        {"7k/8/8/b7/8/8/8/4K3", true, "e1", NorthWest, 7, 0},  // bishop on the diagonal
        {"7k/8/8/r7/8/8/8/4K3", true, "e1", NorthWest, 7, 1},  // rook cannot use a diagonal
        {"7k/8/8/8/8/8/8/K7", true, "a1", West, 3, 1},         // only the border
        {"4K3/8/8/8/8/8/8/4k2Q", false, "e1", East, 4, 0},
        {"4K3/8/8/8/8/8/8/4k2R", false, "e1", East, 4, 0},
        {"4K3/8/8/8/8/8/8/4k2B", false, "e1", East, 4, 1},
        {"4K3/8/8/8/8/8/8/4k2r", false, "e1", East, 4, 1},
        {"6K1/8/8/B7/8/8/8/4k3", false, "e1", NorthWest, 7, 0},
        {"6K1/8/8/R7/8/8/8/4k3", false, "e1", NorthWest, 7, 1},
    };
    for (const Case& c : cases) {
        RayBoard b(c.placement);
        EXPECT_EQ(b.lineNotChecking(c.whiteKing, c.step, c.direction, sq(c.king)), c.expected)
            << c.placement;
    }
}

enum class Xray { W, B, WQ, BQ };

struct XrayCase {
    const char* placement;
    Xray variant;
    const char* from;
    int step;
    const char* king;
    int codeOrDirection;
    int expected;
    const char* out;  // nullptr: out must keep its earlier value
};

int callXray(const RayBoard& b, const XrayCase& c, std::int16_t* out) {
    std::int16_t step = static_cast<std::int16_t>(c.step), from = sq(c.from), king = sq(c.king);
    std::uint8_t code = static_cast<std::uint8_t>(c.codeOrDirection);
    std::int16_t direction = static_cast<std::int16_t>(c.codeOrDirection);
    switch (c.variant) {
        case Xray::W:
            return prim::XRAY_TO_KING_W(b.board.zero(), &step, &from, &king, out, &code);
        case Xray::B:
            return prim::XRAY_TO_KING_B(b.board.zero(), &step, &from, &king, out, &code);
        case Xray::WQ:
            return prim::XRAY_TO_KING_WQ(b.board.zero(), &step, &from, &king, out, &direction);
        case Xray::BQ:
            return prim::XRAY_TO_KING_BQ(b.board.zero(), &step, &from, &king, out, &direction);
    }
    return 99;
}

TEST(XrayToKing, FindsThePieceBehindTheCheckingSlider) {
    const std::vector<XrayCase> cases = {
        // White rook e8 behind a black rook e5 that checks the king on e1.
        {"4R2k/8/8/4r3/8/8/8/4K3", Xray::W, "e8", South, "e1", BlackRook, -1, "e5"},
        {"4R2k/8/8/4q3/8/8/8/4K3", Xray::W, "e8", South, "e1", BlackRook, -1, "e5"},
        // A friendly first piece: nothing, and out untouched.
        {"4R2k/8/4B3/4r3/8/8/8/4K3", Xray::W, "e8", South, "e1", BlackRook, 0, nullptr},
        // An enemy piece of another kind first.
        {"4R2k/8/8/4n3/8/8/8/4K3", Xray::W, "e8", South, "e1", BlackRook, 0, nullptr},
        // The slider is accepted (out written) but something stands before the king.
        {"4R2k/8/8/4r3/8/4P3/8/4K3", Xray::W, "e8", South, "e1", BlackRook, 0, "e5"},
        // The line beyond the slider misses the king.
        {"4R2k/8/8/4r3/8/8/8/3K4", Xray::W, "e8", South, "d1", BlackRook, 0, "e5"},
        // No piece at all along the ray.
        {"7k/8/8/8/8/8/8/R3K3", Xray::W, "a1", North, "e1", BlackRook, 0, nullptr},
        // Bishop behind a bishop on a diagonal.
        {"7k/B7/8/2b5/8/8/8/6K1", Xray::W, "a7", SouthEast, "g1", BlackBishop, -1, "c5"},
        // Queen variant: the accepted kind follows the direction code.
        {"4Q2k/8/8/4r3/8/8/8/4K3", Xray::WQ, "e8", South, "e1", 1, -1, "e5"},
        {"4Q2k/8/8/4b3/8/8/8/4K3", Xray::WQ, "e8", South, "e1", 1, 0, nullptr},
        {"7k/Q7/8/2b5/8/8/8/6K1", Xray::WQ, "a7", SouthEast, "g1", 8, -1, "c5"},
        {"7k/Q7/8/2r5/8/8/8/6K1", Xray::WQ, "a7", SouthEast, "g1", 8, 0, nullptr},
        // Black to move: the white queen, rook and bishop are the enemy sliders.
        {"4k3/8/8/8/4R3/8/8/4r2K", Xray::B, "e1", North, "e8", WhiteRook, -1, "e4"},
        {"4k3/8/8/8/4Q3/8/8/4r2K", Xray::B, "e1", North, "e8", WhiteRook, -1, "e4"},
        {"4k3/8/8/8/4r3/8/8/4r2K", Xray::B, "e1", North, "e8", WhiteRook, 0, nullptr},
        {"4k3/8/8/8/4B3/8/8/4q2K", Xray::BQ, "e1", North, "e8", 2, 0, nullptr},
        {"4k3/8/8/8/4R3/8/8/4q2K", Xray::BQ, "e1", North, "e8", 2, -1, "e4"},
        {"6k1/8/8/8/2B5/8/8/q6K", Xray::BQ, "a1", NorthEast, "g7", 5, 0, nullptr},
        {"8/6k1/8/8/3B4/8/8/q6K", Xray::BQ, "a1", NorthEast, "g7", 5, -1, "d4"},
    };
    constexpr std::int16_t Untouched = 999;
    for (const XrayCase& c : cases) {
        RayBoard b(c.placement);
        std::int16_t out = Untouched;
        EXPECT_EQ(callXray(b, c, &out), c.expected) << c.placement;
        EXPECT_EQ(out, c.out ? sq(c.out) : Untouched) << c.placement;
    }
}

}  // namespace
}  // namespace tarnwick
